-- Treasury: what the bank-account, cash and bank movement, transfer and
-- bank reconciliation files read of the suite besides DESCON and CONDIA_QZV
-- (base/suite.sql): the bank agencies, the opening date of an account, the
-- cash and bank orders, the transfers between own accounts and between
-- entities, the transfer schedule, the reconciliation items and the
-- suite's reconciliation procedure CONCILIA. Tables other parts of the
-- suite share are made only when no earlier script made them.
--
-- * AGENCIA: bank agencies by their code (the code DESCON.AGENCIA holds).
-- * DESCON.DTLAN: the day the account was opened; the suite writes
--   01.01.2009 for accounts whose opening it never knew.
-- * ORDCAI: cash and bank orders, one row per movement of an account.
--   CREDI is money coming into the account, DEBIT money going out, so an
--   account's book balance is SUM(CREDI) - SUM(DEBIT); the opening balance
--   of the year is an order dated January 1.
-- * TRANSFERENCIA: transfers between two accounts of the same entity.
-- * TRANSFENTIDADE: financial transfers from one entity to another (the
--   municipality's monthly share to the chamber, returns); a negative VALOR
--   undoes part of an earlier transfer.
-- * CROTRAN: the transfer schedule of each entity's budget; STATUS
--   'À REPASSAR' for what the entity is to hand over, 'À RECEBER' for what
--   it is to receive.
-- * CONCILIACAO: the items of the bank reconciliation still to be matched
--   with the bank statement, by GRUPO (below); DTBAIXA is the day the item
--   was matched (null while pending).

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'AGENCIA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE AGENCIA (
                         AGENCIA     VARCHAR(10) NOT NULL,
                         NOMEAGENCIA VARCHAR(60),
                         CONSTRAINT PK_AGENCIA PRIMARY KEY (AGENCIA))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'DESCON' AND RDB$FIELD_NAME = 'DTLAN')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESCON ADD DTLAN DATE';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ORDCAI')) THEN
    EXECUTE STATEMENT 'CREATE TABLE ORDCAI (
                         NLANC INTEGER NOT NULL,
                         CONTA INTEGER NOT NULL,
                         DTLAN DATE NOT NULL,
                         DEBIT DOUBLE PRECISION,
                         CREDI DOUBLE PRECISION,
                         HISTO VARCHAR(255),
                         CONSTRAINT PK_ORDCAI PRIMARY KEY (NLANC))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TRANSFERENCIA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TRANSFERENCIA (
                         NTRANSF       INTEGER NOT NULL,
                         CONTAORIGEM   INTEGER NOT NULL,
                         CONTADESTINO  INTEGER NOT NULL,
                         DTLAN         DATE NOT NULL,
                         VALOR         DOUBLE PRECISION,
                         HISTO         VARCHAR(255),
                         CONSTRAINT PK_TRANSFERENCIA PRIMARY KEY (NTRANSF))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TRANSFENTIDADE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TRANSFENTIDADE (
                         TRANSFENTIDADE  INTEGER NOT NULL,
                         ENTIDADEORIGEM  INTEGER NOT NULL,
                         ENTIDADEDESTINO INTEGER NOT NULL,
                         DTLAN           DATE NOT NULL,
                         VALOR           DOUBLE PRECISION,
                         HISTO           VARCHAR(255),
                         CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (TRANSFENTIDADE))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CROTRAN')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CROTRAN (
                         CODIGO  INTEGER NOT NULL,
                         EMPRESA INTEGER NOT NULL,
                         STATUS  VARCHAR(20),
                         TOTAL   DOUBLE PRECISION,
                         CONSTRAINT PK_CROTRAN PRIMARY KEY (CODIGO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONCILIACAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CONCILIACAO (
                         CODIGO    INTEGER NOT NULL,
                         CONTA     INTEGER NOT NULL,
                         DTLAN     DATE NOT NULL,
                         GRUPO     SMALLINT NOT NULL,
                         CHEQN     VARCHAR(20),
                         VALOR     DOUBLE PRECISION,
                         HISTORICO VARCHAR(120),
                         DTBAIXA   DATE,
                         CONSTRAINT PK_CONCILIACAO PRIMARY KEY (CODIGO))';
END^
SET TERM ; ^

COMMIT;

-- The month of one account (bank movement, reconciliation balances), the
-- month of every transfer, the cash lines of the ledger diary.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_ORDCAI_CONTA_DTLAN')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_ORDCAI_CONTA_DTLAN ON ORDCAI (CONTA, DTLAN)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CONDIA_QZV_BALCO_DATAE')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_CONDIA_QZV_BALCO_DATAE ON CONDIA_QZV (BALCO, DATAE)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_TRANSFERENCIA_DTLAN')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_TRANSFERENCIA_DTLAN ON TRANSFERENCIA (DTLAN)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_TRANSFENTIDADE_DTLAN')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_TRANSFENTIDADE_DTLAN ON TRANSFENTIDADE (DTLAN)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CONCILIACAO_CONTA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_CONCILIACAO_CONTA ON CONCILIACAO (CONTA, DTLAN)';
END^
SET TERM ; ^

