/*
 * Turns one ledger line into the "|"-separated text its TAG calls for. Monta is the way in: it
 * checks the supplier where the tag names one, leaves the formatted agency and account in the
 * run's fields, then lets the tag choose which pieces are joined and in what order. Budget changes
 * and public works are looked up in the database and kept by key, so a repeated one costs one
 * query. Bad data on a line is logged through the run and does not stop it; the text may then come
 * back empty or with zeros in place of the missing part.
 */
#include "generators/contabil/ContaCorrente.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Indexed by the numeric value of ColunaDiario, so the names must stand in the order of the enum;
// a column is added at the same position in both.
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
// Catches a name added on one side only. Two names swapped still compile and would make columns
// read each other's data.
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

// SQL NULL and an absent value both become an empty string, so callers need only one test.
QString texto(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

double numero(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? d : v.toDouble();
}

// A revenue code with its levels separated by dots ("1.1.1.2.50.01.00").
QString receitaComPontos(const QString &r)
{
    // Takes ten digits in groups of 1, 1, 1, 1, 2, 2 and 2: 1112500100 gives 1.1.1.2.50.01.00, and
    // digits past the tenth are dropped.
    return r.mid(0, 1) + QLatin1Char('.') + r.mid(1, 1) + QLatin1Char('.') + r.mid(2, 1) + QLatin1Char('.') +
           r.mid(3, 1) + QLatin1Char('.') + r.mid(4, 2) + QLatin1Char('.') + r.mid(6, 2) + QLatin1Char('.') +
           r.mid(8, 2);
}

} // namespace

// There is no range check in either function: `c` must be a real column, since Quantidade already
// lies one past the last name.
QString NomeColunaDiario(ColunaDiario c) { return QLatin1String(kNomes[int(c)]); }
const char *NomeColunaDiarioLatin1(ColunaDiario c) { return kNomes[int(c)]; }

// The four switches are read once, here, so changing them later in the run has no effect on this
// object. Only "S" turns one on.
TContaCorrente::TContaCorrente(TGeracao &g)
    : m_g(g),
      m_zeroContaBancaria(g.CkZeroAEsquerdaNaContaBancaria() == QLatin1String("S")),
      m_zeroDireitaUnidade(g.CkZeroADireitaNaUnidade() == QLatin1String("S")),
      m_zeroDireitaProjeto(g.CkZeroADireitaNoProjetoAtividade() == QLatin1String("S")),
      m_bemMovelDiferenciado(g.CkNumeroBemMovelDiferenciado() == QLatin1String("S"))
{
}

// Returns a reference into the cache; use it before the next lookup, which may insert and move
// entries.
const TContaCorrente::Alteracao &TContaCorrente::alteracao(const QString &nlanc)
{
    auto it = m_alteracoes.find(nlanc);
    if (it != m_alteracoes.end())
        return it.value();
    Alteracao a;
    // A blank number is not queried. It is stored as not found, like a number the query does not
    // find, so neither is tried again.
    if (!nlanc.trimmed().isEmpty()) {
        // The decree is an inner join: a change without its decree counts as not found. The
        // allotment is a left join, so a change whose allotment is missing from DESDIS still
        // brings its law, decree and kind.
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
            // Empty parts become zeros, so a change without a law is written 00000/0000 and not as
            // a bare slash.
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
            // FICHA comes from the left-joined DESDIS, so it is empty exactly when that row is
            // missing; the DOTAC of 0 read next then means "no row" and not "nothing budgeted".
            a.achouDotacao = !texto(q.value(7)).isEmpty();
            a.dotac = numero(q.value(8));
            a.credito = texto(q.value(9));
        }
    }
    return m_alteracoes.insert(nlanc, a).value();
}

const TContaCorrente::Obra &TContaCorrente::obra(const QString &numero, const QString &ano)
{
    // The control character keeps the two parts apart. Without it, number 1 with year 22020 and
    // number 12 with year 2020 would share the key 122020.
    const QString chave = numero + QChar(0x1f) + ano;
    auto it = m_obras.find(chave);
    if (it != m_obras.end())
        return it.value();
    Obra o;
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 COD_ZOBRA FROM CADOBRA WHERE NUMERO = :NUMERO AND ANO = :ANO"),
        {{QStringLiteral("NUMERO"), numero}, {QStringLiteral("ANO"), ano}});
    // `achou` tells a work that is not registered from one registered without a code; obraPublica
    // treats the two differently.
    if (q.next()) {
        o.achou = true;
        o.codigo = texto(q.value(0));
    }
    return m_obras.insert(chave, o).value();
}

