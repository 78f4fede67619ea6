-- Asset register, stock and fleet: what the asset, write-off, stock-movement
-- and vehicle files read of the suite's asset module (PT_*), purchasing
-- module (requisitions, order-item allocations, cost centres, stock items)
-- and fleet (vehicles and the gate log). Several parts of the program read
-- these tables, so each is made here only when no earlier script made it.
--
-- PT_CADPAT: one asset. CODIGO_GRU_PAT and CHAPA_PAT (group and plate) make
-- its number; CODIGO_TIP_PAT the asset type ('1'..'4'); ORIG_PAT the origin
-- ('C' purchase, 'D' donation, 'F', 'P' and 'I' balance incorporation, 'O'
-- loan, with ORIGTIPO_PAT 'CEDIDO' or 'RECEBIDO'); CODIGO_CPL_PAT its ledger
-- account (1231... movable, 1232... immovable); DTPAG_PAT and
-- CODIGO_BAI_PAT its write-off; LEI_PAT a law "NNNNN/YYYY" (or a loan term
-- number in its first five characters, with DATA_LEI_PAT and
-- DTPRAZOCOM_PAT); CODIGO_CAR_PAT the registry office and CODIGO_FOR_PAT
-- the supplier (DESFOR codes); NEMPG_PAT the commitment that paid it.
-- PT_MOVBEM: its movements: TIPO_MOV 'A' acquisition, 'B' write-off, 'R'
-- revaluation or depreciation; VALOR_MOV negative for write-offs;
-- NUMLIC_MOV the tender (CADLICITACAO.NLICITACAO); DOCUMENTO_MOV the number
-- of the law authorising a write-off; CODIGO_COM_MOV the commission of a
-- revaluation.
-- PT_CADBAI: write-off types, CODIGO_QZV_BAI the court's modality.
-- PT_CADPAT_EMPEN: the commitments that paid an asset, by key (PKEMP_PTE)
-- or, in older rows, by number and year only.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_CADPATD')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_CADPATD (
                         CODIGO_DES  INTEGER NOT NULL,
                         NOME_DES    VARCHAR(60),
                         EMPRESA_DES INTEGER,
                         ORGAO_DES   VARCHAR(3),
                         UNIDADE_DES VARCHAR(3),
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
                         DESCR_BAI      VARCHAR(60),
                         CODIGO_QZV_BAI INTEGER,
                         CONSTRAINT PK_PT_CADBAI PRIMARY KEY (CODIGO_BAI))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_CADPAT')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_CADPAT (
                         CODIGO_PAT         INTEGER NOT NULL,
                         EMPRESA_PAT        INTEGER,
                         CODIGO_GRU_PAT     VARCHAR(4),
                         CHAPA_PAT          VARCHAR(10),
                         CODIGO_TIP_PAT     VARCHAR(1),
                         DISCR_PAT          VARCHAR(500),
                         DATAE_PAT          DATE,
                         ORIG_PAT           VARCHAR(1),
                         ORIGTIPO_PAT       VARCHAR(10),
                         CPFCNPJ_DOACAO_PAT VARCHAR(20),
                         NOME_DOACAO_PAT    VARCHAR(60),
                         NOTA_PAT           VARCHAR(10),
                         CODIGO_CPL_PAT     VARCHAR(20),
                         DTPAG_PAT          DATE,
                         CODIGO_BAI_PAT     INTEGER,
                         PROPRI_PAT         VARCHAR(120),
                         OBS_PAT            VARCHAR(500),
                         LEI_PAT            VARCHAR(10),
                         DATA_LEI_PAT       DATE,
                         DTPRAZOCOM_PAT     DATE,
                         CODIGO_CAR_PAT     INTEGER,
                         NEMPG_PAT          INTEGER,
                         CODIGO_SET_PAT     INTEGER,
                         CODIGO_FOR_PAT     INTEGER,
                         CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO_PAT))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_MOVBEM')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_MOVBEM (
                         CODIGO_MOV             INTEGER NOT NULL,
                         CODIGO_PAT_MOV         INTEGER NOT NULL,
                         TIPO_MOV               VARCHAR(1),
                         VALOR_MOV              DOUBLE PRECISION,
                         DATA_MOV               DATE,
                         EMPRESA_MOV            INTEGER,
                         CODIGO_SET_MOV         INTEGER,
                         CODIGO_CPL_MOV         VARCHAR(20),
                         CODIGO_BAI_MOV         INTEGER,
                         NUMLIC_MOV             INTEGER,
                         DOCUMENTO_MOV          VARCHAR(10),
                         BOLETIM_OCORRENCIA_MOV VARCHAR(20),
                         PROC_ADM_MOV           VARCHAR(16),
                         CODIGO_COM_MOV         INTEGER,
                         CONSTRAINT PK_PT_MOVBEM PRIMARY KEY (CODIGO_MOV))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_CADPAT_EMPEN')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_CADPAT_EMPEN (
                         CODIGO_PTE     INTEGER NOT NULL,
                         CODIGO_PAT_PTE INTEGER NOT NULL,
                         PKEMP_PTE      INTEGER,
                         NEMPG_PTE      INTEGER,
                         ANOEMP_PTE     INTEGER,
                         CONSTRAINT PK_PT_CADPAT_EMPEN PRIMARY KEY (CODIGO_PTE))';
