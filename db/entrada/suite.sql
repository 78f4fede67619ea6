-- Suite tables read by the entry forms (laws imported into the law
-- register) that no earlier folder makes. Other parts of the program read
-- the same tables, so each is made here only when no earlier script made
-- it. (The budget decrees, CADDECRETO, come from db/contabil.)

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  -- Budget parameters of the year: the budget law (LEI, possibly written
  -- with its year after a slash, and DTLEI), the percentage of
  -- supplementary credits it authorises, from when it is valid and where
  -- the budget acts are published.
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARAMORC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE PARAMORC (
                         LEI              VARCHAR(10),
                         DTLEI            DATE,
                         PERCE            NUMERIC(15,2),
                         DTVIGENCIA       DATE,
                         LOCAL_PUBLICACAO VARCHAR(255))';
END^
SET TERM ; ^

COMMIT;
