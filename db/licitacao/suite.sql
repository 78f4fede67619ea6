-- Bidding processes: what the tender files read of the suite's purchasing
-- module besides CADLIC, CADLICITACAO, CADPROLIC, PUBLICLIC, MODELO_RTF,
-- DOCUMENTOS_RTF, LIMLIC and QK_SEQGERENCIA (base/suite.sql). Each table is
-- made only when no earlier script made it, as other procurement files read
-- them too.
--
-- * CENTROCUSTO: cost centres; a tender's entity is its cost centre's.
-- * CADLOTELIC: the item groups (lots) of a tender.
-- * CADEST: materials; BALCO_QZV_SAIDA the outgoing ledger account that
--   tells a tender's object type, CADPROQZV the court's product code.
-- * CADUNIMEDIDA: units of measure.
-- * CADORC, ICADORC_FIC: budget orders and the allotment card (FICHA of
--   DESDIS) of each of their lines.
-- * CADPROLIC_DETALHE: the budget order line each tender item is charged to.
-- * COMISSAO, LICITCOMISS, MEMBROS: procurement commissions (PORTARIA the
--   act that appointed them, DATA its date), the commission of each tender
--   and the members with their office (CARGO).
-- * CADLIC_SESSAO, PROLICS: the sessions of a tender and the participants
--   of each session.
-- * PARECERLIC: legal opinions of a session (PARECER 'T' a technical one);
--   PARECERRESPTPDOC 'O' when the author is identified by a bar-association
--   number.
-- * PARAMCOPRAS: purchasing parameters, row ID 1: AGRUPACAO '1' numbers the
--   items by their grouped number.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CENTROCUSTO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CENTROCUSTO (
                         CODCCUSTO INTEGER NOT NULL,
                         EMPRESA   INTEGER,
                         DESCR     VARCHAR(60),
                         CONSTRAINT PK_CENTROCUSTO PRIMARY KEY (CODCCUSTO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADLOTELIC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADLOTELIC (
                         NUMLIC  INTEGER NOT NULL,
                         LOTELIC INTEGER NOT NULL,
                         DESCR   VARCHAR(100),
                         CONSTRAINT PK_CADLOTELIC PRIMARY KEY (NUMLIC, LOTELIC))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADEST')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADEST (
                         CADPRO          VARCHAR(20) NOT NULL,
                         DISC1           VARCHAR(100),
                         UNID1           VARCHAR(10),
                         BALCO_QZV_SAIDA VARCHAR(20),
                         CADPROQZV       VARCHAR(20),
                         CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADUNIMEDIDA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADUNIMEDIDA (
                         SIGLA     VARCHAR(10) NOT NULL,
                         DESCRICAO VARCHAR(40),
                         CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADORC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADORC (
                         ID_CADORC INTEGER NOT NULL,
                         NUMORC    VARCHAR(10),
                         EMPRESA   INTEGER,
                         CONSTRAINT PK_CADORC PRIMARY KEY (ID_CADORC))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ICADORC_FIC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE ICADORC_FIC (
                         ID_CADORC INTEGER NOT NULL,
                         ITEM      INTEGER NOT NULL,
                         FICHA     INTEGER,
                         DESDOBRO  VARCHAR(2),
                         CONSTRAINT PK_ICADORC_FIC PRIMARY KEY (ID_CADORC, ITEM))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPROLIC_DETALHE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADPROLIC_DETALHE (
                         NUMLIC  INTEGER NOT NULL,
                         ITEM    INTEGER NOT NULL,
                         CADPRO  VARCHAR(20),
                         NUMORC  VARCHAR(10),
                         ITEMORC INTEGER)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'COMISSAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE COMISSAO (
                         CODCOMISS INTEGER NOT NULL,
                         PORTARIA  VARCHAR(30),
                         DATA      DATE,
                         DESCRICAO VARCHAR(60),
                         CONSTRAINT PK_COMISSAO PRIMARY KEY (CODCOMISS))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LICITCOMISS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE LICITCOMISS (
                         NUMLIC    INTEGER NOT NULL,
                         CODCOMISS INTEGER NOT NULL,
                         CONSTRAINT PK_LICITCOMISS PRIMARY KEY (NUMLIC, CODCOMISS))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MEMBROS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE MEMBROS (
                         CODIGO    INTEGER NOT NULL,
                         CODCOMISS INTEGER NOT NULL,
                         CARGO     VARCHAR(40),
                         CPF       VARCHAR(14),
                         NOME      VARCHAR(60),
                         CONSTRAINT PK_MEMBROS PRIMARY KEY (CODIGO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADLIC_SESSAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADLIC_SESSAO (
                         NUMLIC INTEGER NOT NULL,
                         SESSAO INTEGER NOT NULL,
                         DTREAL DATE,
                         CONSTRAINT PK_CADLIC_SESSAO PRIMARY KEY (NUMLIC, SESSAO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PROLICS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PROLICS (
                         NUMLIC INTEGER NOT NULL,
                         SESSAO INTEGER NOT NULL,
                         CODIF  INTEGER NOT NULL)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARECERLIC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PARECERLIC (
                         CODPARECER       INTEGER NOT NULL,
                         NUMLIC           INTEGER NOT NULL,
                         SESSAO           INTEGER,
                         PARECER          VARCHAR(1),
                         PARECERRESP      VARCHAR(60),
                         PARECERRESPTPDOC VARCHAR(20),
                         PARECERRESPDOC   VARCHAR(20),
                         CONSTRAINT PK_PARECERLIC PRIMARY KEY (CODPARECER))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARAMCOPRAS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PARAMCOPRAS (
                         ID        INTEGER NOT NULL,
                         AGRUPACAO VARCHAR(1),
                         CONSTRAINT PK_PARAMCOPRAS PRIMARY KEY (ID))';
END^
SET TERM ; ^

COMMIT;
