-- Statutory annexes: the suite tables the annex reports read besides those
-- of the other folders. Each is made only when no earlier script made it,
-- since other parts of the suite use them too.
--
-- EXTRA: the ledger accounts the suite registers as extra-budgetary
-- (retentions and consignations); BALCO_QZV is the account of the court's
-- chart (CONPLA_QZV.BALCO). Annex VI lists the month's balances of these
-- accounts.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EXTRA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE EXTRA (
                         CODIGO    INTEGER NOT NULL,
                         NOME      VARCHAR(80),
                         BALCO_QZV VARCHAR(20),
                         CONSTRAINT PK_EXTRA PRIMARY KEY (CODIGO))';
END^
SET TERM ; ^

COMMIT;
