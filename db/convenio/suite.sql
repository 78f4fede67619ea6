-- Agreements: what the agreement files read of the suite besides CADCONV,
-- CADCONVADITAMENTO, DESCON, DESFOR, DESPES and DESSUB (suite.sql): the
-- certificates of persons and firms, and the accountability of the
-- transfers paid under an agreement with its documents.

SET TERM ^ ;

-- Certificates of a person or firm (DESFOR.CODIF): number, the court's
-- certificate type, issue and validity.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESFORCRC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESFORCRC (
                         CODIGO       INTEGER NOT NULL,
                         CODIF        INTEGER NOT NULL,
                         DOCNUMCRC    VARCHAR(25),
                         TIPOCERT_QZV VARCHAR(2),
                         DATAEMICRC   DATE,
                         DATAFIM      DATE,
                         CONSTRAINT PK_DESFORCRC PRIMARY KEY (CODIGO))';
END^

-- Accountability of a settlement or payment (PKEMP, NUMSUB of DESSUB) of a
-- commitment, rendered on DTPRESTACAO.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESPESPRESTACAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESPESPRESTACAO (
                         PRESTACAO   INTEGER NOT NULL,
                         PKEMP       INTEGER NOT NULL,
                         NUMSUB      INTEGER NOT NULL,
                         DTPRESTACAO DATE,
                         CONSTRAINT PK_DESPESPRESTACAO PRIMARY KEY (PRESTACAO))';
END^

-- The documents of an accountability: the origin of the resources ('1' to
-- '3'), the document and its amount.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESPESPRESTACAODOC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESPESPRESTACAODOC (
                         CODIGO    INTEGER NOT NULL,
                         PRESTACAO INTEGER NOT NULL,
                         ORIGEM    VARCHAR(1),
                         DOCUM     VARCHAR(30),
                         TOTAL     DOUBLE PRECISION,
                         CONSTRAINT PK_DESPESPRESTACAODOC PRIMARY KEY (CODIGO))';
END^

SET TERM ; ^

COMMIT;
