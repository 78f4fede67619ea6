-- Treasury of the synthetic large municipality (despesa/scale.sql and
-- contabil/scale.sql), for the benchmark of the treasury files:
-- GERA_ESCALA_TESOURARIA(N) adds, for the N commitments of GERA_ESCALA_DESPESA(N):
-- * N/200 bank accounts (at least one), CONTA 100001 on, four in five of
--   entity 1: banks and agencies in turn, court accounts of the natures 5,
--   1, 2 and 3 in turn; one in twelve opened during the year, one in
--   seventeen closed during it, the others opened in 2014;
-- * orders (ORDCAI, NLANC 1000001 on): each account's opening balance on
--   January 1 and a receipt on the 10th of every month it is open, and an
--   order out of the account for every payment split (RATEIO_PAGAMENTO) of
--   the synthetic payments: the cash account's for those paid in cash, else
--   a synthetic account of the payment's number;
-- * N/20 transfers between two synthetic accounts and N/200 transfers
--   between the two entities, over the twelve months;
-- * N/10 reconciliation items of the four groups, one in two matched five
--   days later;
-- * cash entries in the diary (lines SEQUENCIA 40000001 on, entries
--   40000001 on): each cash payment, the supplier 21311010100 against the
--   cash account 11111010100, and a cash supply from the bank on the first
--   day of every month for each entity; balanced, as the ledger's own.
-- scripts/make-db --scale N runs it after the expenditure and ledger scale
-- procedures (db/ORDEM), then drops it.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_TESOURARIA (N INTEGER)
AS
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE M INTEGER;
  DECLARE VARIABLE NLANC INTEGER;
  DECLARE VARIABLE LINHA INTEGER;
  DECLARE VARIABLE CONTA INTEGER;
  DECLARE VARIABLE EMPRESA INTEGER;
  DECLARE VARIABLE ABERTURA DATE;
  DECLARE VARIABLE ENCERRA DATE;
  DECLARE VARIABLE DATA DATE;
  DECLARE VARIABLE ID INTEGER;
  DECLARE VARIABLE VALOR DOUBLE PRECISION;
  DECLARE VARIABLE LANC INTEGER;
  DECLARE VARIABLE PKEMP INTEGER;
  DECLARE VARIABLE NEMPG INTEGER;
  DECLARE VARIABLE FONINDUSO VARCHAR(10);
  DECLARE VARIABLE FONGRUPO VARCHAR(10);
  DECLARE VARIABLE FONCODIGO VARCHAR(10);
  DECLARE VARIABLE FONRO VARCHAR(10);
  DECLARE VARIABLE INSMF VARCHAR(20);
  DECLARE VARIABLE CODTIP VARCHAR(2);
  DECLARE VARIABLE BANCO VARCHAR(10);
  DECLARE VARIABLE AGENCIA VARCHAR(20);
  DECLARE VARIABLE CONTAC VARCHAR(30);