END^
SET TERM ; ^

COMMIT;

-- Purchasing and stock. REQUI: a requisition (REQUI its number, ID_REQUI its
-- identity, NUM "000000" for the opening-balance requisition, NUMPED the
-- purchase order, SAID 'S' for an exit, CODCCUSTO the cost centre). ICADREQ:
-- its items (QUAN1/VATO1 entry, QUAN2/VATO2 exit, PLACA the vehicle fed).
-- ICADPED_FIC: the allocation and classification of an order item.
-- CENTROCUSTO: cost centres (PLACA the vehicle of a fleet centre). CADEST:
-- stock items (TIPOPRO 'C' fuel). CADUNIMEDIDA: units of measure.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADUNIMEDIDA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADUNIMEDIDA (
                         SIGLA     VARCHAR(10) NOT NULL,
                         DESCRICAO VARCHAR(40),
                         CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADEST')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADEST (
                         CADPRO       VARCHAR(20) NOT NULL,
                         DISC1        VARCHAR(100),
                         UNID1        VARCHAR(10),
                         CADPROQZV    VARCHAR(20),
                         CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADEST'
                  AND RDB$FIELD_NAME = 'TIPOPRO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADEST ADD TIPOPRO VARCHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CENTROCUSTO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CENTROCUSTO (
                         CODCCUSTO INTEGER NOT NULL,
                         DESCR     VARCHAR(60),
                         EMPRESA   INTEGER,
                         PLACA     VARCHAR(30),
                         CONSTRAINT PK_CENTROCUSTO PRIMARY KEY (CODCCUSTO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CENTROCUSTO'
                  AND RDB$FIELD_NAME = 'PLACA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CENTROCUSTO ADD PLACA VARCHAR(30)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'REQUI')) THEN
    EXECUTE STATEMENT 'CREATE TABLE REQUI (
                         ID_REQUI  INTEGER NOT NULL,
                         REQUI     VARCHAR(10) NOT NULL,
                         NUM       VARCHAR(6),
                         DATAE     DATE,
                         NUMPED    VARCHAR(10),
                         SAID      VARCHAR(1),
                         CODCCUSTO INTEGER,
                         EMPRESA   INTEGER,
                         CONSTRAINT PK_REQUI PRIMARY KEY (ID_REQUI))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ICADREQ')) THEN
    EXECUTE STATEMENT 'CREATE TABLE ICADREQ (
                         ID_ICADREQ INTEGER NOT NULL,
                         ID_REQUI   INTEGER NOT NULL,
                         REQUI      VARCHAR(10) NOT NULL,
                         ITEM       INTEGER NOT NULL,
                         EMPRESA    INTEGER,
                         CADPRO     VARCHAR(12),
                         QUAN1      DOUBLE PRECISION DEFAULT 0,
                         VATO1      DOUBLE PRECISION DEFAULT 0,
                         QUAN2      DOUBLE PRECISION DEFAULT 0,
                         VATO2      DOUBLE PRECISION DEFAULT 0,
                         CODCCUSTO  INTEGER,
                         PLACA      VARCHAR(30),
                         CONSTRAINT PK_ICADREQ PRIMARY KEY (ID_ICADREQ))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ICADPED_FIC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE ICADPED_FIC (
                         NUMPED      VARCHAR(10) NOT NULL,
                         ITEM        INTEGER NOT NULL,
                         FICHA       INTEGER,
                         ELEMENTO    VARCHAR(2),
                         DESDOBRO    VARCHAR(2),
                         SUBDESDOBRO VARCHAR(2),
                         CONSTRAINT PK_ICADPED_FIC PRIMARY KEY (NUMPED, ITEM))';
