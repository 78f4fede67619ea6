-- Synthetic large municipality for benchmarks, revenue side, on top of the
-- demonstration database: GERA_ESCALA_RECEITA(N) adds 300 revenue codes
-- with their forecast, budget rows of both entities, monthly forecast
-- changes and a deduction for one code in ten, 300 allotments for the
-- disbursement schedule, and N receipts of 2016 spread over the twelve
-- months. scripts/make-db --scale N creates the procedure from this file,
-- runs it once and drops it.
--
-- The rows hang together the way the revenue files join them, so every
-- monthly load returns them and finds nothing to complain about:
-- * code k (k = 0 .. 299): suite code '1' || k (three digits) ||
--   '.00.00.00.00', mapped to one of seven court codes of the court's table
--   (k mod 7) with its hierarchy N1 to N7 as the start-up repair writes it;
--   budget row 100001 + k of entity 1, or of entity 2 when k mod 5 = 4,
--   sources 0.1.00.100000 or 0.1.01.101000 in turn; forecast 1200 + k,
--   a twelfth a month; a forecast change in the month k mod 12 + 1;
-- * for k mod 10 = 0 a deduction of budget row 100001 + k (court code
--   9325.01.00.00.00 or 9517.21.01.00.00 in turn), its forecast under "9"
--   followed by its code and its deduction revenue row 200001 + k;
-- * receipt i (i = 0 .. N-1): NLANC 1000001 + i, of month 1 + (i mod 12);
--   j = i div 12, its rank within the month, decides the rest: day
--   1 + (j mod 28), budget row of code j mod 300, the cash account of its
--   entity when (j div 28) mod 7 = 3, else a bank account of its entity
--   (entity 1 has five, (j div 28) mod 5 picks one); when j mod 40 = 5
--   instead a negative receipt feeding a deduction, when j mod 40 = 25 a
--   negative yield of 1328 on the bank; when j mod 100 is 17 or 44 (one in
--   fifty, of both entities) a tenth of the receipt is reversed two days
--   later, the reversal naming it;
-- * allotment a (a = 0 .. 299): DESORC and DESDIS 100001 + a, entity 1 or 2,
--   element and action varying so that each is an allotment of its own;
-- * a row of the revenue table, mapped to court code 1325.01, for every
--   budget code an earlier scale script left without one;
-- * the diary's routine postings of every synthetic receipt: per entity and
--   day a pair of lines (SEQUENCIA from 50000001, clear of the treasury's cash lines; entry from 30000001).

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_RECEITA (N INTEGER)
AS
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE J INTEGER;
  DECLARE VARIABLE M INTEGER;
  DECLARE VARIABLE FICHA INTEGER;
  DECLARE VARIABLE EMPRESA INTEGER;
  DECLARE VARIABLE CODRE VARCHAR(16);
  DECLARE VARIABLE ORIGEM VARCHAR(16);
  DECLARE VARIABLE N1 VARCHAR(16);
  DECLARE VARIABLE N2 VARCHAR(16);
  DECLARE VARIABLE N3 VARCHAR(16);
  DECLARE VARIABLE N4 VARCHAR(16);
  DECLARE VARIABLE N5 VARCHAR(16);
  DECLARE VARIABLE N6 VARCHAR(16);
  DECLARE VARIABLE N7 VARCHAR(16);
  DECLARE VARIABLE FONCODIGO VARCHAR(2);
  DECLARE VARIABLE FONRO VARCHAR(6);
  DECLARE VARIABLE TOTAL DOUBLE PRECISION;
  DECLARE VARIABLE DEDUCAO VARCHAR(16);
  DECLARE VARIABLE CONTA INTEGER;
  DECLARE VARIABLE DATA DATE;
  DECLARE VARIABLE VALOR NUMERIC(15, 2);
  DECLARE VARIABLE CARTAO INTEGER;
  DECLARE VARIABLE DEDUZ INTEGER;
BEGIN
  -- The cash account of the chamber, and four more bank accounts of the
  -- municipality.
  INSERT INTO DESCON (CONTA, EMPRESA, RECUR, CLASSPI, BALCO, BALCO_QZV)
  VALUES (1000001, 2, 'CÂMARA MUNICIPAL - CAIXA', '1', '311100200', '11111010100');
  K = 2;
  WHILE (K <= 5) DO
  BEGIN
    INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, CLASSPI, BALCO, BALCO_QZV)
    VALUES (1000000 + :K, 1, '104', '0' || :K || '12-3', '7' || :K || '001-' || :K, 'PREFEITURA - ARRECADAÇÃO ' || :K,
            '1', '311200100', '11111020100');
    K = K + 1;
  END
  -- The yields of the social-security fund, one budget row per entity.
  INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
  VALUES (300001, 1, '1328.00.00.00.00', 'N', '0', '1', '00', '100000', 0);
  INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
  VALUES (300002, 2, '1328.00.00.00.00', 'N', '0', '1', '00', '100000', 0);

  K = 0;
  WHILE (K < 300) DO
  BEGIN
    CODRE = '1' || LPAD(K, 3, '0') || '.00.00.00.00';
    M = MOD(K, 7);
    N1 = '1.0.0.0.00.00.00';
    IF (M = 0) THEN
    BEGIN
      ORIGEM = '1112.02.00.00.00'; N2 = '1.1.0.0.00.00.00'; N3 = '1.1.1.0.00.00.00'; N4 = '1.1.1.2.00.00.00';
      N5 = '1.1.1.2.02.00.00'; N6 = N5; N7 = N5;
    END
    ELSE IF (M = 1) THEN
    BEGIN
      ORIGEM = '1113.05.00.00.00'; N2 = '1.1.0.0.00.00.00'; N3 = '1.1.1.0.00.00.00'; N4 = '1.1.1.3.00.00.00';
      N5 = '1.1.1.3.05.00.00'; N6 = N5; N7 = N5;
    END
    ELSE IF (M = 2) THEN
    BEGIN
      ORIGEM = '1325.01.00.00.00'; N2 = '1.3.0.0.00.00.00'; N3 = '1.3.2.0.00.00.00'; N4 = '1.3.2.5.00.00.00';
      N5 = '1.3.2.5.01.00.00'; N6 = N5; N7 = N5;
    END
    ELSE IF (M = 3) THEN
    BEGIN
      ORIGEM = '1721.01.02.00.00'; N2 = '1.7.0.0.00.00.00'; N3 = '1.7.2.0.00.00.00'; N4 = '1.7.2.1.00.00.00';
      N5 = '1.7.2.1.01.00.00'; N6 = '1.7.2.1.01.02.00'; N7 = N6;
    END
    ELSE IF (M = 4) THEN
    BEGIN
      ORIGEM = '1918.21.00.00.00'; N2 = '1.9.0.0.00.00.00'; N3 = '1.9.1.0.00.00.00'; N4 = '1.9.1.8.00.00.00';
      N5 = '1.9.1.8.21.00.00'; N6 = N5; N7 = N5;
    END
    ELSE IF (M = 5) THEN
    BEGIN
      ORIGEM = '1932.99.51.01'; N2 = '1.9.0.0.00.00.00'; N3 = '1.9.3.0.00.00.00'; N4 = '1.9.3.2.00.00.00';
      N5 = '1.9.3.2.99.00.00'; N6 = '1.9.3.2.99.51.00'; N7 = '1.9.3.2.99.51.01';
    END
    ELSE
    BEGIN
      ORIGEM = '1918.21.00.01.00'; N2 = '1.9.0.0.00.00.00'; N3 = '1.9.1.0.00.00.00'; N4 = '1.9.1.8.00.00.00';
      N5 = '1.9.1.8.21.00.00'; N6 = '1.9.1.8.21.00.01'; N7 = N6;
    END
    INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO, CODRENUMERO, N1, N2, N3, N4, N5, N6, N7)
    VALUES (:CODRE, 'RECEITA ' || :K, :ORIGEM, 'S', '1' || LPAD(:K, 3, '0') || '000000', :N1, :N2, :N3, :N4, :N5,
            :N6, :N7);

    FICHA = 100001 + K;
    EMPRESA = IIF(MOD(K, 5) = 4, 2, 1);
    FONCODIGO = IIF(MOD(K, 2) = 0, '00', '01');
    FONRO = IIF(MOD(K, 2) = 0, '100000', '101000');
    TOTAL = 1200 + K;
    INSERT INTO PREREC (CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO,
                        VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO)
    VALUES (:CODRE, :TOTAL, :TOTAL / 12, :TOTAL / 12, :TOTAL / 12, :TOTAL / 12, :TOTAL / 12, :TOTAL / 12,
            :TOTAL / 12, :TOTAL / 12, :TOTAL / 12, :TOTAL / 12, :TOTAL / 12, :TOTAL / 12);
    INSERT INTO RECORC (FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
    VALUES (:FICHA, :EMPRESA, :CODRE, '0', '1', :FONCODIGO, :FONRO, :TOTAL);
    INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
    VALUES (:FICHA, :EMPRESA, :CODRE, 'N', '0', '1', :FONCODIGO, :FONRO, :TOTAL);
    INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR, HISTO)
    VALUES (100001 + :K, :FICHA, DATEADD(MOD(:K, 12) MONTH TO DATE '2016-01-20'), IIF(MOD(:K, 3) = 0, -50, 100),
            'REESTIMATIVA');

    IF (MOD(K, 10) = 0) THEN
    BEGIN
      DEDUCAO = '5' || LPAD(K, 3, '0') || '.00.00.00';
      INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_QZV, VALOR)
      VALUES (:FICHA, :DEDUCAO, '9' || :DEDUCAO, IIF(MOD(:K, 20) = 0, '9325.01.00.00.00', '9517.21.01.00.00'),
              :TOTAL / 10);
      INSERT INTO PREREC (CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO,
                          VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO)
      VALUES ('9' || :DEDUCAO, -:TOTAL / 10, -:TOTAL / 120, -:TOTAL / 120, -:TOTAL / 120, -:TOTAL / 120,
              -:TOTAL / 120, -:TOTAL / 120, -:TOTAL / 120, -:TOTAL / 120, -:TOTAL / 120, -:TOTAL / 120,
              -:TOTAL / 120, -:TOTAL / 120);
      INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
      VALUES (200001 + :K, :EMPRESA, '9' || :DEDUCAO, 'N', '0', '1', :FONCODIGO, :FONRO, 0);
    END

    INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                        CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, DOTAC)
    VALUES (:FICHA, :EMPRESA, '01', '02', '01', '010201', '04', '122', '0002', LPAD(3000 + :K, 4, '0'), '3', '3', '90',
            '39', '00', '0', '1', :FONCODIGO, :FONRO, 1000 + 37 * :K + 0.05);
    INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO,
                        CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO,
                        FONRO, EXTRA, CREDITO, REABERTURA, DOTAC, DT_INSERIR)
    VALUES (:FICHA, :EMPRESA, '01', '02', '01', '010201', '04', '122', '0002', LPAD(3000 + :K, 4, '0'),
            '04.122.0002.' || LPAD(3000 + :K, 4, '0'), '3.3.90.39.00', '3', '3', '90', '39', '00', '0', '1',
            :FONCODIGO, :FONRO, 'N', 'OR', 'N', 1000 + 37 * :K + 0.05, '2016-01-01');
    K = K + 1;
  END

  I = 0;
  WHILE (I < N) DO
  BEGIN
    -- Month I mod 12; J, the receipt's rank within its month, decides the
    -- rest, so that every month gets the same mix.
    J = I / 12;
    K = MOD(J, 300);
    FICHA = 100001 + K;
    EMPRESA = IIF(MOD(K, 5) = 4, 2, 1);
    DATA = DATEADD(MOD(J, 28) DAY TO DATEADD(MOD(I, 12) MONTH TO DATE '2016-01-01'));
    IF (MOD(J / 28, 7) = 3) THEN
      CONTA = IIF(EMPRESA = 2, 1000001, 2);
    ELSE
      CONTA = IIF(EMPRESA = 2, 3, IIF(MOD(J / 28, 5) = 0, 1, 1000001 + MOD(J / 28, 5)));
    VALOR = 50 + MOD(I * 37, 4950) + 0.25 * MOD(I, 4);
    CARTAO = FICHA;
    DEDUZ = NULL;
    IF (MOD(J, 40) = 5) THEN
    BEGIN
      -- A deduction of the nearest code with one, from its deduction row.
      K = K - MOD(K, 10);
      FICHA = 100001 + K;
      EMPRESA = IIF(MOD(K, 5) = 4, 2, 1);
      CONTA = IIF(EMPRESA = 2, 3, 1);
      CARTAO = 200001 + K;
      DEDUZ = FICHA;
      VALOR = -VALOR / 5;
    END
    ELSE IF (MOD(J, 40) = 25) THEN
    BEGIN
      CARTAO = IIF(EMPRESA = 2, 300002, 300001);
      CONTA = IIF(EMPRESA = 2, 3, 1);
      VALOR = -VALOR / 10;
    END
    INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO, FICHADEDUZ)
    VALUES (1000001 + :I, :CARTAO, :CONTA, :DATA, :VALOR, 'ARRECADAÇÃO ' || (1000001 + :I), :DEDUZ);
    IF (MOD(J, 100) IN (17, 44) AND VALOR > 0) THEN
      INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO, NLANC_ANULA)
      VALUES (3000001 + :I, :CARTAO, :CONTA, DATEADD(2 DAY TO :DATA), -CAST(:VALOR / 10 AS NUMERIC(15, 2)),
              'ESTORNO PARCIAL DA ARRECADAÇÃO ' || (1000001 + :I), 1000001 + :I);
    I = I + 1;
  END

  -- Revenue codes of earlier families' scale scripts that have no row of
  -- the suite's revenue table are given one, mapped to a court code, as
  -- the suite's revenue configuration would have them.
  FOR SELECT DISTINCT D.CODRE FROM RECDIS D
      WHERE D.CODRE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = D.CODRE)
      INTO :CODRE DO
    INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO, CODRENUMERO, N1, N2, N3, N4, N5, N6, N7)
    VALUES (:CODRE, 'RECEITA ' || :CODRE, '1325.01.00.00.00', 'S', REPLACE(:CODRE, '.', ''), '1.0.0.0.00.00.00',
            '1.3.0.0.00.00.00', '1.3.2.0.00.00.00', '1.3.2.5.00.00.00', '1.3.2.5.01.00.00', '1.3.2.5.01.00.00',
            '1.3.2.5.01.00.00');

  -- The routine postings of the synthetic receipts (of every family's scale
  -- script before this one): each entity's budget revenue of a day credited
  -- to a revenue account and debited to the bank, as the suite's routine
  -- posts them, so that a monthly run finds its revenue in the diary.
  I = 0;
  FOR SELECT D.EMPRESA, R.DTLAN, SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA
      WHERE R.NLANC > 1000000 AND D.EXTRA = 'N' GROUP BY D.EMPRESA, R.DTLAN
      INTO :EMPRESA, :DATA, :VALOR DO
  BEGIN
    INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                            CODRE)
    VALUES (50000001 + 2 * :I, :EMPRESA, 30000001 + :I, :DATA, 5, '02.R.01.01', 'N', 0, :VALOR,
            'ARRECADAÇÃO DO DIA', '41112020000', '1112.02.00.00.00');
    INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO)
    VALUES (50000002 + 2 * :I, :EMPRESA, 30000001 + :I, :DATA, 5, '02.R.01.01', 'N', :VALOR, 0,
            'ARRECADAÇÃO DO DIA', '11111020100');
    I = I + 1;
  END
END^

SET TERM ; ^

COMMIT;
