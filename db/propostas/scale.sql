-- A large tender for the benchmark of the procurement files, on top of the
-- demonstration database: GERA_ESCALA_PROPOSTAS(N) adds, on the send date
-- of November 30, 2016, tender 8901 judged by item and its twin 8902 judged
-- globally ("Menor Preco Global"), each with min(N, 3000) items in item
-- groups of 20 (3,000 items: 150 groups), one sitting with 20 bidders
-- (suppliers 8901-8920, each presenting its certificate 8901-8920) and,
-- per bidder and item, a proposal, an original offer, two bidding rounds
-- and a final result (bidder 1 + (group mod 20) wins the items of a group).
-- scripts/make-db --scale N creates the procedure from this file, runs it
-- once and drops it; bench_propostas runs it on the demonstration database.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_PROPOSTAS (N INTEGER)
AS
  DECLARE VARIABLE ITENS INTEGER;
  DECLARE VARIABLE T INTEGER;
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE F INTEGER;
  DECLARE VARIABLE LOTE INTEGER;
  DECLARE VARIABLE VALOR DOUBLE PRECISION;
BEGIN
  ITENS = N;
  IF (ITENS > 3000) THEN
    ITENS = 3000;

  F = 1;
  WHILE (F <= 20) DO
  BEGIN
    INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, NACIONALIDADE, CEPCI, UF, DTCAD)
    VALUES (8900 + :F, 'FORNECEDOR DE ESCALA ' || :F,
            '89.' || LPAD(:F, 3, '0') || '.000/0001-' || LPAD(:F, 2, '0'), '01', '1', 'PORTO VORLANDA', 'RO',
            '2015-06-01');
    INSERT INTO DESFORCRC (CODIGO, CODIF, DOCNUMCRC, TIPOCERT_QZV, DATAEMICRC, DATAFIM)
    VALUES (8900 + :F, 8900 + :F, 'CRC' || :F, '01', '2016-11-01', '2017-11-01');
    F = F + 1;
  END

  T = 8901;
  WHILE (T <= 8902) DO
  BEGIN
    INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, LICIT, DISCR, DISCR7, DATAE, DTHOM, DTENV, DTENVIO_QZV,
                        COMP, CODCCUSTO, REGISTROPRECO, MICROEMPRESA, TLANCE, MODLIC, CHAMADAPUB)
    VALUES (:T, 1, LPAD(:T, 6, '0') || '/16', LPAD(:T, 6, '0') || '/2016', 'PREGÃO PRESENCIAL',
            'REGISTRO DE PREÇOS DE MATERIAIS DIVERSOS',
            IIF(:T = 8901, 'MENOR PREÇO POR ITEM', 'Menor Preco Global'), '2016-11-01', '2016-11-28',
            '2016-11-20', '2016-11-30', 3, 8500, 'S', '0', 'V', 'PP', 'N');
    INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (:T, 1);
    INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, DTPUB, HORPUB, TIPOPUBL, NOMPUBL, SITUACAOQZV)
    VALUES (:T, 1, '2016-11-01', '08:00', 'EDITAL', 'MURAL DA PREFEITURA', 1);
    INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, DATADOC, NUMLIC, CODPUBL)
    VALUES (:T, 1, :T, '2016-11-01', :T, 1);
    INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DTREAL) VALUES (:T, 1, '2016-11-20');

    LOTE = 1;
    WHILE ((LOTE - 1) * 20 < ITENS) DO
    BEGIN
      INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR, MICROEMPRESA)
      VALUES (:T, :LOTE, 'GRUPO DE ITENS ' || :LOTE, IIF(MOD(:LOTE, 2) = 0, 'S', 'N'));
      LOTE = LOTE + 1;
    END

    F = 1;
    WHILE (F <= 20) DO
    BEGIN
      INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (:T, 1, 8900 + :F, IIF(MOD(:F, 7) = 0, 'I', 'A'));
      INSERT INTO DESFORCRC_LIC (NUMLIC, SESSAO, CODIF, CODCRC) VALUES (:T, 1, 8900 + :F, 8900 + :F);
      F = F + 1;
    END

    I = 1;
    WHILE (I <= ITENS) DO
    BEGIN
      LOTE = 1 + (I - 1) / 20;
      INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, LOTELIC, CADPRO, FICHA, ELEMENTO, DESDOBRO, SUBDESDOBRO,
                             MICROEMPRESA, QUAN1, VAMED1, VATOMED1, CODCCUSTO)
      VALUES (:T, :I, :I, :LOTE, '00850' || (1 + MOD(:I, 5)), 1, '30', '16', IIF(MOD(:I, 3) = 0, NULL, '00'), 'N',
              10 + MOD(:I, 40), 5 + MOD(:I, 100), (10 + MOD(:I, 40)) * (5 + MOD(:I, 100)), 8500);
      F = 1;
      WHILE (F <= 20) DO
      BEGIN
        VALOR = (10 + MOD(:I, 40)) * (5 + MOD(:I, 100)) * (0.8 + :F / 100.0);
        INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC, QUAN1)
        VALUES (:T, 1, 8900 + :F, :I, :I, :LOTE, 10 + MOD(:I, 40));
        INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEMP, PERC, VATO1) VALUES (:T, 1, 8900 + :F, :I, 0, :VALOR);
        INSERT INTO CADPRO_LANCE (NUMLIC, SESSAO, CODIF, ITEMP, RODADA, PERCL, VATOL)
        VALUES (:T, 1, 8900 + :F, :I, 1, 0, :VALOR * 0.97);
        INSERT INTO CADPRO_LANCE (NUMLIC, SESSAO, CODIF, ITEMP, RODADA, PERCL, VATOL)
        VALUES (:T, 1, 8900 + :F, :I, 2, 0, :VALOR * 0.95);
        INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VATOF, PERCF)
        VALUES (:T, 1, 8900 + :F, :I, IIF(:F = 1 + MOD(:LOTE, 20), '1', '0'), :VALOR * 0.95, 0);
        F = F + 1;
      END
      I = I + 1;
    END
    T = T + 1;
  END
END^

SET TERM ; ^
COMMIT;