// `vazio` reports a missing code apart from the result, so an empty answer from
// ProcuraReceitaManual is not mistaken for a line that has no code.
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

// The pieces of a line that several tags share.
struct TContaCorrente::Linha {
    // Held by reference, so a Linha must not outlive the reader given to Monta.
    const Leitor &col;
    QString destino; // resource destination, six digits

    QString operator()(ColunaDiario c) const { return col(c); }
    // One field, not two: the summary code and the six digits run together with no bar between
    // them.
    QString dotacao() const { return col(ColunaDiario::DOT_CODIGORESUMIDO) + destino; }
    QString destinacao() const
    {
        return col(ColunaDiario::DRIDS_CODIGO) + kBarra + col(ColunaDiario::DRGRP_CODIGO) + kBarra +
               col(ColunaDiario::DRESP_CODIGO) + kBarra + destino;
    }
    QString empenho() const
    {
        // A slash in the seventh position means the number carries its own suffix, which is cut;
        // the year is then taken from ANO_DOC. With ANO_DOC 2020, both "001234/19" and "1234" give
        // 001234/2020.
        const QString ndoc = col(ColunaDiario::NDOC);
        const QString numero = ndoc.mid(6, 1) == QLatin1String("/") ? ndoc.left(6) : StrZero(6, ndoc);
        return numero + QLatin1Char('/') + col(ColunaDiario::ANO_DOC);
    }
    QString contribuinte() const { return MascaraCnpjCpfCei(col(ColunaDiario::CG_IDENTIFICACAO)); }
    // The organ of the column, or COD_QZV when the column is empty.
    QString orgaoOu(ColunaDiario c) const
    {
        const QString orgao = col(c);
        return orgao.isEmpty() ? col(ColunaDiario::COD_QZV) : orgao;
    }
};

// The result is empty, with nothing logged, for a line without a tag and for a tag the switch does
// not list, such as 28 or a text that toInt reads as 0.
QString TContaCorrente::Monta(const Leitor &leitor)
{
    const QString tagTexto = leitor(ColunaDiario::TAG).trimmed();
    if (tagTexto.isEmpty())
        return {};
    const int tag = tagTexto.toInt();
    if (exigeFornecedor(tag))
        verificaFornecedor(leitor);

    const Linha l{leitor, StrZero(6, leitor(ColunaDiario::DESTREC_CODIGO))};
    // Both fields must be set before the switch, because contaBancaria reads them from the run and
    // not from the line; otherwise tags 1 and 2 would print the account of an earlier line. They
    // are set for each tagged line, whatever its tag.
    m_g.vsAGN_Codigo = Layout::AgenciaBancaria(m_zeroContaBancaria, l(ColunaDiario::AGN_CODIGO));
    m_g.vsCCBCO_Numero = Layout::ContaBancaria(m_zeroContaBancaria, l(ColunaDiario::CCBCO_NUMERO));
    // The year and month that close tags 5, 7 and 20 are those of the run, not of the ledger line.
    const QString &ano = m_g.Ano();
    const QString &mes = m_g.Mes();

    switch (tag) {
    case 1:
        return contaBancaria(l);
    case 2:
        return contaBancaria(l) + kBarra + l.destinacao();
    case 3:
        return l.contribuinte();
    case 4:
    case 27:
        return l.contribuinte() + kBarra + l.destinacao();
    case 5:
        return l.contribuinte() + kBarra + ano + kBarra + mes;
    case 6:
        return transferencia(l);
    case 7:
        return l.orgaoOu(ColunaDiario::ORGAORECEBEDOR) + kBarra + l.destinacao() + kBarra +
               l(ColunaDiario::NDESP_CODIGO) + kBarra + ano + kBarra + mes;
    case 8:
        return l.destinacao();
    case 9:
        // The code is dotted just as the line has it; tags 13 and 14 pass theirs through
        // ProcuraReceitaManual instead.
        return receitaComPontos(l(ColunaDiario::ESPRC_CODIGO)) + kBarra + l.destinacao();
    case 10:
        return alteracaoOrcamentaria(l);
    case 11:
    case 31:
        return l.dotacao();
    case 12:
    case 19:
    case 33:
        return orgaoUnidadeEmpenho(l);
    case 13:
    case 14:
        return receita(tag, l);
    case 15:
        return l(ColunaDiario::IMOV_MATRICULA);
    case 16:
        return contrato(l);
    case 17:
        return convenio(l);
    case 18:
        return l(ColunaDiario::PGTODOC_NUMDOCUMENTO) + kBarra + l(ColunaDiario::PGTODOC_TIPODOCUMENTO) + kBarra +
               l(ColunaDiario::PGTO_NUMERO);
    case 20:
        return orgaoUnidadeEmpenho(l) + kBarra + ano + kBarra + mes;
    case 21:
        return bemMovel(l(ColunaDiario::MOV_NUMRP));
    case 22:
        return funcionalProgramatica(l);
    case 23:
        return obraPublica(l);
    case 24:
    case 25:
    case 32:
        return orgaoUnidadeEmpenho(l) + kBarra + l.dotacao() + kBarra + l.contribuinte();
    case 26:
        return classificacaoDaDespesa(l);
    case 29:
        return l(ColunaDiario::CODDIVIDA_FUNDADA);
    case 30:
        return creditoAdicional(l);
    default:
        return {};
    }
}

