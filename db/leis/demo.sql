-- Demonstration municipality, laws and decrees of 2016, besides the law
-- register of demo.sql and the decrees of planejamento/demo.sql.
--
-- Entity 1's planning pieces, March, December and judgement of the accounts
-- are clean: in the register of January one law of each nature, among them
-- a federal one (no document, no checks); in March the municipal laws of
-- the plan's and budget's changes (their documents are not in the output
-- folder: warnings) and law 1665/2016 altering the plan law 1500/2013; the
-- decrees of March with and without authorising law and decree 167, which
-- moved no allotment; in December law 1685/2016 opening special credits of
-- 10.00 and reducing one by 30.00 (20.00 authorised), with its decree; the
-- chamber's legislative decree approving the accounts of 2015.
-- Entity 2 (the chamber) registered its laws of demo.sql before the fiscal
-- year, so that the register of January holds each nature once; in January
-- it registered its internal rules without an approval date (an error of
-- its planning pieces).
--
-- Keys of this file: allotment 166, movements 171-179, decrees 167-169.

UPDATE QZVQX_LEI SET DATACADASTRO = '2015-12-21' WHERE EMPRESA = 2;

INSERT INTO QZVQX_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO, DATACADASTRO)
VALUES (1, 101, 2000, '1-Federal', '04-Finanças Públicas', '2000-05-04', 'N', NULL, NULL, '2016-01-05');
INSERT INTO QZVQX_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO, DATACADASTRO)
VALUES (2, 1690, 2016, '3-Municipal', '09-Regimento Interno', NULL, 'N',
        '2016-01-06', 'MURAL DA CÂMARA', '2016-01-06');
INSERT INTO QZVQX_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO, DATACADASTRO)
VALUES (1, 1685, 2016, '3-Municipal', '12-Alteração da LOA', '2016-12-05', 'N',
        '2016-12-06', 'DIÁRIO OFICIAL DOS MUNICÍPIOS DE VORLANDA', '2016-12-06');

-- A decree of March that moved nothing.
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (167, '1671', '2016-03-08', '2016-03-30');

-- December: special credit for special education (new allotment 166) and
-- the reduction of the school bus's special credit (allotment 161).
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO,
                    EXTRA, CREDITO, REABERTURA, DOTAC, DT_INSERIR)
VALUES (166, 1, '01', '03', '01', '010301', '12', '367', '0003', '2011', '12.367.0003.2011', '3.3.90.39.00',
        '3', '3', '90', '39', '00', '0', '1', '01', '101000', 'N', 'ES', 'N', 0, '2016-12-06');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (168, '1685', '2016-12-05', '2016-12-06');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO, TIPO_QJ, TIPO_RECURSO)
VALUES (171, 166, '2016-12-06', 10, 1, 168, '2-Crédito Especial', '2-Excesso de arrecadação');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO, TIPO_QJ, TIPO_RECURSO)
VALUES (172, 161, '2016-12-06', -30, 1, 168, '1-Anulação', '1-Anulação de dotação');

-- The chamber's judgement of the accounts of 2015: approved, in agreement
-- with the court's opinion.
INSERT INTO QZVQX_DECRETO_LEGISLATIVO (ENTIDADE, DATA, ANO, COD_DECISAO, COD_JULGAMENTO)
VALUES (1, '2016-06-15', '2015', 2, 2);

COMMIT;
