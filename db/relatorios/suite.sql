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
--
-- The asset register: PT_CADPATD, the units that hold assets and their
-- entity; PT_CADPATS, the sectors of a unit; PT_CADPAT, the assets (group
-- and tag, description, origin letter, commitment, sector); PT_MOVBEM, their
-- movements ('A' acquisition, 'B' write-off, with its reason); PT_CADBAI,
-- the write-off reasons.
--
-- ORDCAI: the treasury's movements of each account of DESCON, credits in
-- and debits out (the treasury folder makes it, with the reconciliation
-- CONCILIA(date) whose group 5 lines carry the bank balance).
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
                         SESSAO INTEGER NOT NULL,
                         CODIF  INTEGER NOT NULL,
                         ITEMP  INTEGER NOT NULL,
                         CONSTRAINT PK_CADPRO PRIMARY KEY (NUMLIC, SESSAO, CODIF, ITEMP))';
  -- The contract and agreement annexes reach the commitments by their
  -- contract and agreement.
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESPES_CONTRATO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESPES_CONTRATO ON DESPES (CONTRATO)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESPES_CONVENIO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESPES_CONVENIO ON DESPES (CONVENIO)';
END^
SET TERM ; ^

COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_CADPATD')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_CADPATD (
                         CODIGO_DES  INTEGER NOT NULL,
                         EMPRESA_DES INTEGER,
                         ORGAO_DES   VARCHAR(3),
                         UNIDADE_DES VARCHAR(3),
                         NOME_DES    VARCHAR(60),
                         CONSTRAINT PK_PT_CADPATD PRIMARY KEY (CODIGO_DES))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_CADPATS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_CADPATS (
                         CODIGO_SET     INTEGER NOT NULL,
                         CODIGO_DES_SET INTEGER,
                         NOSET_SET      VARCHAR(60),
                         CONSTRAINT PK_PT_CADPATS PRIMARY KEY (CODIGO_SET))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_CADBAI')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_CADBAI (
                         CODIGO_BAI     INTEGER NOT NULL,
                         DESCRICAO_BAI  VARCHAR(60),
                         CODIGO_QZV_BAI VARCHAR(2),
                         CONSTRAINT PK_PT_CADBAI PRIMARY KEY (CODIGO_BAI))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_CADPAT')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_CADPAT (
                         CODIGO_PAT         INTEGER NOT NULL,
                         EMPRESA_PAT        INTEGER,
                         CODIGO_GRU_PAT     VARCHAR(10),
                         CHAPA_PAT          VARCHAR(10),
                         CODIGO_TIP_PAT     VARCHAR(1),
                         DISCR_PAT          VARCHAR(1000),
                         DATAE_PAT          DATE,
                         ORIG_PAT           VARCHAR(1),
                         ORIGTIPO_PAT       VARCHAR(20),
                         CPFCNPJ_DOACAO_PAT VARCHAR(18),
                         NOME_DOACAO_PAT    VARCHAR(100),
                         NOTA_PAT           VARCHAR(20),
                         CODIGO_CPL_PAT     VARCHAR(20),
                         NEMPG_PAT          INTEGER,
                         LEI_PAT            VARCHAR(20),
                         DATA_LEI_PAT       DATE,
                         CODIGO_SET_PAT     INTEGER,
                         CODIGO_SET_ATU_PAT INTEGER,
                         CODIGO_FOR_PAT     INTEGER,
                         CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO_PAT))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_MOVBEM')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_MOVBEM (
                         CODIGO_MOV             INTEGER NOT NULL,
                         CODIGO_PAT_MOV         INTEGER,
                         TIPO_MOV               VARCHAR(1),
                         DATA_MOV               DATE,
                         VALOR_MOV              DOUBLE PRECISION,
                         CODIGO_BAI_MOV         INTEGER,
                         CODIGO_CPL_MOV         VARCHAR(20),
                         NUMLIC_MOV             INTEGER,
                         DOCUMENTO_MOV          VARCHAR(20),
                         BOLETIM_OCORRENCIA_MOV VARCHAR(20),
                         PROC_ADM_MOV           VARCHAR(20),
                         EMPRESA_MOV            INTEGER,
                         CONSTRAINT PK_PT_MOVBEM PRIMARY KEY (CODIGO_MOV))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ORDCAI')) THEN
    EXECUTE STATEMENT 'CREATE TABLE ORDCAI (
                         NLANC INTEGER NOT NULL,
                         CONTA INTEGER,
                         DTLAN DATE,
                         CREDI DOUBLE PRECISION,
                         DEBIT DOUBLE PRECISION,
                         HISTO VARCHAR(255),
                         ORDPG INTEGER,
                         CHEQN VARCHAR(20),
                         CONSTRAINT PK_ORDCAI PRIMARY KEY (NLANC))';
  -- Balances of an account up to a date; the month's acquisitions and
  -- write-offs.
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_ORDCAI_CONTA_DTLAN')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_ORDCAI_CONTA_DTLAN ON ORDCAI (CONTA, DTLAN)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_MOVBEM_DATA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_MOVBEM_DATA ON PT_MOVBEM (DATA_MOV)';
END^
SET TERM ; ^

