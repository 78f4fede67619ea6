-- Demonstration rows of the council, consortium, social-security and
-- non-official bank forms.
--
-- Keys of this file: councils 9101-9199. Dated rows fall in May and June
-- 2016 (or years before 2016), months whose files the families of these
-- tables leave alone in the demonstration, so that they add nothing to the
-- rows of db/controle, db/previdencia and db/tesouraria. The benefits and
-- contributions of the scheme are those of db/previdencia: those files list
-- every row of the entity in any month.
--
-- Councils: the base demo registers councils 1 and 2 of entity 1, the
-- internal-control family 31; council 9107 of entity 2 is the
-- largest, so the next council the form saves is 9108. Council types are
-- codes of TIPO_CONSELHO_MUNICIPAL.

INSERT INTO QZVQX_CONSMUNIC (CODIGO, EMPRESA, TIPO_CONSELHO, NATUREZA, DATAINICIO, LEI_NUMERO, ANOLEI)
VALUES (9107, 2, '3', '04-Deliberativo', '2010-03-01', 1250, '2010');

-- Members: a servant identified by the CPF, an outsider by a registration
-- number.
INSERT INTO QZVQX_CONSMEMBRO (EMPRESA, COD_CONSELHO, NUMDOCUMENTO, CPF, NOME, TIPO_MEMBRO, DATAVIGENCIA,
                              REPRESENTATIVIDADE, TIPODOCUMENTO, DATADOCUMENTO, SERVIDOR)
VALUES (1, 1, 'PORT 15/2016', '529.982.247-25', 'MARIA APARECIDA DOS SANTOS', '3-Presidente', '2016-06-06',
        'SECRETARIA MUNICIPAL DE SAÚDE', '2-Portaria', '2016-06-06', '1');
INSERT INTO QZVQX_CONSMEMBRO (EMPRESA, COD_CONSELHO, NUMDOCUMENTO, CPF, NOME, TIPO_MEMBRO, DATAVIGENCIA,
                              REPRESENTATIVIDADE, TIPODOCUMENTO, DATADOCUMENTO, SERVIDOR)
VALUES (2, 9107, 'DEC 102/2016', '88213', 'JOSÉ CARLOS PEREIRA', '2-Membro Representante', '2016-06-13',
        'ASSOCIAÇÃO DE MORADORES DO BAIRRO ALTO', '1-Decreto', '2016-06-10', '2');

-- Meetings; the extraordinary one has no sequential number yet.
INSERT INTO QZVQX_CONSREUNIAO (EMPRESA, COD_CONSELHO, DATAREUNIAO, TIPOREUNIAO, NUMSEQUENCIAL)
VALUES (1, 1, '2016-06-08', '2-Ordinárias', 1);
INSERT INTO QZVQX_CONSREUNIAO (EMPRESA, COD_CONSELHO, DATAREUNIAO, TIPOREUNIAO, NUMSEQUENCIAL)
VALUES (1, 1, '2016-06-22', '1-Extraordinária', NULL);

-- A consortium the municipality still belongs to (no end date).
INSERT INTO QZVQX_CONSORCIO (EMPRESA, CODIGOMUNICIPIO, DATAINICIO, DATAFIM)
VALUES (1, '310620', '2012-05-02', NULL);

-- Social security of May.
INSERT INTO QZVQX_PREVDESPESA (EMPRESA, TIPODESPESA, MES, VALOR)
VALUES (1, '01-Proventos', '05-Maio', 185400.00);
INSERT INTO QZVQX_PREVFOLHA (EMPRESA, UGCODIGO, TIPOENTIDADE, TIPORFOLHA, MES, VALOR)
VALUES (1, '1', '1-Prefeitura', '1-Servidor', '05-Maio', 1250000.00);
INSERT INTO QZVQX_PREVRECURSO (EMPRESA, UGCODIGO, TIPOENTIDADE, TIPORECURSO, DATA, MES, VALOR)
VALUES (1, '1', '1-Prefeitura', '2-Patronal', '2016-05-20', '05-Maio', 275000.00);

-- Non-official banks of May and June.
INSERT INTO QZVQX_BCONOF (EMPRESA, CODIGO_BANCO, LEI_NUMERO, ANOLEI, MESANO) VALUES (1, '756', 1234, '2009', '05/2016');
INSERT INTO QZVQX_BCONOF (EMPRESA, CODIGO_BANCO, LEI_NUMERO, ANOLEI, MESANO) VALUES (1, '756', 1234, '2009', '06/2016');
INSERT INTO QZVQX_BCONOF (EMPRESA, CODIGO_BANCO, LEI_NUMERO, ANOLEI, MESANO) VALUES (2, '748', 1250, '2010', '05/2016');

COMMIT;
