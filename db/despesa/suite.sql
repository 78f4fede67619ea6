-- Expenditure cycle: the suite tables that the commitment, settlement,
-- invoice and payment files read besides DESPES, DESDIS, DESSUB, ORDPAG,
-- SUBORD, RATEIO_PAGAMENTO and DESCON (suite.sql), and the indexes that keep
-- the module's per-settlement look-ups and the run's unsplit-payment check
-- from scanning whole tables on a large municipality.
--
-- How the expenditure rows hang together (the generators join on exactly
-- this):
-- * DESPES: one row per commitment entry. Commitments 'OR', 'GL', 'ES';
--   reversals 'AN' and 'DA' with a negative VADEM and PKEMPA = the PKEMP of
--   the commitment they reverse. A global commitment may be entered in
--   several rows with the same NEMPG. TIPO_FUNDMT, when the suite sets it,
--   is the court's direct-purchase basis code ('1' tendered, '2' not
--   applicable, '3' dispensation with process), not a legal text.
-- * DESSUB (VIEWLIQ / VIEWVAPAG): sub-entries of a commitment numbered in
--   one sequence per commitment. Settlements 'LQ' carry VADEM (negative for
--   a settlement reversal, NUMSUBA = the settlement it reverses), DOC ('NOTA
--   FISCAL', 'RECIBO', ...) and CODPER (authorisation period). Payment parts
--   'PG' carry VAPAG and NUMLIQ = the settlement they pay; a payment
--   reversal is a 'PG' row with a negative VAPAG and NUMSUBA = the payment
--   part it undoes.
-- * ORDPAG / SUBORD / RATEIO_PAGAMENTO: every payment part belongs to a
--   payment order (SUBORD) and every completed order is split over the
--   commitments and payment parts it pays (RATEIO_PAGAMENTO, date DTLAN,
--   paying account CONTA, cheque CHEQN). A payment reversal has its own
--   order with a negative value and a negative split row on the reversing
--   payment part.
-- * NOTA: the invoices of a settlement.
-- * DESCSUB: the deductions a payment part keeps back, each booked to a
--   revenue card (RECDIS) and received by a revenue entry (RECEIT, with the
--   PKEMP, NUMSUB and FICHA of the deduction) in a bank or cash account.
--   The deductions of a payment reversal are negative rows on the reversing
--   part; those of a settlement reversal are rows on the reversal.
-- * Carried-over commitments (restos a pagar): allotments with EXTRA 'S'
--   and BALCO '3211...', RPROC 'S' for processed ones; the commitment keeps
--   last year's budget code, function code and classification in CODLO_ANT,
--   CFPRO_ANT and CATEC_ANT. FRESPA is the year-end registration of the
--   commitments to carry over into the next year.

-- Invoices behind a settlement (PKEMP, NUMSUB of an 'LQ' sub-entry). NOTA is
-- the invoice number zero-padded to 12 ('000000000000' stands for "no
-- invoice"); MODELO_NF the model as the suite shows it ('NF-E (ICMS)',
-- 'NFS-E (ISS)', anything else a paper invoice); NOTAFISCAL_PDF the name of
-- the invoice's PDF in the data folder's NOTAS sub-folder.
CREATE TABLE NOTA (
  CODIGO           INTEGER NOT NULL,
  PKEMP            INTEGER NOT NULL,
  NUMSUB           INTEGER NOT NULL,
  NOTA             VARCHAR(12) NOT NULL,
  SERIE            VARCHAR(3),
  DTLAN            DATE,
  VALOR            DOUBLE PRECISION,
  MODELO_NF        VARCHAR(60),
  COD_VERIF_ISS    VARCHAR(20),
  NFE_CHAVE_ACESSO VARCHAR(44),
  NUMERO_COMPROV   VARCHAR(9),
  NOTAFISCAL_PDF   VARCHAR(60),
  CONSTRAINT PK_NOTA PRIMARY KEY (CODIGO)
);

CREATE INDEX IDX_NOTA_LIQUIDACAO ON NOTA (PKEMP, NUMSUB);

-- Public works. QZVQX_TIPOENG is the court's engineering-work type ('01' to
-- '05'); COD_ZOBRA the work's code in the court's works register.
CREATE TABLE CADOBRA (
  NUMERO        INTEGER NOT NULL,
  ANO           VARCHAR(4),
  DESCRICAO     VARCHAR(255),
  QZVQX_TIPOENG VARCHAR(2),
  COD_ZOBRA     VARCHAR(20),
  CONSTRAINT PK_CADOBRA PRIMARY KEY (NUMERO)
);

-- Expense authoriser of each budget unit; MATRICULA_QZV is the officer's
-- registration number that the settlement file reports.
CREATE TABLE TABAUTORIZADOR (
  PODER         VARCHAR(2) NOT NULL,
  ORGAO         VARCHAR(3) NOT NULL,
  UNIDADE       VARCHAR(3) NOT NULL,
  NOME          VARCHAR(60),
  CPF           VARCHAR(14),
  MATRICULA_QZV VARCHAR(10),
  CONSTRAINT PK_TABAUTORIZADOR PRIMARY KEY (PODER, ORGAO, UNIDADE)
);