COMMIT;

-- Columns the annexes read in tables another folder made without them: the
-- per-diem beneficiary and state, the write-off reason's description, the
-- asset's current sector, the order's payment order and cheque, the bid's
-- item, material, card, winner flag, quantity and price.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE TABELA VARCHAR(31);
  DECLARE VARIABLE COLUNA VARCHAR(31);
  DECLARE VARIABLE TIPO VARCHAR(20);
BEGIN
  FOR SELECT T, C, Y FROM (
                SELECT 'VKRBN_DIARIA' AS T, 'NOME' AS C, 'VARCHAR(100)' AS Y FROM RDB$DATABASE
      UNION ALL SELECT 'VKRBN_DIARIA', 'UF', 'VARCHAR(2)' FROM RDB$DATABASE
      UNION ALL SELECT 'PT_CADBAI', 'DESCRICAO_BAI', 'VARCHAR(60)' FROM RDB$DATABASE
      UNION ALL SELECT 'PT_CADPAT', 'CODIGO_SET_ATU_PAT', 'INTEGER' FROM RDB$DATABASE
      UNION ALL SELECT 'ORDCAI', 'ORDPG', 'INTEGER' FROM RDB$DATABASE
      UNION ALL SELECT 'ORDCAI', 'CHEQN', 'VARCHAR(20)' FROM RDB$DATABASE
      UNION ALL SELECT 'CADPRO', 'ITEM', 'INTEGER' FROM RDB$DATABASE
      UNION ALL SELECT 'CADPRO', 'CADPRO', 'VARCHAR(20)' FROM RDB$DATABASE
      UNION ALL SELECT 'CADPRO', 'FICHA', 'INTEGER' FROM RDB$DATABASE
      UNION ALL SELECT 'CADPRO', 'SUBEM', 'INTEGER' FROM RDB$DATABASE
      UNION ALL SELECT 'CADPRO', 'QUAN1', 'DOUBLE PRECISION' FROM RDB$DATABASE
      UNION ALL SELECT 'CADPRO', 'VAUN1', 'DOUBLE PRECISION' FROM RDB$DATABASE)
      INTO :TABELA, :COLUNA, :TIPO
  DO
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :COLUNA)) THEN
      EXECUTE STATEMENT 'ALTER TABLE ' || TABELA || ' ADD ' || COLUNA || ' ' || TIPO;
END^
SET TERM ; ^

COMMIT;

-- RB_RELATORIOS: the stored layout variants of the reports, shared by the
-- suite's programs (one row per variant: folder, key, name, the time it was
-- stored, the layout, the form and report it belongs to, the default mark
-- and, for the maker's own variants, CHAVE_VASTRENU). A row that arrives
-- with CODIGO 0 gets the next key of GEN_RB_RELATORIOS.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RB_RELATORIOS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE RB_RELATORIOS (
                         PASTA          INTEGER NOT NULL,
                         CODIGO         INTEGER NOT NULL,
                         NOME           VARCHAR(60) NOT NULL,
                         TAMANHO        INTEGER,
                         TIPO           INTEGER NOT NULL,
                         MODIFICADO     TIMESTAMP NOT NULL,
                         EXCLUIDO       TIMESTAMP,
                         LAYOUT         BLOB SUB_TYPE 0,
                         FORMULARIO     VARCHAR(100),
                         PADRAO         VARCHAR(1),
                         COMPONENTE     VARCHAR(100),
                         CHAVE_VASTRENU INTEGER,
                         CONSTRAINT PK_RB_RELATORIOS PRIMARY KEY (PASTA, CODIGO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_RB_RELATORIOS')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_RB_RELATORIOS';
END^
SET TERM ; ^

COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'BI_RB_RELATORIOS')) THEN
    EXECUTE STATEMENT 'CREATE TRIGGER BI_RB_RELATORIOS FOR RB_RELATORIOS
                       ACTIVE BEFORE INSERT POSITION 0
                       AS
                         DECLARE VARIABLE SKIP BIGINT;
                       BEGIN
                         IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
                           NEW.CODIGO = GEN_ID(GEN_RB_RELATORIOS, 1);
                         ELSE IF (NEW.CODIGO > GEN_ID(GEN_RB_RELATORIOS, 0)) THEN
                           SKIP = GEN_ID(GEN_RB_RELATORIOS, NEW.CODIGO - GEN_ID(GEN_RB_RELATORIOS, 0));
                       END';
END^
SET TERM ; ^

COMMIT;
