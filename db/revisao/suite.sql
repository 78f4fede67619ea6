-- Suite tables and columns the review grids edit that no earlier folder
-- makes (each made only when absent): the asset module's write-off types
-- with the court's modality, the asset movements that use them, and the
-- kind column of the revenue codes.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  -- Write-off types of the asset module; CODIGO_QZV_BAI is the court's
  -- write-off modality (MODALIDADE_BAIXA_BENS_MOVEIS / _IMOVEIS), null
  -- while not mapped.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_CADBAI')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_CADBAI (
                         CODIGO_BAI     INTEGER NOT NULL,
                         DESCRICAO_BAI  VARCHAR(60),
                         CODIGO_QZV_BAI INTEGER,
                         CONSTRAINT PK_PT_CADBAI PRIMARY KEY (CODIGO_BAI))';
  -- Asset movements; a write-off names its type in CODIGO_BAI_MOV.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PT_MOVBEM')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PT_MOVBEM (
                         CODIGO_MOV     INTEGER NOT NULL,
                         CODIGO_BEM     INTEGER,
                         DATA_MOV       DATE,
                         TIPO_MOV       VARCHAR(2),
                         CODIGO_BAI_MOV INTEGER,
                         VALOR_MOV      NUMERIC(15,2),
                         HISTORICO      VARCHAR(120),
                         CONSTRAINT PK_PT_MOVBEM PRIMARY KEY (CODIGO_MOV))';
  -- Kind of a revenue code ("A" analytic, "S" synthetic).
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'RECTAB' AND RDB$FIELD_NAME = 'TIPO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE RECTAB ADD TIPO VARCHAR(1)';
END^
SET TERM ; ^

COMMIT;
