-- Asset commissions: what the commission, member, depreciation,
-- revaluation, loan and inventory files read of the suite's asset module
-- beside the asset register (db/patrimonio).
--
-- PT_COMISSAO_REAV: a commission of the asset module (one table for every
-- purpose: revaluation, depreciation, inventory): PORTARIA_COM the number
-- of the ordinance that appointed it, DTPORTARIA_COM its date. Movements
-- name the commission that authorised them (PT_MOVBEM.CODIGO_COM_MOV).
-- PT_MEMBRO_COM_REAV: its members: TIPO_MEM beginning with "1" a staff
-- member known by the registration MATRIC_MEM, any other type a person
-- known by the CPF (or CNPJ) CPF_MEM.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_COMISSAO_REAV')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_COMISSAO_REAV (
                         CODIGO_COM     INTEGER NOT NULL,
                         PORTARIA_COM   VARCHAR(11),
                         DTPORTARIA_COM DATE,
                         CONSTRAINT PK_PT_COMISSAO_REAV PRIMARY KEY (CODIGO_COM))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_MEMBRO_COM_REAV')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_MEMBRO_COM_REAV (
                         CODIGO_MEM     INTEGER NOT NULL,
                         CODIGO_COM_MEM INTEGER NOT NULL,
                         TIPO_MEM       VARCHAR(20),
                         MATRIC_MEM     VARCHAR(10),
                         CPF_MEM        VARCHAR(18),
                         CONSTRAINT PK_PT_MEMBRO_COM_REAV PRIMARY KEY (CODIGO_MEM))';
END^
SET TERM ; ^

COMMIT;

-- A commission's movements and members; the commissions of a month; the
-- loan terms of a month.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_MOVBEM_COMISSAO')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_MOVBEM_COMISSAO ON PT_MOVBEM (CODIGO_COM_MOV)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_MEMBRO_COM_REAV_COM')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_MEMBRO_COM_REAV_COM ON PT_MEMBRO_COM_REAV (CODIGO_COM_MEM)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_COMISSAO_REAV_DATA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_COMISSAO_REAV_DATA ON PT_COMISSAO_REAV (DTPORTARIA_COM)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PT_CADPAT_DATA_LEI')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PT_CADPAT_DATA_LEI ON PT_CADPAT (DATA_LEI_PAT)';
END^
SET TERM ; ^

COMMIT;