BEGIN
  K = MAXVALUE(1, N / 200);
  NLANC = 1000000;

  I = 0;
  WHILE (I < K) DO
  BEGIN
    CONTA = 100001 + I;
    EMPRESA = IIF(MOD(I, 5) = 4, 2, 1);
    ABERTURA = IIF(MOD(I, 12) = 5, DATEADD(MOD(I / 12, 12) MONTH TO DATE '2016-01-03'), DATE '2014-01-10');
    ENCERRA = IIF(MOD(I, 17) = 3, DATEADD(MOD(I, 12) MONTH TO DATE '2016-01-25'), NULL);
    IF (ENCERRA IS NOT NULL AND ENCERRA < ABERTURA) THEN
      ENCERRA = NULL;
    INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, CLASSPI, BALCO, BALCO_QZV, DTLAN, DATA_ENCERRA)
    VALUES (:CONTA, :EMPRESA,
            DECODE(MOD(:I, 6), 0, '001', 1, '104', 2, '237', 3, '341', 4, '756', '003'),
            DECODE(MOD(:I, 3), 0, '1234-5', 1, '0654-1', '2345-6'),
            LPAD(:I, 7, '0') || '-' || MOD(:I, 10), 'CONTA SINTÉTICA ' || :I, '1',
            '3112' || LPAD(:I, 6, '0'),
            DECODE(MOD(:I, 4), 0, '11111020100', 1, '11112030301', 2, '11112030302', '11113020100'),
            :ABERTURA, :ENCERRA);
    IF (ABERTURA <= DATE '2016-01-01') THEN
    BEGIN
      NLANC = NLANC + 1;
      INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI, HISTO)
      VALUES (:NLANC, :CONTA, DATE '2016-01-01', 0, 50000 + MOD(:I, 97) * 1000, 'SALDO DE ABERTURA DO EXERCÍCIO');
    END
    M = 0;
    WHILE (M < 12) DO
    BEGIN
      DATA = DATEADD(M MONTH TO DATE '2016-01-10');
      IF (DATA >= ABERTURA AND (ENCERRA IS NULL OR DATA <= ENCERRA)) THEN
      BEGIN
        NLANC = NLANC + 1;
        INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI, HISTO)
        VALUES (:NLANC, :CONTA, :DATA, 0, 20000 + MOD(:I * 7 + :M, 89) * 500, 'RECEITA DO MÊS');
      END
      M = M + 1;
    END
    I = I + 1;
  END

  -- The payments out of their accounts; the cash payments in the diary too,
  -- each a balanced entry of its own (the supplier against the cash), so
  -- that a run finds nothing to renumber and two runs write the same.
  LINHA = 40000000;
  LANC = 40000000;
  FOR SELECT R.ID, R.DTLAN, R.VALOR, R.EMPRESA, R.CONTA, P.PKEMP, P.NEMPG,
             D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, D.FONRO, F.INSMF, F.CODTIP
      FROM RATEIO_PAGAMENTO R
      LEFT JOIN DESPES P ON P.PKEMP = R.PKEMP
      LEFT JOIN DESDIS D ON D.FICHA = P.FICHA
      LEFT JOIN DESFOR F ON F.CODIF = P.CODIF
      WHERE R.ORDPG > 1000000
      INTO :ID, :DATA, :VALOR, :EMPRESA, :CONTA, :PKEMP, :NEMPG,
           :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO, :INSMF, :CODTIP
  DO
  BEGIN
    NLANC = NLANC + 1;
    IF (CONTA = 2) THEN
    BEGIN
      INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI, HISTO)
      VALUES (:NLANC, 2, :DATA, :VALOR, 0, 'PAGAMENTO EM DINHEIRO ' || :ID);
      LANC = LANC + 1;
      INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                              FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NDOC, ANO_DOC, PKEMP,
                              FORN_TIPO, FORN_IDENT)
      VALUES (:LINHA + 1, :EMPRESA, :LANC, :DATA, 7, '04.D.01.01', 'N', :VALOR, 0, 'PAGAMENTO EM DINHEIRO ' || :ID,
              '21311010100', :FONINDUSO, :FONGRUPO, :FONCODIGO, :FONRO, :NEMPG, '2016', :PKEMP,
              IIF(:CODTIP = '02', '1', '2'), :INSMF);
      INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO)
      VALUES (:LINHA + 2, :EMPRESA, :LANC, :DATA, 7, '04.D.01.01', 'N', 0, :VALOR, 'PAGAMENTO EM DINHEIRO ' || :ID,
              '11111010100');
      LINHA = LINHA + 2;
    END
    ELSE
      INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI, HISTO)
      VALUES (:NLANC, 100001 + MOD(:ID, :K), :DATA, :VALOR, 0, 'PAGAMENTO ' || :ID);
  END
  -- The monthly cash supply, drawn from the entity's first bank account.
  M = 0;
  WHILE (M < 12) DO
  BEGIN
    EMPRESA = 1;
    WHILE (EMPRESA <= 2) DO
    BEGIN
      BANCO = NULL;
      AGENCIA = NULL;
      CONTAC = NULL;
      SELECT FIRST 1 BANCO, AGENCIA, CONTAC FROM DESCON WHERE EMPRESA = :EMPRESA AND BANCO IS NOT NULL ORDER BY CONTA
      INTO :BANCO, :AGENCIA, :CONTAC;
      LANC = LANC + 1;
      INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO)
      VALUES (:LINHA + 1, :EMPRESA, :LANC, DATEADD(:M MONTH TO DATE '2016-01-01'), 7, '04.T.01.01', 'N',
              5000 * :EMPRESA, 0, 'SUPRIMENTO DO CAIXA', '11111010100');
      INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                              BANCO, AGENCIA, CONTA_XML, CONTA_TIPO)
      VALUES (:LINHA + 2, :EMPRESA, :LANC, DATEADD(:M MONTH TO DATE '2016-01-01'), 7, '04.T.01.01', 'N',
              0, 5000 * :EMPRESA, 'SUPRIMENTO DO CAIXA', '11111020100', :BANCO, :AGENCIA, :CONTAC, '1');
      LINHA = LINHA + 2;
      EMPRESA = EMPRESA + 1;
    END
    M = M + 1;
  END

  -- Transfers.
  I = 0;
  WHILE (I < N / 20) DO
  BEGIN
    INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR, HISTO)
    VALUES (1000001 + :I, 100001 + MOD(:I, :K), 100001 + MOD(:I * 7 + 1, :K),
            DATEADD(MOD(:I, 12) MONTH TO DATEADD(MOD(:I, 27) DAY TO DATE '2016-01-01')),
            1000 + MOD(:I, 53) * 100, 'TRANSFERÊNCIA ' || :I);
    I = I + 1;
  END
  I = 0;
  WHILE (I < N / 200) DO
  BEGIN
    INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, VALOR, HISTO)
    VALUES (1000001 + :I, IIF(MOD(:I, 3) = 2, 2, 1), IIF(MOD(:I, 3) = 2, 1, 2),
            DATEADD(MOD(:I, 12) MONTH TO DATEADD(MOD(:I, 25) DAY TO DATE '2016-01-02')),
            IIF(MOD(:I, 11) = 7, -1, 1) * (2000 + MOD(:I, 31) * 250), 'TRANSFERÊNCIA ENTRE ENTIDADES ' || :I);
    I = I + 1;
  END

  -- Reconciliation items.
  I = 0;
  WHILE (I < N / 10) DO
  BEGIN
    DATA = DATEADD(MOD(I, 12) MONTH TO DATEADD(MOD(I, 28) DAY TO DATE '2016-01-01'));
    INSERT INTO CONCILIACAO (CODIGO, CONTA, DTLAN, GRUPO, CHEQN, VALOR, HISTORICO, DTBAIXA)
    VALUES (1000001 + :I, 100001 + MOD(:I * 3, :K), :DATA, 1 + MOD(:I, 4), LPAD(:I, 8, '0'),
            100 + MOD(:I, 71) * 10, 'ITEM DE CONCILIAÇÃO ' || :I,
            IIF(MOD(:I, 2) = 0, DATEADD(5 DAY TO :DATA), NULL));
    I = I + 1;
  END
END^

SET TERM ; ^

COMMIT;
