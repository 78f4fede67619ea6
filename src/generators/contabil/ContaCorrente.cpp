#include "generators/contabil/ContaCorrente.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

const char *const kNomes[] = {
    "TAG",          "BALCO",         "SEQUENCIA",        "DESTREC_CODIGO",       "DOT_CODIGORESUMIDO",
    "DRIDS_CODIGO", "DRGRP_CODIGO",  "DRESP_CODIGO",     "NDOC",                 "ANO_DOC",
    "BCO_CODIGO",   "AGN_CODIGO",    "CCBCO_NUMERO",     "CCBCO_TIPO",           "CG_IDENTIFICACAO",
    "FORN_TIPO",    "ORG_CODIGO",    "UNOR_CODIGO",      "ORGAORECEBEDOR",       "ORGAOCONCESSOR",
    "COD_QZV",      "NDESP_CODIGO",  "ESPRC_CODIGO",     "IMOV_MATRICULA",       "MOV_NUMRP",
    "CONT_NUMERO",  "ANO_CONTRATO",  "CONT_NUMADITIVO",  "CONT_TIPO",            "CONV_NUMERO",
    "ANO_CONV",     "CONV_NUMADITIVO", "CONVENIO_ADIT_ANO", "PGTODOC_NUMDOCUMENTO", "PGTODOC_TIPODOCUMENTO",
    "PGTO_NUMERO",  "FN_CODIGO",     "SFN_CODIGO",       "PRG_CODIGO",           "PRAT_NUMERO",
    "PPA_EXERCICIO", "CTEC_CODIGO",  "NDESP_CODIGO2",    "MDAP_CODIGO",          "ELDE_CODIGO",
    "EMPOP_CODIGO", "EMPOP_ANO",     "CODDIVIDA_FUNDADA", "DESALD",              "COMP_FICHA",
    "COMP_MES",     "COMP_ANO",
};
static_assert(sizeof(kNomes) / sizeof(kNomes[0]) == size_t(ColunaDiario::Quantidade));

const QString kBarra = QStringLiteral("|");

// Tags whose lines name a supplier that must have a type.
bool exigeFornecedor(int tag)
{
    switch (tag) {
    case 3: case 4: case 5: case 24: case 25: case 26: case 27:
        return true;
    default:
        return false;
    }
}

QString texto(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

double numero(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? d : v.toDouble();
}

} // namespace

QString NomeColunaDiario(ColunaDiario c) { return QLatin1String(kNomes[int(c)]); }
const char *NomeColunaDiarioLatin1(ColunaDiario c) { return kNomes[int(c)]; }

TContaCorrente::TContaCorrente(TGeracao &g)
    : m_g(g),
      m_zeroContaBancaria(g.CkZeroAEsquerdaNaContaBancaria() == QLatin1String("S")),
      m_zeroDireitaUnidade(g.CkZeroADireitaNaUnidade() == QLatin1String("S")),
      m_zeroDireitaProjeto(g.CkZeroADireitaNoProjetoAtividade() == QLatin1String("S")),
      m_bemMovelDiferenciado(g.CkNumeroBemMovelDiferenciado() == QLatin1String("S"))
{
}

const TContaCorrente::Alteracao &TContaCorrente::alteracao(const QString &nlanc)
{
    auto it = m_alteracoes.find(nlanc);
    if (it != m_alteracoes.end())
        return it.value();
    Alteracao a;
    if (!nlanc.trimmed().isEmpty()) {
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT FIRST 1 EXTRACT(YEAR FROM B.DTLEI) AS ANOLEI, B.LEI, "
                           "EXTRACT(YEAR FROM B.DTLAN) AS ANODECRETO, B.DECRETO, "
                           "SUBSTRING(A.TIPO_QJ FROM 1 FOR 1) AS TIPOALTERACAO, A.IE, A.VALOR, "
                           "C.FICHA, C.DOTAC, C.CREDITO "
                           "FROM DESALD A "
                           "INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO "
                           "LEFT JOIN DESDIS C ON C.FICHA = A.FICHA "
                           "WHERE A.NLANC = :NLANC"),
            {{QStringLiteral("NLANC"), nlanc.trimmed()}});
        if (q.next()) {
            const auto ou = [](const QString &t, const char *padrao) {
                return t.isEmpty() ? QLatin1String(padrao) : t;
            };
            a.achou = true;
            a.anoLei = ou(texto(q.value(0)), "0000");
            a.lei = ou(texto(q.value(1)), "00000");
            a.anoDecreto = ou(texto(q.value(2)), "0000");
            a.decreto = ou(texto(q.value(3)), "00000");
            a.tipoAlteracao = ou(texto(q.value(4)), "0");
            a.ie = ou(texto(q.value(5)), "0");
            a.valor = numero(q.value(6));
            a.achouDotacao = !texto(q.value(7)).isEmpty();
            a.dotac = numero(q.value(8));
            a.credito = texto(q.value(9));
        }
    }
    return m_alteracoes.insert(nlanc, a).value();
}

