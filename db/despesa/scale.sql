-- Synthetic large municipality for benchmarks, on top of the demonstration
-- database: GERA_ESCALA_DESPESA(N) adds N commitments of 2016 with their
-- settlements, invoices, payment orders, splits, reversals and ledger
-- entries, spread over the twelve months and over the demo's current-year
-- allotments of both entities. scripts/make-db --scale N creates the
-- procedure from this file, runs it once and drops it.
--
-- The rows hang together the way the expenditure files join them, so every
-- monthly load returns them and finds nothing to complain about:
-- * commitment k (k = 0 .. N-1): PKEMP 1000001 + k, NEMPG 100001 + k, dated
--   day 1 + (7k mod 26) of month 1 + (k mod 12); j = k div 12, its rank
--   within the month, decides the rest, so that every month gets the same
--   mix: kind 'GL' when j mod 10 = 0, 'ES' when 1, otherwise 'OR';
--   allotment chosen by j mod 20 (entity 2 every fifth commitment);
-- * settlement 1 two days later, for nine commitments in ten, backed by an
--   invoice (one row of NOTA: electronic, service or paper invoice in turn)
--   or, for services by individuals (element 36), by a receipt paid in cash
--   on the same day; when j mod 19 = 5 only 90 % is settled and the rest is
--   annulled ('AN' row, PKEMP 3000001 + k);
-- * payment the day after the settlement for eight in ten (every receipt),
--   one order per commitment (ORDPG 1000001 + k), by cheque, bank transfer
--   or cash; when j mod 47 = 7 a tenth of the settlement is reversed before
--   payment, when j mod 47 = 13 the payment is reversed the next day by its
--   own order (ORDPG 2000001 + k);
-- * two diary lines per commitment and annulment (available / committed
--   appropriation), and the monthly balances of those two accounts
--   recomputed for the whole year.
-- Electronic-invoice keys are well formed but their check digit is not
-- computed.
--
-- Then the execution around them:
-- * deductions on one payment in three (j divisible by 3): two, booked
--   to two of the demo's revenue cards 1101-1114 (every deduction type in
--   turn), each received by a revenue entry (NLANC 2 * PKEMP and
--   2 * PKEMP + 1) in the payment's bank or cash account; a reversed
--   payment of such a commitment carries them undone (negative) on its
--   reversing part, and the commitment is paid again the day after by a
--   part 4 that names the reversal (order 4000000 + k + 1) with the same
--   deductions and entries (NLANC 10000000 + 2 * PKEMP ...); a partly
--   reversed settlement of such a commitment carries two deductions
--   undone, and its payment part names the reversal;
-- * N / 10 commitments of 2015 carried over (PKEMP 5000001 + m, NEMPG
--   500001 + m) on the demo's carried-over allotments 7, 1101, 1102 and
--   1103 (by m div 12), settled in month 1 + (m mod 12) of 2016 (a tenth
--   reversed the same day for m mod 7 = 3), paid a week later by bank or
--   cash (order 5000001 + m), the payment partly reversed for m mod 11 = 4
--   (order 6000001 + m), and a tenth cancelled for m mod 5 = 2 (PKEMP
--   7000001 + m, the commitment pointing to its cancellation);
-- * the December registration (FRESPA) of one commitment of 2016 in ten;
-- * N / 10 collections of the autonomous agency (entity 3, card 1121);
-- * forty consignment accounts (2188...) of the extra-budgetary register
--   with balances for the twelve months of both entities.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_DESPESA (N INTEGER)
AS
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE J INTEGER;
  DECLARE VARIABLE FICHA INTEGER;
  DECLARE VARIABLE EMPRESA INTEGER;
  DECLARE VARIABLE CODLO VARCHAR(6);
  DECLARE VARIABLE FUNCAO VARCHAR(2);
  DECLARE VARIABLE SUBFUNCAO VARCHAR(3);
  DECLARE VARIABLE PROGRAMA VARCHAR(4);
  DECLARE VARIABLE PROJATIV VARCHAR(4);
  DECLARE VARIABLE CATEC VARCHAR(12);
  DECLARE VARIABLE CATEGORIA VARCHAR(1);
  DECLARE VARIABLE GRUPO VARCHAR(1);
  DECLARE VARIABLE MODALIDADE VARCHAR(2);
  DECLARE VARIABLE ELEMENTO VARCHAR(2);
  DECLARE VARIABLE FONINDUSO VARCHAR(1);
  DECLARE VARIABLE FONGRUPO VARCHAR(1);
  DECLARE VARIABLE FONCODIGO VARCHAR(2);
  DECLARE VARIABLE FONRO VARCHAR(6);
  DECLARE VARIABLE MES INTEGER;
  DECLARE VARIABLE DC DATE;
  DECLARE VARIABLE DL DATE;
  DECLARE VARIABLE DP DATE;
  DECLARE VARIABLE TPEM VARCHAR(2);
  DECLARE VARIABLE VALOR NUMERIC(15, 2);
  DECLARE VARIABLE LIQUIDADO NUMERIC(15, 2);
  DECLARE VARIABLE PAGO NUMERIC(15, 2);
  DECLARE VARIABLE CODIF INTEGER;
  DECLARE VARIABLE PKEMP INTEGER;
  DECLARE VARIABLE PKANU INTEGER;
  DECLARE VARIABLE ORDPG INTEGER;
  DECLARE VARIABLE CONTA INTEGER;
  DECLARE VARIABLE CHEQN VARCHAR(20);
  DECLARE VARIABLE RECIBO SMALLINT;
  DECLARE VARIABLE LIQUIDA SMALLINT;
  DECLARE VARIABLE PAGA SMALLINT;
  DECLARE VARIABLE PRODU VARCHAR(255);
  DECLARE VARIABLE NUMERO VARCHAR(12);
  DECLARE VARIABLE UG INTEGER;
  DECLARE VARIABLE BALCO VARCHAR(20);
  DECLARE VARIABLE DEBIT DOUBLE PRECISION;
  DECLARE VARIABLE CREDI DOUBLE PRECISION;
  DECLARE VARIABLE SALDO DOUBLE PRECISION;
  DECLARE VARIABLE UG_ANT INTEGER;
  DECLARE VARIABLE BALCO_ANT VARCHAR(20);
  DECLARE VARIABLE MES_ANT INTEGER;
  DECLARE VARIABLE M INTEGER;
  DECLARE VARIABLE CARD INTEGER;
  DECLARE VARIABLE CARD2 INTEGER;
  DECLARE VARIABLE DESC1 NUMERIC(15, 2);
  DECLARE VARIABLE DESC2 NUMERIC(15, 2);
  DECLARE VARIABLE REVERSAO SMALLINT;
  DECLARE VARIABLE DR DATE;
