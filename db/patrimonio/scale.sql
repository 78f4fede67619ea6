-- Synthetic large municipality for benchmarks, on top of the demonstration
-- database: GERA_ESCALA_PATRIMONIO(N) adds N/2 assets of 2016 with their
-- acquisition movements and one depreciation movement per asset and month
-- from their acquisition to December, N stock requisition items and N/500
-- vehicles with a gate exit every day of the year. scripts/make-db --scale N
-- creates the procedure from this file, runs it once and drops it.
--
-- The rows hang together the way the asset, stock and vehicle files join
-- them:
-- * asset k (k = 0 .. N/2-1): CODIGO_PAT 1000001 + k, group "90", plate k,
--   acquired on day 1 + (7k mod 26) of month 1 + (k mod 12); sector 1 + ((k
--   div 12) mod 3) (sector 3 is the chamber's); immovable (account 1232) when k mod
--   10 = 0, otherwise movable; a donation of a registered supplier when k
--   mod 5 = 2, a balance incorporation when k mod 7 = 3, otherwise a
--   purchase with invoice, paid by the large municipality's commitment k
--   (linked by key, or by number and year when k mod 4 = 1);
-- * when k mod 50 = 7 and it was acquired before December, a donation
--   write-off in the next month;
-- * requisition r = i div 10 holds items i .. i+9 of the purchase order P3
--   (allocation of the demo), dated in month 1 + (r mod 12): entries for
--   even r, exits feeding vehicle r mod V for odd r;
-- * vehicle v (v = 0 .. V-1, V = N/500, at least 1): plate "SC" + five
--   digits, the asset 1000001 + 10v + 1 (movable), fuel and type in turn,
--   odometer readings growing every day, insurance paid in month 1 + (v
--   mod 12).

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_PATRIMONIO (N INTEGER)
AS
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE ATE INTEGER;
  DECLARE VARIABLE MES INTEGER;
  DECLARE VARIABLE M INTEGER;
  DECLARE VARIABLE DATA DATE;
  DECLARE VARIABLE SETOR INTEGER;
  DECLARE VARIABLE EMPRESA INTEGER;
  DECLARE VARIABLE CONTA VARCHAR(20);
  DECLARE VARIABLE ORIGEM VARCHAR(1);
  DECLARE VARIABLE MOV INTEGER;
  DECLARE VARIABLE R INTEGER;
  DECLARE VARIABLE V INTEGER;
  DECLARE VARIABLE NV INTEGER;
  DECLARE VARIABLE D INTEGER;
  DECLARE VARIABLE PLACA VARCHAR(7);
BEGIN
  MOV = 1000001;
  ATE = N / 2;
  K = 0;
  WHILE (K < ATE) DO
  BEGIN
    MES = 1 + MOD(K, 12);
    DATA = DATEADD(MOD(7 * K, 26) DAY TO CAST('2016-' || MES || '-01' AS DATE));
    SETOR = 1 + MOD(K / 12, 3);
    EMPRESA = IIF(SETOR = 3, 2, 1);
    CONTA = IIF(MOD(K, 10) = 0, '12321010100', '12311010100');
    ORIGEM = IIF(MOD(K, 5) = 2, 'D', IIF(MOD(K, 7) = 3, 'I', 'C'));
    INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, CODIGO_GRU_PAT, CHAPA_PAT, CODIGO_TIP_PAT, DISCR_PAT, DATAE_PAT,
                           ORIG_PAT, CPFCNPJ_DOACAO_PAT, NOTA_PAT, CODIGO_CPL_PAT, PROPRI_PAT, OBS_PAT, LEI_PAT,
                           CODIGO_CAR_PAT, NEMPG_PAT, CODIGO_SET_PAT, CODIGO_FOR_PAT)
    VALUES (1000001 + :K, :EMPRESA, '90', LPAD(:K, 8, '0'), 1 + MOD(:K, 4), 'BEM PATRIMONIAL ' || :K, :DATA,
            :ORIGEM, IIF(:ORIGEM = 'D', '26457513182', NULL), IIF(:ORIGEM = 'C', LPAD(:K, 6, '0'), NULL), :CONTA,
            'LOCAL DO BEM ' || :K, IIF(:ORIGEM = 'I', 'INCORPORAÇÃO DO INVENTÁRIO DE 2016', NULL),
            IIF(MOD(:K, 10) = 0, '01234/2009', NULL), 2701, 100001 + :K, :SETOR, 1);
    INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, EMPRESA_MOV, CODIGO_CPL_MOV)
    VALUES (:MOV, 1000001 + :K, 'A', 100 + MOD(:K, 900), :DATA, :EMPRESA, :CONTA);
    MOV = MOV + 1;
    IF (ORIGEM = 'C') THEN
      INSERT INTO PT_CADPAT_EMPEN (CODIGO_PTE, CODIGO_PAT_PTE, PKEMP_PTE, NEMPG_PTE, ANOEMP_PTE)
      VALUES (1000001 + :K, 1000001 + :K, IIF(MOD(:K, 4) = 1, NULL, 1000001 + :K), 100001 + :K, 2016);
    M = MES;
    WHILE (M <= 12) DO
    BEGIN
      INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, EMPRESA_MOV,
                             CODIGO_CPL_MOV, CODIGO_COM_MOV)
      VALUES (:MOV, 1000001 + :K, 'R', -1 - MOD(:K, 9), DATEADD(-1 DAY TO DATEADD(1 MONTH TO
              CAST('2016-' || :M || '-01' AS DATE))), :EMPRESA, :CONTA, NULL);
      MOV = MOV + 1;
      M = M + 1;
    END
    IF (MOD(K, 50) = 7 AND MES < 12) THEN
    BEGIN
      UPDATE PT_CADPAT SET DTPAG_PAT = DATEADD(1 MONTH TO :DATA), CODIGO_BAI_PAT = 2
       WHERE CODIGO_PAT = 1000001 + :K;
      INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, EMPRESA_MOV, CODIGO_CPL_MOV,
                             CODIGO_BAI_MOV, DOCUMENTO_MOV)
      VALUES (:MOV, 1000001 + :K, 'B', -100, DATEADD(1 MONTH TO :DATA), :EMPRESA, :CONTA, 2, '1234');
      MOV = MOV + 1;
    END
    K = K + 1;
  END

  NV = MAXVALUE(1, N / 500);
  V = 0;
  WHILE (V < NV) DO
  BEGIN
    PLACA = 'SC' || LPAD(V, 5, '0');
    INSERT INTO VEICULO (PLACA, IDENTIFIC_QZV, CODIGO_BEM_PAR, COMBUSTIVEL, CODIGO_TIPO_VEI, MODELO, ANO, RENAVAM,
                         HORIMETRO, CONSMAX, DTPAGODPVAT, VRPAGODPVAT)
    VALUES (:PLACA, NULL, 1000001 + 10 * :V + 1, SUBSTRING('ADGF' FROM 1 + MOD(:V, 4) FOR 1), 1 + MOD(:V, 7),
            'VEÍCULO DA FROTA ' || :V, '2015', LPAD(:V, 10, '0'), IIF(MOD(:V, 3) = 0, 'N', 'S'), 10,
            CAST('2016-' || (1 + MOD(:V, 12)) || '-15' AS DATE), 105.65);
    D = 0;
    WHILE (D < 366) DO
    BEGIN
      INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM)
      VALUES (1000001 + :V * 366 + :D, :PLACA, DATEADD(:D DAY TO TIMESTAMP '2016-01-01 07:30:00'),
              DATEADD(:D DAY TO TIMESTAMP '2016-01-01 17:30:00'), 1000 + 80 * :D, 1080 + 80 * :D);
      D = D + 1;
    END
    V = V + 1;
  END

  K = 0;
  WHILE (K < N) DO
  BEGIN
    R = K / 10;
    IF (MOD(K, 10) = 0) THEN
      INSERT INTO REQUI (ID_REQUI, REQUI, NUM, DATAE, NUMPED, SAID, CODCCUSTO, EMPRESA)
      VALUES (1000001 + :R, 'S' || LPAD(:R, 9, '0'), LPAD(1 + MOD(:R, 999998), 6, '0'),
              DATEADD(MOD(:R, 28) DAY TO CAST('2016-' || (1 + MOD(:R, 12)) || '-01' AS DATE)), 'P3',
              IIF(MOD(:R, 2) = 1, 'S', 'N'), IIF(MOD(:R, 2) = 1, 1, 2), 1);
    INSERT INTO ICADREQ (ID_ICADREQ, ID_REQUI, REQUI, ITEM, EMPRESA, CADPRO, QUAN1, VATO1, QUAN2, VATO2, PLACA)
    VALUES (1000001 + :K, 1000001 + :R, 'S' || LPAD(:R, 9, '0'), 1 + MOD(:K, 4), 1,
            IIF(MOD(:K, 4) = 1, '000201', '000101'),
            IIF(MOD(:R, 2) = 0, 10, 0), IIF(MOD(:R, 2) = 0, 38.5, 0),
            IIF(MOD(:R, 2) = 1, 10, 0), IIF(MOD(:R, 2) = 1, 38.5, 0),
            IIF(MOD(:R, 2) = 1, 'SC' || LPAD(MOD(:R, :NV), 5, '0'), NULL));
    K = K + 1;
  END
END^

SET TERM ; ^