// The supplier of a line of the tags that name one must have a type.
void TContaCorrente::verificaFornecedor(const Leitor &linha)
{
    const QString tipo = linha(ColunaDiario::FORN_TIPO);
    // Type "3" is refused just like a missing one. The message is the only effect: Monta goes on
    // and builds the text.
    if (tipo == QLatin1String("3") || Empty(tipo))
        m_g.Log(QStringLiteral("Tipo de Fornecedor invalido ou não informado. Lançto Sequencial (Diário): \"") +
                    linha(ColunaDiario::SEQUENCIA) + QLatin1Char('"'),
                QStringLiteral("Módulo Contas > Fornecedores > Tipo de Fornecedor > Informe. (Obs.: Se for Carga "
                               "Inicial, será preciso corrigir o fornecedor no contas e no diário informar o cnpj "
                               "correto na geração dos lançamentos iniciais) "),
                0);
}

// The other organ of a transfer granted (accounts 35: the receiving organ)
// or received (accounts 45: the granting organ), tag 6; empty for any other
// account.
QString TContaCorrente::transferencia(const Linha &l)
{
    // In both branches an empty organ column is replaced by COD_QZV, so an account beginning with
    // 35 and no ORGAORECEBEDOR starts its text with that code.
    const QString balco = l(ColunaDiario::BALCO);
    if (balco.startsWith(QLatin1String("35")))
        return l.orgaoOu(ColunaDiario::ORGAORECEBEDOR) + kBarra + l.destinacao();
    if (balco.startsWith(QLatin1String("45")))
        return l.orgaoOu(ColunaDiario::ORGAOCONCESSOR) + kBarra + l.destinacao();
    return {};
}

// Allotment and kind of the budget change of the line (tag 10).
QString TContaCorrente::alteracaoOrcamentaria(const Linha &l)
{
    // `achou` alone is enough here, since the kind comes from the change itself and not from its
    // allotment; creditoAdicional needs both.
    const Alteracao &a = alteracao(l(ColunaDiario::DESALD));
    const QString tipo = a.achou ? StrZero(1, a.tipoAlteracao) : QStringLiteral("0");
    return l.dotacao() + kBarra + tipo;
}

// The revenue code (tag 13), with the resource destination and the bimester
// (tag 14); empty when the line has no revenue code.
QString TContaCorrente::receita(int tag, const Linha &l)
{
    bool vazio = false;
    // codigoReceita has already logged a missing code, so the empty return below needs no message
    // of its own.
    const QString codigo = codigoReceita(l.col, vazio);
    if (vazio)
        return {};
    if (tag == 13)
        return codigo;
    return codigo + kBarra + l.destinacao() + kBarra + m_g.Bimestre();
}

// Bank, agency, account and its kind (tags 1 and 2).
QString TContaCorrente::contaBancaria(const Linha &l) const
{
    return l(ColunaDiario::BCO_CODIGO) + kBarra + m_g.vsAGN_Codigo + kBarra + m_g.vsCCBCO_Numero + kBarra +
           l(ColunaDiario::CCBCO_TIPO);
}

// Organ, budget unit and commitment (tags 12, 19, 20, 24, 25, 32 and 33);
// the unit's code is left in the run's vsUNOR_Codigo.
QString TContaCorrente::orgaoUnidadeEmpenho(const Linha &l)
{
    const QString unidade = l(ColunaDiario::UNOR_CODIGO);
    // Exactly one zero is added, on the side the switch chooses: unit 05 becomes 050 with the
    // switch on and 005 with it off.
    m_g.vsUNOR_Codigo = m_zeroDireitaUnidade ? unidade + QLatin1Char('0') : QLatin1Char('0') + unidade;
    return l(ColunaDiario::ORG_CODIGO) + kBarra + m_g.vsUNOR_Codigo + kBarra + l.empenho();
}