END^
SET TERM ; ^

COMMIT;

-- Fleet. VEICULO: a vehicle (PLACA, IDENTIFIC_QZV its identification for
-- the court when it has no plate, CODIGO_BEM_PAR its asset, COMBUSTIVEL
-- 'A' 'D' 'G' 'F', CODIGO_TIPO_VEI 1..7, HORIMETRO 'S' with odometer,
-- CONSMAX average consumption, DTPAGODPVAT and VRPAGODPVAT the mandatory
-- insurance paid). PORTARIA: the gate log (exit, initial and final
-- odometer readings).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VEICULO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE VEICULO (
                         PLACA           VARCHAR(30) NOT NULL,
                         IDENTIFIC_QZV   VARCHAR(30),
                         CODIGO_BEM_PAR  INTEGER,
                         COMBUSTIVEL     VARCHAR(1),
                         CODIGO_TIPO_VEI VARCHAR(2),
                         MODELO          VARCHAR(120),
                         ANO             VARCHAR(4),
                         RENAVAM         VARCHAR(11),
                         HORIMETRO       VARCHAR(1),
                         CONSMAX         DOUBLE PRECISION,
                         DTPAGODPVAT     DATE,
                         VRPAGODPVAT     DOUBLE PRECISION,
                         CONSTRAINT PK_VEICULO PRIMARY KEY (PLACA))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PORTARIA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PORTARIA (
                         CODIGO  INTEGER NOT NULL,
                         PLACA   VARCHAR(30),
                         SAIDA   TIMESTAMP,
                         ENTRADA TIMESTAMP,
                         KMINI   INTEGER,
                         KMFIM   INTEGER,
                         CONSTRAINT PK_PORTARIA PRIMARY KEY (CODIGO))';
END^
SET TERM ; ^

COMMIT;

-- A month of movements, acquisitions, requisitions, gate exits and
-- insurance payments; an asset's movements; an order's item allocations.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_MOVBEM_DATA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_MOVBEM_DATA ON PT_MOVBEM (DATA_MOV)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_MOVBEM_BEM')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_MOVBEM_BEM ON PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_CADPAT_DATAE')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_CADPAT_DATAE ON PT_CADPAT (DATAE_PAT)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_CADPAT_EMPEN_BEM')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_CADPAT_EMPEN_BEM ON PT_CADPAT_EMPEN (CODIGO_PAT_PTE)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_REQUI_DATAE')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_REQUI_DATAE ON REQUI (DATAE)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_REQUI_REQUI')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_REQUI_REQUI ON REQUI (REQUI)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_ICADREQ_REQUI')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_ICADREQ_REQUI ON ICADREQ (REQUI)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_ICADREQ_ID_REQUI')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_ICADREQ_ID_REQUI ON ICADREQ (ID_REQUI)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_ICADREQ_PLACA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_ICADREQ_PLACA ON ICADREQ (PLACA)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PORTARIA_SAIDA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PORTARIA_SAIDA ON PORTARIA (SAIDA)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_VEICULO_BEM')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_VEICULO_BEM ON VEICULO (CODIGO_BEM_PAR)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_VEICULO_DPVAT')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_VEICULO_DPVAT ON VEICULO (DTPAGODPVAT)';
END^
SET TERM ; ^

COMMIT;
