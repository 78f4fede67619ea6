-- Tables of the ZUNT accounting suite that the QZV/QX module reads or writes.
--
-- The suite owns its database; this file is not its schema but the subset of
-- it this program relies on: the tables and columns the module's queries
-- name, with types chosen so that every statement the module runs works as
-- written (text columns compared with numbers, EXTRACT(...) = '03', LIKE on
-- codes, COALESCE(text, 0), concatenations of codes). It builds a database
-- for development, tests and the demonstration municipality; a real suite
-- database has many more tables and columns.
--
-- Conventions and the guesses behind them:
-- * Codes are VARCHAR, never CHAR: the module tests CHAR_LENGTH(ORGAO) > 2
--   and concatenates codes (ORGAO || UNIDADE), both of which a padded CHAR
--   column would break.
-- * Amounts of the suite are DOUBLE PRECISION. The module reads them as
--   floats and rounds them itself (CAST(SUM(DEBIT) AS NUMERIC(18,2)),
--   CAST(A.VAREC AS NUMERIC(14,2)), totals rounded to two decimals).
-- * CADCLI.MEXER, the fiscal year, is text ("2016"); comparisons such as
--   EXTRACT(YEAR FROM X) = (SELECT CADCLI.MEXER FROM CADCLI) convert it.
-- * Dates are DATE, except the columns the module reads as timestamps
--   (DESALD.DTLAN; CADLIC.DATAE, DTPUB, DTHOM).
-- * Column names that the module's queries use unqualified in joins exist
--   in one table of the join only: RATEIO_PAGAMENTO.ID (ORDPAG has no ID);
--   EXTRA in DESDIS and RECDIS but not in DESPES or RECEIT; TPEM and VADEM
--   in DESPES but not in DESDIS.
-- * Resource source of a card: FONINDUSO (use indicator, 1), FONGRUPO
--   (group, 1), FONCODIGO (especificação, 2), FONRO (destination, up to 6).
-- * Budget codes: PODER (2), ORGAO (2, at most 3 before the run's repair),
--   UNIDADE (2), CODLO = PODER || ORGAO || UNIDADE; FUNCAO (2), SUBFUNCAO (3),
--   PROGRAMA (4), PROJATIV (4); CATEC like '3.3.90.30.00' (category,
--   group, modality, element, sub-element); CFPRO like '04.122.0001.2001'.
-- * Revenue codes: suite CODRE like '1112.02.00.00.00' (up to 16); court
--   code CODRE_ORIGEM in the same form; hierarchy columns N1..N10 hold the
--   seven-part dotted form '1.1.1.2.02.00.00'.
-- * Ledger accounts (BALCO) are digit strings; the court chart uses 11
--   digits, the suite's own plan (DESDIS.BALCO, DESCON.BALCO) its own codes
--   ('3211...' carried-over commitments, '3111...' cash accounts).

-- ---------------------------------------------------------------------------
-- Client row, versions, logo, parameters
-- ---------------------------------------------------------------------------

-- The suite's single client row.
CREATE TABLE CADCLI (
  MEXER              VARCHAR(4) NOT NULL,  -- fiscal year
  CLNT1              VARCHAR(80),          -- client name
  ENDERE             VARCHAR(80),          -- address
  CGC                VARCHAR(18),          -- CNPJ, masked
  CID                VARCHAR(60),          -- municipality
  EMPRESA            INTEGER,              -- default entity
  QZVQX_NIVELDETALHA VARCHAR(1),           -- 'M' modality, 'E' element
  QZVQX_CONTA        VARCHAR(1),           -- always 'C' (repaired by each run)
  QZVQX_NUMLIC       VARCHAR(1),           -- 'S' sequential, 'M' by modality
  BLOQBANCO          VARCHAR(1),           -- 'S' while locked for maintenance
  BLOQNOME           VARCHAR(60),
  BLOQMSG            VARCHAR(255)
);

-- Script level of the suite database (start-up requires 9336 or more).
CREATE TABLE VERSAO (
  NROSCRIPT INTEGER NOT NULL
);

-- Client logo for report headers.
CREATE TABLE LOGO (
  LOGO BLOB SUB_TYPE 0
);

-- Module parameters of the suite (MODULO 'CONTAS', PARAMETRO
-- 'RECEITA_DETALHE' / 'CTA_PAG_DESCO', VALOR 'S' or 'N').
CREATE TABLE CONFIG_ZUNT (
  MODULO    VARCHAR(30) NOT NULL,
  PARAMETRO VARCHAR(60) NOT NULL,
  VALOR     VARCHAR(255),
  CONSTRAINT PK_CONFIG_ZUNT PRIMARY KEY (MODULO, PARAMETRO)
);

-- File-name sequences; a row's date is IDPESSOA.MES.ANO. For the exported
-- tender documents TABELA is 'PROCESSO_LICITATORIO_DOCUMENTO.XML'.
CREATE TABLE QK_SEQGERENCIA (
  IDPESSOA INTEGER NOT NULL,
  ANO      VARCHAR(4) NOT NULL,
  TABELA   VARCHAR(60) NOT NULL,
  MES      VARCHAR(2) NOT NULL,
  ULTSEQ   INTEGER,
  CONSTRAINT PK_QK_SEQGERENCIA PRIMARY KEY (TABELA, ANO, MES, IDPESSOA)
);

-- Procurement value limits per modality (floats in the suite).
CREATE TABLE LIMLIC (
  COD       VARCHAR(5) NOT NULL,
  DSPCOM    DOUBLE PRECISION,
  CNVCOM    DOUBLE PRECISION,
  TMDCOM    DOUBLE PRECISION,
  CNCCOM    DOUBLE PRECISION,
  DSPOBR    DOUBLE PRECISION,
  CNVOBR    DOUBLE PRECISION,
  TMDOBR    DOUBLE PRECISION,
  CNCOBR    DOUBLE PRECISION,
  NUMEROLEI VARCHAR(100),
  CONSTRAINT PK_LIMLIC PRIMARY KEY (COD)
);

-- ---------------------------------------------------------------------------
-- Entities, organs, budget units
-- ---------------------------------------------------------------------------

-- Entities (municipality, chamber, agencies, pension fund). TIPO is the
-- entity type as an integer (1 municipality, 2 chamber; the generators test
-- 1 and the set 7, 9). MNOME 'T' makes reports show the entity's own name
-- instead of the client's.
CREATE TABLE TABEMPRESA (
  EMPRESA            INTEGER NOT NULL,
  NOME               VARCHAR(80) NOT NULL,
  CGC                VARCHAR(18),
  ENDERECO           VARCHAR(60),
  BAIRRO             VARCHAR(60),
  CEP                VARCHAR(9),
  FONE               VARCHAR(15),
  FAX                VARCHAR(15),
  COD_QZV            VARCHAR(10),          -- court code of the entity
  RESP_LIQUIDA       VARCHAR(20),
  MNOME              VARCHAR(1),
  TIPO               INTEGER,
  PODER              VARCHAR(2),
  CODVOSKER          INTEGER,
  GERA_VOSKER        VARCHAR(1),
  NOME_AUTORID       VARCHAR(40),
  CPF_AUTORID        VARCHAR(14),
  RG_AUTORID         VARCHAR(15),
  END_AUTORID        VARCHAR(80),
  FONE_AUTORID       VARCHAR(13),
  FILIACAO_AUTORID   VARCHAR(255),
  EMAIL_AUTORID      VARCHAR(30),
  CARGO_AUTORID      VARCHAR(45),
  INIMANDATO_AUTORID VARCHAR(4),
  FIMMANDATO_AUTORID VARCHAR(4),
  NOME_CONT          VARCHAR(40),
  CPF_CONT           VARCHAR(14),
  RG_CONT            VARCHAR(15),
  FONE_CONT          VARCHAR(13),
  END_CONT           VARCHAR(80),
  FILIACAO_CONT      VARCHAR(255),
  EMAIL_CONT         VARCHAR(30),
  INIMANDATO_CONT    VARCHAR(4),
  FIMMANDATO_CONT    VARCHAR(4),
  CRC_CONT           VARCHAR(20),
  UF_CRC_CONT        VARCHAR(2),
  NOME_TESOU         VARCHAR(40),
  CPF_TESOU          VARCHAR(14),
  RG_TESOU           VARCHAR(15),
  FONE_TESOU         VARCHAR(13),
  END_TESOU          VARCHAR(80),
  FILIACAO_TESOU     VARCHAR(255),
  EMAIL_TESOU        VARCHAR(30),
  CARGO_TESOU        VARCHAR(45),
  INIMANDATO_TESOU   VARCHAR(4),
  FIMMANDATO_TESOU   VARCHAR(4),
  NOME_ORDENA        VARCHAR(40),
  CPF_ORDENA         VARCHAR(14),
  RG_ORDENA          VARCHAR(15),
  FONE_ORDENA        VARCHAR(13),
  END_ORDENA         VARCHAR(80),
  FILIACAO_ORDENA    VARCHAR(255),
  EMAIL_ORDENA       VARCHAR(30),
  CARGO_ORDENA       VARCHAR(45),
  INIMANDATO_ORDENA  VARCHAR(4),
  FIMMANDATO_ORDENA  VARCHAR(4),
  MATR_ORDENA        VARCHAR(10),
  NOME_FINAN         VARCHAR(40),
  CPF_FINAN          VARCHAR(14),
  RG_FINAN           VARCHAR(15),
  FONE_FINAN         VARCHAR(13),
  END_FINAN          VARCHAR(80),
  FILIACAO_FINAN     VARCHAR(255),
  EMAIL_FINAN        VARCHAR(30),
  CARGO_FINAN        VARCHAR(45),
  INIMANDATO_FINAN   VARCHAR(4),
  FIMMANDATO_FINAN   VARCHAR(4),
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

-- Organs. PODER '99' marks the extra-budgetary organ. No key: the run's
-- check lists organ codes that repeat, and CODVOSKER (court organ type) is
-- written to every row of a (PODER, ORGAO) pair.
CREATE TABLE TABORGAO (
  PODER     VARCHAR(2) NOT NULL,
  ORGAO     VARCHAR(3) NOT NULL,
  NOME      VARCHAR(60),
  CODVOSKER INTEGER
);

-- Budget units; LEI_NUMERO and DT_LEI are the law that created the unit.
CREATE TABLE TABUNIDADE (
  PODER      VARCHAR(2) NOT NULL,
  ORGAO      VARCHAR(3) NOT NULL,
  UNIDADE    VARCHAR(3) NOT NULL,
  CODLO      VARCHAR(6),
  NOME       VARCHAR(60),
  LEI_NUMERO INTEGER,
  DT_LEI     DATE
);

-- ---------------------------------------------------------------------------
-- Revenue codes and revenue budget
-- ---------------------------------------------------------------------------

-- Revenue codes. CODRE_ORIGEM is the court revenue code the suite code maps
-- to; N1..N10 its ancestors level by level (filled by the start-up repair);
-- CODRENUMERO the code's digits, matched with characters 2 to 11 of the
-- court ledger accounts of class 4.
CREATE TABLE RECTAB (
  CODRE        VARCHAR(16) NOT NULL,
  NOMRE        VARCHAR(60),
  CODRE_ORIGEM VARCHAR(16),
  VALIDO       VARCHAR(1),
  CODRENUMERO  VARCHAR(20),
  N1           VARCHAR(16),
  N2           VARCHAR(16),
  N3           VARCHAR(16),
  N4           VARCHAR(16),
  N5           VARCHAR(16),
  N6           VARCHAR(16),
  N7           VARCHAR(16),
  N8           VARCHAR(16),
  N9           VARCHAR(16),
  N10          VARCHAR(16),
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- Resource destinations.
CREATE TABLE FONRO (
  FONRO     VARCHAR(6) NOT NULL,
  DESCRICAO VARCHAR(250),
  CONSTRAINT PK_FONRO PRIMARY KEY (FONRO)
);

-- Revenue forecast per suite revenue code, with the monthly split.
CREATE TABLE PREREC (
  CODRE      VARCHAR(16) NOT NULL,
  TOTAL      DOUBLE PRECISION,
  VJANEIRO   DOUBLE PRECISION,
  VFEVEREIRO DOUBLE PRECISION,
  VMARCO     DOUBLE PRECISION,
  VABRIL     DOUBLE PRECISION,
  VMAIO      DOUBLE PRECISION,
  VJUNHO     DOUBLE PRECISION,
  VJULHO     DOUBLE PRECISION,
  VAGOSTO    DOUBLE PRECISION,
  VSETEMBRO  DOUBLE PRECISION,
  VOUTUBRO   DOUBLE PRECISION,
  VNOVEMBRO  DOUBLE PRECISION,
  VDEZEMBRO  DOUBLE PRECISION,
  CONSTRAINT PK_PREREC PRIMARY KEY (CODRE)
);

-- Revenue cards of the approved budget (TOTOR = budgeted amount).
CREATE TABLE RECORC (
  FICHA     INTEGER NOT NULL,
  EMPRESA   INTEGER,
  CODRE     VARCHAR(16),
  FONINDUSO VARCHAR(1),
  FONGRUPO  VARCHAR(1),
  FONCODIGO VARCHAR(2),
  FONRO     VARCHAR(6),
  TOTOR     DOUBLE PRECISION,
  CONSTRAINT PK_RECORC PRIMARY KEY (FICHA)
);

-- Changes of the forecast of a revenue card (FICHA of RECDIS) dated DTLAN,
-- signed amount VALOR (negative for a reduction).
CREATE TABLE RECALP (
  NLANC     INTEGER NOT NULL,
  FICHA     INTEGER NOT NULL,
  DTLAN     DATE NOT NULL,
  VALOR     DOUBLE PRECISION,
  HISTO     VARCHAR(255),
  CONSTRAINT PK_RECALP PRIMARY KEY (NLANC)
);

-- Deduction revenues of a revenue card. CODRE_REF is the deduction
-- revenue's own suite code (its first two characters are the run's
-- deduction prefixes); COD_QZV its court code.
CREATE TABLE RECORC_DEDUCOES (
  FICHA     INTEGER NOT NULL,
  CODRE     VARCHAR(16) NOT NULL,
  CODRE_REF VARCHAR(16),
  COD_QZV   VARCHAR(16),
  VALOR     DOUBLE PRECISION,
  CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (FICHA, CODRE)
);

-- Revenue cards of the year's execution. EXTRA 'N' budget revenue, 'S'
-- extra-budgetary; FICHA_EXTRA set on cards that mirror another card.
CREATE TABLE RECDIS (
  FICHA       INTEGER NOT NULL,
  EMPRESA     INTEGER,
  CODRE       VARCHAR(16),
  EXTRA       VARCHAR(1),
  FONINDUSO   VARCHAR(1),
  FONGRUPO    VARCHAR(1),
  FONCODIGO   VARCHAR(2),
  FONRO       VARCHAR(6),
  BALCO       VARCHAR(20),
  BALCO_QZV   VARCHAR(20),
  FICHA_EXTRA INTEGER,
  TOTOR       DOUBLE PRECISION,
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

-- Revenue collections. VAREC is negative for annulments and discounts;
-- NLANC_ANULA names the receipt a negative one cancels; PKEMP and NUMSUB
-- tie a deduction entry to the payment sub-entry it comes from.
CREATE TABLE RECEIT (
  NLANC          INTEGER NOT NULL,
  FICHA          INTEGER NOT NULL,
  CONTA          INTEGER,
  DTLAN          DATE NOT NULL,
  VAREC          DOUBLE PRECISION,
  HISTO          VARCHAR(255),
  FICHADEDUZ     INTEGER,
  NLANC_ANULA    INTEGER,
  PKEMP          INTEGER,
  NUMSUB         INTEGER,
  TRANSFENTIDADE INTEGER,
  CONVENIO       INTEGER,
  CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);

-- ---------------------------------------------------------------------------
-- Expenditure budget and execution
-- ---------------------------------------------------------------------------

-- Allotments of the approved budget (DOTAC = allotted amount).
CREATE TABLE DESORC (
  FICHA      INTEGER NOT NULL,
  EMPRESA    INTEGER,
  PODER      VARCHAR(2),
  ORGAO      VARCHAR(3),
  UNIDADE    VARCHAR(3),
  CODLO      VARCHAR(6),
  FUNCAO     VARCHAR(2),
  SUBFUNCAO  VARCHAR(3),
  PROGRAMA   VARCHAR(4),
  PROJATIV   VARCHAR(4),
  CATEGORIA  VARCHAR(1),
  GRUPO      VARCHAR(1),
  MODALIDADE VARCHAR(2),
  ELEMENTO   VARCHAR(2),
  DESDOBRO   VARCHAR(2),
  FONINDUSO  VARCHAR(1),
  FONGRUPO   VARCHAR(1),
  FONCODIGO  VARCHAR(2),
  FONRO      VARCHAR(6),
  DOTAC      DOUBLE PRECISION,
  CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);

-- All allotments of the year. EXTRA 'N' current budget, 'S' carried-over
-- commitments (BALCO beginning with '3211'); TIPO the allotment kind
-- ('EF', 'EI', ...); CREDITO the credit kind ('OR', 'ES', 'EX', ...).
CREATE TABLE DESDIS (
  FICHA       INTEGER NOT NULL,
  EMPRESA     INTEGER,
  PODER       VARCHAR(2),
  ORGAO       VARCHAR(3),
  UNIDADE     VARCHAR(3),
  CODLO       VARCHAR(6),
  FUNCAO      VARCHAR(2),
  SUBFUNCAO   VARCHAR(3),
  PROGRAMA    VARCHAR(4),
  PROJATIV    VARCHAR(4),
  CFPRO       VARCHAR(16),
  CATEC       VARCHAR(12),
  CATEGORIA   VARCHAR(1),
  GRUPO       VARCHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  DESDOBRO    VARCHAR(2),
  FONINDUSO   VARCHAR(1),
  FONGRUPO    VARCHAR(1),
  FONCODIGO   VARCHAR(2),
  FONRO       VARCHAR(6),
  EXTRA       VARCHAR(1) NOT NULL,
  TIPO        VARCHAR(2),
  CREDITO     VARCHAR(2),
  REABERTURA  VARCHAR(1),
  BALCO       VARCHAR(20),
  RPROC       VARCHAR(1),
  DOTAC       DOUBLE PRECISION,
  FICHA_EXTRA INTEGER,
  DT_INSERIR  DATE,
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

-- Allotment movements (budget changes). IE is the entry kind; TIPO_QJ and
-- TIPO_RECURSO the court classifications, first character the code.
CREATE TABLE DESALD (
  NLANC        INTEGER NOT NULL,
  FICHA        INTEGER NOT NULL,
  DTLAN        TIMESTAMP,
  VALOR        DOUBLE PRECISION,
  IE           SMALLINT,
  DECRETO      INTEGER,
  TIPO_QJ      VARCHAR(60),
  TIPO_RECURSO VARCHAR(60),
  CONSTRAINT PK_DESALD PRIMARY KEY (NLANC)
);

-- Suppliers and persons. INSMF is the CPF or CNPJ with its punctuation;
-- CODTIP '02' a natural person (CPF), '01' a legal person (CNPJ); ENVIADO_QZV
-- 'S' once sent to the court.
CREATE TABLE DESFOR (
  CODIF            INTEGER NOT NULL,
  NOME             VARCHAR(100),
  INSMF            VARCHAR(20),
  CODTIP           VARCHAR(2),
  TIPO_EMPRESA     VARCHAR(3),       -- 'ME', 'EPP' or empty
  TIPO_EMPRESA_QZV INTEGER,
  NACIONALIDADE    VARCHAR(1),
  ENDER            VARCHAR(60),
  NUMERO           VARCHAR(10),
  COMPL            VARCHAR(20),
  BAIRRO           VARCHAR(30),
  CEPCI            VARCHAR(40),      -- city name
  CODCIDADE        VARCHAR(7),
  UF               VARCHAR(2),
  CEP              VARCHAR(9),
  TELEF            VARCHAR(20),
  FAX              VARCHAR(20),
  INSCIM           VARCHAR(20),
  INEST            VARCHAR(20),
  MATRICULA        VARCHAR(20),
  DTCAD            DATE,
  ENVIADO_QZV      VARCHAR(1),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- Commitment rows: commitments ('OR', 'GL', 'ES', 'AD') and reversals
-- ('AN', 'DA', pointing to the reversed row through PKEMPA, with negative
-- VADEM). The *_ANT columns carry the previous year's classification of a
-- carried-over commitment.
CREATE TABLE DESPES (
  PKEMP       INTEGER NOT NULL,
  PKEMPA      INTEGER,
  NEMPG       INTEGER NOT NULL,
  DATAE       DATE NOT NULL,
  DTPAG       DATE,
  TPEM        VARCHAR(2) NOT NULL,
  VADEM       DOUBLE PRECISION,
  ANULA       DOUBLE PRECISION,
  PRODU       VARCHAR(1000),
  FICHA       INTEGER NOT NULL,
  CODIF       INTEGER,
  CATEC       VARCHAR(12),
  CATEGORIA   VARCHAR(1),
  GRUPO       VARCHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  DESDOBRO    VARCHAR(2),
  SUBDESDOBRO VARCHAR(2),
  CODLO_ANT   VARCHAR(6),
  CFPRO_ANT   VARCHAR(16),
  CATEC_ANT   VARCHAR(12),
  FRI         VARCHAR(1),
  FRG         VARCHAR(1),
  FRC         VARCHAR(2),
  FONRO       VARCHAR(6),
  CONTRATO    VARCHAR(10),
  CONVENIO    INTEGER,
  CODOBRA     INTEGER,
  NUMLIC      INTEGER,
  PROCLIC     VARCHAR(9),
  NUMLICMOD   VARCHAR(10),
  LICIT       VARCHAR(30),
  TIPO_FUNDMT VARCHAR(60),
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

-- Sub-entries of a commitment: settlements (TIPOSUB 'LQ', amount VADEM)
-- and payment parts (TIPOSUB 'PG', amount VAPAG, NUMLIQ = the settlement
-- paid). VIEWLIQ and VIEWVAPAG below show each kind.
-- NUMSUBA names the sub-entry a reversal row reverses; DOC the supporting
-- document ('NOTA FISCAL', 'RECIBO', ...); CODPER the authorisation period.
CREATE TABLE DESSUB (
  PKEMP   INTEGER NOT NULL,
  NUMSUB  INTEGER NOT NULL,
  TIPOSUB VARCHAR(2) NOT NULL,
  NUMLIQ  INTEGER,
  NUMSUBA INTEGER,
  DATAE   DATE NOT NULL,
  DTPAG   DATE,
  VADEM   DOUBLE PRECISION,
  VAPAG   DOUBLE PRECISION,
  PRODU   VARCHAR(1000),
  DOC     VARCHAR(60),
  CODPER  INTEGER,
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

-- Payment orders. COMP 'S' when the order is complete (paid).
CREATE TABLE ORDPAG (
  ORDPG    INTEGER NOT NULL,
  ORDPGSEQ INTEGER,
  DATAE    DATE,
  DTPAG    DATE,
  VALOR    DOUBLE PRECISION,
  COMP     VARCHAR(1),
  PRODU    VARCHAR(255),
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

-- Payment order of a payment sub-entry.
CREATE TABLE SUBORD (
  PKEMP  INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  ORDPG  INTEGER NOT NULL,
  CONSTRAINT PK_SUBORD PRIMARY KEY (PKEMP, NUMSUB, ORDPG)
);

-- Split of a payment order over commitments. A payment order with
-- COMP = 'S' and no row here stops a monthly run. CHEQN 'DESCONTO' marks a
-- deduction row.
CREATE TABLE RATEIO_PAGAMENTO (
  ID      INTEGER NOT NULL,
  ORDPG   INTEGER NOT NULL,
  PKEMP   INTEGER,
  NUMSUB  INTEGER,
  NEMPG   INTEGER,
  EMPRESA INTEGER,
  DTLAN   DATE,
  VALOR   DOUBLE PRECISION,
  DESCO   DOUBLE PRECISION,
  CHEQN   VARCHAR(20),
  CONTA   INTEGER,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

-- ---------------------------------------------------------------------------
-- Treasury accounts
-- ---------------------------------------------------------------------------

-- Cash and bank accounts. CONTAC is the bank account number; BALCO the
-- suite ledger account (cash accounts begin with '3111'); BALCO_QZV the
-- court ledger account.
CREATE TABLE DESCON (
  CONTA         INTEGER NOT NULL,
  EMPRESA       INTEGER,
  BANCO         VARCHAR(3),
  AGENCIA       VARCHAR(10),
  CONTAC        VARCHAR(20),
  RECUR         VARCHAR(60),
  CLASSPI       VARCHAR(10),
  BALCO         VARCHAR(20),
  BALCO_QZV     VARCHAR(20),
  DATA_ENCERRA  DATE,
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

-- Resource-source detail of an account; one row per source.
CREATE TABLE DESCON_DETALHE (
  CONTA             INTEGER NOT NULL,
  FONINDUSO         VARCHAR(1),
  FONGRUPO          VARCHAR(1),
  FONCODIGO         VARCHAR(2),
  FONRO             VARCHAR(6),
  DATA_ENCERRAMENTO DATE,
  CONSTRAINT UNQ1_DESCON_DETALHE UNIQUE (CONTA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
);

-- ---------------------------------------------------------------------------
-- Ledger (court chart of accounts, diary, monthly balances)
-- ---------------------------------------------------------------------------

-- Court chart of accounts. TIPO 'A' analytic, 'S' synthetic; TAG the kind
-- of current account (1 to 33); D_C the nature; GRUPO 'P' financial, 'O'
-- budget system.
CREATE TABLE CONPLA_QZV (
  BALCO                   VARCHAR(20) NOT NULL,
  TITCO                   VARCHAR(150),
  TIPO                    VARCHAR(1),
  TAG                     INTEGER,
  ESPECIF                 VARCHAR(255),
  D_C                     VARCHAR(1),
  GRUPO                   VARCHAR(1),
  IDENTIFICADOR_SUP_FINAN VARCHAR(1),
  CONSTRAINT PK_CONPLA_QZV PRIMARY KEY (BALCO)
);

-- Monthly balances per account and entity (debit balances positive).
CREATE TABLE CONPLA_QZV_MES (
  UG            INTEGER NOT NULL,
  BALCO         VARCHAR(20) NOT NULL,
  MES           INTEGER NOT NULL,
  SALDO_INICIAL DOUBLE PRECISION,
  DEBIT         DOUBLE PRECISION,
  CREDI         DOUBLE PRECISION,
  SALDO_FINAL   DOUBLE PRECISION,
  ISF           VARCHAR(1),
  CONSTRAINT PK_CONPLA_QZV_MES PRIMARY KEY (UG, BALCO, MES)
);

-- Ledger diary, one row per entry line. UG is the entity; SEQ_KORVEL the
-- entry number (may be null until renumbered); IE the kind of posting
-- (1 opening, 2 budget, 3..29 month movements, 32..34 year closing);
-- EVENTO the accounting event ('02.R.99.03', ...). The remaining columns
-- are the detail the ledger files use to build current-account strings.
CREATE TABLE CONDIA_QZV (
  SEQUENCIA         INTEGER NOT NULL,
  UG                INTEGER NOT NULL,
  SEQ_KORVEL        INTEGER,
  DATAE             DATE NOT NULL,
  IE                INTEGER,
  EVENTO            VARCHAR(20),
  ESTORNO           VARCHAR(1),
  DEBIT             DOUBLE PRECISION,
  CREDI             DOUBLE PRECISION,
  DISCRI            VARCHAR(500),
  BALCO             VARCHAR(20) NOT NULL,
  CODLO             VARCHAR(6),
  CDFUNCAO          VARCHAR(2),
  CDSUBFUNCAO       VARCHAR(3),
  CDPROGRAMA        VARCHAR(4),
  CDPROJATIV        VARCHAR(4),
  CDCATEC           VARCHAR(12),
  GRUPO_DES         VARCHAR(1),
  FONINDUSO         VARCHAR(1),
  FONGRUPO          VARCHAR(1),
  FONCODIGO         VARCHAR(2),
  FONRO             VARCHAR(6),
  CODRE             VARCHAR(16),
  EXERC_COMPET      VARCHAR(4),
  FORN_TIPO         VARCHAR(1),
  FORN_IDENT        VARCHAR(20),
  BANCO             VARCHAR(3),
  AGENCIA           VARCHAR(10),
  CONTA_XML         VARCHAR(20),
  CONTA_TIPO        VARCHAR(1),
  NDOC              VARCHAR(20),
  ANO_DOC           VARCHAR(4),
  GRUPO_PAT         VARCHAR(10),
  CHAPA_PAT         VARCHAR(10),
  ANO_CONTRATO      VARCHAR(4),
  CONTRATO          VARCHAR(10),
  CONTRATO_ADIT     VARCHAR(10),
  CONTRATO_ADIT_ANO VARCHAR(4),
  CONTRATO_TIPO     VARCHAR(2),
  NUMCONV           VARCHAR(16),
  ANO_CONV          VARCHAR(4),
  CONVENIO_ADIT     VARCHAR(16),
  CONVENIO_ADIT_ANO VARCHAR(4),
  DOC_FIN           VARCHAR(20),
  DOC_FIN_TIPO      VARCHAR(2),
  ORDPGSEQ          INTEGER,
  OBRA_NUMERO       VARCHAR(10),
  OBRA_ANO          VARCHAR(4),
  DESALD            INTEGER,
  CONSTRAINT PK_CONDIA_QZV PRIMARY KEY (SEQUENCIA)
);

-- ---------------------------------------------------------------------------
-- Multi-year plan (PPA) and budget guidelines (LDO)
-- ---------------------------------------------------------------------------

-- Plan and guideline laws. MODULO 'PPA' or 'LDO'; TIPO_LANC 'NV' base law,
-- 'AL' amending law; DTINIALT the date from which a law's changes apply;
-- DTAPROV the date the law was passed, when it differs from DTLEI. LEI may
-- carry the year after a slash ('123/2013').
CREATE TABLE PPA_CADASTRO (
  CODLEI    INTEGER NOT NULL,
  LEI       VARCHAR(10),
  DTLEI     DATE,
  DTAPROV   DATE,
  ANOINI    INTEGER,
  ANOFIM    INTEGER,
  MODULO    VARCHAR(3) NOT NULL,
  TIPO_LANC VARCHAR(2) NOT NULL,
  DTINIALT  DATE,
  CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODLEI)
);

-- Programmes. PPA / LDO 'S' when the programme belongs to the plan or to
-- the guidelines; TIPO_LANC 'NV' new, 'IN' included by a later law, 'AL'.
CREATE TABLE PPA_PROGRAMA (
  CODPROG    INTEGER NOT NULL,
  CODLEI     INTEGER,
  PROGRAMA   VARCHAR(4),
  PPA        VARCHAR(1),
  LDO        VARCHAR(1),
  JUSTIF     VARCHAR(255),
  CODLEI_LDO INTEGER,
  TIPO_LANC  VARCHAR(2),
  CONSTRAINT PK_PPA_PROGRAMA PRIMARY KEY (CODPROG)
);

-- Actions with the financial (ANO1..ANO4) and physical (META1..META4)
-- goals of the four plan years.
CREATE TABLE PPA_ACOES (
  CODACAO   INTEGER NOT NULL,
  CODPROG   INTEGER NOT NULL,
  CODLEI    INTEGER,
  EMPRESA   INTEGER,
  ORGAO     VARCHAR(3),
  FUNCAO    VARCHAR(2),
  SUBFUNCAO VARCHAR(3),
  PROJATIV  VARCHAR(4),
  TIPO_LANC VARCHAR(2),
  ANO1      DOUBLE PRECISION,
  ANO2      DOUBLE PRECISION,
  ANO3      DOUBLE PRECISION,
  ANO4      DOUBLE PRECISION,
  META1     DOUBLE PRECISION,
  META2     DOUBLE PRECISION,
  META3     DOUBLE PRECISION,
  META4     DOUBLE PRECISION,
  CONSTRAINT PK_PPA_ACOES PRIMARY KEY (CODACAO)
);

-- Amendments of programmes by later laws (SITUACAO 'EX' exclusion,
-- 'AL' change).
CREATE TABLE PPA_PROGALT (
  CODPROG  INTEGER NOT NULL,
  CODLEI   INTEGER NOT NULL,
  SITUACAO VARCHAR(2) NOT NULL
);

-- Amendments of actions by later laws; the values are the signed changes.
CREATE TABLE PPA_ACAOALT (
  CODACAO  INTEGER NOT NULL,
  CODPROG  INTEGER NOT NULL,
  CODLEI   INTEGER NOT NULL,
  SITUACAO VARCHAR(2) NOT NULL,
  ANO1     DOUBLE PRECISION,
  ANO2     DOUBLE PRECISION,
  ANO3     DOUBLE PRECISION,
  ANO4     DOUBLE PRECISION,
  META1    DOUBLE PRECISION,
  META2    DOUBLE PRECISION,
  META3    DOUBLE PRECISION,
  META4    DOUBLE PRECISION
);

-- Goals and indicators of the programmes.
CREATE TABLE PPA_METAS (
  CODPROG   INTEGER NOT NULL,
  CODMETA   INTEGER NOT NULL,
  DESCRICAO VARCHAR(255),
  UNIDADE   VARCHAR(20),
  INDICER   DOUBLE PRECISION,
  INDICEF   DOUBLE PRECISION,
  ANO1      DOUBLE PRECISION,
  CONSTRAINT PK_PPA_METAS PRIMARY KEY (CODPROG, CODMETA)
);

-- Plan parameters; LDO_ZERO 'S' sends the guidelines' actions without
-- amounts.
CREATE TABLE PPA_PARAMETRO (
  LDO_ZERO VARCHAR(1)
);

-- ---------------------------------------------------------------------------
-- Procurement and stored documents
-- ---------------------------------------------------------------------------

-- Tenders. COMP is the state (0 started .. 4 annulled); ESPECIEQZV the
-- court modality code, ESPECIEQZV_NRO the number within the modality;
-- DTENVIO_QZV the send date of the immediate-send load.
CREATE TABLE CADLIC (
  NUMLIC           INTEGER NOT NULL,
  EMPRESA          INTEGER,
  PROCLIC          VARCHAR(9),
  NUMPRO           VARCHAR(20),
  LICIT            VARCHAR(30),
  ESPECIEQZV       VARCHAR(2),
  ESPECIEQZV_NRO   VARCHAR(10),
  DISCR            VARCHAR(1000),
  DISCR7           VARCHAR(60),
  CODCCUSTO        INTEGER,
  DATAE            TIMESTAMP,
  DTPUB            TIMESTAMP,
  DTHOM            TIMESTAMP,
  DTADJ            DATE,
  DTENC            DATE,
  DTREAL           DATE,
  DTENV            DATE,
  DTENVIO_QZV      DATE,
  COMP             INTEGER,
  REGISTROPRECO    VARCHAR(1),
  MICROEMPRESA     VARCHAR(1),
  PARECERRESP      VARCHAR(60),
  PARECERRESPTPDOC VARCHAR(20),
  PARECERRESPDOC   VARCHAR(20),
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

-- Tender process numbers (NLICITACAO is what contracts and commitments
-- keep in NUMLIC); LICITACAO the number by modality.
CREATE TABLE CADLICITACAO (
  NLICITACAO INTEGER NOT NULL,
  NUMLIC     INTEGER,
  LICITACAO  VARCHAR(20),
  PROCLIC    VARCHAR(9),
  MODLIC     VARCHAR(10),
  CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NLICITACAO)
);

-- Publications of a tender; SITUACAOQZV is the court situation (1 opening,
-- 2 rectification, ... 12).
CREATE TABLE PUBLICLIC (
  NUMLIC      INTEGER NOT NULL,
  CODPUBL     INTEGER NOT NULL,
  DTPUB       DATE,
  HORPUB      VARCHAR(8),
  TIPOPUBL    VARCHAR(30),
  NOMPUBL     VARCHAR(100),
  SITUACAOQZV INTEGER,
  CONSTRAINT PK_PUBLICLIC PRIMARY KEY (NUMLIC, CODPUBL)
);

-- Tender items; LOTELIC 0 means the tender is judged by item.
CREATE TABLE CADPROLIC (
  NUMLIC       INTEGER NOT NULL,
  ITEM         INTEGER NOT NULL,
  ITEM_AG      INTEGER,
  LOTELIC      INTEGER,
  CADPRO       VARCHAR(20),
  FICHA        INTEGER,
  ELEMENTO     VARCHAR(2),
  DESDOBRO     VARCHAR(2),
  SUBDESDOBRO  VARCHAR(2),
  MICROEMPRESA VARCHAR(1),
  QUAN1        DOUBLE PRECISION,
  VAMED1       DOUBLE PRECISION,
  VATOMED1     DOUBLE PRECISION,
  CONSTRAINT PK_CADPROLIC PRIMARY KEY (NUMLIC, ITEM)
);

-- Document models. CODIGO_QZV the court document type of contract models
-- (1..7); SITUACAOQZV the tender situation a model stands for. Keep
-- SITUACAOQZV null rather than empty: queries compare it with numbers.
CREATE TABLE MODELO_RTF (
  CODIGO      INTEGER NOT NULL,
  TITULO      VARCHAR(80),
  CABECALHO   VARCHAR(1),
  MODALIDADE  VARCHAR(4),
  PAR1        VARCHAR(1),
  PAR2        VARCHAR(1),
  PAR3        VARCHAR(1),
  PAR4        VARCHAR(1),
  PAR5        VARCHAR(1),
  PAR6        VARCHAR(1),
  PAR7        VARCHAR(1),
  PAR8        VARCHAR(1),
  PAR9        VARCHAR(1),
  PAR10       VARCHAR(1),
  LISTAR      VARCHAR(1),
  CODIGO_QZV  INTEGER,
  SITUACAOQZV VARCHAR(2),
  CONTROLE    VARCHAR(50),
  CONSTRAINT PK_MODELO_RTF PRIMARY KEY (CODIGO)
);

-- Stored documents printed from a model (TIPO). CHAVE is the contract code
-- for contract documents; NUMERO the supplier code for invitation letters;
-- NUMLIC and CODPUBL tie tender documents to their publication. Rows are
-- addressed by NUMERO, TIPO and CHAVE.
CREATE TABLE DOCUMENTOS_RTF (
  NUMERO              INTEGER NOT NULL,
  TIPO                INTEGER NOT NULL,
  CHAVE               VARCHAR(10),
  TERMO               VARCHAR(10),
  DATADOC             DATE,
  NUMLIC              INTEGER,
  CODPUBL             INTEGER,
  ARQDIGITAL          BLOB SUB_TYPE 0,
  TPARQDIGITAL        VARCHAR(4),
  NUMERODOCUMENTO_QZV VARCHAR(21),
  NOME_ARQDIGITAL_QZV VARCHAR(60)
);

CREATE INDEX IDX_DOCUMENTOS_RTF ON DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE);

-- ---------------------------------------------------------------------------
-- Contracts and agreements
-- ---------------------------------------------------------------------------

-- Contracts. CODIGO like '0001/16' (its first four characters are the
-- short number); ANO text; TIPOCO the contract type as text (cast to
-- integer by the generators); NUMLIC a CADLICITACAO.NLICITACAO.
CREATE TABLE CONTRATOS (
  CODIGO    VARCHAR(10) NOT NULL,
  EMPRESA   INTEGER,
  ANO       VARCHAR(4),
  TIPOCO    VARCHAR(2),
  DTASSI    DATE,
  VIGENI    DATE,
  VIGENF    DATE,
  OBJETI    VARCHAR(1000),
  OBJETO    VARCHAR(1000),
  RESPON    VARCHAR(60),
  CPFLEG    VARCHAR(14),
  VALCON    DOUBLE PRECISION,
  CODIF     INTEGER,
  NUMLIC    INTEGER,
  NUMLICMOD VARCHAR(10),
  PROCLIC   VARCHAR(9),
  FLEGAL    VARCHAR(255),
  MODALI    VARCHAR(30),
  VEICPUB   VARCHAR(100),
  DTANULA   DATE,
  MOTIANU   VARCHAR(255),
  TIPOANU   VARCHAR(2),
  DTPUBANU  DATE,
  CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

-- Contract amendments. TERMO like '00001/16'; TIPOHIST the amendment kind,
-- its first character the code ('2'..'7').
CREATE TABLE CONTRATOSADITAMENTO (
  CONTRATO         VARCHAR(10) NOT NULL,
  TERMO            VARCHAR(10) NOT NULL,
  DTLAN            DATE,
  DATAENCERRAMENTO DATE,
  DATAINSC         DATE,
  VALOR            DOUBLE PRECISION,
  TIPOHIST         VARCHAR(60),
  DESCRICAO        VARCHAR(255),
  CONSTRAINT PK_CONTRATOSADITAMENTO PRIMARY KEY (CONTRATO, TERMO)
);

-- Contract follow-up reports.
CREATE TABLE CONTRATOSACOMPANHAMENTO (
  CODIGO    INTEGER NOT NULL,
  CONTRATO  VARCHAR(10) NOT NULL,
  DATA      DATE,
  DESCRICAO VARCHAR(255),
  NOMEARQ   VARCHAR(60),
  CONSTRAINT PK_CONTRATOSACOMPANHAMENTO PRIMARY KEY (CODIGO)
);

-- Contract managers and inspectors (new rows arrive with CODIGO 0).
CREATE TABLE CONTRATOS_RESPONSAVEL (
  CODIGO         INTEGER NOT NULL,
  CONTRATO       VARCHAR(10) NOT NULL,
  PESS_MATRICULA VARCHAR(10),
  NOME           VARCHAR(60),
  CPF            VARCHAR(14),
  TIPO           VARCHAR(2),
  DATAINICIO     DATE,
  DATAFIM        DATE,
  CONSTRAINT PK_CONTRATOS_RESPONSAVEL PRIMARY KEY (CODIGO)
);

-- Agreements. NUMERO is the contract code of an agreement bound to a
-- contract; TIPOFAVOREC / TIPOCONC first character '1' federal, '2' state,
-- '3' municipal, '4' non-governmental.
CREATE TABLE CADCONV (
  CONVENIO      INTEGER NOT NULL,
  EMPRESA       INTEGER,
  NUMCONV       VARCHAR(16),
  ANO           VARCHAR(4),
  NUMERO        VARCHAR(10),
  NOME          VARCHAR(100),
  TIPO          VARCHAR(2),
  MODALIDADE    VARCHAR(2),
  TIPOFAVOREC   VARCHAR(30),
  TIPOCONC      VARCHAR(30),
  PARTICFAVOR   DOUBLE PRECISION,
  PARTICCONC    DOUBLE PRECISION,
  CODIF         INTEGER,
  CODIF_CONC    INTEGER,
  DATA          DATE,
  DTVENC        DATE,
  ESPECIF       VARCHAR(1000),
  DTPUB         DATE,
  VALOR         DOUBLE PRECISION,
  NUMPARCELA    INTEGER,
  TIPOPRES      VARCHAR(30),
  CONTA         INTEGER,
  LEGISLACAONUM VARCHAR(20),
  NUMOBRA       INTEGER,
  FUNCAO        VARCHAR(2),
  DATA_ANU      DATE,
  MOTIVO_ANU    VARCHAR(255),
  DATA_PUBL_ANU DATE,
  CONSTRAINT PK_CADCONV PRIMARY KEY (CONVENIO)
);

-- Agreement amendments (VALOR is the signed change of value).
CREATE TABLE CADCONVADITAMENTO (
  CONVENIO         INTEGER NOT NULL,
  TERMO            VARCHAR(10) NOT NULL,
  DTLAN            DATE,
  DATAENCERRAMENTO DATE,
  DTPUBL           DATE,
  VALOR            DOUBLE PRECISION,
  TIPOHIST         VARCHAR(60),
  DESCRICAO        VARCHAR(255),
  CONSTRAINT PK_CADCONVADITAMENTO PRIMARY KEY (CONVENIO, TERMO)
);

COMMIT;

-- ---------------------------------------------------------------------------
-- Views over the sub-entries: settlements and payments
-- ---------------------------------------------------------------------------

CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, DTPAG, VADEM, PRODU, DOC, CODPER, VAPAG) AS
  SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.DTPAG, S.VADEM, S.PRODU, S.DOC, S.CODPER,
         (SELECT SUM(P.VAPAG) FROM DESSUB P
           WHERE P.PKEMP = S.PKEMP AND P.NUMLIQ = S.NUMSUB AND P.TIPOSUB = 'PG')
  FROM DESSUB S
  WHERE S.TIPOSUB = 'LQ';

CREATE VIEW VIEWVAPAG (PKEMP, NUMSUB, NUMLIQ, DTPAG, VAPAG) AS
  SELECT S.PKEMP, S.NUMSUB, S.NUMLIQ, S.DTPAG, S.VAPAG
  FROM DESSUB S
  WHERE S.TIPOSUB = 'PG';

COMMIT;

-- ---------------------------------------------------------------------------
-- Keys assigned by the database (rows that arrive with CODIGO 0)
-- ---------------------------------------------------------------------------

CREATE SEQUENCE GEN_MODELO_RTF;
CREATE SEQUENCE GEN_CONTRATOSACOMPANHAMENTO;
CREATE SEQUENCE GEN_CONTRATOS_RESPONSAVEL;

COMMIT;

SET TERM ^ ;

CREATE TRIGGER BI_MODELO_RTF FOR MODELO_RTF
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE SKIP BIGINT;
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = GEN_ID(GEN_MODELO_RTF, 1);
  ELSE IF (NEW.CODIGO > GEN_ID(GEN_MODELO_RTF, 0)) THEN
    SKIP = GEN_ID(GEN_MODELO_RTF, NEW.CODIGO - GEN_ID(GEN_MODELO_RTF, 0));
END^

CREATE TRIGGER BI_CONTRATOSACOMPANHAMENTO FOR CONTRATOSACOMPANHAMENTO
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE SKIP BIGINT;
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = GEN_ID(GEN_CONTRATOSACOMPANHAMENTO, 1);
  ELSE IF (NEW.CODIGO > GEN_ID(GEN_CONTRATOSACOMPANHAMENTO, 0)) THEN
    SKIP = GEN_ID(GEN_CONTRATOSACOMPANHAMENTO, NEW.CODIGO - GEN_ID(GEN_CONTRATOSACOMPANHAMENTO, 0));
END^

CREATE TRIGGER BI_CONTRATOS_RESPONSAVEL FOR CONTRATOS_RESPONSAVEL
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE SKIP BIGINT;
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = GEN_ID(GEN_CONTRATOS_RESPONSAVEL, 1);
  ELSE IF (NEW.CODIGO > GEN_ID(GEN_CONTRATOS_RESPONSAVEL, 0)) THEN
    SKIP = GEN_ID(GEN_CONTRATOS_RESPONSAVEL, NEW.CODIGO - GEN_ID(GEN_CONTRATOS_RESPONSAVEL, 0));
END^

SET TERM ; ^

COMMIT;
