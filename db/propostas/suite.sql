-- Tender proposals and supplier sanctions: what the item, item-group,
-- participant, bid, subcontracting and sanction files read of the suite's
-- purchasing module besides the tender tables of licitacao/suite.sql. Each
-- table is made only when no earlier script made it; columns the tender
-- tables lack are added.
--
-- * CADPRO_FINAL: the final result of a session (ULT_SESSAO) per bidder
--   (CODIF) and proposal item (ITEMP); SUBEM '1' the winner, VATOF the final
--   value, PERCF the final percentage.
-- * CADPRO_PROPOSTA: the proposals of a session, with the tender item
--   (ITEM), its item group and the quoted quantity QUAN1.
-- * CADPRO: the original proposal (PERC, VATO1) of a session.
-- * CADPRO_LANCE: the bidding rounds (RODADA) with their percentage and
--   value.
-- * CADPRO_STATUS: whether an item's proposal was accepted (ACEITO 'F'
--   refused).
-- * DESFORCRC_LIC: the registration certificate (CODCRC, the CODIGO of
--   DESFORCRC) a bidder presented in a session.
-- * CADPENALIDADE: penalties with their court code CODIGOQZV ('01'..).
-- * DESFOR_BLOQUEIOHIS: supplier blocks and sanctions: the penalty, the
--   start and end dates, the origin (ORIGEM_SANCAO: 1 contract, 2 amendment,
--   3 tender, ...) and the number, year and kind of the contract or tender
--   it comes from.
-- * CADLIC: CHAMADAPUB 'S' a public call, MODLIC the modality code of the
--   purchasing module ('DIS1', 'INE9', ...), TLANCE '%' bids as
--   percentages. CADLOTELIC.MICROEMPRESA: an item group reserved for small
--   firms. PROLICS.STATUS 'A': a qualified participant. CADPROLIC.CODCCUSTO:
--   the cost centre of an item. CADEST.TIPOPRO: 'S' a service.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPRO_FINAL')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADPRO_FINAL (
                         NUMLIC     INTEGER NOT NULL,
                         ULT_SESSAO INTEGER NOT NULL,
                         CODIF      INTEGER NOT NULL,
                         ITEMP      INTEGER NOT NULL,
                         SUBEM      VARCHAR(1),
                         VATOF      DOUBLE PRECISION,
                         PERCF      DOUBLE PRECISION,
                         CONSTRAINT PK_CADPRO_FINAL PRIMARY KEY (NUMLIC, ULT_SESSAO, CODIF, ITEMP))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPRO_PROPOSTA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADPRO_PROPOSTA (
                         NUMLIC  INTEGER NOT NULL,
                         SESSAO  INTEGER NOT NULL,
                         CODIF   INTEGER NOT NULL,
                         ITEMP   INTEGER NOT NULL,
                         ITEM    INTEGER,
                         LOTELIC INTEGER,
                         QUAN1   DOUBLE PRECISION,
                         CONSTRAINT PK_CADPRO_PROPOSTA PRIMARY KEY (NUMLIC, SESSAO, CODIF, ITEMP))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPRO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADPRO (
                         NUMLIC INTEGER NOT NULL,
                         SESSAO INTEGER NOT NULL,
                         CODIF  INTEGER NOT NULL,
                         ITEMP  INTEGER NOT NULL,
                         PERC   DOUBLE PRECISION,
                         VATO1  DOUBLE PRECISION,
                         CONSTRAINT PK_CADPRO PRIMARY KEY (NUMLIC, SESSAO, CODIF, ITEMP))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPRO_LANCE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADPRO_LANCE (
                         NUMLIC INTEGER NOT NULL,
                         SESSAO INTEGER NOT NULL,
                         CODIF  INTEGER NOT NULL,
                         ITEMP  INTEGER NOT NULL,
                         RODADA INTEGER NOT NULL,
                         PERCL  DOUBLE PRECISION,
                         VATOL  DOUBLE PRECISION,
                         CONSTRAINT PK_CADPRO_LANCE PRIMARY KEY (NUMLIC, SESSAO, CODIF, ITEMP, RODADA))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPRO_STATUS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADPRO_STATUS (
                         NUMLIC INTEGER NOT NULL,
                         SESSAO INTEGER NOT NULL,
                         ITEMP  INTEGER NOT NULL,
                         ACEITO VARCHAR(1),
                         CONSTRAINT PK_CADPRO_STATUS PRIMARY KEY (NUMLIC, SESSAO, ITEMP))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESFORCRC_LIC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESFORCRC_LIC (
                         NUMLIC INTEGER NOT NULL,
                         SESSAO INTEGER NOT NULL,
                         CODIF  INTEGER NOT NULL,
                         CODCRC INTEGER NOT NULL,
                         CONSTRAINT PK_DESFORCRC_LIC PRIMARY KEY (NUMLIC, SESSAO, CODIF, CODCRC))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADPENALIDADE')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADPENALIDADE (
                         CODIGO    INTEGER NOT NULL,
                         DESCRICAO VARCHAR(80),
                         CODIGOQZV VARCHAR(2),
                         CONSTRAINT PK_CADPENALIDADE PRIMARY KEY (CODIGO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESFOR_BLOQUEIOHIS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESFOR_BLOQUEIOHIS (
                         CODIGO        INTEGER NOT NULL,
                         CODIF         INTEGER NOT NULL,
                         CODPENALIDADE INTEGER,
                         DATA_BLOQ     DATE,
                         DATA_BLOQ_FIM DATE,
                         ORIGEM_SANCAO VARCHAR(1),
                         NUM_SANCAO    VARCHAR(11),
                         ANO_SANCAO    VARCHAR(4),
                         TIP_SANCAO    VARCHAR(2),
                         CONSTRAINT PK_DESFOR_BLOQUEIOHIS PRIMARY KEY (CODIGO))';
END^

-- Columns of the tender tables.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADLIC' AND RDB$FIELD_NAME = 'CHAMADAPUB')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADLIC ADD CHAMADAPUB VARCHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADLIC' AND RDB$FIELD_NAME = 'MODLIC')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADLIC ADD MODLIC VARCHAR(4)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADLIC' AND RDB$FIELD_NAME = 'TLANCE')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADLIC ADD TLANCE VARCHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADEST' AND RDB$FIELD_NAME = 'TIPOPRO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADEST ADD TIPOPRO VARCHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADLOTELIC' AND RDB$FIELD_NAME = 'MICROEMPRESA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADLOTELIC ADD MICROEMPRESA VARCHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PROLICS' AND RDB$FIELD_NAME = 'STATUS')) THEN
    EXECUTE STATEMENT 'ALTER TABLE PROLICS ADD STATUS VARCHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADPROLIC' AND RDB$FIELD_NAME = 'CODCCUSTO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADPROLIC ADD CODCCUSTO INTEGER';
  -- Certificate numbers of up to 30 characters are kept whole (the file
  -- takes their first 25).
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS RF
               INNER JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
               WHERE RF.RDB$RELATION_NAME = 'DESFORCRC' AND RF.RDB$FIELD_NAME = 'DOCNUMCRC'
                 AND F.RDB$CHARACTER_LENGTH < 30)) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESFORCRC ALTER COLUMN DOCNUMCRC TYPE VARCHAR(30)';
  -- The items of one item group of a tender (the bids look up the group's
  -- first material and cost centre).
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CADPROLIC_LOTE')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_CADPROLIC_LOTE ON CADPROLIC (NUMLIC, LOTELIC)';
END^
SET TERM ; ^

COMMIT;
