-- Suite columns the review grids read that no earlier folder makes (made
-- only when absent): the kind column of the revenue codes. The asset
-- module's write-off types and movements come from db/patrimonio.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  -- Kind of a revenue code ("A" analytic, "S" synthetic).
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'RECTAB' AND RDB$FIELD_NAME = 'TIPO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE RECTAB ADD TIPO VARCHAR(1)';
END^
SET TERM ; ^

COMMIT;