BEGIN
  K = 0;
  WHILE (K < N) DO
  BEGIN
    I = K + 1;
    J = K / 12;
    FICHA = DECODE(MOD(J, 20), 0, 1, 1, 2, 2, 3, 3, 1, 4, 5, 5, 2, 6, 41, 7, 42, 8, 43, 9, 6,
                               10, 1, 11, 2, 12, 3, 13, 43, 14, 5, 15, 2, 16, 3, 17, 1, 18, 4, 19, 6);
    SELECT D.EMPRESA, D.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEC, D.CATEGORIA, D.GRUPO,
           D.MODALIDADE, D.ELEMENTO, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, D.FONRO
    FROM DESDIS D WHERE D.FICHA = :FICHA
    INTO :EMPRESA, :CODLO, :FUNCAO, :SUBFUNCAO, :PROGRAMA, :PROJATIV, :CATEC, :CATEGORIA, :GRUPO,
         :MODALIDADE, :ELEMENTO, :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO;

    MES = 1 + MOD(K, 12);
    DC = DATEADD(MOD(K * 7, 26) DAY TO DATEADD(MES - 1 MONTH TO DATE '2016-01-01'));
    DL = DATEADD(2 DAY TO DC);
    TPEM = DECODE(MOD(J, 10), 0, 'GL', 1, 'ES', 'OR');
    VALOR = 100 + MOD(K * 37, 9900) + 0.5 * MOD(J, 2);
    RECIBO = IIF(ELEMENTO = '36', 1, 0);
    LIQUIDA = IIF(MOD(J, 10) <> 9 OR RECIBO = 1, 1, 0);
    PAGA = IIF(LIQUIDA = 1 AND (MOD(J, 10) < 8 OR RECIBO = 1), 1, 0);
    DP = IIF(RECIBO = 1, DL, DATEADD(1 DAY TO DL));
    CODIF = CASE WHEN ELEMENTO = '36' THEN 4
                 WHEN FICHA = 6 THEN 21
                 WHEN ELEMENTO = '30' THEN IIF(MOD(J, 2) = 0, 1, 3)
                 ELSE 2 END;
    PKEMP = 1000000 + I;
    PRODU = CASE ELEMENTO
              WHEN '30' THEN 'AQUISIÇÃO DE MATERIAL DE CONSUMO - '
              WHEN '36' THEN 'SERVIÇOS PRESTADOS POR PESSOA FÍSICA - '
              WHEN '51' THEN 'EXECUÇÃO DE OBRA (MEDIÇÃO) - '
              ELSE 'SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA - ' END || 'EMPENHO ' || (100000 + I) || '/2016';

    INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, PRODU, FICHA, CODIF, CATEC, CATEGORIA, GRUPO, MODALIDADE,
                        ELEMENTO, DESDOBRO, SUBDESDOBRO, FRI, FRG, FRC, FONRO, CODOBRA, NUMLIC, PROCLIC, NUMLICMOD,
                        LICIT, TIPO_FUNDMT)
    VALUES (:PKEMP, 100000 + :I, :DC, :TPEM, :VALOR, :PRODU, :FICHA, :CODIF, :CATEC, :CATEGORIA, :GRUPO, :MODALIDADE,
            :ELEMENTO, '00', '00', :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO, IIF(:ELEMENTO = '51', 1, NULL),
            IIF(:TPEM = 'GL', 1, NULL), IIF(:TPEM = 'GL', '000001/16', NULL), IIF(:TPEM = 'GL', '000001/16', NULL),
            IIF(:TPEM = 'GL', 'PREGÃO PRESENCIAL', 'DISPENSA DE LICITAÇÃO'), IIF(:TPEM = 'GL', NULL, '2'));

    INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                            CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC,
                            FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
    VALUES (2 * :PKEMP, :EMPRESA, :PKEMP, :DC, 5, '03.D.01.01', 'N', :VALOR, 0, 'EMPENHO Nº ' || (100000 + :I),
            '82211010000', :CODLO, :FUNCAO, :SUBFUNCAO, :PROGRAMA, :PROJATIV, :CATEC,
            :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO);
    INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                            CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC,
                            FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
    VALUES (2 * :PKEMP + 1, :EMPRESA, :PKEMP, :DC, 5, '03.D.01.01', 'N', 0, :VALOR, 'EMPENHO Nº ' || (100000 + :I),
            '82221010100', :CODLO, :FUNCAO, :SUBFUNCAO, :PROGRAMA, :PROJATIV, :CATEC,
            :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO);

    LIQUIDADO = VALOR;
    IF (MOD(J, 19) = 5) THEN
    BEGIN
      -- Only 90 % is settled; the balance is annulled after the settlement.
      LIQUIDADO = CAST(VALOR * 0.9 AS NUMERIC(15, 2));
      PKANU = 3000000 + I;
      INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, PRODU, FICHA, CODIF, CATEC, CATEGORIA, GRUPO,
                          MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, FRI, FRG, FRC, FONRO)
      VALUES (:PKANU, :PKEMP, 100000 + :I, DATEADD(3 DAY TO :DC), 'AN', -(:VALOR - :LIQUIDADO),
              'ANULAÇÃO DO SALDO DO EMPENHO ' || (100000 + :I) || '/2016', :FICHA, :CODIF, :CATEC, :CATEGORIA, :GRUPO,
              :MODALIDADE, :ELEMENTO, '00', '00', :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO);
      INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                              CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC,
                              FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
      VALUES (2 * :PKANU, :EMPRESA, :PKANU, DATEADD(3 DAY TO :DC), 5, '03.D.01.02', 'S', -(:VALOR - :LIQUIDADO), 0,
              'ANULAÇÃO DO EMPENHO Nº ' || (100000 + :I), '82211010000', :CODLO, :FUNCAO, :SUBFUNCAO, :PROGRAMA,
              :PROJATIV, :CATEC, :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO);
      INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                              CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC,
                              FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
      VALUES (2 * :PKANU + 1, :EMPRESA, :PKANU, DATEADD(3 DAY TO :DC), 5, '03.D.01.02', 'S', 0, -(:VALOR - :LIQUIDADO),
              'ANULAÇÃO DO EMPENHO Nº ' || (100000 + :I), '82221010100', :CODLO, :FUNCAO, :SUBFUNCAO, :PROGRAMA,
              :PROJATIV, :CATEC, :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO);
    END

    IF (LIQUIDA = 1) THEN
    BEGIN
      NUMERO = LPAD(I, 12, '0');
      INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, DATAE, VADEM, PRODU, DOC, CODPER)
      VALUES (:PKEMP, 1, 'LQ', :DL, :LIQUIDADO,
              IIF(:RECIBO = 1, 'RECIBO ', 'DOCUMENTO FISCAL ') || :NUMERO,
              IIF(:RECIBO = 1, 'RECIBO', 'NOTA FISCAL'), :EMPRESA);
      IF (RECIBO = 0) THEN
        INSERT INTO NOTA (CODIGO, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, MODELO_NF, COD_VERIF_ISS,
                          NFE_CHAVE_ACESSO, NOTAFISCAL_PDF)
        VALUES (1000000 + :I, :PKEMP, 1, :NUMERO, IIF(MOD(:J, 3) = 1, 'A', '1'), :DL, :LIQUIDADO,
                DECODE(MOD(:J, 3), 0, 'NF-E (ICMS)', 1, 'NFS-E (ISS)', 'NOTA FISCAL MODELO 1'),
                IIF(MOD(:J, 3) = 1, 'V' || LPAD(MOD(:I, 100000), 5, '0'), NULL),
                IIF(MOD(:J, 3) = 0, '11' || '16' || LPAD(:MES, 2, '0') || '81290347000118' || '55' || '001'
                                    || LPAD(:I, 9, '0') || '1' || LPAD(MOD(:K * 7919, 100000000), 8, '0') || '0', NULL),
                IIF(MOD(:J, 3) = 0, NULL, 'NTFS' || :NUMERO || '.PDF'));

      PAGO = LIQUIDADO;
      IF (MOD(J, 47) = 7) THEN
      BEGIN
        -- A tenth of the settlement is reversed before the payment.
        PAGO = CAST(LIQUIDADO * 0.9 AS NUMERIC(15, 2));
        INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMSUBA, DATAE, VADEM, PRODU, DOC, CODPER)
        VALUES (:PKEMP, 3, 'LQ', 1, :DL, -(:LIQUIDADO - :PAGO), 'ESTORNO PARCIAL DA LIQUIDAÇÃO 1 - GLOSA',
                IIF(:RECIBO = 1, 'RECIBO', 'NOTA FISCAL'), :EMPRESA);
      END

      IF (PAGA = 1) THEN
      BEGIN
        ORDPG = 1000000 + I;
        CONTA = IIF(EMPRESA = 2, 3, IIF(RECIBO = 1, 2, 1));
        CHEQN = IIF(CONTA = 2 OR MOD(J, 4) = 0, NULL, LPAD(MOD(I, 1000000), 6, '0'));
        INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMLIQ, DATAE, DTPAG, VAPAG, PRODU)
        VALUES (:PKEMP, 2, 'PG', 1, :DP, :DP, :PAGO, 'PAGAMENTO DA LIQUIDAÇÃO 1');
        INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DATAE, DTPAG, VALOR, COMP, PRODU)
        VALUES (:ORDPG, :ORDPG, :DP, :DP, :PAGO, 'S', 'PAGAMENTO DO EMPENHO ' || (100000 + :I) || '/2016');
        INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:PKEMP, 2, :ORDPG);
        INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, NEMPG, EMPRESA, DTLAN, VALOR, DESCO, CHEQN, CONTA)
        VALUES (:ORDPG, :ORDPG, :PKEMP, 2, 100000 + :I, :EMPRESA, :DP, :PAGO, 0, :CHEQN, :CONTA);

        IF (MOD(J, 47) = 13) THEN
        BEGIN
          -- The payment is reversed the next day by an order of its own.
          ORDPG = 2000000 + I;
          INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMLIQ, NUMSUBA, DATAE, DTPAG, VAPAG, PRODU)
          VALUES (:PKEMP, 3, 'PG', 1, 2, DATEADD(1 DAY TO :DP), DATEADD(1 DAY TO :DP), -:PAGO,
                  'ESTORNO DO PAGAMENTO 2');
          INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DATAE, DTPAG, VALOR, COMP, PRODU)
          VALUES (:ORDPG, :ORDPG, DATEADD(1 DAY TO :DP), DATEADD(1 DAY TO :DP), -:PAGO, 'S',
                  'ESTORNO DA ORDEM DE PAGAMENTO ' || (1000000 + :I));
          INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:PKEMP, 3, :ORDPG);
          INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, NEMPG, EMPRESA, DTLAN, VALOR, DESCO, CHEQN, CONTA)
          VALUES (:ORDPG, :ORDPG, :PKEMP, 3, 100000 + :I, :EMPRESA, DATEADD(1 DAY TO :DP), -:PAGO, 0, NULL, :CONTA);
        END
      END
    END
    K = K + 1;
  END

  -- Deductions on one payment in three, with their revenue entries; the
  -- reversed payments and the partly reversed settlements of those.
  FOR SELECT S.PKEMP, S.DTPAG, S.VAPAG, R.CONTA,
             IIF(EXISTS (SELECT 1 FROM DESSUB X WHERE X.PKEMP = S.PKEMP AND X.NUMSUB = 3 AND X.TIPOSUB = 'PG'), 1, 0),
             IIF(EXISTS (SELECT 1 FROM DESSUB X WHERE X.PKEMP = S.PKEMP AND X.NUMSUB = 3 AND X.TIPOSUB = 'LQ'), 1, 0),
             P.NEMPG, D.EMPRESA
      FROM DESSUB S
      INNER JOIN RATEIO_PAGAMENTO R ON R.ID = S.PKEMP
      INNER JOIN DESPES P ON P.PKEMP = S.PKEMP
      INNER JOIN DESDIS D ON D.FICHA = P.FICHA
      WHERE S.PKEMP BETWEEN 1000001 AND 1000000 + :N AND S.NUMSUB = 2 AND S.TIPOSUB = 'PG'
        AND MOD((S.PKEMP - 1000001) / 12, 3) = 0
      INTO :PKEMP, :DP, :PAGO, :CONTA, :REVERSAO, :LIQUIDA, :I, :EMPRESA
  DO
  BEGIN
    J = (PKEMP - 1000001) / 12;
    CARD = 1101 + MOD(J / 3, 14);
    CARD2 = 1101 + MOD(J / 3 + 5, 14);
    DESC1 = CAST(PAGO * 0.11 AS NUMERIC(15, 2));
    DESC2 = CAST(PAGO * 0.02 AS NUMERIC(15, 2));
    INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:PKEMP, 2, :CARD, :DESC1);
    INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:PKEMP, 2, :CARD2, :DESC2);
    INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO, PKEMP, NUMSUB)
    VALUES (2 * :PKEMP, :CARD, :CONTA, :DP, :DESC1, 'RETENÇÃO DO EMPENHO ' || :I || '/2016', :PKEMP, 2);
    INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO, PKEMP, NUMSUB)
    VALUES (2 * :PKEMP + 1, :CARD2, :CONTA, :DP, :DESC2, 'RETENÇÃO DO EMPENHO ' || :I || '/2016', :PKEMP, 2);
    IF (REVERSAO = 1) THEN
    BEGIN
      -- The reversal undoes the deductions; the commitment is paid again
      -- by a part that names the reversal.
      DR = DATEADD(2 DAY TO DP);
      ORDPG = 4000000 + PKEMP - 1000000;
      INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:PKEMP, 3, :CARD, -:DESC1);
      INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:PKEMP, 3, :CARD2, -:DESC2);
      INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMLIQ, NUMSUBA, DATAE, DTPAG, VAPAG, PRODU)
      VALUES (:PKEMP, 4, 'PG', 1, 3, :DR, :DR, :PAGO, 'NOVO PAGAMENTO DA LIQUIDAÇÃO 1');
      INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DATAE, DTPAG, VALOR, COMP, PRODU)
      VALUES (:ORDPG, :ORDPG, :DR, :DR, :PAGO, 'S', 'NOVO PAGAMENTO DO EMPENHO ' || :I || '/2016');
      INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:PKEMP, 4, :ORDPG);
      INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, NEMPG, EMPRESA, DTLAN, VALOR, DESCO, CHEQN, CONTA)
      VALUES (:ORDPG, :ORDPG, :PKEMP, 4, :I, :EMPRESA, :DR, :PAGO, :DESC1 + :DESC2, NULL, :CONTA);
      INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:PKEMP, 4, :CARD, :DESC1);
      INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:PKEMP, 4, :CARD2, :DESC2);
      INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO, PKEMP, NUMSUB)
      VALUES (10000000 + 2 * :PKEMP, :CARD, :CONTA, :DR, :DESC1, 'RETENÇÃO DO EMPENHO ' || :I || '/2016', :PKEMP, 4);
      INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO, PKEMP, NUMSUB)
      VALUES (10000001 + 2 * :PKEMP, :CARD2, :CONTA, :DR, :DESC2, 'RETENÇÃO DO EMPENHO ' || :I || '/2016', :PKEMP, 4);
    END
    IF (LIQUIDA = 1) THEN
    BEGIN
      -- The settlement reversal carries deductions undone; the payment
      -- part names it.
      INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:PKEMP, 3, :CARD, -:DESC2);
      INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:PKEMP, 3, :CARD2, -:DESC2);
      UPDATE DESSUB SET NUMSUBA = 3 WHERE PKEMP = :PKEMP AND NUMSUB = 2;
    END
  END

  -- Commitments of 2015 carried over, and what happens to them in 2016.
  M = 0;
  WHILE (M < N / 10) DO
  BEGIN
    I = M + 1;
    FICHA = DECODE(MOD(M / 12, 4), 0, 7, 1, 1101, 2, 1102, 1103);
    SELECT D.EMPRESA, D.CODLO, D.CFPRO, D.CATEC, D.ELEMENTO FROM DESDIS D WHERE D.FICHA = :FICHA
    INTO :EMPRESA, :CODLO, :PRODU, :CATEC, :ELEMENTO;
    PKEMP = 5000000 + I;
    MES = 1 + MOD(M, 12);
    DC = DATEADD(MOD(M, 28) DAY TO DATEADD(MES - 1 MONTH TO DATE '2015-01-01'));
    VALOR = 500 + MOD(M * 53, 7500);
    INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, PRODU, FICHA, CODIF, CATEC, CATEGORIA, GRUPO, MODALIDADE,
                        ELEMENTO, DESDOBRO, SUBDESDOBRO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRI, FRG, FRC, FONRO)
    VALUES (:PKEMP, 500000 + :I, :DC, 'OR', :VALOR, 'RESTO A PAGAR ' || (500000 + :I) || '/2015', :FICHA,
            IIF(:EMPRESA = 2, 21, 2), :CATEC, '3', '3', '90', :ELEMENTO, '00', '00', :CODLO, :PRODU, :CATEC,
            '0', '1', '00', '100000');

    DL = DATEADD(MOD(M * 3, 25) DAY TO DATEADD(MES - 1 MONTH TO DATE '2016-01-01'));
    LIQUIDADO = CAST(VALOR * 0.6 AS NUMERIC(15, 2));
    INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, DATAE, VADEM, PRODU, DOC)
    VALUES (:PKEMP, 1, 'LQ', :DL, :LIQUIDADO, 'LIQUIDAÇÃO DE RESTOS A PAGAR', 'NOTA FISCAL');
    IF (MOD(M, 7) = 3) THEN
      INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMSUBA, DATAE, VADEM, PRODU, DOC)
      VALUES (:PKEMP, 2, 'LQ', 1, :DL, -CAST(:LIQUIDADO * 0.1 AS NUMERIC(15, 2)), 'ESTORNO PARCIAL DA LIQUIDAÇÃO 1',
              'NOTA FISCAL');

    DP = DATEADD(7 DAY TO DL);
    ORDPG = 5000000 + I;
    CONTA = IIF(EMPRESA = 2, 3, IIF(MOD(M, 2) = 0, 1, 2));
    INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMLIQ, DATAE, DTPAG, VAPAG, PRODU)
    VALUES (:PKEMP, 3, 'PG', 1, :DP, :DP, :LIQUIDADO, 'PAGAMENTO DE RESTOS A PAGAR');
    INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DATAE, DTPAG, VALOR, COMP, PRODU)
    VALUES (:ORDPG, :ORDPG, :DP, :DP, :LIQUIDADO, 'S', 'PAGAMENTO DE RESTOS A PAGAR ' || (500000 + :I) || '/2015');
    INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:PKEMP, 3, :ORDPG);
    INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, NEMPG, EMPRESA, DTLAN, VALOR, DESCO, CHEQN, CONTA)
    VALUES (:ORDPG, :ORDPG, :PKEMP, 3, 500000 + :I, :EMPRESA, :DP, :LIQUIDADO, 0, NULL, :CONTA);
    IF (MOD(M, 11) = 4) THEN
    BEGIN
      ORDPG = 6000000 + I;
      DR = DATEADD(1 DAY TO DP);
      INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMLIQ, NUMSUBA, DATAE, DTPAG, VAPAG, PRODU)
      VALUES (:PKEMP, 4, 'PG', 1, 3, :DR, :DR, -CAST(:LIQUIDADO / 2 AS NUMERIC(15, 2)), 'ESTORNO PARCIAL DO PAGAMENTO 3');
      INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DATAE, DTPAG, VALOR, COMP, PRODU)
      VALUES (:ORDPG, :ORDPG, :DR, :DR, -CAST(:LIQUIDADO / 2 AS NUMERIC(15, 2)), 'S', 'ESTORNO DE RESTOS A PAGAR');
      INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:PKEMP, 4, :ORDPG);
      INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, NEMPG, EMPRESA, DTLAN, VALOR, DESCO, CHEQN, CONTA)
      VALUES (:ORDPG, :ORDPG, :PKEMP, 4, 500000 + :I, :EMPRESA, :DR, -CAST(:LIQUIDADO / 2 AS NUMERIC(15, 2)), 0, NULL,
              :CONTA);
    END
    IF (MOD(M, 5) = 2) THEN
    BEGIN
      PKANU = 7000000 + I;
      INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, PRODU, FICHA, CODIF, CATEC, CATEGORIA, GRUPO,
                          MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, CODLO_ANT, CFPRO_ANT, CATEC_ANT,
                          FRI, FRG, FRC, FONRO)
      VALUES (:PKANU, :PKEMP, 500000 + :I, DATEADD(14 DAY TO :DL), 'AN', -CAST(:VALOR * 0.1 AS NUMERIC(15, 2)),
              'CANCELAMENTO PARCIAL DO RESTO A PAGAR ' || (500000 + :I) || '/2015', :FICHA, IIF(:EMPRESA = 2, 21, 2),
              :CATEC, '3', '3', '90', :ELEMENTO, '00', '00', :CODLO, :PRODU, :CATEC, '0', '1', '00', '100000');
      UPDATE DESPES SET PKEMPA = :PKANU WHERE PKEMP = :PKEMP;
    END
    M = M + 1;
  END

  -- December registration of one commitment of the year in ten.
  INSERT INTO FRESPA (EMPRESA, PKEMP, NEMPG, DATAE, CODIF, CODLO_ANT, CFPRO_ANT, CFPRO, CATEC_ANT, PROCESSADO, NPROCESSADO)
  SELECT D.EMPRESA, P.PKEMP, P.NEMPG, P.DATAE, P.CODIF, D.CODLO, D.CFPRO, D.CFPRO, P.CATEC,
         IIF(MOD(P.PKEMP, 3) = 0, 0, CAST(P.VADEM * 0.4 AS NUMERIC(15, 2))),
         IIF(MOD(P.PKEMP, 4) = 0, 0, CAST(P.VADEM * 0.6 AS NUMERIC(15, 2)))
  FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA
  WHERE P.PKEMP BETWEEN 1000001 AND 1000000 + :N AND MOD(P.PKEMP, 10) = 0;

  -- Collections of the autonomous agency.
  M = 0;
  WHILE (M < N / 10) DO
  BEGIN
    INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO)
    VALUES (8000001 + :M, 1121, 1101, DATEADD(MOD(:M, 28) DAY TO DATEADD(MOD(:M, 12) MONTH TO DATE '2016-01-01')),
            10 + MOD(:M * 29, 990), 'RENDIMENTOS DE APLICAÇÃO FINANCEIRA');
    M = M + 1;
  END

  -- Consignment accounts and their balances.
  M = 0;
  WHILE (M < 40) DO
  BEGIN
    BALCO = '2188' || LPAD(10000 + M, 7, '0');
    INSERT INTO CONPLA_QZV (BALCO, TITCO, TIPO, D_C, GRUPO)
    VALUES (:BALCO, 'CONSIGNAÇÃO ' || (:M + 1), 'A', 'C', 'P');
    INSERT INTO EXTRA (CODIGO, EMPRESA, NOME, BALCO, BALCO_QZV)
    VALUES (5000 + :M, 1 + MOD(:M, 2), 'CONSIGNAÇÃO ' || (:M + 1), :BALCO, :BALCO);
    MES = 1;
    WHILE (MES <= 12) DO
    BEGIN
      INSERT INTO CONPLA_QZV_MES (UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
      VALUES (1, :BALCO, :MES, 100 * :M, 10 * :MES, 12 * :MES, 100 * :M + 2 * :MES);
      INSERT INTO CONPLA_QZV_MES (UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
      VALUES (2, :BALCO, :MES, 50 * :M, 5 * :MES, 6 * :MES, 50 * :M + :MES);
      MES = MES + 1;
    END
    M = M + 1;
  END

  -- Monthly balances of the two appropriation accounts, rebuilt from the
  -- diary for the whole year (months without movement carry the balance).
  DELETE FROM CONPLA_QZV_MES WHERE BALCO IN ('82211010000', '82221010100');
  UG_ANT = NULL;
  BALCO_ANT = NULL;
  FOR SELECT C.UG, C.BALCO, EXTRACT(MONTH FROM C.DATAE), SUM(C.DEBIT), SUM(C.CREDI)
      FROM CONDIA_QZV C
      WHERE C.BALCO IN ('82211010000', '82221010100') AND EXTRACT(YEAR FROM C.DATAE) = 2016
      GROUP BY 1, 2, 3
      ORDER BY 1, 2, 3
      INTO :UG, :BALCO, :MES, :DEBIT, :CREDI
  DO
  BEGIN
    IF (UG_ANT IS DISTINCT FROM UG OR BALCO_ANT IS DISTINCT FROM BALCO) THEN
    BEGIN
      IF (UG_ANT IS NOT NULL) THEN
        WHILE (MES_ANT < 12) DO
        BEGIN
          MES_ANT = MES_ANT + 1;
          INSERT INTO CONPLA_QZV_MES (UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
          VALUES (:UG_ANT, :BALCO_ANT, :MES_ANT, :SALDO, 0, 0, :SALDO);
        END
      UG_ANT = UG;
      BALCO_ANT = BALCO;
      MES_ANT = 0;
      SALDO = 0;
    END
    WHILE (MES_ANT < MES - 1) DO
    BEGIN
      MES_ANT = MES_ANT + 1;
      INSERT INTO CONPLA_QZV_MES (UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
      VALUES (:UG, :BALCO, :MES_ANT, :SALDO, 0, 0, :SALDO);
    END
    INSERT INTO CONPLA_QZV_MES (UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
    VALUES (:UG, :BALCO, :MES, :SALDO, :DEBIT, :CREDI, :SALDO + :DEBIT - :CREDI);
    SALDO = SALDO + DEBIT - CREDI;
    MES_ANT = MES;
  END
  IF (UG_ANT IS NOT NULL) THEN
    WHILE (MES_ANT < 12) DO
    BEGIN
      MES_ANT = MES_ANT + 1;
      INSERT INTO CONPLA_QZV_MES (UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
      VALUES (:UG_ANT, :BALCO_ANT, :MES_ANT, :SALDO, 0, 0, :SALDO);
    END
END^

SET TERM ; ^

COMMIT;