COMMIT;

-- The bank reconciliation at a date: one row per item pending on that day
-- and two balance rows per bank account.
--
-- * Items (GRUPO 1 to 4): the rows of CONCILIACAO entered up to the date and
--   not matched by then (DTBAIXA null or after the date):
--   1 cheques issued and not yet cleared by the bank,
--   2 credits on the statement not yet entered in the books,
--   3 debits on the statement not yet entered in the books,
--   4 deposits entered in the books and not yet on the statement.
--   Their amount goes to CREDI for groups 1 and 4 and to DEBIT for groups 2
--   and 3 (the reconciliation file takes CREDI - DEBIT of the first and
--   DEBIT - CREDI of the others, so both are the item's amount); SALDO 0.
-- * Balances of every bank account (cash accounts, BALCO beginning with
--   '3111', have no statement) that has an order or an item up to the date,
--   both dated on the date: GRUPO 5 the book balance, SUM(CREDI) - SUM(DEBIT)
--   of its orders up to the date; GRUPO 0 the statement balance, the book
--   balance plus the pending items of groups 1 and 2 and minus those of
--   groups 3 and 4. Each balance is in SALDO and once more in DEBIT when
--   positive or, as a positive amount, in CREDI when negative. SALDOBANCO
--   holds the statement balance on both balance rows (the bank balance the
--   annex of bank accounts reads from the GRUPO 5 row), null on the items.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CONCILIA (DATA DATE)
RETURNS (
  CONTA INTEGER,
  DTLAN DATE,
  GRUPO SMALLINT,
  CHEQN VARCHAR(20),
  DEBIT NUMERIC(18, 2),
  CREDI NUMERIC(18, 2),
  SALDO NUMERIC(18, 2),
  NOME  VARCHAR(120),
  SALDOBANCO NUMERIC(18, 2))
AS
  DECLARE VARIABLE CONTABIL NUMERIC(18, 2);
  DECLARE VARIABLE PENDENTE NUMERIC(18, 2);
BEGIN
  FOR SELECT P.CONTA, P.DTLAN, P.GRUPO, P.CHEQN,
             IIF(P.GRUPO IN (2, 3), P.VALOR, 0), IIF(P.GRUPO IN (1, 4), P.VALOR, 0), P.HISTORICO
      FROM CONCILIACAO P
      WHERE P.DTLAN <= :DATA
        AND (P.DTBAIXA IS NULL OR P.DTBAIXA > :DATA)
        AND P.GRUPO BETWEEN 1 AND 4
      ORDER BY P.CONTA, P.DTLAN, P.CODIGO
      INTO :CONTA, :DTLAN, :GRUPO, :CHEQN, :DEBIT, :CREDI, :NOME
  DO
  BEGIN
    SALDO = 0;
    SALDOBANCO = NULL;
    SUSPEND;
  END

  FOR SELECT C.CONTA
      FROM DESCON C
      WHERE C.BALCO NOT LIKE '3111%'
        AND (EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = C.CONTA AND O.DTLAN <= :DATA)
             OR EXISTS (SELECT 1 FROM CONCILIACAO P WHERE P.CONTA = C.CONTA AND P.DTLAN <= :DATA))
      ORDER BY C.CONTA
      INTO :CONTA
  DO
  BEGIN
    SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0)
    FROM ORDCAI O
    WHERE O.CONTA = :CONTA AND O.DTLAN <= :DATA
    INTO :CONTABIL;
    SELECT COALESCE(SUM(IIF(P.GRUPO IN (1, 2), P.VALOR, -P.VALOR)), 0)
    FROM CONCILIACAO P
    WHERE P.CONTA = :CONTA
      AND P.DTLAN <= :DATA
      AND (P.DTBAIXA IS NULL OR P.DTBAIXA > :DATA)
      AND P.GRUPO BETWEEN 1 AND 4
    INTO :PENDENTE;
    DTLAN = DATA;
    CHEQN = NULL;
    SALDOBANCO = CONTABIL + PENDENTE;

    GRUPO = 0;
    SALDO = CONTABIL + PENDENTE;
    DEBIT = IIF(SALDO > 0, SALDO, 0);
    CREDI = IIF(SALDO < 0, -SALDO, 0);
    NOME = 'SALDO DO EXTRATO BANCÁRIO';
    SUSPEND;

    GRUPO = 5;
    SALDO = CONTABIL;
    DEBIT = IIF(SALDO > 0, SALDO, 0);
    CREDI = IIF(SALDO < 0, -SALDO, 0);
    NOME = 'SALDO CONTÁBIL';
    SUSPEND;
  END
END^
SET TERM ; ^

COMMIT;