// Contract, amendment and contract kind (tag 16).
QString TContaCorrente::contrato(const Linha &l)
{
    const QString numero = l(ColunaDiario::CONT_NUMERO);
    const QString anoContrato = l(ColunaDiario::ANO_CONTRATO);
    const QString aditivo = l(ColunaDiario::CONT_NUMADITIVO);
    const QString tipo = l(ColunaDiario::CONT_TIPO);
    // Seven fixed zeros and the first four characters make up the eleven positions: 0123 of 2019
    // gives 00000000123/2019. Without a number, the year is zeroed too. Each piece brings its own
    // closing bar.
    QString s = Empty(numero) ? QStringLiteral("00000000000/0000|")
                              : QStringLiteral("0000000") + numero.left(4) + QLatin1Char('/') + anoContrato + kBarra;
    // Only the zero amendment takes the contract's year here; a real one is written as its column
    // has it, after three zeros.
    s += Empty(aditivo) ? QStringLiteral("00000000000/") + anoContrato + kBarra : QStringLiteral("000") + aditivo + kBarra;
    s += Empty(tipo) ? QStringLiteral("00") : tipo;
    return s;
}

// Covenant and amendment, each with its year (tag 17).
QString TContaCorrente::convenio(const Linha &l)
{
    const QString anoConvenio = StrZero(4, l(ColunaDiario::ANO_CONV));
    const QString aditivo = StrZero(11, l(ColunaDiario::CONV_NUMADITIVO));
    // The amendment is compared after padding, so "0" counts as none and repeats the covenant's
    // year. Covenant 45 of 2018 gives 00000000045/2018|00000000000/2018 without an amendment, and
    // ends in 00000000002/2019 with amendment 2 of 2019.
    return StrZero(11, l(ColunaDiario::CONV_NUMERO)) + QLatin1Char('/') + anoConvenio + kBarra + aditivo +
           QLatin1Char('/') +
           (aditivo != QLatin1String("00000000000") ? StrZero(4, l(ColunaDiario::CONVENIO_ADIT_ANO)) : anoConvenio);
}

