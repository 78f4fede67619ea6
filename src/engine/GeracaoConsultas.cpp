// Lookups the generators share: laws, revenue codes, contract, covenant and
// loan-term numbers, bank-account kinds, tender item groups and situations,
// supplier names. Every value goes to the database as a bound parameter.
#include "engine/Geracao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/uDadosZelbo2016.h"

#include <QSqlQuery>

// Fiscal year of the connected database, set at start-up.

namespace {

// Quotes a text for the log messages of VerificaLEI, doubling quotes inside it: D'Oeste becomes
// 'D''Oeste'. Query values do not pass through here, they are bound.
QString quotedStr(const QString &s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The callers use this as their test for "no number given", on padded numbers such as 00000000000
// as well as on raw digits that may be empty.
bool soZeros(const QString &s)
{
    for (QChar c : s)
        if (c != QLatin1Char('0'))
            return false;
    return true; // an empty text too
}

// First part of a "number/year" text, as eleven digits; blank counts as 0.
QString numeroOnze(const QString &texto)
{
    // Only the part before the slash counts: "12/2016" gives 00000000012. The year is added again
    // by the callers, each by its own rule.
    const QString t = Empty(texto) ? QStringLiteral("0/0") : texto;
    return StrZero(11, t.section(QLatin1Char('/'), 0, 0).trimmed());
}

// Row number for the log entries. Without the data module it is 0, so a message can still be
// logged.
int linhaAtual() { return DMZelbo2016 ? DMZelbo2016->CdsGeral.RecNo() : 0; }

QString campoGeral(const char *nome)
{
    return DMZelbo2016->CdsGeral.FieldByName(QLatin1String(nome)).AsString();
}

// Year-month of a date column as a YYYYMM text.
QString anoMes(const QString &coluna)
{
    // The month is padded because periods are compared as text: March 2016 must be 201603, since
    // 20163 would sort after 201612. Both places of %1 take the same column expression.
    return QStringLiteral("(CAST(EXTRACT(YEAR FROM %1) AS VARCHAR(4)) || "
                          "LPAD(CAST(EXTRACT(MONTH FROM %1) AS VARCHAR(2)), 2, '0'))")
        .arg(coluna);
}

// " WHERE <ligacao> AND ..." of the amendment sub-selects: the amendments
// of the row in force in the reference period (:PERIODO_ADITIVO), latest
// first.
QString aditamentoVigente(const QString &ligacao)
{
    // The sub-selects take FIRST 1, so this order is what makes the amendment with the latest
    // DTLAN win when several are in force.
    return TGeracao::CondicaoAditamentoVigente(ligacao) + QStringLiteral(" ORDER BY AD.DTLAN DESC");
}

} // namespace

// Returns the law as "number/year", for instance 00123/2016, and checks on the way that it is
// registered. A law that is not found is still returned, with at most a warning logged; the result
// is empty only when the number or the year is missing or zero.
QString TGeracao::VerificaLEI(const QString &origem, const QString &VarLei, const QString &VarAno,
                              const QString &VarEmp, const QString &VarTipo, bool MostraErro)
{
    const QString numero = StrZero(5, VarLei);
    if (numero != QLatin1String("00000") && StrZero(4, VarAno) != QLatin1String("0000")) {
        QString tipo = VarTipo;
        // For PATRIMONIO the law is looked up by number and year whatever its nature. VarTipo then
        // serves only as extra text in the message for an empty law further down.
        if (origem == QLatin1String("PATRIMONIO"))
            tipo.clear();
        // A two-digit year gets its century here, with the split at 30: "16" becomes 2016 and "98"
        // becomes 1998. The comparison is between texts, not numbers.
        QString ano = VarAno.trimmed();
        if (ano.size() < 4)
            ano = (ano < QLatin1String("30") || ano > QLatin1String("99") ? QStringLiteral("20")
                                                                          : QStringLiteral("19")) +
                  ano;

        QString sql = QStringLiteral("SELECT FIRST 1 1 FROM QZVQX_LEI WHERE LEI_NUMERO = :NUMERO AND LEI_ANO = :ANO");
        SqlParams params{{QStringLiteral("NUMERO"), numero}, {QStringLiteral("ANO"), ano}};
        if (!tipo.isEmpty()) {
            // One nature or a list of them separated by commas.
            QStringList marcas;
            // Each nature gets a placeholder of its own, so "05,06" turns into IN (:NATUREZA0,
            // :NATUREZA1) with two bound values. The names in the SQL and in params must stay in
            // step.
            const QStringList naturezas = tipo.split(QLatin1Char(','));
            for (int i = 0; i < naturezas.size(); ++i) {
                const QString nome = QStringLiteral("NATUREZA%1").arg(i);
                marcas << QLatin1Char(':') + nome;
                params.push_back({nome, naturezas.at(i).trimmed()});
            }
            sql += QStringLiteral(" AND SUBSTRING(LPAD(NATUREZA, 2) FROM 1 FOR 2) IN (") + marcas.join(QStringLiteral(", ")) +
                   QLatin1Char(')');
        }
        // An empty VarEmp leaves the company out of the condition, so the law may belong to any of
        // them.
        if (!VarEmp.isEmpty()) {
            sql += QStringLiteral(" AND EMPRESA = :EMPRESA");
            params.push_back({QStringLiteral("EMPRESA"), VarEmp.trimmed()});
        }
        // The laws do not change during a run: each one asked once.
        QString chave;
        // The key joins names and values, so a search without nature or company never shares an
        // entry with one that has them. The separator keeps neighbouring values from running
        // together. Anything new that alters the query has to enter the key too.
        for (const SqlParam &p : params)
            chave += p.name + QLatin1Char('=') + p.value.toString() + QLatin1Char('\x1f');
        auto memo = m_leiCadastrada.constFind(chave);
        // Absent laws are remembered as well, as false, so a missing law does not cost a query for
        // each row that cites it.
        if (memo == m_leiCadastrada.cend()) {
            QSqlQuery q = DM->Conexao.Exec(sql, params);
            memo = m_leiCadastrada.insert(chave, q.next());
        }
        const bool achou = *memo;
        // This stands outside the memo: every call that asks for errors logs the missing law
        // again, with its own row number, even when the answer came from memory.
        if (!achou && MostraErro) {
            QString texto = QStringLiteral("Lei não esta cadastrada na tabela de Leis (Lei: ") + quotedStr(VarLei);
            if (!tipo.isEmpty())
                texto += QStringLiteral(" - Tipo: ") + quotedStr(tipo);
            texto += QLatin1Char(')');
            // Advertencia is a flag that outlives the call, so it is set anew right before Log. A
            // law that is not registered sets it to true, an empty one below sets it to false.
            Advertencia = true;
            Log(texto,
                QStringLiteral("Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: "
                               "05 = LOA, 06 = LDO, 07 = PPA)"),
                linhaAtual());
        }
        return numero + QLatin1Char('/') + ano;
    }

    // Reached when number or year is zero. The origin selects the hint on where to correct the
    // data; an origin that is neither PATRIMONIO nor in the table returns empty without any
    // message.
    if (MostraErro) {
        static const QHash<QString, QString> correcao = {
            {QStringLiteral("ORCAMENTO"), QStringLiteral("Orçamento > Parâmetros > Orçamentário")},
            {QStringLiteral("PPA"),
             QStringLiteral("PPA > Lei do PPA > Campo Lei e Data da Lei ou verifique se todas as leis foram importadas "
                            "e existem no menu Alterações.")},
            {QStringLiteral("LDO"), QStringLiteral("LDO > Lei da LDO > Campo Lei e Data da Lei")},
            {QStringLiteral("LEI"), QStringLiteral("LANÇTO MANUAL > 01.00 - Lei > Cadastre a Lei por completo")},
            {QStringLiteral("CONSELHO"),
             QStringLiteral("LANÇTO MANUAL > 05.00 - Conselho Municipal > 05.01 Cadastro > Campo Lei e Ano")},
            {QStringLiteral("BENEFICIO"),
             QStringLiteral("LANÇTO MANUAL > 06.00 - Previdencia > 06.01 Beneficio > Campo Lei e Ano")},
            {QStringLiteral("CONTRIBUICAO"),
             QStringLiteral("LANÇTO MANUAL > 06.00 - Previdencia > 06.02 Contribuição > Campo Lei e Ano")},
            {QStringLiteral("REMUNERACAO"),
             QStringLiteral("LANÇTO MANUAL > 11.00 - Responsáveis > 11.02 Remuneração > Campo Lei e Ano")},
            {QStringLiteral("SCI"), QStringLiteral("LANÇTO MANUAL > 10.00 - Controle Interno > 10.01 SCI > Campo Lei e Ano")},
            {QStringLiteral("DIVIDAPUBLICA"),
             QStringLiteral("LANÇTO MANUAL > 12.00 - Divida Publica > 12.01 Inscrição > Campo Lei e Ano")},
        };
        if (origem == QLatin1String("PATRIMONIO")) {
            Advertencia = false;
            Log(QStringLiteral("Lei/Ano não pode ser vazio.") + VarTipo,
                QStringLiteral("PATRIMONIO > Cadastro > Aba Origem > Numero e data do Docto."), linhaAtual());
        } else if (correcao.contains(origem)) {
            Advertencia = false;
            Log(QStringLiteral("Lei/Ano não pode ser vazio"), correcao.value(origem), linhaAtual());
        }
    }
    return {};
}

// The identification is a three-character kind followed by the code. MAT marks a registration
// number, so "MAT123" gives 0000000123; any other kind is treated as a CPF or CNPJ. A missing code
// is logged and gives an empty text, while an invalid CPF or CNPJ is logged but still returned.
QString TGeracao::ValidarRESP_IdentificResponsavel(const QString &identificacao, const QString &origem)
{
    const QString tipo = identificacao.left(3);
    QString codigo = identificacao.mid(3, 40);
    // Blanks are removed before the tests because the length of the code decides below between CPF
    // and CNPJ.
    codigo.remove(QLatin1Char(' '));
    const QString correcao =
        origem == QLatin1String("PATRIMONIO")
            ? QStringLiteral("Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - Cadastro de Comissão. Veja "
                             "qual matricula esta cadastrada. Vá agora no Gerador QZV > Configurações > Lanç. Manual > "
                             "11.00 Responsaveis > 11.01 Cadastro e veja se o mesmo código se encontra cadastrado.")
            : QStringLiteral("Entre no Menu Zelbo > Lançamento Manual > Menu 11 - Responsável > Cadastro de "
                             "Responsáveis.");
    const auto erro = [&](const QString &descricao) {
        Advertencia = false;
        Log(descricao, correcao, linhaAtual());
    };
    const bool vazio = codigo.isEmpty() || codigo == QLatin1String("0");

    if (tipo == QLatin1String("MAT")) {
        if (vazio) {
            erro(QStringLiteral("Matricula do Responsável não pode ser vazio."));
            return {};
        }
        return StrZero(10, codigo);
    }
    if (vazio) {
        erro(QStringLiteral("CPF do Responsável não pode ser vazio."));
        return {};
    }
    // Only the masked forms pass: 14 characters a CPF, 18 a CNPJ.
    const QString numero = QLatin1Char('"') + codigo + QLatin1Char('"');
    // The length is tested first, so a code that is neither 14 nor 18 characters long is reported
    // as an invalid CPF without reaching the check digits. Eleven bare digits fail in this way
    // too.
    if (codigo.size() == 18) {
        if (!DM->CheckCNPJ.IsValid(codigo))
            erro(QStringLiteral("CNPJ do Responsavel N.º: ") + numero + QStringLiteral(" é Inválido"));
    } else if (codigo.size() != 14 || !DM->CheckCPF.IsValid(codigo)) {
        erro(QStringLiteral("CPF do Responsavel N.º: ") + numero + QStringLiteral(" é Inválido"));
    }
    // Runs after a logged error too, so the file still receives the value that the message
    // complains about.
    return MascaraCnpjCpfCei(codigo);
}

// Translates a revenue code through AchaCODRE and checks the result against ESPRC_CODIGO in
// CdsVer. The translated code is returned even when the check fails; the failure only leaves a log
// entry, repeated on every call.
QString TGeracao::ProcuraReceitaManual(const QString &codigo)
{
    // Used in the message alone: a blank code or one starting with 0 is shown as VAZIO, but the
    // search goes on with the code as received.
    const QString nome = Empty(codigo) || codigo.startsWith(QLatin1Char('0')) ? QStringLiteral("VAZIO") : codigo;
    auto memo = m_codresDe.constFind(codigo);
    if (memo == m_codresDe.cend()) {
        // A source with ever new codes keeps no more than a few thousand.
        if (m_codresDe.size() >= 4096)
            m_codresDe.clear();
        // The leading 4 is there for TAM only; mid(1) drops the first character of its result
        // before AchaCODRE sees it.
        memo = m_codresDe.insert(codigo, AchaCODRE(TAM(QStringLiteral("4") + codigo).mid(1)));
    }
    const QString codre = memo.value();

    ClientDataSet &ver = DMZelbo2016->CdsVer;
    bool achou;
    // The index of codes serves only an open, unfiltered CdsVer. In any other state the search
    // goes through Locate on the dataset itself.
    if (ver.Active() && !ver.Filtered()) {
        // The table's codes, read once per load of CdsVer.
        const int carga = m_cargaCdsVer * 1000003 + ver.StoredRowCount();
        // The index is rebuilt when the load counter, the row count or the dataset object differs
        // from the last time. Counter 2 with 500 rows gives 2 * 1000003 + 500 = 2000506; one row
        // more gives 2000507. Code that reloads CdsVer with equally many rows must therefore
        // change the counter.
        if (m_codigosReceitaCarga != carga || m_codigosReceitaDe != &ver) {
            const int i = ver.FieldIndex(QStringLiteral("ESPRC_CODIGO"));
            // A missing column stops the run here instead of making every code look unknown. The
            // old index is still untouched at this point.
            if (i < 0)
                throw EDatabaseError(ver.Name() + QStringLiteral(": Field 'ESPRC_CODIGO' not found"));
            m_codigosReceita.clear();
            for (int r = 0; r < ver.StoredRowCount(); ++r)
                m_codigosReceita.insert(ver.StoredRow(r)[size_t(i)].toString());
            // The marks are stored last, so a failure while reading the rows leaves them old and
            // the next call builds the index again.
            m_codigosReceitaCarga = carga;
            m_codigosReceitaDe = &ver;
        }
        achou = m_codigosReceita.contains(codre);
    } else {
        achou = ver.Locate(QStringLiteral("ESPRC_CODIGO"), codre);
    }
    if (!achou)
        Log(QStringLiteral("Cód. Receita \"") + nome +
                QStringLiteral("\"  não foi parametrizado ou não é valido de acordo com os padrões do ZELBO."),
            QStringLiteral("Tente parametriza-la em Configurações > Receitas > Aba Deduções. Verifique as contas de "
                           "dedução desta tela, ou verifique o código de receita no contas."),
            0);
    return codre;
}

// Works on the current row of CdsGeral, which needs the CONT_ columns that
// PreparaSQL_CONT_NUMADITIVO builds, and leaves its results in VarContNumero and VarContNumAdit.
// Nature 1 is what that SQL gives for a contract without amendment; every other nature requires
// both a contract number and an amendment number.
void TGeracao::VerificaCONT_NumAditivo(const QString &NatContrato, bool MostraErro)
{
    const QString contNumero = campoGeral("CONT_NUMERO");
    const QString contAditivo = campoGeral("CONT_NUMADITIVO");
    const QString contAno = campoGeral("CONT_ANO");
    const QString numero = numeroOnze(contNumero);
    const QString aditivo = numeroOnze(contAditivo);
    const QString natureza = NatContrato.trimmed();
    // Both results are emptied first, otherwise a row with an error would carry the numbers of the
    // row before it.
    VarContNumero.clear();
    VarContNumAdit.clear();
    const QString correcao = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");

    // 99 is the value the SELECT gives for a TIPOHIST outside 2 to 7. After the message the row
    // goes on like any other amendment.
    if (natureza == QLatin1String("99") && MostraErro) {
        Advertencia = true;
        Log(QStringLiteral("Tipo de Histórico do Aditamento Inválido. (Contrato: ") + contNumero + QLatin1Char(')'),
            QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos > Aba Aditamentos"), linhaAtual());
    }
    if (natureza != QLatin1String("1")) {
        if (!soZeros(numero)) {
            VarContNumero = numero + QLatin1Char('/') + contAno;
            if (!soZeros(aditivo)) {
                // Counts on a term of the form 00012/16: its digits are 0001216, positions 5 and 6
                // hold the year 16, and the result is 00000000012/2016.
                VarContNumAdit = aditivo + QStringLiteral("/20") + OnlyDigit(contAditivo).mid(5, 2);
            } else if (MostraErro) {
                Advertencia = false;
                Log(QStringLiteral("Para Natureza de Contrato diferente de 1, o Numero do Aditivo do Contratado "
                                   "(Contrato: ") +
                        contNumero + QStringLiteral(") não pode ser vazio"),
                    correcao, linhaAtual());
            }
        } else if (MostraErro) {
            Advertencia = false;
            Log(QStringLiteral("Para Natureza de Contrato diferente de 1, o Numero do Contrato precisa ser informado."),
                correcao, linhaAtual());
        }
    } else {
        // With nature 1 a missing contract number is accepted in silence and leaves VarContNumero
        // empty.
        VarContNumero = soZeros(numero) ? QString() : numero + QLatin1Char('/') + contAno;
        // The year comes from the contract, then from AnoAtu, and from the year of the run only
        // when both are blank.
        const QString ano = !Empty(contAno) ? contAno : (!AnoAtu.isEmpty() ? AnoAtu : m_v.Ano);
        VarContNumAdit = aditivo + QLatin1Char('/') + ano;
    }
    // Builds an amendment number that also carries the contract: the last four digits of the
    // amendment, then the last seven of the contract with its year. Amendment 00000000012/2016 of
    // contract 00000000345/2016 becomes 00120000345/2016. A zero or empty amendment number stays
    // as it is.
    if (m_v.CkNumeroAditivoDiferenciado == QLatin1String("S") && !soZeros(VarContNumAdit.left(11)))
        VarContNumAdit = VarContNumAdit.mid(7, 4) + VarContNumero.mid(4);
}

// Agreement counterpart of VerificaCONT_NumAditivo, with another way out: the agreement number
// goes to VarConvNumero and the amendment number is the return value, empty when a required number
// is missing.
QString TGeracao::VerificaCONV_NumAditivo(const QString &NatConvenio, bool MostraErro)
{
    const QString convNumero = campoGeral("CONV_NUMERO");
    const QString convAditivo = campoGeral("CONV_NUMADITIVO");
    const QString anoConvenio = campoGeral("ANOCONVENIO");
    const QString numero = numeroOnze(convNumero);
    const QString aditivo = numeroOnze(convAditivo);
    const QString natureza = NatConvenio.trimmed();
    VarConvNumero.clear();
    QString resultado;
    if (natureza != QLatin1String("1")) {
        if (!soZeros(numero)) {
            VarConvNumero = numero + QLatin1Char('/') + anoConvenio;
            if (!soZeros(aditivo)) {
                // The year is taken from the last two digits, so the length of the number does not
                // matter: "3/16" gives 00000000003/2016.
                resultado = aditivo + QStringLiteral("/20") + Right(OnlyDigit(convAditivo), 2);
            } else if (MostraErro) {
                Advertencia = false;
                Log(QStringLiteral("Para Natureza de Convênio diferente de 1, o Numero do Aditivo do Convênio "
                                   "(Convênio: ") +
                        convNumero + QStringLiteral(") não pode ser vazio"),
                    QStringLiteral("Módulo Contas > Cadastros Auxiliares > Convênio"), linhaAtual());
            }
        } else if (MostraErro) {
            Advertencia = false;
            Log(QStringLiteral("Para Natureza de Convênio diferente de 1, o Numero do Convênio precisa ser informado."),
                QStringLiteral("Módulo Contas > Cadastros Auxiliares > Convênios"), linhaAtual());
        }
    } else {
        VarConvNumero = soZeros(numero) ? QString() : numero + QLatin1Char('/') + anoConvenio;
        // A zero amendment is handed back exactly as the query delivered it, which already
        // includes the year: 00000000000/2016.
        resultado = !soZeros(aditivo) ? aditivo + QLatin1Char('/') + anoConvenio : convAditivo;
    }
    return resultado;
}

// Sets VarComdNumTermo from the current row, or empties it and logs when the first five digits are
// all zeros or there are none. The message does not depend on the second argument.
void TGeracao::VerificaCOMD_NumTermo(const QString &GrupoChapa, bool /*MostraErro*/)
{
    const QString digitos = OnlyDigit(campoGeral("COMD_NumTermo"));
    if (!soZeros(digitos.left(5))) {
        VarComdNumTermo = StrZero(11, digitos) + QLatin1Char('/') + campoGeral("ano");
        return;
    }
    VarComdNumTermo.clear();
    Advertencia = false;
    // Without GrupoChapa there is no asset to point to, so the message goes out with no hint for
    // the correction.
    if (Empty(GrupoChapa))
        Log(QStringLiteral("Número do Termo do Comodato não pode ser vazio"), QString(), linhaAtual());
    else
        Log(QStringLiteral("Número do Termo não pode ser vazio"),
            QStringLiteral("Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere o patrimônio "
                           "Grupo/Chapa: ") +
                GrupoChapa,
            linhaAtual());
}

// An amendment dated 10/02/2016 and closing on 31/05/2016 is in force from 201602 to 201605, both
// included. A null DTLAN counts as January 2013; a null DATAENCERRAMENTO makes the comparison
// unknown and drops the row. The text of ligacao enters the SQL as it is, so only fixed conditions
// belong there, and the table must have the alias AD.
QString TGeracao::CondicaoAditamentoVigente(const QString &ligacao)
{
    const QString periodo = QStringLiteral("CAST(:PERIODO_ADITIVO AS VARCHAR(6))");
    return QStringLiteral(" WHERE ") + ligacao + QStringLiteral(" AND ") +
           anoMes(QStringLiteral("COALESCE(AD.DTLAN, DATE '2013-01-01')")) + QStringLiteral(" <= ") + periodo +
           QStringLiteral(" AND ") + anoMes(QStringLiteral("AD.DATAENCERRAMENTO")) + QStringLiteral(" >= ") + periodo;
}

// Value for the :PERIODO_ADITIVO of the condition above; every query that contains it needs this
// parameter. The initial load looks at January of the year, 201601 for 2016. The month must have
// two digits, as the comparison is between texts.
SqlParams TGeracao::ParametrosAditivo() const
{
    const QString periodo = m_v.Ano + (m_v.TipoPasta == QLatin1String("CARGA INICIAL") ? QStringLiteral("01") : m_v.Mes);
    return {{QStringLiteral("PERIODO_ADITIVO"), periodo}};
}

// Returns two columns for a SELECT whose contract table has the alias CT. The text ends in a
// comma, so another column must follow it, and the query needs ParametrosAditivo.
QString TGeracao::PreparaSQL_CONT_NUMADITIVO() const
{
    const QString vale = aditamentoVigente(QStringLiteral("AD.CONTRATO = CT.CODIGO"));
    // This test ignores the period, which separates a contract that was never amended from one
    // whose amendments are not in force now.
    const QString existe = QStringLiteral("EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO AD WHERE AD.CONTRATO = CT.CODIGO)");
    // Never amended gives zeros with the contract year and nature 1. An amendment in force gives
    // the first eight characters of its TERMO and its kind. Amendments that exist but are not in
    // force give an empty number with nature 1. Both sub-selects share condition and order, so
    // number and nature speak of the same amendment.
    return QStringLiteral("CAST(CASE WHEN NOT ") + existe +
           QStringLiteral(" THEN '00000000000/' || CT.ANO ELSE COALESCE((SELECT FIRST 1 "
                          "SUBSTRING(AD.TERMO FROM 1 FOR 8) FROM CONTRATOSADITAMENTO AD") +
           vale + QStringLiteral("), '') END AS VARCHAR(20)) AS CONT_NUMADITIVO, ") +
           QStringLiteral("CAST(CASE WHEN NOT ") + existe +
           QStringLiteral(" THEN '1' ELSE COALESCE((SELECT FIRST 1 CASE WHEN SUBSTRING(AD.TIPOHIST FROM 1 FOR 1) IN "
                          "('2', '3', '4', '5', '6', '7') THEN SUBSTRING(AD.TIPOHIST FROM 1 FOR 1) ELSE '99' END "
                          "FROM CONTRATOSADITAMENTO AD") +
           vale + QStringLiteral("), '1') END AS VARCHAR(2)) AS CONT_NATUREZA, ");
}

// Agreement version of the same two columns, for a table with the alias CV. Here amendments that
// are not in force give zeros with the year, where the contract version gives an empty number.
QString TGeracao::PreparaSQL_CONV_NUMADITIVO() const
{
    const QString vale = aditamentoVigente(QStringLiteral("AD.CONVENIO = CV.CONVENIO"));
    const QString existe = QStringLiteral("EXISTS (SELECT 1 FROM CADCONVADITAMENTO AD WHERE AD.CONVENIO = CV.CONVENIO)");
    // A filled TIPOHIST decides the nature by its first character. Otherwise value and closing
    // date do: a value of 5000 closing after DTVENC gives 4, a zero value closing after it gives
    // 3, a value closing on the same day gives 2. Everything else, a null value included, falls to
    // 5.
    return QStringLiteral("CAST(CASE WHEN NOT ") + existe +
           QStringLiteral(" THEN '00000000000/' || CV.ANO ELSE COALESCE((SELECT FIRST 1 "
                          "SUBSTRING(AD.TERMO FROM 1 FOR 8) FROM CADCONVADITAMENTO AD") +
           vale + QStringLiteral("), '00000000000/' || CV.ANO) END AS VARCHAR(20)) AS CONV_NUMADITIVO, ") +
           QStringLiteral("CAST(CASE WHEN NOT ") + existe +
           QStringLiteral(" THEN '1' ELSE COALESCE((SELECT FIRST 1 CASE "
                          "WHEN COALESCE(AD.TIPOHIST, '') <> '' THEN SUBSTRING(AD.TIPOHIST FROM 1 FOR 1) "
                          "WHEN AD.VALOR <> 0 AND AD.DATAENCERRAMENTO > CV.DTVENC THEN '4' "
                          "WHEN AD.VALOR = 0 AND AD.DATAENCERRAMENTO > CV.DTVENC THEN '3' "
                          "WHEN AD.VALOR <> 0 AND AD.DATAENCERRAMENTO = CV.DTVENC THEN '2' "
                          "ELSE '5' END FROM CADCONVADITAMENTO AD") +
           vale + QStringLiteral("), '1') END AS VARCHAR(2)) AS CONV_NATUREZA, ");
}

// The first character is the answer unless it is 0; an empty account therefore gives an empty
// result.
QString TGeracao::AchaTipoContaContabil(const QString &VarBALCO)
{
    const QString primeiro = VarBALCO.left(1);
    if (primeiro != QLatin1String("0"))
        return primeiro;
    // Characters three to six decide for accounts starting with 0: "003114" gives 1 and "003121"
    // gives 4. Groups not listed here end up as 3, the same as 3112 and 3113.
    const QString meio = VarBALCO.mid(2, 4);
    if (meio == QLatin1String("3114"))
        return QStringLiteral("1");
    if (meio == QLatin1String("3112") || meio == QLatin1String("3113"))
        return QStringLiteral("3");
    if (meio == QLatin1String("3121"))
        return QStringLiteral("4");
    return QStringLiteral("3");
}

// One row of CADPROLIC decides for the whole tender. A null LOTELIC counts as 0, meaning by item,
// whereas a tender with no row at all is treated as by lot.
void TGeracao::BuscaLoteLicitacao(const QString &VarNumeroLIC, const QString & /*VarProcLIC*/,
                                  const QString &NumeroLOTE)
{
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 COALESCE(H.LOTELIC, 0) AS PLIC_LOTEITEM FROM CADPROLIC H WHERE H.NUMLIC = :NUMLIC"),
        {{QStringLiteral("NUMLIC"), VarNumeroLIC.trimmed()}});
    DefineLoteLicitacao(q.next() && q.value(0).toString().trimmed() == QLatin1String("0"), NumeroLOTE);
}

// Sets the two fields together, so that a tender by item never keeps the lot number of an earlier
// one. It is separate from the query for callers that already know the answer.
void TGeracao::DefineLoteLicitacao(bool porItem, const QString &NumeroLOTE)
{
    if (porItem) {
        PLIC_LoteItem = QStringLiteral("2");
        LOTE_NumeroLote = QStringLiteral("0");
    } else {
        PLIC_LoteItem = QStringLiteral("1");
        // Only the digits of the lot count, without leading zeros: "Lote 003" gives 3. No digits,
        // or more than a 64-bit number holds, gives 0.
        const QString digitos = OnlyDigit(NumeroLOTE);
        LOTE_NumeroLote = digitos.isEmpty() ? QStringLiteral("0") : QString::number(digitos.toLongLong());
    }
}

// criterio is SQL added after the last condition, so it must bring its own AND or ORDER BY, and
// its values come in params. The name NUMLIC is taken by this method. ProcLic appears only in the
// message.
QString TGeracao::AchaSituacaoPublic(const QString &NumeroLic, const QString &ProcLic, const QString &criterio,
                                     const SqlParams &params)
{
    SqlParams p = params;
    p.push_back({QStringLiteral("NUMLIC"), NumeroLic.trimmed()});
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 MODELO_RTF.SITUACAOQZV AS PLIC_SITUACAO FROM MODELO_RTF "
                       "INNER JOIN DOCUMENTOS_RTF ON DOCUMENTOS_RTF.TIPO = MODELO_RTF.CODIGO "
                       "WHERE (COALESCE(MODELO_RTF.SITUACAOQZV, '') <> '') AND DOCUMENTOS_RTF.NUMLIC = :NUMLIC ") +
            criterio,
        p);
    // No row and a blank situation are handled alike: both are logged, and the caller receives an
    // empty text.
    const QString situacao = q.next() ? q.value(0).toString().trimmed() : QString();
    if (situacao.isEmpty())
        SituacaoNaoInformada(ProcLic);
    return situacao;
}

void TGeracao::SituacaoNaoInformada(const QString &ProcLic)
{
    Advertencia = false;
    Log(QStringLiteral("Situação da Licitação Nº.: \"") + ProcLic + QStringLiteral("\" não Informado e é necessário."),
        QStringLiteral("Complete informação em Lcto Manual > Documentos > Parametrização"), linhaAtual());
}

// Finds a supplier's name by the exact text of the number, which must be written the way INSMF
// stores it. An unknown number gives an empty name and no message, and that empty answer is
// remembered too.
QString TGeracao::AchaCNPJFornecedor(const QString &cnpj)
{
    const auto it = m_fornecedorPorCnpj.constFind(cnpj);
    if (it != m_fornecedorPorCnpj.cend())
        return *it;
    // Several suppliers may share one number; the order by CODIF makes the first of them the
    // steady choice.
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 NOME FROM DESFOR WHERE INSMF = :INSMF ORDER BY CODIF"),
        {{QStringLiteral("INSMF"), cnpj}});
    const QString nome = q.next() ? q.value(0).toString() : QString();
    m_fornecedorPorCnpj.insert(cnpj, nome);
    return nome;
}
