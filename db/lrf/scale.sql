-- LRF bimester files of the synthetic large municipality, for benchmarks:
-- GERA_ESCALA_LRF(N) adds what the files' queries read and the other scale
-- scripts do not make (despesa/scale.sql makes N commitments on the demo's
-- few allotments and no revenue at all). scripts/make-db --scale N runs it
-- after the other folders' generators, then drops it.
--
-- * 400 revenue cards (RECORC and RECDIS 20001-20400) of entities 1, 2 and
--   10 over 400 codes, one in ten a deduction (97..), one in twenty
--   starting with 9 but no deduction;
-- * N receipts (RECEIT 30000001 on, clear of the other families' receipts) spread over the twelve months and the
--   cards, and N / 20 forecast updates (RECALP);
-- * 300 allotments (DESDIS 20001-20300), half of them in health (function
--   10, the health fund's, entity 10) over the categories of every health
--   line, the rest in five other functions (entities 1 and 2); one in
--   twenty extra-budgetary; each with a resource source the court's tables
--   hold;
-- * N / 4 commitments on the health allotments (DESPES 60000001 on, clear of the expenditure family's) over the
--   year, one in twenty classified in another category than its allotment,
--   nine in ten settled two days later (DESSUB 'LQ'), and N / 20 budget
--   changes (DESALD 2000001 on) over all the allotments, entered at a time
--   of day; the monthly expenditure loads of entities 1 and 2 are left as
--   despesa/scale.sql makes them;
-- * indexes on the columns the files' sub-sums join and date on. The
--   commitments' allotment (DESPES.FICHA), which a suite database indexes
--   as a foreign key, is left to bench_lrf: an index there changes the
--   plans of the expenditure files that bench_despesa times.

CREATE INDEX IDX_LRF_RECEIT_FICHA_DTLAN ON RECEIT (FICHA, DTLAN);
CREATE INDEX IDX_LRF_RECALP_FICHA_DTLAN ON RECALP (FICHA, DTLAN);
CREATE INDEX IDX_LRF_RECDIS_CODRE ON RECDIS (CODRE);
CREATE INDEX IDX_LRF_DESDIS_CATEC ON DESDIS (CATEC);
CREATE INDEX IDX_LRF_DESDIS_FUNCAO ON DESDIS (FUNCAO, SUBFUNCAO);
CREATE INDEX IDX_LRF_DESALD_FICHA_DTLAN ON DESALD (FICHA, DTLAN);

COMMIT;

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_LRF (N INTEGER)
AS
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE FICHA INTEGER;
  DECLARE VARIABLE EMPRESA INTEGER;
  DECLARE VARIABLE CODRE VARCHAR(16);
  DECLARE VARIABLE FUNCAO VARCHAR(2);
  DECLARE VARIABLE SUBFUNCAO VARCHAR(3);
  DECLARE VARIABLE CATEC VARCHAR(12);
  DECLARE VARIABLE CATEC_EMP VARCHAR(12);
  DECLARE VARIABLE MES INTEGER;
  DECLARE VARIABLE DC DATE;
  DECLARE VARIABLE VALOR NUMERIC(15, 2);
BEGIN
  -- Revenue cards.
  I = 0;
  WHILE (I < 400) DO
  BEGIN
    FICHA = 20001 + I;
    EMPRESA = DECODE(MOD(I, 5), 0, 10, 1, 2, 1);
    CODRE = DECODE(MOD(I, 20), 0, '9721', 1, '9711', 2, '9517',
                   3, '1112', 4, '1113', 5, '1121', 6, '1210', 7, '1220', 8, '1310', 9, '1320',
                   10, '1325', 11, '1600', 12, '1721', 13, '1722', 14, '1724', 15, '1910',
                   16, '1922', 17, '2110', 18, '2210', '2471')
            || '.' || LPAD(I / 20, 2, '0') || '.00.00.00';
    VALOR = 1000 + MOD(I * 7919, 500000);
    INSERT INTO RECORC (FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
    VALUES (:FICHA, :EMPRESA, :CODRE, '0', '1', '00', '100000', :VALOR);
    INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
    VALUES (:FICHA, :EMPRESA, :CODRE, 'N', '0', '1', '00', '100000', :VALOR);
    I = I + 1;
  END

  -- Receipts and forecast updates over the year.
  K = 0;
  WHILE (K < N) DO
  BEGIN
    MES = 1 + MOD(K, 12);
    DC = DATEADD(MOD(K * 11, 28) DAY TO DATEADD(MES - 1 MONTH TO DATE '2016-01-01'));
    FICHA = 20001 + MOD(K * 7, 400);
    INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO)
    VALUES (30000001 + :K, :FICHA, 1, :DC, 10 + MOD(:K * 37, 5000) + 0.25 * MOD(:K, 4), 'ARRECADAÇÃO');
    IF (MOD(K, 20) = 0) THEN
      INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (5000001 + :K, :FICHA, :DC, 100 + MOD(:K, 900) - 300);
    K = K + 1;
  END

  -- Allotments.
  I = 0;
  WHILE (I < 300) DO
  BEGIN
    FICHA = 20001 + I;
    IF (MOD(I, 2) = 0) THEN
    BEGIN
      FUNCAO = '10';
      SUBFUNCAO = DECODE(MOD(I / 2, 4), 0, '301', 1, '302', 2, '303', '305');
      EMPRESA = 10;
    END
    ELSE
    BEGIN
      FUNCAO = DECODE(MOD(I / 2, 5), 0, '04', 1, '12', 2, '15', 3, '26', '08');
      SUBFUNCAO = DECODE(FUNCAO, '04', '122', '12', '361', '15', '452', '26', '782', '244');
      EMPRESA = IIF(MOD(I, 7) = 0, 2, 1);
    END
    CATEC = DECODE(MOD(I * 7, 16), 0, '3.1.90.11.00', 1, '3.1.90.04.00', 2, '3.1.90.01.00', 3, '3.1.90.03.00',
                   4, '3.1.90.16.00', 5, '3.1.90.34.00', 6, '3.2.90.21.00', 7, '4.4.90.52.00',
                   8, '4.5.90.61.00', 9, '4.6.90.71.00', 10, '3.3.90.30.00', 11, '3.3.90.39.00',
                   12, '3.3.90.36.00', 13, '3.1.90.13.00', 14, '3.1.90.17.00', '4.4.90.51.00');
    -- Resource sources of the court's tables, as the run's check of the
    -- sources wants them: health's own for the health allotments,
    -- ordinary resources for the rest.
    INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, EXTRA, DOTAC, DT_INSERIR,
                        FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
    VALUES (:FICHA, :EMPRESA, :FUNCAO, :SUBFUNCAO, :CATEC, IIF(MOD(:I, 20) = 19, 'S', 'N'),
            10000 + MOD(:I * 7919, 990000), '2016-01-01',
            '0', '1', IIF(:FUNCAO = '10', '02', '00'), IIF(:FUNCAO = '10', '102000', '100000'));
    I = I + 1;
  END

  -- Commitments and settlements of the health allotments (the even ones),
  -- and budget changes of all.
  K = 0;
  WHILE (K < N / 4) DO
  BEGIN
    FICHA = 20001 + 2 * MOD(K * 13, 150);
    SELECT CATEC FROM DESDIS WHERE FICHA = :FICHA INTO :CATEC;
    CATEC_EMP = IIF(MOD(K, 20) = 7, '3.1.90.17.01', CATEC);
    MES = 1 + MOD(K, 12);
    DC = DATEADD(MOD(K * 7, 28) DAY TO DATEADD(MES - 1 MONTH TO DATE '2016-01-01'));
    VALOR = 100 + MOD(K * 37, 9900) + 0.5 * MOD(K, 2);
    INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC, PRODU)
    VALUES (60000001 + :K, 500001 + :K, :DC, 'OR', :VALOR, :FICHA, :CATEC_EMP, 'EMPENHO DA ESCALA');
    IF (MOD(K, 10) <> 9) THEN
      INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, DATAE, VADEM, PRODU)
      VALUES (60000001 + :K, 1, 'LQ', DATEADD(2 DAY TO :DC), :VALOR, 'LIQUIDAÇÃO DA ESCALA');
    IF (MOD(K, 5) = 0) THEN
      INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE)
      VALUES (2000001 + :K, 20001 + MOD(:K * 7, 300), DATEADD(MOD(:K, 86400) SECOND TO CAST(:DC AS TIMESTAMP)),
              IIF(MOD(:K, 3) = 0, -1, 1) * (500 + MOD(:K, 4500)), IIF(MOD(:K, 3) = 0, 9, 8));
    K = K + 1;
  END
END^

SET TERM ; ^

COMMIT;
