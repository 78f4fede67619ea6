#pragma once
// Current account of a line of the ledger diary: the text of fields joined
// by "|" that the daily accounting entries file carries for the line, made
// up by the TAG of the line's account in the chart CONPLA_QZV (1 bank
// account, 3 taxpayer, 8 resource destination, 11 allocation, 16 contract,
// 23 public work, ...).
//
// The builder reads the line through a reader of columns named after the
// daily-entries query (ColunaDiario), so it serves that query's cursor and
// any other source of the same values. The checks that belong to the tags
// (supplier type, revenue code, public work) are logged on the run as
// errors of the current file with row number 0; the line is built all the
// same.
//
// Budget changes (tags 10 and 30) and public works (tag 23) are read from
// the suite database once per distinct key and kept for the life of the
// builder; the competence of a line's commitment (tag 26) comes with the
// line itself (columns COMP_*).
#include <QHash>
#include <QString>

#include <functional>

class TGeracao;

// Columns of a diary line the current account is made of, by the aliases of
// the daily-entries query.
enum class ColunaDiario {
    TAG,
    BALCO,
    SEQUENCIA,
    DESTREC_CODIGO,
    DOT_CODIGORESUMIDO,
    DRIDS_CODIGO,
    DRGRP_CODIGO,
    DRESP_CODIGO,
    NDOC,
    ANO_DOC,
    BCO_CODIGO,
    AGN_CODIGO,
    CCBCO_NUMERO,
    CCBCO_TIPO,
    CG_IDENTIFICACAO,
    FORN_TIPO,
    ORG_CODIGO,
    UNOR_CODIGO,
    ORGAORECEBEDOR,
    ORGAOCONCESSOR,
    COD_QZV,
    NDESP_CODIGO,
    ESPRC_CODIGO,
    IMOV_MATRICULA,
    MOV_NUMRP,
    CONT_NUMERO,
    ANO_CONTRATO,
    CONT_NUMADITIVO,
    CONT_TIPO,
    CONV_NUMERO,
    ANO_CONV,
    CONV_NUMADITIVO,
    CONVENIO_ADIT_ANO,
    PGTODOC_NUMDOCUMENTO,
    PGTODOC_TIPODOCUMENTO,
    PGTO_NUMERO,
    FN_CODIGO,
    SFN_CODIGO,
    PRG_CODIGO,
    PRAT_NUMERO,
    PPA_EXERCICIO,
    CTEC_CODIGO,
    NDESP_CODIGO2,
    MDAP_CODIGO,
    ELDE_CODIGO,
    EMPOP_CODIGO,
    EMPOP_ANO,
    CODDIVIDA_FUNDADA,
    DESALD,
    COMP_FICHA, // allotment of the line's commitment; empty when the line has none
    COMP_MES,   // month and year the allotment was entered
    COMP_ANO,
    Quantidade
};

// Alias of the column in the daily-entries query ("DESTREC_CODIGO").
QString NomeColunaDiario(ColunaDiario c);
const char *NomeColunaDiarioLatin1(ColunaDiario c);

class TContaCorrente {
public:
    // Value of a column of the current line as text ("" for null).
    using Leitor = std::function<QString(ColunaDiario)>;

    // Takes the run's switches, year, month and bimester from `g`; logs go
    // to `g` as well.
    explicit TContaCorrente(TGeracao &g);

    // The current account of one line; empty when its TAG is empty or has
    // no rule.
    QString Monta(const Leitor &linha);

private:
    struct Alteracao {
        bool achou = false;     // change and its decree found
        bool achouDotacao = false; // ... and the change's allotment too
        QString anoLei, lei, anoDecreto, decreto, tipoAlteracao;
        QString ie;
        double valor = 0, dotac = 0;
        QString credito;
    };
    struct Obra {
        bool achou = false;
        QString codigo;
    };

    const Alteracao &alteracao(const QString &nlanc);
    const Obra &obra(const QString &numero, const QString &ano);
    QString codigoReceita(const Leitor &linha, bool &vazio);

    // The current accounts of the tags with more to them than a join of
    // columns (ContaCorrente.cpp).
    struct Linha;
    void verificaFornecedor(const Leitor &linha);
    static QString transferencia(const Linha &l);
    QString alteracaoOrcamentaria(const Linha &l);
    QString receita(int tag, const Linha &l);
    QString contaBancaria(const Linha &l) const;
    QString orgaoUnidadeEmpenho(const Linha &l);
    static QString contrato(const Linha &l);
    static QString convenio(const Linha &l);
    QString bemMovel(const QString &numero) const;
    QString funcionalProgramatica(const Linha &l) const;
    QString obraPublica(const Linha &l);
    static QString classificacaoDaDespesa(const Linha &l);
    QString creditoAdicional(const Linha &l);
    static QString tipoCredito(const Alteracao &a, const QString &balco);

    TGeracao &m_g;
    bool m_zeroContaBancaria, m_zeroDireitaUnidade, m_zeroDireitaProjeto, m_bemMovelDiferenciado;
    QHash<QString, Alteracao> m_alteracoes;
    QHash<QString, Obra> m_obras;
};
