-- General registry: what the registry files read of the suite besides
-- DESFOR, CADLIC and DOCUMENTOS_RTF (base/suite.sql): the partners of the
-- companies, the suite's municipalities, the tender participants and the
-- supplier's option for the Simples Nacional tax regime. Tables other parts
-- of the suite share are made only when no earlier script made them.
--
-- * DESFOR_SOCIOS: the partners (CODIF_SOCIO, a supplier too) of a company
--   (CODIF), with the day the partnership was filed with the board of trade.
-- * TABMUNICIPIO: the suite's municipalities (CODIGO the seven-digit code
--   of which the court's code is the first six, as DESFOR.CODCIDADE); a
--   supplier without CODCIDADE is found by its state and city name.
-- * PROLIC: the suppliers (CODIF) taking part in a tender (NUMLIC of
--   CADLIC).
-- * DESFOR.OPTANTE_SIMPLES: 'S' or 'N', whether the firm opted for the
--   Simples Nacional.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESFOR_SOCIOS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DESFOR_SOCIOS (
                         CODIF         INTEGER NOT NULL,
                         CODIF_SOCIO   INTEGER NOT NULL,
                         DT_JUNTACOMER DATE,
                         CONSTRAINT PK_DESFOR_SOCIOS PRIMARY KEY (CODIF, CODIF_SOCIO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABMUNICIPIO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TABMUNICIPIO (
                         CODIGO     VARCHAR(7) NOT NULL,
                         UF         VARCHAR(2),
                         NOMECIDADE VARCHAR(40),
                         CONSTRAINT PK_TABMUNICIPIO PRIMARY KEY (CODIGO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PROLIC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PROLIC (
                         NUMLIC INTEGER NOT NULL,
                         CODIF  INTEGER NOT NULL)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'DESFOR' AND RDB$FIELD_NAME = 'OPTANTE_SIMPLES')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESFOR ADD OPTANTE_SIMPLES VARCHAR(1)';
END^
SET TERM ; ^

COMMIT;

-- The tenders of a supplier (immediate send), the municipality of a city
-- name, the suppliers registered in a month.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PROLIC_CODIF')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_PROLIC_CODIF ON PROLIC (CODIF)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_TABMUNICIPIO_UF_NOME')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_TABMUNICIPIO_UF_NOME ON TABMUNICIPIO (UF, NOMECIDADE)';
END^
SET TERM ; ^
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESFOR_DTCAD')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESFOR_DTCAD ON DESFOR (DTCAD)';
  -- Suppliers looked up by CPF/CNPJ (a donor without name).
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESFOR_INSMF')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_DESFOR_INSMF ON DESFOR (INSMF)';
END^
SET TERM ; ^

COMMIT;