const TContaCorrente::Obra &TContaCorrente::obra(const QString &numero, const QString &ano)
{
    const QString chave = numero + QChar(0x1f) + ano;
    auto it = m_obras.find(chave);
    if (it != m_obras.end())
        return it.value();
    Obra o;
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 COD_ZOBRA FROM CADOBRA WHERE NUMERO = :NUMERO AND ANO = :ANO"),
        {{QStringLiteral("NUMERO"), numero}, {QStringLiteral("ANO"), ano}});
    if (q.next()) {
        o.achou = true;
        o.codigo = texto(q.value(0));
    }
    return m_obras.insert(chave, o).value();
}

QString TContaCorrente::codigoReceita(const Leitor &linha, bool &vazio)
{
    const QString codigo = linha(ColunaDiario::ESPRC_CODIGO);
    vazio = Empty(codigo);
    if (vazio) {
        m_g.Log(QStringLiteral("Cód. Receita Não Informada para a sequencia: ") + linha(ColunaDiario::SEQUENCIA),
                QStringLiteral("Completar categoria de receita"), 0);
        return {};
    }
    return m_g.ProcuraReceitaManual(codigo);
}

QString TContaCorrente::Monta(const Leitor &linha)
{
    const QString tagTexto = linha(ColunaDiario::TAG).trimmed();
    if (tagTexto.isEmpty())
        return {};
    const int tag = tagTexto.toInt();
    const auto col = [&linha](ColunaDiario c) { return linha(c); };
    const QString sequencia = col(ColunaDiario::SEQUENCIA);

    if (exigeFornecedor(tag)) {
        const QString tipo = col(ColunaDiario::FORN_TIPO);
        if (tipo == QLatin1String("3") || Empty(tipo))
            m_g.Log(QStringLiteral("Tipo de Fornecedor invalido ou não informado. Lançto Sequencial (Diário): \"") +
                        sequencia + QLatin1Char('"'),
                    QStringLiteral("Módulo Contas > Fornecedores > Tipo de Fornecedor > Informe. (Obs.: Se for Carga "
                                   "Inicial, será preciso corrigir o fornecedor no contas e no diário informar o cnpj "
                                   "correto na geração dos lançamentos iniciais) "),
                    0);
    }

    // Pieces shared by the tags.
    const QString destino = StrZero(6, col(ColunaDiario::DESTREC_CODIGO));
    const auto dotacao = [&] { return col(ColunaDiario::DOT_CODIGORESUMIDO) + destino; };
    const auto destinacao = [&] {
        return col(ColunaDiario::DRIDS_CODIGO) + kBarra + col(ColunaDiario::DRGRP_CODIGO) + kBarra +
               col(ColunaDiario::DRESP_CODIGO) + kBarra + destino;
    };
    const auto empenho = [&] {
        const QString ndoc = col(ColunaDiario::NDOC);
        const QString numero = ndoc.mid(6, 1) == QLatin1String("/") ? ndoc.left(6) : StrZero(6, ndoc);
        return numero + QLatin1Char('/') + col(ColunaDiario::ANO_DOC);
    };
    m_g.vsAGN_Codigo = Layout::AgenciaBancaria(m_zeroContaBancaria, col(ColunaDiario::AGN_CODIGO));
    m_g.vsCCBCO_Numero = Layout::ContaBancaria(m_zeroContaBancaria, col(ColunaDiario::CCBCO_NUMERO));
    const auto contaBancaria = [&] {
        return col(ColunaDiario::BCO_CODIGO) + kBarra + m_g.vsAGN_Codigo + kBarra + m_g.vsCCBCO_Numero + kBarra +
               col(ColunaDiario::CCBCO_TIPO);
    };
    const auto contribuinte = [&] { return MascaraCnpjCpfCei(col(ColunaDiario::CG_IDENTIFICACAO)); };
    const auto orgaoUnidadeEmpenho = [&] {
        const QString unidade = col(ColunaDiario::UNOR_CODIGO);
        m_g.vsUNOR_Codigo = m_zeroDireitaUnidade ? unidade + QLatin1Char('0') : QLatin1Char('0') + unidade;
        return col(ColunaDiario::ORG_CODIGO) + kBarra + m_g.vsUNOR_Codigo + kBarra + empenho();
    };
    const auto orgaoOu = [&](ColunaDiario c) {
        const QString orgao = col(c);
        return orgao.isEmpty() ? col(ColunaDiario::COD_QZV) : orgao;
    };
    const QString &ano = m_g.Ano();
    const QString &mes = m_g.Mes();

    switch (tag) {
    case 1:
        return contaBancaria();
    case 2:
        return contaBancaria() + kBarra + destinacao();
    case 3:
        return contribuinte();
    case 4:
    case 27:
        return contribuinte() + kBarra + destinacao();
    case 5:
        return contribuinte() + kBarra + ano + kBarra + mes;
    case 6: {
        const QString balco = col(ColunaDiario::BALCO);
        if (balco.startsWith(QLatin1String("35")))
            return orgaoOu(ColunaDiario::ORGAORECEBEDOR) + kBarra + destinacao();
        if (balco.startsWith(QLatin1String("45")))
            return orgaoOu(ColunaDiario::ORGAOCONCESSOR) + kBarra + destinacao();
        return {};
    }
    case 7:
        return orgaoOu(ColunaDiario::ORGAORECEBEDOR) + kBarra + destinacao() + kBarra + col(ColunaDiario::NDESP_CODIGO) +
               kBarra + ano + kBarra + mes;
    case 8:
        return destinacao();
    case 9: {
        const QString r = col(ColunaDiario::ESPRC_CODIGO);
        return r.mid(0, 1) + QLatin1Char('.') + r.mid(1, 1) + QLatin1Char('.') + r.mid(2, 1) + QLatin1Char('.') +
               r.mid(3, 1) + QLatin1Char('.') + r.mid(4, 2) + QLatin1Char('.') + r.mid(6, 2) + QLatin1Char('.') +
               r.mid(8, 2) + kBarra + destinacao();
    }
    case 10: {
        const Alteracao &a = alteracao(col(ColunaDiario::DESALD));
        const QString tipo = a.achou ? StrZero(1, a.tipoAlteracao) : QStringLiteral("0");
        return dotacao() + kBarra + tipo;
    }
    case 11:
    case 31:
        return dotacao();
    case 12:
    case 19:
    case 33:
        return orgaoUnidadeEmpenho();
    case 13:
    case 14: {
        bool vazio = false;
        const QString codigo = codigoReceita(linha, vazio);
        if (vazio)
            return {};
        if (tag == 13)
            return codigo;
        return codigo + kBarra + destinacao() + kBarra + m_g.Bimestre();
    }
    case 15:
        return col(ColunaDiario::IMOV_MATRICULA);
    case 16: {
        const QString numero = col(ColunaDiario::CONT_NUMERO);
        const QString anoContrato = col(ColunaDiario::ANO_CONTRATO);
        const QString aditivo = col(ColunaDiario::CONT_NUMADITIVO);
        const QString tipo = col(ColunaDiario::CONT_TIPO);
        QString s = Empty(numero) ? QStringLiteral("00000000000/0000|")
                                  : QStringLiteral("0000000") + numero.left(4) + QLatin1Char('/') + anoContrato + kBarra;
        s += Empty(aditivo) ? QStringLiteral("00000000000/") + anoContrato + kBarra
                            : QStringLiteral("000") + aditivo + kBarra;
        s += Empty(tipo) ? QStringLiteral("00") : tipo;
        return s;
    }
    case 17: {
        const QString anoConvenio = StrZero(4, col(ColunaDiario::ANO_CONV));
        const QString aditivo = StrZero(11, col(ColunaDiario::CONV_NUMADITIVO));
        return StrZero(11, col(ColunaDiario::CONV_NUMERO)) + QLatin1Char('/') + anoConvenio + kBarra + aditivo +
               QLatin1Char('/') +
               (aditivo != QLatin1String("00000000000") ? StrZero(4, col(ColunaDiario::CONVENIO_ADIT_ANO))
                                                         : anoConvenio);
    }
    case 18:
        return col(ColunaDiario::PGTODOC_NUMDOCUMENTO) + kBarra + col(ColunaDiario::PGTODOC_TIPODOCUMENTO) + kBarra +
               col(ColunaDiario::PGTO_NUMERO);
    case 20:
        return orgaoUnidadeEmpenho() + kBarra + ano + kBarra + mes;
    case 21: {
        const QString numero = col(ColunaDiario::MOV_NUMRP);
        if (!m_bemMovelDiferenciado)
            return numero;
        const QString z = StrZero(20, numero);
        const QChar tipo = z.at(13);
        const char *codigo = tipo == QLatin1Char('1')   ? "103"
                             : tipo == QLatin1Char('2') ? "104"
                             : tipo == QLatin1Char('3') ? "101"
                             : tipo == QLatin1Char('4') ? "102"
                                                        : nullptr;
        if (!codigo)
            return {};
        return QStringLiteral("0000000000") + QLatin1String(codigo) + StrZero(7, z.mid(14, 6));
    }
    case 22: {
        const QString prat = col(ColunaDiario::PRAT_NUMERO);
        const QString projeto = m_zeroDireitaProjeto ? prat.left(1) + QLatin1Char('0') + prat.mid(1, 3) : StrZero(5, prat);
        return col(ColunaDiario::FN_CODIGO) + kBarra + col(ColunaDiario::SFN_CODIGO) + kBarra +
               col(ColunaDiario::PRG_CODIGO) + kBarra + col(ColunaDiario::PPA_EXERCICIO) + kBarra + projeto;
    }
    case 23: {
        const QString numero = col(ColunaDiario::EMPOP_CODIGO);
        const QString anoObra = col(ColunaDiario::EMPOP_ANO);
        if (!Empty(numero) && !Empty(anoObra)) {
            const Obra &o = obra(numero, anoObra);
            const QString onde = QStringLiteral("Lançto. Sequencial (Diário): \"") + sequencia +
                                 QStringLiteral("\" Numero/Ano da Obra: ") + numero + QLatin1Char('/') + anoObra;
            const QString resolver = QStringLiteral("Módulo Contas > Cad.Auxiliar > Cad de Obras");
            if (!o.achou) {
                m_g.Log(QStringLiteral("Código da Obra invalido. ") + onde, resolver, 0);
                return {};
            }
            if (Empty(o.codigo))
                m_g.Log(QStringLiteral("Código da ZObra invalido ou não informado. ") + onde, resolver, 0);
            return o.codigo + kBarra + anoObra;
        }
        m_g.Log(QStringLiteral("Código da Obra não informado. Lançto. Sequencial (Diário): \"") + sequencia +
                    QLatin1Char('"'),
                QStringLiteral("Módulo Diário > Lcto Inicial > Obras - Saldo Inicial"), 0);
        return kBarra + anoObra;
    }
    case 24:
    case 25:
    case 32:
        return orgaoUnidadeEmpenho() + kBarra + dotacao() + kBarra + contribuinte();
    case 26: {
        QString s = contribuinte() + kBarra;
        if (!col(ColunaDiario::COMP_FICHA).isEmpty())
            s += StrZero(2, col(ColunaDiario::COMP_MES)) + QLatin1Char('/') + StrZero(4, col(ColunaDiario::COMP_ANO)) +
                 kBarra;
        return s + col(ColunaDiario::FN_CODIGO) + kBarra + col(ColunaDiario::SFN_CODIGO) + kBarra +
               col(ColunaDiario::CTEC_CODIGO) + kBarra + col(ColunaDiario::NDESP_CODIGO2) + kBarra +
               col(ColunaDiario::MDAP_CODIGO) + kBarra + col(ColunaDiario::ELDE_CODIGO) + kBarra + destinacao();
    }
    case 29:
        return col(ColunaDiario::CODDIVIDA_FUNDADA);
    case 30: {
        QString lei = QStringLiteral("00000/0000");
        QString decreto = QStringLiteral("00000/0000");
        QString credito = QStringLiteral("0");
        const Alteracao &a = alteracao(col(ColunaDiario::DESALD));
        if (a.achou && a.achouDotacao) {
            lei = StrZero(5, a.lei) + QLatin1Char('/') + StrZero(4, a.anoLei);
            decreto = StrZero(5, a.decreto) + QLatin1Char('/') + StrZero(4, a.anoDecreto);
            const double v = a.valor;
            const QString &ie = a.ie;
            const QString &cr = a.credito;
            if (ie == QLatin1String("1") && v < 0)
                credito = QStringLiteral("1");
            if (a.dotac == 0 && v > 0 && (cr == QLatin1String("ES") || cr.isEmpty()))
                credito = QStringLiteral("2");
            if (cr == QLatin1String("EX") && v > 0)
                credito = QStringLiteral("3");
            if (v > 0 && (a.dotac != 0 || cr == QLatin1String("OR")))
                credito = QStringLiteral("4");
            if (ie == QLatin1String("8") && v > 0)
                credito = QStringLiteral("5");
            if (ie == QLatin1String("8") && v < 0)
                credito = QStringLiteral("6");
            if (ie == QLatin1String("9") && v > 0)
                credito = QStringLiteral("9");
            if (ie == QLatin1String("9") && v < 0)
                credito = QStringLiteral("10");
            const QString balco = col(ColunaDiario::BALCO);
            if (balco.startsWith(QLatin1String("52213030")) || balco.startsWith(QLatin1String("52213090")) ||
                balco.startsWith(QLatin1String("52219040")))
                credito = QStringLiteral("1");
        }
        return dotacao() + kBarra + lei + kBarra + decreto + kBarra + credito;
    }
    default:
        return {};
    }
}
