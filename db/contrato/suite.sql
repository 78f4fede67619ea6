-- Contracts: the apostilles of a contract (CONTRATOSAPOSTILAMENTO), the
-- allotments that fund it (CONTRATOS_DOTACAO) and the registration
-- certificates of the suppliers (DESFORCRC, which the tender files read as
-- well). Each is made here only when no earlier script made it.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  -- An apostille: a registered adjustment of a contract that needs no
  -- amendment; TERMO its number as the suite keeps it ("00001/16").
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONTRATOSAPOSTILAMENTO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CONTRATOSAPOSTILAMENTO (
                         CONTRATO  VARCHAR(10) NOT NULL,
                         TERMO     VARCHAR(10) NOT NULL,
                         DTLAN     DATE,
                         VALOR     DOUBLE PRECISION,
                         DESCRICAO VARCHAR(255),
                         CONSTRAINT PK_CONTRATOSAPOSTILAMENTO PRIMARY KEY (CONTRATO, TERMO))';
  -- An allotment (FICHA of ANO_FICHA) funding a contract, with the
  -- classification it was recorded under: CODLO organ and unit, CFPRO
  -- function, subfunction, programme and project/activity, CATEC the
  -- nature of expense.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONTRATOS_DOTACAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CONTRATOS_DOTACAO (
                         CODIGO    INTEGER NOT NULL,
                         CONTRATO  VARCHAR(10) NOT NULL,
                         FICHA     INTEGER NOT NULL,
                         ANO_FICHA INTEGER,
                         VALOR     DOUBLE PRECISION,
                         CODLO     VARCHAR(6),
                         CFPRO     VARCHAR(16),
                         CATEC     VARCHAR(12),
                         CONSTRAINT PK_CONTRATOS_DOTACAO PRIMARY KEY (CODIGO))';
  -- A supplier's registration certificate: its number, the court's
  -- certificate type, issue and validity dates, and the date it is
  -- reported to the court (DATA_QZV).
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESFORCRC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESFORCRC (
                         CODIGO       INTEGER NOT NULL,
                         CODIF        INTEGER NOT NULL,
                         DOCNUMCRC    VARCHAR(25),
                         TIPOCERT_QZV VARCHAR(2),
                         DATAEMICRC   DATE,
                         DATAFIM      DATE,
                         DATA_QZV     DATE,
                         CONSTRAINT PK_DESFORCRC PRIMARY KEY (CODIGO))';
END^
SET TERM ; ^
COMMIT;

-- DESFORCRC made earlier without the reporting date: the column is added.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'DESFORCRC' AND RDB$FIELD_NAME = 'DATA_QZV')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESFORCRC ADD DATA_QZV DATE';
END^
SET TERM ; ^
COMMIT;