-- Authorisation periods (ordinances): the settlement's CODPER names one;
-- PORT is the registration number reported for the period's authoriser.
CREATE TABLE ORDENPER (
  CODPER  INTEGER NOT NULL,
  EMPRESA INTEGER,
  NOME    VARCHAR(60),
  PORT    VARCHAR(10),
  DTINI   DATE,
  DTFIM   DATE,
  CONSTRAINT PK_ORDENPER PRIMARY KEY (CODPER)
);

-- Names of the economic classifications (CATEC like '3.3.90.39.00').
CREATE TABLE TABCATEC (
  CATEC VARCHAR(12) NOT NULL,
  NOME  VARCHAR(150),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

-- Look-ups of the settlement checks (commitment number), the payment and
-- reversal joins (order, payment part) and the run's check for completed
-- orders without a split.
CREATE INDEX IDX_DESPES_NEMPG ON DESPES (NEMPG);
CREATE INDEX IDX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);
CREATE INDEX IDX_RATEIO_PAGAMENTO_SUB ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);
-- The month of a file is a range of dates: the generators' filters are
-- served from these.
CREATE INDEX IDX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IDX_DESSUB_DATAE ON DESSUB (DATAE);
CREATE INDEX IDX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX IDX_ORDPAG_DTPAG ON ORDPAG (DTPAG);

COMMIT;

-- Deductions of a payment part, the year-end registration of commitments
-- to carry over, and the extra-budgetary accounts. The revenue and treasury
-- files may read the same tables, so each is made here only when no other
-- script made it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESCSUB')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESCSUB (
                         PKEMP  INTEGER NOT NULL,
                         NUMSUB INTEGER NOT NULL,
                         FICHA  INTEGER NOT NULL,
                         VALOR  DOUBLE PRECISION,
                         CONSTRAINT PK_DESCSUB PRIMARY KEY (PKEMP, NUMSUB, FICHA))';
  -- PROCESSADO and NPROCESSADO: the processed and the not-processed part of
  -- the commitment carried over; CFPRO the function code used when last
  -- year's is missing.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FRESPA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE FRESPA (
                         EMPRESA     INTEGER NOT NULL,
                         PKEMP       INTEGER NOT NULL,
                         NEMPG       INTEGER NOT NULL,
                         DATAE       DATE NOT NULL,
                         CODIF       INTEGER,
                         CODLO_ANT   VARCHAR(6),
                         CFPRO_ANT   VARCHAR(16),
                         CFPRO       VARCHAR(16),
                         CATEC_ANT   VARCHAR(12),
                         PROCESSADO  DOUBLE PRECISION,
                         NPROCESSADO DOUBLE PRECISION,
                         CONSTRAINT PK_FRESPA PRIMARY KEY (PKEMP))';
  -- BALCO_QZV: the court ledger account of the extra-budgetary account.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EXTRA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE EXTRA (
                         CODIGO    INTEGER NOT NULL,
                         EMPRESA   INTEGER,
                         NOME      VARCHAR(100),
                         BALCO     VARCHAR(20),
                         BALCO_QZV VARCHAR(20),
                         CONSTRAINT PK_EXTRA PRIMARY KEY (CODIGO))';
END^
SET TERM ; ^

COMMIT;

-- The deduction files reach the payment order of a part, the revenue entry
-- of a deduction and the part that names another (NUMSUBA); the
-- carried-over movements the commitment row that names a cancellation
-- (PKEMPA); the managing-unit revenue file reads the collections of a
-- month.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE NOME VARCHAR(63);
  DECLARE VARIABLE DDL VARCHAR(200);
BEGIN
  FOR SELECT N, D FROM (
        SELECT 'IDX_SUBORD_ORDPG' AS N, 'CREATE INDEX IDX_SUBORD_ORDPG ON SUBORD (ORDPG)' AS D FROM RDB$DATABASE
        UNION ALL SELECT 'IDX_RECEIT_SUB', 'CREATE INDEX IDX_RECEIT_SUB ON RECEIT (PKEMP, NUMSUB)' FROM RDB$DATABASE
        UNION ALL SELECT 'IDX_RECEIT_DTLAN', 'CREATE INDEX IDX_RECEIT_DTLAN ON RECEIT (DTLAN)' FROM RDB$DATABASE
        UNION ALL SELECT 'IDX_DESSUB_NUMSUBA', 'CREATE INDEX IDX_DESSUB_NUMSUBA ON DESSUB (PKEMP, NUMSUBA)'
                  FROM RDB$DATABASE
        UNION ALL SELECT 'IDX_DESPES_PKEMPA', 'CREATE INDEX IDX_DESPES_PKEMPA ON DESPES (PKEMPA)' FROM RDB$DATABASE)
      INTO :NOME, :DDL
  DO
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME)) THEN
      EXECUTE STATEMENT DDL;
END^
SET TERM ; ^

COMMIT;
