-- Statutory annexes: the suite tables the annex reports read besides those
-- of the other folders. Each is made only when no earlier script made it,
-- since other parts of the suite use them too.
--
-- EXTRA: the ledger accounts the suite registers as extra-budgetary
-- (retentions and consignations); BALCO_QZV is the account of the court's
-- chart (CONPLA_QZV.BALCO). Annex VI lists the month's balances of these
-- accounts.
--
-- CONPLA: the suite's own chart of accounts (the account codes of the
-- expenditure and revenue records, DESDIS.BALCO and RECDIS.BALCO) with their
-- titles; annexes IV and V print the title of the transfer account.
--
-- TRANSFENTIDADE: transfers between the municipality's entities; a revenue
-- entry (RECEIT.TRANSFENTIDADE) names the transfer it receives.
--
-- DESPESAD: the accountability of an advance or a per diem, one row per
-- accounting (NUMSUB); TIPO 'D' for per diems.
--
-- VKRBN_DIARIA: the per-diem details of a commitment (beneficiary,
-- destination, reason, days, departure and return).
--
-- CADPRO: the bids of a procurement procedure, one row per item and bidder;
-- SUBEM 1 marks the winning bid. CADEST: the material register.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EXTRA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE EXTRA (
                         CODIGO    INTEGER NOT NULL,
                         NOME      VARCHAR(80),
                         BALCO_QZV VARCHAR(20),
                         CONSTRAINT PK_EXTRA PRIMARY KEY (CODIGO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONPLA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CONPLA (
                         BALCO   VARCHAR(20) NOT NULL,
                         TITCO   VARCHAR(100),
                         CLASSPI VARCHAR(10),
                         CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TRANSFENTIDADE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TRANSFENTIDADE (
                         TRANSFENTIDADE  INTEGER NOT NULL,
                         ENTIDADEORIGEM  INTEGER,
                         ENTIDADEDESTINO INTEGER,
                         DTLAN           DATE,
                         VALOR           DOUBLE PRECISION,
                         HISTO           VARCHAR(255),
                         CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (TRANSFENTIDADE))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESPESAD')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESPESAD (
                         PKEMP          INTEGER NOT NULL,
                         NUMSUB         INTEGER NOT NULL,
                         DTPRESTACAO    DATE,
                         TOTALPRESTACAO DOUBLE PRECISION,
                         TIPO           VARCHAR(1),
                         CONSTRAINT PK_DESPESAD PRIMARY KEY (PKEMP, NUMSUB))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VKRBN_DIARIA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE VKRBN_DIARIA (
                         PKEMP               INTEGER NOT NULL,
                         NUMSUB              INTEGER NOT NULL,
                         NOME                VARCHAR(100),
                         TIPO_IDENTIF        VARCHAR(1),
                         CPF                 VARCHAR(14),
                         MATRICULA           VARCHAR(20),
                         DT_SAIDA            DATE,
                         DT_CHEGADA          DATE,
                         VLR_TOTAL           DOUBLE PRECISION,
                         QTD                 DOUBLE PRECISION,
                         TIPODIARIA          VARCHAR(20),
                         NATUREZADIARIA      VARCHAR(20),
                         CARGO_CODIGO        VARCHAR(10),
                         DATADOCUMENTODIARIA DATE,
                         CARGOLEICRIACAO     VARCHAR(20),
                         CIDADE              VARCHAR(60),
                         UF                  VARCHAR(2),
                         MOTIVO              VARCHAR(1000),
                         CONSTRAINT PK_VKRBN_DIARIA PRIMARY KEY (PKEMP, NUMSUB))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADEST')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADEST (
                         CADPRO          VARCHAR(20) NOT NULL,
                         DISC1           VARCHAR(1024),
                         UNID1           VARCHAR(5),
                         CADPROQZV       VARCHAR(50),
                         BALCO_QZV_SAIDA VARCHAR(20),
                         CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPRO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADPRO (
                         NUMLIC INTEGER NOT NULL,
                         ITEM   INTEGER NOT NULL,
                         CODIF  INTEGER NOT NULL,
                         CADPRO VARCHAR(20),
                         FICHA  INTEGER,
                         SUBEM  INTEGER,
                         QUAN1  DOUBLE PRECISION,
                         VAUN1  DOUBLE PRECISION,
                         CONSTRAINT PK_CADPRO PRIMARY KEY (NUMLIC, ITEM, CODIF))';
  -- The contract and agreement annexes reach the commitments by their
  -- contract and agreement.
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESPES_CONTRATO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESPES_CONTRATO ON DESPES (CONTRATO)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESPES_CONVENIO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESPES_CONVENIO ON DESPES (CONVENIO)';
END^
SET TERM ; ^

COMMIT;