// Movable asset number (tag 21), in the court's form when the asset-number
// switch is on; empty for a number of no known kind.
QString TContaCorrente::bemMovel(const QString &numero) const
{
    if (!m_bemMovelDiferenciado)
        return numero;
    // Padding to twenty fixes the positions: index 13 holds the kind and the last six digits the
    // number. It also keeps at(13) within range for a short number. For 1000123 the kind is 1 and
    // the number 000123, which gives 00000000001030000123.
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

// Function, subfunction, programme, plan year and project or activity
// (tag 22).
QString TContaCorrente::funcionalProgramatica(const Linha &l) const
{
    const QString prat = l(ColunaDiario::PRAT_NUMERO);
    // With the switch on, the zero goes after the first digit, otherwise in front: 2015 becomes
    // 20015 or 02015.
    const QString projeto = m_zeroDireitaProjeto ? prat.left(1) + QLatin1Char('0') + prat.mid(1, 3) : StrZero(5, prat);
    return l(ColunaDiario::FN_CODIGO) + kBarra + l(ColunaDiario::SFN_CODIGO) + kBarra + l(ColunaDiario::PRG_CODIGO) +
           kBarra + l(ColunaDiario::PPA_EXERCICIO) + kBarra + projeto;
}

// Public work and its year (tag 23); a work the suite lacks is logged.
QString TContaCorrente::obraPublica(const Linha &l)
{
    const QString sequencia = l(ColunaDiario::SEQUENCIA);
    const QString numero = l(ColunaDiario::EMPOP_CODIGO);
    const QString anoObra = l(ColunaDiario::EMPOP_ANO);
    // Both number and year are needed for the lookup; a line lacking either one drops to the
    // message at the end.
    if (!Empty(numero) && !Empty(anoObra)) {
        const Obra &o = obra(numero, anoObra);
        const QString onde = QStringLiteral("Lançto. Sequencial (Diário): \"") + sequencia +
                             QStringLiteral("\" Numero/Ano da Obra: ") + numero + QLatin1Char('/') + anoObra;
        const QString resolver = QStringLiteral("Módulo Contas > Cad.Auxiliar > Cad de Obras");
        if (!o.achou) {
            m_g.Log(QStringLiteral("Código da Obra invalido. ") + onde, resolver, 0);
            return {};
        }
        // A work registered without a code is logged but still gives its text, with the year; only
        // an unregistered work gives an empty one.
        if (Empty(o.codigo))
            m_g.Log(QStringLiteral("Código da ZObra invalido ou não informado. ") + onde, resolver, 0);
        return o.codigo + kBarra + anoObra;
    }
    m_g.Log(QStringLiteral("Código da Obra não informado. Lançto. Sequencial (Diário): \"") + sequencia +
                QLatin1Char('"'),
            QStringLiteral("Módulo Diário > Lcto Inicial > Obras - Saldo Inicial"), 0);
    // The bar stays so that the year keeps its place as the second field.
    return kBarra + anoObra;
}

// Creditor, competence of the commitment when it has one, and the
// expense's classification down to the resource destination (tag 26).
QString TContaCorrente::classificacaoDaDespesa(const Linha &l)
{
    QString s = l.contribuinte() + kBarra;
    // The competence is an optional field: without COMP_FICHA its bar goes too, and the text has
    // eleven fields, not twelve. Month 3 of 2020 adds "03/2020|".
    if (!l(ColunaDiario::COMP_FICHA).isEmpty())
        s += StrZero(2, l(ColunaDiario::COMP_MES)) + QLatin1Char('/') + StrZero(4, l(ColunaDiario::COMP_ANO)) + kBarra;
    return s + l(ColunaDiario::FN_CODIGO) + kBarra + l(ColunaDiario::SFN_CODIGO) + kBarra +
           l(ColunaDiario::CTEC_CODIGO) + kBarra + l(ColunaDiario::NDESP_CODIGO2) + kBarra +
           l(ColunaDiario::MDAP_CODIGO) + kBarra + l(ColunaDiario::ELDE_CODIGO) + kBarra + l.destinacao();
}

// Allotment of a budget change with its law, decree and kind of credit
// (tag 30).
QString TContaCorrente::creditoAdicional(const Linha &l)
{
    // These zeros stand when the change or its allotment is not found. The law and decree are held
    // back as well when only the allotment is missing, though alteracao has read them.
    QString lei = QStringLiteral("00000/0000");
    QString decreto = QStringLiteral("00000/0000");
    QString credito = QStringLiteral("0");
    const Alteracao &a = alteracao(l(ColunaDiario::DESALD));
    if (a.achou && a.achouDotacao) {
        // Law 123 of 2019 is written 00123/2019.
        lei = StrZero(5, a.lei) + QLatin1Char('/') + StrZero(4, a.anoLei);
        decreto = StrZero(5, a.decreto) + QLatin1Char('/') + StrZero(4, a.anoDecreto);
        credito = tipoCredito(a, l(ColunaDiario::BALCO));
    }
    return l.dotacao() + kBarra + lei + kBarra + decreto + kBarra + credito;
}

// Kind of credit of a budget change; the account of the line has the last
// word.
QString TContaCorrente::tipoCredito(const Alteracao &a, const QString &balco)
{
    // The tests below are separate ifs and each match overwrites the one before, so their order is
    // the rule. A change of 500 with IE "8", DOTAC 0 and no CREDITO first gets "2" and ends as
    // "5". A value of zero matches none of the tests on the amount and keeps "0".
    QString credito = QStringLiteral("0");
    const double v = a.valor;
    const QString &ie = a.ie;
    const QString &cr = a.credito;
    if (ie == QLatin1String("1") && v < 0)
        credito = QStringLiteral("1");
    // An allotment with nothing budgeted and no kind of credit is treated as "ES".
    if (a.dotac == 0 && v > 0 && (cr == QLatin1String("ES") || cr.isEmpty()))
        credito = QStringLiteral("2");
    if (cr == QLatin1String("EX") && v > 0)
        credito = QStringLiteral("3");
    // Overrides "3" when the allotment has a budgeted amount: an "EX" increase with DOTAC 1000
    // ends as "4", and with DOTAC 0 it stays "3".
    if (v > 0 && (a.dotac != 0 || cr == QLatin1String("OR")))
        credito = QStringLiteral("4");
    // For IE "8" and "9" the sign of the value alone decides, whatever DOTAC and CREDITO gave
    // above.
    if (ie == QLatin1String("8") && v > 0)
        credito = QStringLiteral("5");
    if (ie == QLatin1String("8") && v < 0)
        credito = QStringLiteral("6");
    if (ie == QLatin1String("9") && v > 0)
        credito = QStringLiteral("9");
    if (ie == QLatin1String("9") && v < 0)
        credito = QStringLiteral("10");
    // Must stay last. It looks at neither value nor IE, so a line on 52213030 gives "1" even where
    // the tests above chose "9".
    if (balco.startsWith(QLatin1String("52213030")) || balco.startsWith(QLatin1String("52213090")) ||
        balco.startsWith(QLatin1String("52219040")))
        credito = QStringLiteral("1");
    return credito;
}
