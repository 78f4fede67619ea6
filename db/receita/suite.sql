-- Revenue: the suite table of forecast changes that the revenue forecast
-- reads besides PREREC, RECTAB, RECORC, RECORC_DEDUCOES, RECDIS, RECEIT,
-- DESCON and CONDIA_QZV (base/suite.sql), and the indexes that keep the
-- month's collections, reversals and forecast changes from being read
-- whole on a large municipality.
--
-- How the revenue rows hang together (the revenue files join on exactly
-- this):
-- * RECTAB: the suite's revenue codes; CODRE_ORIGEM the court code a suite
--   code maps to (13 characters, 1932.99.51.01, or 16 with a fourth group,
--   1918.21.00.00.00); N1 to N7 the code's ancestors in the court's dotted
--   form (1.9.1.8.21.00.00), filled by the program at start-up.
-- * RECORC: the budget revenue rows (forecast side) with their budgeted
--   amount TOTOR and resource source; PREREC the forecast of each suite code
--   (TOTAL, and VJANEIRO to VDEZEMBRO per month).
-- * RECORC_DEDUCOES: the deduction revenues of a budget row FICHA: CODRE the
--   deduction's suite code without its leading "9" (its forecast is the
--   PREREC row of "9" || CODRE), CODRE_REF the deduction revenue's own suite
--   code (its first two characters are the deduction prefixes of a run),
--   COD_QZV its court code, VALOR the deduction's forecast.
-- * RECDIS / RECEIT: the budget revenue rows (execution side) and their
--   receipts. A receipt on an account whose ledger account (DESCON.BALCO)
--   begins with 3111 is a cash receipt, any other a bank receipt. A
--   negative receipt of an ordinary code names in NLANC_ANULA the receipt it
--   cancels; FICHADEDUZ is the budget row whose deduction the receipt feeds.


-- Indexes, each made unless a folder read earlier made it.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE NOME VARCHAR(63);
  DECLARE VARIABLE DEFINICAO VARCHAR(200);
BEGIN
  FOR SELECT NOME, DEFINICAO FROM (
        SELECT 'IDX_RECEIT_DTLAN' AS NOME, 'RECEIT (DTLAN)' AS DEFINICAO FROM RDB$DATABASE
        UNION ALL SELECT 'IDX_RECEIT_FICHADEDUZ', 'RECEIT (FICHADEDUZ)' FROM RDB$DATABASE
        UNION ALL SELECT 'IDX_RECALP_DTLAN', 'RECALP (DTLAN)' FROM RDB$DATABASE
        UNION ALL SELECT 'IDX_RECALP_FICHA', 'RECALP (FICHA)' FROM RDB$DATABASE
        UNION ALL SELECT 'IDX_RECORC_CODRE', 'RECORC (CODRE)' FROM RDB$DATABASE)
      INTO :NOME, :DEFINICAO DO
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME)) THEN
      EXECUTE STATEMENT 'CREATE INDEX ' || NOME || ' ON ' || DEFINICAO;
END^
SET TERM ; ^

COMMIT;
