-- Synthetic large municipality for benchmarks, debt side, on top of the
-- demonstration database and the synthetic commitments of despesa/scale.sql:
-- GERA_ESCALA_DIVIDA(N) adds N/2 non-tax and N/2 tax active-debt
-- inscriptions of entity 1, write-offs and executions of a tenth of them,
-- and makes one synthetic commitment in twenty serve a public debt.
-- scripts/make-db --scale N creates the procedure from this file, runs it
-- once and drops it.
--
-- * inscription i (i = 0 .. N/2-1) of either kind: CODIGO 1000001 + i,
--   dated day 1 + (i mod 28) of month 1 + ((i div 28) mod 12) of 2013 to
--   2016 by (i mod 4), so that the initial load takes three quarters of them
--   and each month of 2016 a forty-eighth; reference year one earlier;
--   revenue code 1932.99.51.01 (non-tax, debtor 1 to 7 in turn) or 1931.11
--   (tax); value 100 + (i mod 900);
-- * for i mod 10 = 0: a write-off (modalities 1, 2, 4 and 7 in turn, law
--   1655/2015 where one is needed) and an execution, both on the
--   inscription's day of 2016;
-- * commitments 1000001 + k of despesa/scale.sql with k mod 20 = 2 (months 3,
--   7 and 11): element 71 serving debt 2901 of the demonstration; their
--   payments pay instalment 1 + (k mod 12), due on the settlement's date.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_DIVIDA (N INTEGER)
AS
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE DATA DATE;
  DECLARE VARIABLE DATAANO DATE;
  DECLARE VARIABLE ANO INTEGER;
  DECLARE VARIABLE MODALIDADE VARCHAR(2);
BEGIN
  I = 0;
  WHILE (I < N / 2) DO
  BEGIN
    ANO = 2013 + MOD(I, 4);
    DATA = DATEADD(MOD(I, 28) DAY TO DATEADD(MOD(I / 28, 12) MONTH TO CAST(ANO || '-01-01' AS DATE)));
    DATAANO = DATEADD(MOD(I, 28) DAY TO DATEADD(MOD(I / 28, 12) MONTH TO DATE '2016-01-01'));
    INSERT INTO QZVQX_INSCDIVNTRIB (CODIGO, DATAINSCRICAO, ANOREF, CODRE, VALOR, EMPRESA, PROCESSOQZV, DESCRICAO, CODIF)
    VALUES (1000001 + :I, :DATA, CAST(:ANO - 1 AS VARCHAR(4)), '1932.99.51.01.00', 100 + MOD(:I, 900), 1,
            'PROC-' || :I, 'INSCRIÇÃO SINTÉTICA', 1 + MOD(:I, 7));
    INSERT INTO QZVQX_INSCDIVTRIB (CODIGO, DATAINSCRICAO, ANOREF, CODRE, TIPO, VALOR, EMPRESA)
    VALUES (1000001 + :I, :DATA, CAST(:ANO - 1 AS VARCHAR(4)), '1931.11.00.00.00', '1', 100 + MOD(:I, 900), 1);
    IF (MOD(I, 10) = 0) THEN
    BEGIN
      MODALIDADE = CASE MOD(I / 10, 4) WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '4' ELSE '7' END;
      INSERT INTO QZVQX_BXDIVNTRIB (CODIGO, MODALIDADE, DTBAIXA, VLRPRINCIPAL, VLRENCARGOS, MOTIVO, LEI_NUMERO, CODINSC, ANOLEI)
      VALUES (1000001 + :I, :MODALIDADE, :DATAANO, 10, 1, 'BAIXA SINTÉTICA',
              CASE WHEN :MODALIDADE IN ('1', '2') THEN 1655 END, 1000001 + :I,
              CASE WHEN :MODALIDADE IN ('1', '2') THEN '2015' END);
      INSERT INTO QZVQX_BXDIVTRIB (CODIGO, MODALIDADE, DTBAIXA, VLRPRINCIPAL, VLRENCARGOS, MOTIVO, LEI_NUMERO, ANOLEI, CODINSC)
      VALUES (1000001 + :I, :MODALIDADE, :DATAANO, 10, 1, 'BAIXA SINTÉTICA',
              CASE WHEN :MODALIDADE IN ('1', '2') THEN 1655 END,
              CASE WHEN :MODALIDADE IN ('1', '2') THEN '2015' END, 1000001 + :I);
      INSERT INTO QZVQX_EXECDIVNTRIB (CODIGO, CODINSC, NUMPROTOC, DATAEXEC, SITUACAO, VALOREXEC)
      VALUES (1000001 + :I, 1000001 + :I, 'PROT-' || :I, :DATAANO, '1', 50);
      INSERT INTO QZVQX_EXECDIVTRIB (CODIGO, CODINSC, CODIF, NUMPROTOC, DATAEXEC, SITUACAO, VALOREXEC)
      VALUES (1000001 + :I, 1000001 + :I, 4, 'PROT-' || :I, :DATAANO, '1', 50);
    END
    I = I + 1;
  END

  UPDATE DESPES SET ELEMENTO = '71', QZVQX_DIVIDA = 2901
   WHERE PKEMP BETWEEN 1000001 AND 2999999 AND MOD(PKEMP - 1000001, 20) = 2;
  UPDATE DESSUB S SET S.VENCI = S.DATAE
   WHERE S.TIPOSUB = 'LQ' AND S.PKEMP BETWEEN 1000001 AND 2999999 AND MOD(S.PKEMP - 1000001, 20) = 2;
  UPDATE DESSUB S SET S.PARCELA_DIVIDA = 1 + MOD(S.PKEMP - 1000001, 12)
   WHERE S.TIPOSUB = 'PG' AND S.PKEMP BETWEEN 1000001 AND 2999999 AND MOD(S.PKEMP - 1000001, 20) = 2;
END^

SET TERM ; ^

COMMIT;
