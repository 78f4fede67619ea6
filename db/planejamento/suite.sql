-- Planning laws: what the multi-year plan, budget guidelines, budget law,
-- allotment, plan-change, strategic-plan and fiscal-annex files read of the
-- suite besides the plan tables (PPA_*), DESORC, DESDIS and DESALD of
-- suite.sql: the programme and project/activity registers, the units of
-- measure, the budget parameters, the guidelines' fiscal targets and the
-- procedure that gives each allotment's net change over a period.
--
-- Other parts of the program read some of these tables too, so each is made
-- here only when no earlier script made it, and a column this part needs is
-- added when the table lacks it.

SET TERM ^ ;

-- Programme register: NOME, OBJETIVO (the programme's objective, longer
-- than the layout keeps) and CLASSIF ('1' final programme, anything else a
-- management one).
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABPROGRAMA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TABPROGRAMA (
                         PROGRAMA VARCHAR(4) NOT NULL,
                         NOME     VARCHAR(120),
                         OBJETIVO VARCHAR(1000),
                         CLASSIF  VARCHAR(1),
                         CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA))';
END^

-- Project/activity register: TIPO '1' project, '2' activity (anything else
-- a special operation); INDICADOR the action's product; UNIDADE the
-- abbreviation of its unit of measure (CADUNIMEDIDA.SIGLA); DT_INSERIR the
-- day it was registered.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABPROJATIV')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TABPROJATIV (
                         PROJATIV   VARCHAR(4) NOT NULL,
                         NOME       VARCHAR(120),
                         TIPO       VARCHAR(1),
                         INDICADOR  VARCHAR(255),
                         UNIDADE    VARCHAR(10),
                         DT_INSERIR DATE,
                         CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV))';
END^

-- Units of measure of the products; QZVQX_COD is the court's unit code.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADUNIMEDIDA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADUNIMEDIDA (
                         SIGLA     VARCHAR(10) NOT NULL,
                         DESCRICAO VARCHAR(60),
                         QZVQX_COD VARCHAR(2),
                         CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA))';
END^

-- Budget parameters of the year: the budget law (LEI, DTLEI), the
-- percentage of supplementary credits it authorises (PERCE), the date the
-- row is valid from (DTVIGENCIA) and where the budget acts are published.
-- The suite keeps one row; a change of the percentage during the year may
-- add a second one, valid from its date.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARAMORC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PARAMORC (LEI VARCHAR(10))';
END^

EXECUTE BLOCK AS
  DECLARE coluna VARCHAR(31);
  DECLARE tipo VARCHAR(40);
BEGIN
  FOR SELECT C, T FROM (
        SELECT 'LEI' AS C, 'VARCHAR(10)' AS T FROM RDB$DATABASE
        UNION ALL SELECT 'DTLEI', 'DATE' FROM RDB$DATABASE
        UNION ALL SELECT 'PERCE', 'DOUBLE PRECISION' FROM RDB$DATABASE
        UNION ALL SELECT 'DTVIGENCIA', 'DATE' FROM RDB$DATABASE
        UNION ALL SELECT 'LOCAL_PUBLICACAO', 'VARCHAR(300)' FROM RDB$DATABASE)
      INTO :coluna, :tipo DO
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'PARAMORC' AND TRIM(RDB$FIELD_NAME) = :coluna)) THEN
      EXECUTE STATEMENT 'ALTER TABLE PARAMORC ADD ' || coluna || ' ' || tipo;
END^

-- Fiscal targets of the budget guidelines per year and target row (COD):
-- current (VCRR*) and constant (VCST*) values of the three years A, B, C.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LDO_META')) THEN
    EXECUTE STATEMENT 'CREATE TABLE LDO_META (
                         ANO   VARCHAR(4) NOT NULL,
                         COD   INTEGER NOT NULL,
                         VCRRA DOUBLE PRECISION,
                         VCSTA DOUBLE PRECISION,
                         VCRRB DOUBLE PRECISION,
                         VCSTB DOUBLE PRECISION,
                         VCRRC DOUBLE PRECISION,
                         VCSTC DOUBLE PRECISION,
                         CONSTRAINT PK_LDO_META PRIMARY KEY (ANO, COD))';
END^

-- The same targets compared with the three earlier years.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LDO_COMPARADA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE LDO_COMPARADA (
                         ANO   VARCHAR(4) NOT NULL,
                         COD   INTEGER NOT NULL,
                         VANO1 DOUBLE PRECISION,
                         VANO2 DOUBLE PRECISION,
                         VANO3 DOUBLE PRECISION,
                         CONSTRAINT PK_LDO_COMPARADA PRIMARY KEY (ANO, COD))';
END^

SET TERM ; ^

COMMIT;

-- Net change of every allotment by the budget movements of a period (from
-- INICIO to FIM, both days included): the movements made under a decree.
-- The rows that load the approved budget into an allotment carry no decree
-- and change nothing. Allotments without such a movement in the period
-- are not returned.
SET TERM ^ ;
CREATE PROCEDURE DESPESA_NIVEL (INICIO DATE, FIM DATE)
RETURNS (FICHA INTEGER, ALTDO DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT A.FICHA, SUM(A.VALOR)
        FROM DESALD A
       WHERE A.DTLAN >= :INICIO AND A.DTLAN < DATEADD(1 DAY TO :FIM)
         AND A.DECRETO IS NOT NULL
       GROUP BY A.FICHA
      INTO :FICHA, :ALTDO DO
    SUSPEND;
END^
SET TERM ; ^

COMMIT;

-- Allotment movements of a month (the change files and the monthly
-- allotment file) and the first movement of an allotment.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESALD_DTLAN')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESALD_DTLAN ON DESALD (DTLAN)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESALD_FICHA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESALD_FICHA ON DESALD (FICHA)';
END^
SET TERM ; ^

COMMIT;
