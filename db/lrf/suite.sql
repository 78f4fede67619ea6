-- LRF bimester files: what their queries read of the suite besides the
-- budget tables of base/suite.sql.
--
-- Revenue forecast updates (RECALP): changes of the forecast of a revenue
-- card (FICHA of RECDIS) dated DTLAN, amount VALOR (negative for a
-- reduction). Other parts of the program may read the same table, so it is
-- made here only when no earlier script made it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RECALP')) THEN
    EXECUTE STATEMENT 'CREATE TABLE RECALP (
                         FICHA INTEGER NOT NULL,
                         DTLAN DATE,
                         VALOR DOUBLE PRECISION)';
END^
SET TERM ; ^

COMMIT;
