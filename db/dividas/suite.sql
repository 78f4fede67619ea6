-- Columns of the suite's revenue codes that the active-debt forms read:
-- TIPO ('A' analytic, 'S' synthetic), by which the revenue picker offers
-- only analytic codes, and COD_QZV. Added only where the suite's table
-- lacks them.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'RECTAB' AND RDB$FIELD_NAME = 'TIPO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE RECTAB ADD TIPO VARCHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'RECTAB' AND RDB$FIELD_NAME = 'COD_QZV')) THEN
    EXECUTE STATEMENT 'ALTER TABLE RECTAB ADD COD_QZV VARCHAR(25)';
END^
SET TERM ; ^

COMMIT;
