-- Ledger: what the daily accounting entries, ledger movement and stock
-- balance files read of the suite's chart of accounts (CONPLA_QZV) and
-- ledger diary (CONDIA_QZV) besides the columns of suite.sql, the suite's
-- budget decrees, and the indexes that keep a month of a large diary from
-- being read whole.
--
-- Chart of accounts: N1 to N8 are the codes of the account's ancestors,
-- level by level, each written with the court's eleven digits: the first
-- 1, 2, 3, 5, 7, 9 and 11 digits of the account padded with zeros (levels 1
-- to 7), and the account itself (level 8). An analytic account of eleven
-- digits is therefore its own level-7 and level-8 code (and its level-6 code
-- when it ends in "00"). TAG is the kind of current account the court wants
-- for the account's lines (1 bank account, 3 taxpayer, 4 taxpayer and
-- destination, 8 destination, 11 allocation, 13 revenue code, 16 contract,
-- 23 public work, 26 commitment with competence, ...); ESPECIFIC the
-- account's detailed description.
ALTER TABLE CONPLA_QZV
  ADD ESPECIFIC VARCHAR(255),
  ADD N1 VARCHAR(20),
  ADD N2 VARCHAR(20),
  ADD N3 VARCHAR(20),
  ADD N4 VARCHAR(20),
  ADD N5 VARCHAR(20),
  ADD N6 VARCHAR(20),
  ADD N7 VARCHAR(20),
  ADD N8 VARCHAR(20);

-- Diary lines: ORGAORECEBEDOR and ORGAOCONCESSOR are the court codes of the
-- receiving and granting bodies of a financial transfer; CODDIVIDA_FUNDADA
-- the funded-debt code; PKEMP the commitment row (DESPES) of a line that
-- comes from the expenditure cycle; GRUPO the expenditure group of that
-- commitment (3 current, 4 capital).
ALTER TABLE CONDIA_QZV
  ADD ORGAORECEBEDOR    VARCHAR(10),
  ADD ORGAOCONCESSOR    VARCHAR(10),
  ADD CODDIVIDA_FUNDADA VARCHAR(20),
  ADD PKEMP             INTEGER,
  ADD GRUPO             SMALLINT;

COMMIT;

-- A chart row entered without its levels gets them from its code.
SET TERM ^ ;
CREATE TRIGGER CONPLA_QZV_NIVEIS FOR CONPLA_QZV ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.N1 IS NULL AND NEW.BALCO IS NOT NULL) THEN
  BEGIN
    NEW.N1 = RPAD(SUBSTRING(NEW.BALCO FROM 1 FOR 1), 11, '0');
    NEW.N2 = RPAD(SUBSTRING(NEW.BALCO FROM 1 FOR 2), 11, '0');
    NEW.N3 = RPAD(SUBSTRING(NEW.BALCO FROM 1 FOR 3), 11, '0');
    NEW.N4 = RPAD(SUBSTRING(NEW.BALCO FROM 1 FOR 5), 11, '0');
    NEW.N5 = RPAD(SUBSTRING(NEW.BALCO FROM 1 FOR 7), 11, '0');
    NEW.N6 = RPAD(SUBSTRING(NEW.BALCO FROM 1 FOR 9), 11, '0');
    NEW.N7 = RPAD(SUBSTRING(NEW.BALCO FROM 1 FOR 11), 11, '0');
    NEW.N8 = NEW.BALCO;
  END
END^
SET TERM ; ^

COMMIT;

-- Budget decrees (the decree of a budget change, DESALD.DECRETO): LEI is the
-- authorising law, DTLEI its date, DTLAN the decree's date. Other parts of
-- the program read the same table, so it is made here only when no earlier
-- script made it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADDECRETO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADDECRETO (
                         DECRETO INTEGER NOT NULL,
                         LEI     VARCHAR(10),
                         DTLEI   DATE,
                         DTLAN   DATE,
                         CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO))';
END^
SET TERM ; ^

COMMIT;

-- A month of one entity (daily entries, renumbering, resource-group repair),
-- a month of every entity (ledger movement) and the highest entry number.
CREATE INDEX IDX_CONDIA_QZV_UG_DATAE ON CONDIA_QZV (UG, DATAE);
CREATE INDEX IDX_CONDIA_QZV_DATAE ON CONDIA_QZV (DATAE);
CREATE DESCENDING INDEX IDX_CONDIA_QZV_SEQ_KORVEL ON CONDIA_QZV (SEQ_KORVEL);

COMMIT;
