-- Demonstration rows of the review grids.
--
-- Materials of the court-code grid, beside those of db/licitacao (all three
-- listed): one of each rule. The tender items hang on tender number 9399,
-- which has no tender row, so that no procurement file takes them.
-- Keys of this file: materials 009901-009904, tender items (9399, 1-3).

-- In a tender, account 3311101, with a court code: listed.
INSERT INTO CADEST (CADPRO, DISC1, UNID1, BALCO_QZV_SAIDA, CADPROQZV)
VALUES ('009901', 'ÁLCOOL ETÍLICO HIDRATADO', 'L', '331110101', '1203');
-- In a tender, account 3311108: listed without a court code yet.
INSERT INTO CADEST (CADPRO, DISC1, UNID1, BALCO_QZV_SAIDA, CADPROQZV)
VALUES ('009902', 'CAIXA D''ÁGUA 1000 L', 'UN', '331110801', NULL);
-- In no tender: never listed.
INSERT INTO CADEST (CADPRO, DISC1, UNID1, BALCO_QZV_SAIDA, CADPROQZV)
VALUES ('009903', 'ÓLEO LUBRIFICANTE 20W50', 'L', '331110101', '1204');
-- In a tender, but another exit account: never listed.
INSERT INTO CADEST (CADPRO, DISC1, UNID1, BALCO_QZV_SAIDA, CADPROQZV)
VALUES ('009904', 'CANETA ESFEROGRÁFICA AZUL', 'UN', '331110301', '1205');

INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, LOTELIC, CADPRO, FICHA, QUAN1, VAMED1, VATOMED1)
VALUES (9399, 1, NULL, 0, '009901', 1, 100, 5.20, 520);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, LOTELIC, CADPRO, FICHA, QUAN1, VAMED1, VATOMED1)
VALUES (9399, 2, NULL, 0, '009902', 1, 4, 380, 1520);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, LOTELIC, CADPRO, FICHA, QUAN1, VAMED1, VATOMED1)
VALUES (9399, 3, NULL, 0, '009904', 1, 50, 1.10, 55);

COMMIT;
