-- Synthetic large municipality for the annex benchmarks, on top of the
-- commitments of the expenditure folder's GERA_ESCALA_DESPESA(N) (commitment
-- k = 0 .. N-1 is PKEMP 1000001 + k, NEMPG 100001 + k, of month
-- 1 + (k mod 12), j = k div 12 its rank within the month).
-- GERA_ESCALA_RELATORIOS(N) adds what the annexes read and the other folders
-- do not make:
-- * per diems: one commitment in 50 of every month (j mod 50 = 3)
--   classified 3.3.90.14 with its per-diem details (annex X);
-- * advances: one commitment in 50 of every month (j mod 50 = 29) made an
--   advance to the demonstration's servant 231 with its accountability
--   (annex IX);
-- * contracts: one for every 20th commitment, c = k div 20, code
--   'S' || (c + 1) (a number that is not all zeros), of the commitment's
--   entity and creditor, with object, purpose, legal responsible and
--   inspector, signed in month 1 + (c mod 12), with the 20 commitments
--   k = 20c .. 20c + 19 linked to it (annex XVIII);
-- * amendments: one for every 10th contract (c + 1 a multiple of 10), dated
--   in month 1 + (((c + 1) div 10) mod 12) (annex XIX);
-- * treasury: NC = max(3, N / 200) accounts 920001 .. 920000 + NC of the
--   entities 1 and 2 in turn, one in ten cash (3111), one in ten investment
--   (3114), the others bank accounts; one line per payment of the year
--   (the payment's PKEMP * 10 + NUMSUB as NLANC) on account
--   920001 + (PKEMP mod NC), a credit for every third commitment and a
--   debit otherwise (annex XXVIII and the balance verification statement);
-- * assets: one acquisition for every 10th commitment (asset and movement
--   PKEMP + 8000000), on its date and of its value, the origin letter going round CDFPOSULEMI, in the demo's
--   sectors 1 (entity 1) and 3 (entity 2) (annex XXVI).
-- scripts/make-db --scale N creates the procedure from this file, runs it
-- once after the other folders' and drops it.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_RELATORIOS (N INTEGER)
AS
  DECLARE VARIABLE NC INTEGER;
  DECLARE VARIABLE I INTEGER;
BEGIN
  -- Per diems.
  UPDATE DESPES D
     SET D.CATEC = '3.3.90.14.00', D.ELEMENTO = '14'
   WHERE D.PKEMP BETWEEN 1000001 AND 1000000 + :N
     AND MOD((D.PKEMP - 1000001) / 12, 50) = 3;
  INSERT INTO VKRBN_DIARIA (PKEMP, NUMSUB, NOME, TIPO_IDENTIF, CPF, MATRICULA, DT_SAIDA, DT_CHEGADA, VLR_TOTAL, QTD,
                            CIDADE, UF, MOTIVO)
  SELECT D.PKEMP, 1, 'SERVIDOR ' || D.NEMPG, '2', '000.000.000-00', 'S' || D.NEMPG, DATEADD(1 DAY TO D.DATAE),
         DATEADD(3 DAY TO D.DATAE), D.VADEM, 2.5, 'PORTO VORLANDA', 'RO',
         'VIAGEM A SERVIÇO DO EMPENHO ' || D.NEMPG || ': REUNIÃO TÉCNICA NA SECRETARIA DE ESTADO, ENTREGA DE '
         || 'DOCUMENTOS E ACOMPANHAMENTO DE PROCESSOS DE INTERESSE DO MUNICÍPIO'
    FROM DESPES D
   WHERE D.PKEMP BETWEEN 1000001 AND 1000000 + :N
     AND MOD((D.PKEMP - 1000001) / 12, 50) = 3;

  -- Advances to a servant of the demonstration, with their accountability.
  UPDATE DESPES D
     SET D.TPEM = 'AD', D.CODIF = 231
   WHERE D.PKEMP BETWEEN 1000001 AND 1000000 + :N
     AND MOD((D.PKEMP - 1000001) / 12, 50) = 29;
  INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TOTALPRESTACAO, TIPO)
  SELECT D.PKEMP, 1, DATEADD(20 DAY TO D.DATAE), D.VADEM, 'A'
    FROM DESPES D
   WHERE D.PKEMP BETWEEN 1000001 AND 1000000 + :N
     AND MOD((D.PKEMP - 1000001) / 12, 50) = 29;

  -- Contracts and their commitments.
  INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, TIPOCO, DTASSI, VIGENI, VIGENF, OBJETO, OBJETI, RESPON, CPFLEG,
                         VALCON, CODIF)
  SELECT 'S' || ((D.PKEMP - 1000001) / 20 + 1), X.EMPRESA, '2016', '1',
         DATEADD(MOD((D.PKEMP - 1000001) / 20, 28) DAY TO
                 DATEADD(MOD((D.PKEMP - 1000001) / 20, 12) MONTH TO DATE '2016-01-01')),
         DATEADD(MOD((D.PKEMP - 1000001) / 20, 28) DAY TO
                 DATEADD(MOD((D.PKEMP - 1000001) / 20, 12) MONTH TO DATE '2016-01-01')),
         DATE '2016-12-31',
         'FORNECIMENTO CONTRATADO PELO EMPENHO ' || D.NEMPG || '/2016 E SEGUINTES',
         'ATENDER ÀS SECRETARIAS MUNICIPAIS', 'PROCURADORIA-GERAL DO MUNICÍPIO', '258.369.147-37', 20 * D.VADEM, D.CODIF
    FROM DESPES D
   INNER JOIN DESDIS X ON X.FICHA = D.FICHA
   WHERE D.PKEMP BETWEEN 1000001 AND 1000000 + :N
     AND MOD(D.PKEMP - 1000001, 20) = 0;
  UPDATE DESPES D
     SET D.CONTRATO = 'S' || ((D.PKEMP - 1000001) / 20 + 1)
   WHERE D.PKEMP BETWEEN 1000001 AND 1000000 + :N;

  -- Amendments of every 10th contract.
  INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DATAENCERRAMENTO, VALOR, TIPOHIST, DESCRICAO)
  SELECT C.CODIGO, '00001/16',
         DATEADD(MOD(CAST(SUBSTRING(C.CODIGO FROM 2) AS INTEGER) / 10, 28) DAY TO
                 DATEADD(MOD(CAST(SUBSTRING(C.CODIGO FROM 2) AS INTEGER) / 10, 12) MONTH TO DATE '2016-01-01')),
         DATE '2016-12-31', C.VALCON / 4, '3 - ACRÉSCIMO DE VALOR',
         'ACRÉSCIMO DE 25% DO VALOR DO CONTRATO ' || C.CODIGO
    FROM CONTRATOS C
   WHERE C.CODIGO STARTING WITH 'S'
     AND MOD(CAST(SUBSTRING(C.CODIGO FROM 2) AS INTEGER), 10) = 0;

  -- Treasury accounts and their lines.
  NC = MAXVALUE(3, :N / 200);
  I = 0;
  WHILE (I < NC) DO
  BEGIN
    INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, CLASSPI, BALCO, BALCO_QZV)
    VALUES (920001 + :I, 1 + MOD(:I, 2), '001', '4321-0', 'S' || (920001 + :I),
            'CONTA SINTÉTICA ' || (920001 + :I), '1',
            CASE MOD(:I, 10) WHEN 0 THEN '311100900' WHEN 1 THEN '311400900' ELSE '311200900' END,
            '11111020100');
    I = I + 1;
  END
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, HISTO)
  SELECT S.PKEMP * 10 + S.NUMSUB, 920001 + MOD(S.PKEMP, :NC), S.DTPAG,
         CASE WHEN MOD(S.PKEMP, 3) = 0 THEN S.VAPAG ELSE 0 END,
         CASE WHEN MOD(S.PKEMP, 3) = 0 THEN 0 ELSE S.VAPAG END,
         'PAGAMENTO DO EMPENHO ' || S.PKEMP
    FROM DESSUB S
   WHERE S.TIPOSUB = 'PG'
     AND S.PKEMP BETWEEN 1000001 AND 1000000 + :N
     AND S.DTPAG IS NOT NULL;

  -- Assets acquired.
  INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, CODIGO_GRU_PAT, CHAPA_PAT, ORIG_PAT, DISCR_PAT, NEMPG_PAT,
                         CODIGO_SET_PAT, CODIGO_SET_ATU_PAT)
  SELECT D.PKEMP + 8000000, X.EMPRESA, '09', D.NEMPG,
         SUBSTRING('CDFPOSULEMI' FROM 1 + MOD((D.PKEMP - 1000001) / 10, 11) FOR 1),
         'BEM ADQUIRIDO PELO EMPENHO ' || D.NEMPG || '/2016: EQUIPAMENTO PERMANENTE PARA USO DA ADMINISTRAÇÃO',
         D.NEMPG, CASE WHEN X.EMPRESA = 2 THEN 3 ELSE 1 END, CASE WHEN X.EMPRESA = 2 THEN 3 ELSE 1 END
    FROM DESPES D
   INNER JOIN DESDIS X ON X.FICHA = D.FICHA
   WHERE D.PKEMP BETWEEN 1000001 AND 1000000 + :N
     AND MOD(D.PKEMP - 1000001, 10) = 0;
  INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV)
  SELECT D.PKEMP + 8000000, D.PKEMP + 8000000, 'A', D.DATAE, D.VADEM
    FROM DESPES D
   WHERE D.PKEMP BETWEEN 1000001 AND 1000000 + :N
     AND MOD(D.PKEMP - 1000001, 10) = 0;
END^

SET TERM ; ^
COMMIT;
