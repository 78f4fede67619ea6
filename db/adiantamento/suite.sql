-- Advances and per diems: the accountability of an advance or per diem
-- (DESPESAD), the receipts of that accountability (DESPESADDOC) and the per
-- diems granted (VKRBN_DIARIA). An advance is a commitment row with TPEM
-- 'AD'; the return of part of it a row 'DA' whose PKEMPA is the advance's
-- PKEMP. A per diem is a commitment classified 3.3.90.14 with one row of
-- VKRBN_DIARIA per traveller (a reversal: a negative VLR_TOTAL on a
-- commitment with ANULA). Other parts of the program may read these tables,
-- so each is made here only when no earlier script made it.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  -- One accountability record of an advance (TIPO 'A') or of the per diem
  -- of the same PKEMP and NUMSUB (TIPO 'D'), delivered on DTPRESTACAO.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESPESAD')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESPESAD (
                         PKEMP          INTEGER NOT NULL,
                         NUMSUB         INTEGER NOT NULL,
                         DTPRESTACAO    DATE,
                         TOTALPRESTACAO DOUBLE PRECISION,
                         TIPO           VARCHAR(1),
                         CONSTRAINT PK_DESPESAD PRIMARY KEY (PKEMP, NUMSUB))';
  -- The receipts of an accountability record: TIPODOC begins with the
  -- court's document type ("1 - NOTA FISCAL", "2 - RECIBO", ...);
  -- CPF_CNPJ_NF the issuer's taxpayer number.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESPESADDOC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESPESADDOC (
                         CODIGO      INTEGER NOT NULL,
                         PKEMP       INTEGER NOT NULL,
                         NUMSUB      INTEGER NOT NULL,
                         DOCUM       VARCHAR(44),
                         TIPODOC     VARCHAR(30),
                         CPF_CNPJ_NF VARCHAR(20),
                         NOME        VARCHAR(80),
                         PRODU       VARCHAR(255),
                         TOTAL       DOUBLE PRECISION,
                         CONSTRAINT PK_DESPESADDOC PRIMARY KEY (CODIGO))';
  -- A per diem: the traveller by registration (TIPO_IDENTIF '1') or CPF
  -- ('2'), the trip, the days (QTD), the kind and nature of the per diem
  -- (their codes first), the position code (CARGO_CODIGO, the court's
  -- occupation code) and the law that created the position.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VKRBN_DIARIA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE VKRBN_DIARIA (
                         PKEMP               INTEGER NOT NULL,
                         NUMSUB              INTEGER NOT NULL,
                         TIPO_IDENTIF        VARCHAR(1),
                         CPF                 VARCHAR(14),
                         MATRICULA           VARCHAR(20),
                         DT_SAIDA            DATE,
                         DT_CHEGADA          DATE,
                         VLR_TOTAL           DOUBLE PRECISION,
                         QTD                 DOUBLE PRECISION,
                         TIPODIARIA          VARCHAR(40),
                         NATUREZADIARIA      VARCHAR(60),
                         CARGO_CODIGO        VARCHAR(10),
                         DATADOCUMENTODIARIA DATE,
                         CARGOLEICRIACAO     VARCHAR(20),
                         CIDADE              VARCHAR(50),
                         MOTIVO              VARCHAR(255),
                         CONSTRAINT PK_VKRBN_DIARIA PRIMARY KEY (PKEMP, NUMSUB))';
END^
SET TERM ; ^

COMMIT;

-- The accountability of a month and the receipts of a record.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESPESAD_DTPRESTACAO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESPESAD_DTPRESTACAO ON DESPESAD (DTPRESTACAO)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESPESADDOC_SUB')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESPESADDOC_SUB ON DESPESADDOC (PKEMP, NUMSUB)';
END^
SET TERM ; ^

COMMIT;
