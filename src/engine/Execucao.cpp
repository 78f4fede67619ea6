#include "engine/Execucao.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "engine/Cadeias.h"
#include "engine/Geradores.h"
#include "platform/AppDirs.h"
#include "platform/AtomicFile.h"
#include "platform/ClientDataSet.h"
#include "platform/FileFinder.h"
#include "platform/MessageService.h"
#include "platform/SystemError.h"
#include "platform/TypedDate.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>

#include <cerrno>
#include <cmath>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kTodos = QStringLiteral("TODOS");

QString textoErro(const std::exception &e)
{
    if (auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

// Runs `f` inside a transaction of the suite connection: committed when it
// ends, rolled back (and the error passed on) when it raises.
template <typename F>
void emTransacao(F &&f)
{
    TD::StartTransaction();
    try {
        f();
        TD::Commit();
    } catch (...) {
        if (TD::InTransaction())
            TD::Rollback();
        throw;
    }
}

// A money total of a query, rounded to cents.
double totalEmReais(const QVariant &v) { return v.isNull() ? 0.0 : Arredonda_decimal(v.toString().toDouble(), 2); }

QString reais(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Court code tables of the resource-source check, read once per run.
struct TabelaFontes {
    bool existe = false;
    QSet<QString> codigos; // "<exercicio>|<codigo>"
};

TabelaFontes leTabelaFontes(const QString &pasta, const QString &nome, const QString &campo)
{
    TabelaFontes t;
    const QString caminho = FileFinder::findInDir(NativePath(pasta), nome + QStringLiteral(".xml"));
    if (caminho.isEmpty())
        return t;
    ClientDataSet ds(nome);
    ds.LoadFromFile(caminho);
    const int iExerc = ds.FieldIndex(QStringLiteral("EXERCICIO"));
    const int iCodigo = ds.FieldIndex(campo);
    if (iExerc < 0 || iCodigo < 0)
        throw EDatabaseError(nome + QStringLiteral(": Field '") + (iExerc < 0 ? QStringLiteral("EXERCICIO") : campo) +
                             QStringLiteral("' not found"));
    t.existe = true;
    for (int r = 0; r < ds.StoredRowCount(); ++r) {
        const std::vector<QVariant> v = ds.StoredRow(r);
        t.codigos.insert(v[size_t(iExerc)].toString().trimmed() + QLatin1Char('|') + v[size_t(iCodigo)].toString().trimmed());
    }
    return t;
}

int bimestreDoMes(int mes) { return mes >= 1 && mes <= 12 ? (mes + 1) / 2 : 0; }

} // namespace

// ---------------------------------------------------------------------------
// The run

namespace {
TExecucao *g_emAndamento = nullptr;
}

TExecucao::TExecucao() = default;

TExecucao *TExecucao::EmAndamento() { return g_emAndamento; }

void TExecucao::SetObservador(TObservadorGeracao *o)
{
    m_obs = o;
    m_g.SetObservador(o);
}

void TExecucao::aviso(const QString &texto, const QString &titulo, MsgIcon icone)
{
    // The window brings itself up to date for the message.
    if (m_obs)
        m_obs->AntesDeMensagem();
    MessageService::show({texto, titulo, icone, mbOK, mrOk, {}, nullptr});
}

// A plain message, captioned with the program's title.
void TExecucao::mensagem(const QString &texto)
{
    if (m_obs)
        m_obs->AntesDeMensagem();
    MessageService::show({texto, QStringLiteral("QZV/QX (2016)"), MsgIcon::None, mbOK, mrOk, {}, nullptr});
}

TResumoExecucao TExecucao::Executa(const TEscolhasExecucao &escolhas)
{
    if (m_executando || m_g.EmExecucao())
        return {}; // a run is never entered twice
    m_executando = true;
    g_emAndamento = this;
    TResumoExecucao r;
    try {
        r = executa(escolhas);
    } catch (...) {
        if (TD::InTransaction())
            TD::Rollback();
        if (m_g.EmExecucao())
            m_g.Termina();
        m_executando = false;
        g_emAndamento = nullptr;
        throw;
    }
    if (m_g.EmExecucao())
        m_g.Termina();
    m_executando = false;
    g_emAndamento = nullptr;
    return r;
}

TResumoExecucao TExecucao::executa(const TEscolhasExecucao &e)
{
    // The installation, the user's choices (the output folder among them)
    // and what the run reads of the suite; the suite rows the run repairs.
    TValoresExecucao v;
    if (!preparaExecucao(e, v))
        return {};

    // The values of the run: period of the load type, folder, options.
    defineValores(e, v);

    // The engine takes the values and starts an empty log and digest list.
    if (!iniciaGeracao(v, e.Selecao))
        return {};

    // From here on the run has a log of its own, which takes the place of
    // the previous one on disk however the run ends.
    TResumoExecucao r = geraArquivos(e, v);
    if (r.fim == TResumoExecucao::Fim::Recusada)
        gravaLogErros();
    return r;
}

TResumoExecucao TExecucao::geraArquivos(const TEscolhasExecucao &e, const TValoresExecucao &v)
{
    // Progress: one step per call of the chain, one for the end.
    const QStringList cadeia = Cadeias::Metodos(e.Carga, e.ReceitaNova);
    m_g.DefineTotalArquivos(int(cadeia.size()) + 1);
    if (m_obs)
        m_obs->ProgressoParcial(0, 1);

    // Checks of the suite's data that log what they find: carried-over
    // commitments, resource sources, organ codes. An error of resource
    // source means no file is written.
    if (!verificaDados(e))
        return {};
    const bool erroFonte = m_g.ErrosGeral > 0;
    if (erroFonte)
        m_g.DescartaListaDeDigestos();

    // Busy: the window's own progress takes over from the wait window.
    if (m_obs)
        m_obs->InicioCadeia();
    m_g.LicitacaoTIPO.clear();

    // The checks of the load type's period, then its chain of files and
    // their digest list.
    if (!erroFonte) {
        if (!verificaPeriodo(e, v.Mes.toInt()))
            return {};
        if (!rodaCadeia(cadeia)) {
            TResumoExecucao r;
            r.fim = TResumoExecucao::Fim::Interrompida;
            r.erros = m_g.ErrosGeral;
            return r;
        }
    }
    m_g.ConcluiProgressoTotal();
    if (m_obs)
        m_obs->FimCadeia();

    // The log, and the closing message of how the run went.
    return resumo();
}

bool TExecucao::preparaExecucao(const TEscolhasExecucao &e, TValoresExecucao &v)
{
    // The ledger events must be of the current version.
    if (!VerificaEventos())
        return false;

    // The window shows the checks going on.
    if (m_obs)
        m_obs->InicioVerificacoes();

    // Client row, exercise and the installation's profile switches.
    leCliente(v);

    // Repairs of suite rows the files rely on. A database in read-only mode
    // takes none: the run stops, naming them, when one is due.
    m_somenteLeitura = DM->SomenteLeitura();
    if (m_somenteLeitura) {
        if (!verificaReparosSemGravacao())
            return false;
    } else {
        FazAjustes();
    }

    // Prefixes of the deduction revenues.
    leDeducoes(v);

    // The folder of the court code tables (the observer tells the user when
    // it is missing).
    m_pathZelbo = m_obs ? m_obs->PastaTabelasZelbo() : TObservadorGeracao().PastaTabelasZelbo();
    if (m_pathZelbo.isEmpty())
        return false;

    // Entity, output folder and load type chosen, and the folder writable.
    if (!verificaEscolhas(e))
        return false;

    // The window keeps the choices; the suite must have its detail level.
    if (m_obs)
        m_obs->EscolhasAceitas();
    if (!verificaNivelDetalhamento())
        return false;

    m_entidade = QString::number(e.Entidade.toInt());
    m_ignoraConfronto = e.IgnoraConfrontoReceitaDespesa;

    // Opening budget against the ledger (planning and initial loads).
    if (!confrontaAbertura(e.Carga))
        return false;

    // The entity's court code and type.
    leEntidade(v);

    // Miscellaneous documents registered twice keep their first row.
    if (!m_somenteLeitura)
        removeDuplicidadeDocDiversos();
    return true;
}

void TExecucao::leCliente(TValoresExecucao &v)
{
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT MEXER, CGC FROM CADCLI"));
        if (q.next()) {
            v.Ano = q.value(0).toString().trimmed();
            v.vsCGC = q.value(1).toString();
        }
    }
    m_ano = v.Ano;
    v.DefinePerfil(TValoresExecucao::CnpjPerfilConfigurado());
    v.DefineLeiCriacaoCargo(TValoresExecucao::CnpjLeiCargoConfigurado());
}

bool TExecucao::verificaNivelDetalhamento()
{
    DM->CdsCliente.Open();
    if (Empty(DM->CdsCliente.FieldByName(QStringLiteral("QZVQX_NIVELDETALHA")).AsString())) {
        aviso(QStringLiteral("Nivel de Detalhamento não informado!\rEntre no menu \"Configurações > Gerais\" e "
                             "informe!!!"));
        return false;
    }
    return true;
}

bool TExecucao::confrontaAbertura(int carga)
{
    const QDate inicioAno(m_ano.toInt(), 1, 1);
    if (carga == Cadeias::PecasPlanejamento || carga == Cadeias::CargaInicial) {
        if (!CONFRONTA_RECEITA_CONTAS_CONDIA_QZV(inicioAno, inicioAno))
            return false;
        if (!CONFRONTA_DESPESA_CONTAS_CONDIA_QZV(inicioAno, inicioAno))
            return false;
    }
    return true;
}

void TExecucao::leEntidade(TValoresExecucao &v)
{
    v.Codqzv = QStringLiteral("0");
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT COALESCE(COD_QZV, 0) AS CODQZV, TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), m_entidade.toInt()}});
    if (q.next()) {
        v.Codqzv = q.value(0).toString().trimmed();
        v.TIpoENT = q.value(1).toString();
    }
}

void TExecucao::defineValores(const TEscolhasExecucao &e, TValoresExecucao &v) const
{
    const int carga = e.Carga;
    v.TipoPasta = Cadeias::NomesCargas().value(carga);
    switch (carga) {
    case Cadeias::PecasPlanejamento:
        v.Dia = QStringLiteral("00");
        v.Mes = QStringLiteral("00");
        v.Bimestre = QStringLiteral("01");
        break;
    case Cadeias::CargaInicial:
    case Cadeias::JulgamentoContas:
        v.Dia = v.Mes = v.Bimestre = QStringLiteral("99");
        break;
    case Cadeias::CargaMensal:
        v.Mes = e.MesItem.left(2);
        v.Dia = PegaDia(v.Mes, m_ano);
        v.Bimestre = IntZero(2, bimestreDoMes(v.Mes.toInt()));
        break;
    case Cadeias::EnvioImediato:
        v.DTemp = QString(e.DataReferencia).replace(QLatin1Char('/'), QLatin1Char('.'));
        v.Mes = v.DTemp.mid(3, 2);
        v.Bimestre = IntZero(2, bimestreDoMes(v.Mes.toInt()));
        break;
    default: // the four special loads
        v.Dia = v.Bimestre = QStringLiteral("99");
        v.Mes = QString::number(20 + carga - Cadeias::ContasGoverno);
        break;
    }
    v.MesItem = e.MesItem;
    v.Caminho = e.Caminho;
    v.PathZelbo = m_pathZelbo;
    v.Entidade = m_entidade;
    v.TipoDataMov = e.TipoDataMov;
    v.TipoContaCorrente = QStringLiteral("CONTAC");
    v.GerarSemRegistros = e.GerarSemRegistros;
    v.GerarAssinatura = e.GerarAssinatura;
    v.FazComErros = e.FazComErros;
    v.MarcarTodos = e.MarcarTodos;
    v.DataFinalPeriodo = e.DataFinalPeriodo;
    v.FazDEBUG = e.FazDEBUG;
}

bool TExecucao::iniciaGeracao(const TValoresExecucao &v, const TSelecaoArquivos &selecao)
{
    // The log on disk stays the previous run's until this run's is written
    // whole.
    if (!m_g.Inicia(v, selecao))
        return false;
    if (m_obs)
        m_obs->LogAlterado();
    return true;
}

bool TExecucao::verificaDados(const TEscolhasExecucao &e)
{
    const int carga = e.Carga;

    // Carried-over commitments without last year's classification (the
    // monthly load stops at them).
    if (carga == Cadeias::CargaMensal && !verificaRestosAPagar())
        return false;

    // Resource sources against the execution and the court tables (when
    // asked for), and organ codes: each finding is a log row.
    const bool comVerificacoes = carga == Cadeias::PecasPlanejamento || carga == Cadeias::CargaInicial ||
                                 carga == Cadeias::CargaMensal || carga == Cadeias::EnvioImediato;
    if (comVerificacoes) {
        if (e.VerificaFonteRecurso) {
            verificaFontesOrcamento();
            verificaFontesTabelas(m_entidade);
        }
        verificaOrgaos();
    }
    return true;
}

bool TExecucao::verificaPeriodo(const TEscolhasExecucao &e, int mes)
{
    const int carga = e.Carga;
    if (carga == Cadeias::CargaInicial && !verificaAbertura())
        return false;
    if (carga == Cadeias::CargaMensal) {
        if (!verificaPagamentosSemRateio(mes))
            return false;
        const QDate inicio(m_ano.toInt(), mes, 1);
        if (!CONFRONTA_RECEITA_CONTAS_CONDIA_QZV(inicio, QDate(inicio.year(), inicio.month(), inicio.daysInMonth())))
            return false;
    }
    if (carga == Cadeias::EnvioImediato) {
        // An empty date ("00/00/0000") or one that is no day of the
        // calendar would select nothing, or the wrong period: the first is
        // asked for, the other refused as the date it is not.
        const TypedDate::Reading data = TypedDate::Read(e.DataReferencia);
        if (data.state != TypedDate::State::Valid) {
            if (m_obs)
                m_obs->FimCadeia();
            const bool vazia = data.state == TypedDate::State::Empty ||
                               QString(e.DataReferencia).remove(QLatin1Char('0')).remove(QLatin1Char('/')).trimmed().isEmpty();
            aviso(vazia ? QStringLiteral("Informe a Data de Referência dos Tempestivos!!!")
                        : TypedDate::Message(QStringLiteral("Data de Referência")));
            if (m_obs)
                m_obs->EscolhaInvalida(TObservadorGeracao::Escolha::DataReferencia);
            return false;
        }
    }
    return true;
}

bool TExecucao::rodaCadeia(const QStringList &cadeia)
{
    try {
        ExecutaCadeia(cadeia, m_g);
        // The digest list goes into the load-type folder even when no file
        // of the chain is chosen.
        fazHashArquivos();
    } catch (const std::exception &ex) {
        if (m_obs)
            m_obs->FimCadeia();
        m_g.MarcaArquivoComErro();
        // The files written so far stay, without a digest list: one of an
        // earlier run would not match them. The log keeps what was found.
        m_g.DescartaListaDeDigestos();
        apagaListaDigestos();
        const QString semLog = gravaLogErros();
        aviso(QStringLiteral("Erro na Geração dos Arquivos!\r\rDescrição do Erro: ") + textoErro(ex) + semLog,
              QStringLiteral("Erro"), MsgIcon::Error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Steps
bool TExecucao::VerificaEventos()
{
    // July of the exercise, as a range of dates the diary's index serves.
    QSqlQuery ano = DM->Conexao.Exec(QStringLiteral("SELECT MEXER FROM CADCLI"));
    const int exercicio = ano.next() ? ano.value(0).toInt() : 0;
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM CONDIA_QZV WHERE DATAE >= :INICIO AND DATAE < :FIM AND "
                       "EVENTO = '02.R.99.03'"),
        {{QStringLiteral("INICIO"), QDate(exercicio, 7, 1)}, {QStringLiteral("FIM"), QDate(exercicio, 8, 1)}});
    if (q.next()) {
        mensagem(QStringLiteral("Atualize os eventos contabeis para a vrs. 8.21.0.572 e efetue novamente o lançamento "
                                "de rotina para o mês de referencia!!!"));
        return false;
    }
    return true;
}

namespace {

// A repair of suite rows the run makes before its files: the rows `onde`
// selects of `tabela` take `acerto`.
struct Reparo {
    const char *tabela;
    const char *acerto;
    const char *onde;
    const char *descricao; // what a database in read-only mode keeps from being done
};

const Reparo kReparos[] = {
    {"CADCLI A", "A.QZVQX_CONTA = 'C'", "A.QZVQX_CONTA <> 'C'",
     "o tipo de conta do cliente (CADCLI.QZVQX_CONTA) passa a \"C\""},
    {"TABORGAO D", "D.ORGAO = substring(D.ORGAO FROM 1 FOR 2)", "CHAR_LENGTH(D.ORGAO) > 2",
     "os códigos de órgão com mais de 2 caracteres (TABORGAO) são cortados em 2"},
    {"TABUNIDADE D", "D.ORGAO = substring(D.ORGAO FROM 1 FOR 2)", "CHAR_LENGTH(D.ORGAO) > 2",
     "os códigos de órgão das unidades com mais de 2 caracteres (TABUNIDADE) são cortados em 2"},
};

const char *const kDuplicidadeDocDiversos =
    "EXISTS (SELECT 1 FROM QZVQX_DOCDIVERSOS E WHERE E.DD_NUMERO = D.DD_NUMERO AND E.DD_EXERCICIO = D.DD_EXERCICIO "
    "AND E.DD_MESCOMPETENCIA = D.DD_MESCOMPETENCIA AND E.CODIGO < D.CODIGO)";

// Are there rows of `tabela` that `onde` selects?
bool haLinhas(const QString &tabela, const QString &onde)
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT FIRST 1 1 FROM ") + tabela + QStringLiteral(" WHERE ") + onde);
    return q.next();
}

} // namespace

bool TExecucao::verificaReparosSemGravacao()
{
    QStringList devidos;
    for (const Reparo &r : kReparos)
        if (haLinhas(QLatin1String(r.tabela), QLatin1String(r.onde)))
            devidos << QString::fromUtf8(r.descricao);
    if (haLinhas(QStringLiteral("QZVQX_DOCDIVERSOS D"), QLatin1String(kDuplicidadeDocDiversos)))
        devidos << QStringLiteral("os documentos diversos registrados mais de uma vez (QZVQX_DOCDIVERSOS) ficam só "
                                  "com o primeiro registro");
    if (const int niveis = DM->NiveisPorAcertar())
        devidos << QStringLiteral("a hierarquia de %1 código(s) de receita (RECTAB) é preenchida, como o módulo faz ao "
                                  "iniciar")
                       .arg(niveis);
    if (devidos.isEmpty())
        return true;
    aviso(QStringLiteral("O banco de dados está no modo somente leitura, e esta geração depende de acertos que o "
                         "módulo faria nele:\r\r- ") +
              devidos.join(QStringLiteral(";\r- ")) +
              QStringLiteral(".\r\rSem eles os arquivos sairiam com erros que não estão no cadastro. Peça ao "
                             "responsável pelo banco de dados que o volte ao modo de leitura e gravação (gfix -mode "
                             "read_write) e execute a rotina novamente."),
          QStringLiteral("Geração Interrompida!!!"), MsgIcon::Error);
    return false;
}

void TExecucao::FazAjustes()
{
    // Each repair is all or nothing: a refusal of the database undoes it.
    bool avisado = false;
    for (const Reparo &r : kReparos) {
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(QLatin1String(r.tabela), QLatin1String(r.acerto), QLatin1String(r.onde));
        try {
            emTransacao([&] { DM->Conexao.Exec(sql); });
        } catch (const std::exception &) {
            if (!avisado)
                aviso(QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"), kAtencao,
                      MsgIcon::Error);
            avisado = true;
        }
    }
}

void TExecucao::leDeducoes(TValoresExecucao &v)
{
    v.CodRECDeduz1 = QStringLiteral("95");
    v.CodRECDeduz2.clear();
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT COALESCE(SUBSTRING(A.CODRE_REF FROM 1 FOR 2), '95') AS REC, MIN(A.CODRE) AS PRIMEIRO "
                       "FROM RECORC_DEDUCOES A GROUP BY 1 ORDER BY 2, 1"));
    int n = 0;
    while (q.next()) {
        const QString rec = q.value(0).toString().trimmed();
        if (n == 0)
            v.CodRECDeduz1 = rec;
        else if (n == 1)
            v.CodRECDeduz2 = rec;
        else
            mensagem(QStringLiteral("Configuração de Dedução Incompleta! Contate o Suporte!"));
        ++n;
    }
}

bool TExecucao::verificaEscolhas(const TEscolhasExecucao &e)
{
    using Escolha = TObservadorGeracao::Escolha;
    const auto recusa = [this](const QString &texto, Escolha escolha) {
        aviso(texto);
        if (m_obs)
            m_obs->EscolhaInvalida(escolha);
        return false;
    };
    if (e.Entidade.isEmpty())
        return recusa(QStringLiteral("Selecione a Entidade!"), Escolha::Entidade);
    // The folder goes into "QZVQXPARAM.INI", which the suite keeps in
    // Windows-1252: a name it cannot hold would come back as "?".
    if (!Win1252::canEncode(e.Caminho))
        return recusa(PastaRecusada(e.Caminho), Escolha::NomeDaPasta);
    if (e.Caminho.trimmed().isEmpty() || !QFileInfo(FileFinder::resolve(NativePath(e.Caminho))).isDir())
        return recusa(QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), Escolha::Pasta);
    if (e.Carga < 0)
        return recusa(QStringLiteral("Selecione pelo menos 1(um) tipo de arquivo a ser gerado!"), Escolha::TipoCarga);
    // The load-type folder tried now, before any work: a folder the files
    // cannot go into is told once, with its cause.
    QString caminho = e.Caminho;
    if (!caminho.endsWith(QLatin1Char('/')) && !caminho.endsWith(QLatin1Char('\\')))
        caminho += QLatin1Char('/');
    const QString pasta = FileFinder::resolve(
        NativePath(caminho + TGeracao::PastaDaCarga(Cadeias::NomesCargas().value(e.Carga), e.MesItem)));
    if (const QString motivo = FolderWriteProblem(pasta); !motivo.isEmpty())
        return recusa(QStringLiteral("Não é possível gravar os arquivos na pasta \"%1\": %2.\rEscolha outra pasta ou "
                                     "resolva o problema e execute a rotina novamente.")
                          .arg(QDir::toNativeSeparators(QDir::cleanPath(pasta)), motivo),
                      Escolha::Pasta);
    return true;
}

void TExecucao::removeDuplicidadeDocDiversos()
{
    // One row of each number, year and competence month stays (the first
    // registered); a refusal of the database leaves them all.
    try {
        emTransacao([] {
            DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_DOCDIVERSOS D WHERE ") +
                             QLatin1String(kDuplicidadeDocDiversos));
        });
    } catch (const EDatabaseError &) {
    }
}

namespace {

// What the program folder holds under the log's name once this run's log
// could not be written there, as "Visualizar Erros e Advertências" would
// find it after the program is closed: an earlier run's log (the generation
// window removes it when it opens), or none.
QString logQueFicouNoDisco()
{
    const QFileInfo anterior(FileFinder::findInDir(AppDirs::programDir(), QStringLiteral("LOG_ERROS.XML")));
    if (!anterior.isFile() || anterior.size() == 0)
        return QStringLiteral("Não há arquivo de log no disco.");
    return QStringLiteral("O arquivo de log no disco é o de uma geração anterior, gravado em %1.")
        .arg(anterior.lastModified().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss")));
}

} // namespace

QString TExecucao::gravaLogErros()
{
    ClientDataSet &log = DM->CdsLog;
    if (!log.Active())
        return {};
    // Written whole or not at all. One that cannot be written is an error
    // of the run: it is shown in the grid, the run never ends as a success,
    // and its closing message says where the log could not be written, what
    // log the disk holds instead, and where this run's can still be seen.
    try {
        m_g.GravaLog();
        DM->LogSoNaMemoria = false;
    } catch (const EInOutError &e) {
        m_g.RegistraFalhaGravacao(QStringLiteral("LOG_ERROS.XML"), e.message());
        if (m_obs)
            m_obs->LogAlterado();
        return QStringLiteral("\r\rO log de erros e advertências desta geração não foi gravado. ") + e.message() +
               QStringLiteral(".\r") + logQueFicouNoDisco() +
               QStringLiteral(" Até a próxima geração, enquanto o módulo estiver aberto, os erros e advertências "
                              "desta geração podem ser vistos e impressos em \"Visualizar Erros e Advertências\".");
    }
    return {};
}

void TExecucao::apagaListaDigestos()
{
    const QString lista = FileFinder::findInDir(m_g.PastaNativa(), QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
    if (!lista.isEmpty())
        QFile::remove(lista);
}

bool TExecucao::verificaRestosAPagar()
{
    // One reading of the carried-over commitments: each missing
    // classification of last year is told in turn, the first found stops.
    struct Teste {
        const char *coluna;
        QString texto;
    };
    const Teste testes[] = {
        {"CODLO_ANT", QStringLiteral("Existem Empenhos de Restos à Pagar sem a Unidade/Executora ou Orçamentária do "
                                     "Exercício Anterior!!!\r\rEmpenhos => ")},
        {"CATEC_ANT", QStringLiteral("Existem Empenhos de Restos à Pagar sem a Categoria Econômica do Exercício "
                                     "Anterior!!!\r\rEmpenhos => ")},
        {"CFPRO_ANT", QStringLiteral("Existem Empenhos de Restos à Pagar sem a Funcional do Exercício Anterior!!!"
                                     "\r\rEmpenhos => ")},
    };
    // Sorted after the reading ("+ 0"): walking the whole table in the
    // order of its number index reads its pages at random. The cards are
    // matched in memory ("+ 0" on the join too), as in verificaFontesTabelas.
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral(
        "SELECT A.NEMPG, IIF(A.CODLO_ANT IS NULL, 1, 0), IIF(A.CATEC_ANT IS NULL, 1, 0), IIF(A.CFPRO_ANT IS NULL, 1, 0) "
        "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA + 0 = A.FICHA + 0 WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' "
        "AND (A.CODLO_ANT IS NULL OR A.CATEC_ANT IS NULL OR A.CFPRO_ANT IS NULL) ORDER BY A.NEMPG + 0"));
    QStringList empenhos[3];
    while (q.next())
        for (int i = 0; i < 3; ++i)
            if (q.value(i + 1).toInt() == 1)
                empenhos[i] << q.value(0).toString();
    for (int i = 0; i < 3; ++i) {
        if (empenhos[i].isEmpty())
            continue;
        aviso(testes[i].texto + empenhos[i].join(QStringLiteral(", ")) +
              QStringLiteral("\r\rVerifique os Empenhos listados e verifique tambem em Configurações > Restos à "
                             "Pagar, se esta parametrizado!!!"));
        return false;
    }
    return true;
}

void TExecucao::verificaFontesOrcamento()
{
    // Budget cards whose resource source has no equal in their execution
    // cards.
    const QString fonte = QStringLiteral(
        "COALESCE(%1.FONINDUSO, '') || '.' || COALESCE(%1.FONGRUPO, '') || '.' || COALESCE(%1.FONCODIGO, '') || '.' || "
        "LPAD(COALESCE(%1.FONRO, ''), 6, '0')");
    const QString igual = QStringLiteral(
        "COALESCE(X.FONINDUSO, '') = COALESCE(%1.FONINDUSO, '') AND COALESCE(X.FONGRUPO, '') = "
        "COALESCE(%1.FONGRUPO, '') AND COALESCE(X.FONCODIGO, '') = COALESCE(%1.FONCODIGO, '') AND "
        "COALESCE(X.FONRO, '') = COALESCE(%1.FONRO, '')");
    const QString sql =
        QStringLiteral("SELECT 'Ficha de DESPESA' AS TIPO, O.FICHA, ") + fonte.arg(QStringLiteral("O")) +
        QStringLiteral(" AS FONTE FROM DESORC O WHERE NOT EXISTS (SELECT 1 FROM DESDIS X WHERE X.FICHA = O.FICHA AND ") +
        igual.arg(QStringLiteral("O")) +
        QStringLiteral(") UNION ALL SELECT 'Ficha de RECEITA' AS TIPO, R.FICHA, ") + fonte.arg(QStringLiteral("R")) +
        QStringLiteral(" AS FONTE FROM RECORC R WHERE NOT EXISTS (SELECT 1 FROM RECDIS X WHERE X.FICHA = R.FICHA AND ") +
        igual.arg(QStringLiteral("R")) + QStringLiteral(") ORDER BY 1, 2");
    QSqlQuery q = DM->Conexao.Exec(sql);
    while (q.next()) {
        m_g.ArqXML = QStringLiteral("FONTE DE RECURSO");
        m_g.Advertencia = false;
        m_g.Log(QStringLiteral("A Fonte de Recurso \"(") + q.value(2).toString().trimmed() +
                          QStringLiteral(")\" da ") + q.value(0).toString().trimmed() +
                          QStringLiteral(" no Orçamento está diferente da execução (Contas). Ficha: \"") +
                          q.value(1).toString().trimmed() + QLatin1Char('"'),
                      QStringLiteral("Entre no Modulo Orçamento ou no Modulo Contas e iguale as fontes de recurso."), 0);
    }
    m_g.ArqXML.clear();
}

void TExecucao::verificaFontesTabelas(const QString &entidade)
{
    // The commitments are read once and matched to their cards in memory
    // ("+ 0" keeps the card's index out): one index search per commitment
    // cost three times as much.
    const QString sql = QStringLiteral(
        "SELECT TIPO, EMPRESA, FICHA, EMPENHO, DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO, DESTREC_CODIGO FROM ("
        " SELECT CAST('Empenho de Restos a Pagar no Contas' AS VARCHAR(40)) AS TIPO, B.EMPRESA,"
        "  CAST(B.FICHA AS VARCHAR(20)) AS FICHA, CAST(A.NEMPG AS VARCHAR(20)) AS EMPENHO,"
        "  A.FRI AS DRIDS_CODIGO, A.FRG AS DRGRP_CODIGO, A.FRC AS DRESP_CODIGO,"
        "  LPAD(A.FONRO, 6, '0') AS DESTREC_CODIGO"
        " FROM DESPES A INNER JOIN DESDIS B ON B.FICHA + 0 = A.FICHA + 0"
        " WHERE A.VADEM > 0 AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%' AND B.EMPRESA = :ENT"
        " UNION ALL"
        " SELECT 'Ficha de DESPESA no Contas', D.EMPRESA, CAST(D.FICHA AS VARCHAR(20)), NULL,"
        "  D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, LPAD(D.FONRO, 6, '0')"
        " FROM DESDIS D WHERE D.FICHA_EXTRA IS NULL AND D.EMPRESA = :ENT"
        " UNION ALL"
        " SELECT 'Ficha de RECEITA no Contas', R.EMPRESA, CAST(R.FICHA AS VARCHAR(20)), NULL,"
        "  R.FONINDUSO, R.FONGRUPO, R.FONCODIGO, LPAD(R.FONRO, 6, '0')"
        " FROM RECDIS R WHERE R.FICHA_EXTRA IS NULL AND R.EMPRESA = :ENT"
        " UNION ALL"
        " SELECT 'Ficha de DESPESA no Orçamento', O.EMPRESA, CAST(O.FICHA AS VARCHAR(20)), NULL,"
        "  O.FONINDUSO, O.FONGRUPO, O.FONCODIGO, LPAD(O.FONRO, 6, '0')"
        " FROM DESORC O WHERE O.EMPRESA = :ENT"
        " UNION ALL"
        " SELECT 'Ficha de RECEITA no Orçamento', P.EMPRESA, CAST(P.FICHA AS VARCHAR(20)), NULL,"
        "  P.FONINDUSO, P.FONGRUPO, P.FONCODIGO, LPAD(P.FONRO, 6, '0')"
        " FROM RECORC P WHERE P.EMPRESA = :ENT"
        " UNION ALL"
        " SELECT 'Conta Corrente', C.EMPRESA, CAST(C.CONTAC AS VARCHAR(20)), NULL,"
        "  T.FONINDUSO, T.FONGRUPO, T.FONCODIGO, LPAD(T.FONRO, 6, '0')"
        " FROM DESCON C INNER JOIN DESCON_DETALHE T ON T.CONTA = C.CONTA WHERE C.EMPRESA = :ENT"
        ") ORDER BY 1, 2, 3");
    QSqlQuery q = DM->Conexao.Exec(sql, {{QStringLiteral("ENT"), entidade.toInt()}});
    if (!q.next())
        return;

    // The court tables, read once (the check is skipped without them).
    const TabelaFontes iduso = leTabelaFontes(m_pathZelbo, QStringLiteral("DESTINACAO_RECURSO_IDUSO"),
                                              QStringLiteral("DRIDS_CODIGO"));
    if (!iduso.existe)
        return;
    const TabelaFontes grupo = leTabelaFontes(m_pathZelbo, QStringLiteral("DESTINACAO_RECURSO_GRUPO"),
                                              QStringLiteral("DRGRP_CODIGO"));
    const TabelaFontes especific = leTabelaFontes(m_pathZelbo, QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC"),
                                                  QStringLiteral("DRESP_CODIGO"));
    const TabelaFontes destinacao = leTabelaFontes(m_pathZelbo, QStringLiteral("DESTINACAO_RECURSO"),
                                                   QStringLiteral("DESTREC_CODIGO"));
    for (const auto &[t, nome] : {std::pair{&grupo, "DESTINACAO_RECURSO_GRUPO"},
                                  std::pair{&especific, "DESTINACAO_RECURSO_ESPECIFIC"},
                                  std::pair{&destinacao, "DESTINACAO_RECURSO"}})
        if (!t->existe)
            throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                  .arg(NativePath(m_pathZelbo) + QLatin1String(nome) + QStringLiteral(".xml"),
                                       SystemErrorText(ENOENT)));

    const QString resolver = QStringLiteral("Verifique a Fonte de Recurso da Ficha respeitando a tabela padrão do ZELBO.");
    m_g.ArqXML = kTodos;
    do {
        const QString tipo = q.value(0).toString().trimmed();
        const QString ficha = q.value(2).toString().trimmed();
        const QString rotuloLinha = q.value(3).isNull()
                                        ? tipo + QStringLiteral(": ") + ficha
                                        : tipo + QStringLiteral(": Empenho: ") + q.value(3).toString().trimmed() +
                                              QStringLiteral(" - Ficha: ") + ficha;
        const QString codigos[] = {q.value(4).toString().trimmed(), q.value(5).toString().trimmed(),
                                   q.value(6).toString().trimmed(), q.value(7).toString().trimmed()};
        const TabelaFontes *tabelas[] = {&iduso, &grupo, &especific, &destinacao};
        const QString nomes[] = {QStringLiteral("IDUSO"), QStringLiteral("GRUPO"), QStringLiteral("CODIGO"),
                                 QStringLiteral("CODIGO")};
        for (int i = 0; i < 4; ++i) {
            QString erro;
            if (i == 3) {
                // The destination is only looked up when it is not the
                // "no destination" code.
                if (codigos[i] != QLatin1String("999999") &&
                    !tabelas[i]->codigos.contains(m_ano + QLatin1Char('|') + codigos[i]))
                    erro = QStringLiteral("O CODIGO (") + codigos[i] +
                           QStringLiteral(") da Fonte de Recurso não foi encontrado nas Tabela de Bancos do Zelbo. ") +
                           rotuloLinha;
            } else if (Empty(codigos[i])) {
                erro = QStringLiteral("O ") + nomes[i] + QStringLiteral(" da Fonte de Recurso não foi informado. ") +
                       rotuloLinha;
            } else if (!tabelas[i]->codigos.contains(m_ano + QLatin1Char('|') + codigos[i])) {
                erro = QStringLiteral("O ") + nomes[i] + QStringLiteral(" (") + codigos[i] +
                       QStringLiteral(") da Fonte de Recurso não foi encontrado nas Tabela de Bancos do Zelbo. ") +
                       rotuloLinha;
            }
            if (!erro.isEmpty()) {
                m_g.Advertencia = false;
                m_g.Log(erro, resolver, 0);
                break;
            }
        }
    } while (q.next());
    m_g.ArqXML.clear();
}

void TExecucao::verificaOrgaos()
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral(
        "SELECT   'REPETIDO' AS TIPO,   ORGAO,   COUNT(*) FROM   TABORGAO WHERE   upper(NOME) NOT LIKE '%EXTRA%'   AND "
        "PODER <> 99 GROUP BY 1,2   HAVING COUNT(*) > 1  UNION ALL  SELECT   'INVÁLIDO (Máximo 3 caracteres)' AS TIPO, "
        "  ORGAO AS ORGAO,   COUNT(*) FROM   TABORGAO WHERE   UPPER(NOME) NOT LIKE '%EXTRA%'   AND PODER <> 99   and "
        "char_length(ORGAO) > 2 GROUP BY   1,2 "));
    while (q.next()) {
        m_g.ArqXML = kTodos;
        m_g.Advertencia = false;
        m_g.Log(QStringLiteral("Existem códigos de orgãos repetidos ou inválidos. Orgão: ") +
                          q.value(1).toString().trimmed() + QLatin1Char(' ') + q.value(0).toString().trimmed() +
                          QLatin1Char('.'),
                      QStringLiteral("Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa"), 0);
    }
}

bool TExecucao::verificaAbertura()
{
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT CAST(SUM(DEBIT) AS NUMERIC(18,2)) AS DEBIT, CAST(SUM(CREDI) AS NUMERIC(18,2)) AS CREDI "
                       "FROM CONDIA_QZV WHERE IE = 1"));
    if (q.next() && totalEmReais(q.value(0)) != totalEmReais(q.value(1))) {
        if (m_obs)
            m_obs->FimCadeia();
        aviso(QStringLiteral("Totais de Débito e Crédito da Abertura do Diário Zelbo não confere!!!\rEntre no Diário "
                             "Zelbo > Lançamento Inicial > Manutenção e verfifique!!!"));
        return false;
    }
    return true;
}

bool TExecucao::verificaPagamentosSemRateio(int mes)
{
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG = ORDPAG.ORDPG "
                       "WHERE ORDPAG.DTPAG >= :INICIO AND ORDPAG.DTPAG < :FIM AND RP.ID IS NULL AND ORDPAG.COMP = 'S'"),
        {{QStringLiteral("INICIO"), QDate(m_ano.toInt(), 1, 1)},
         {QStringLiteral("FIM"), QDate(m_ano.toInt(), mes, 1).addMonths(1)}});
    if (q.next()) {
        if (m_obs)
            m_obs->FimCadeia();
        aviso(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo "
                             "contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos "
                             "cheques p/ empenhos\""),
              QStringLiteral("Geração Interrompida!!!"), MsgIcon::Error);
        return false;
    }
    return true;
}

// Budget total of the suite's module against the ledger diary's total for
// the same period and entity; a difference is told with `titulo` and stops
// the run.
bool TExecucao::confrontaTotais(const QString &sqlOrcamento, const QString &sqlRazao, const QString &titulo,
                                     const QDate &inicio, const QDate &fim)
{
    if (m_ignoraConfronto)
        return true;
    const SqlParams p = {{QStringLiteral("INICIO"), inicio},
                         {QStringLiteral("FIM"), fim},
                         {QStringLiteral("ENT"), m_entidade.toInt()}};
    QSqlQuery qo = DM->Conexao.Exec(sqlOrcamento, p);
    const double orcamento = qo.next() ? totalEmReais(qo.value(0)) : 0.0;
    QSqlQuery qr = DM->Conexao.Exec(sqlRazao, p);
    const double razao = qr.next() ? totalEmReais(qr.value(0)) : 0.0;
    if (orcamento == razao)
        return true;
    aviso(titulo + QStringLiteral("MÓDULO CONTAS           = ") + reais(orcamento) +
          QStringLiteral("\rMÓDULO DIÁRIO-ZELBO = ") + reais(razao) + QLatin1Char('\r') + QString(75, QLatin1Char('-')));
    return false;
}

bool TExecucao::CONFRONTA_RECEITA_CONTAS_CONDIA_QZV(const QDate &inicio, const QDate &fim)
{
    return confrontaTotais(
        QStringLiteral("SELECT SUM(VAREC) TOTAL FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE "
                       "RECEIT.DTLAN >= :INICIO AND RECEIT.DTLAN <= :FIM AND EXTRA = 'N' AND RECDIS.EMPRESA = :ENT"),
        QStringLiteral("SELECT SUM(CREDI) - SUM(DEBIT) TOTAL FROM CONDIA_QZV WHERE DATAE >= :INICIO AND DATAE <= :FIM "
                       "AND (BALCO LIKE '4%' OR BALCO LIKE '9%') AND IE NOT IN ('33','34') AND UG = :ENT"),
        QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue "
                       "novamente no diário razão os lançamentos de rotina do periodo!\r\r-----------TOTAL "
                       "ORÇAMENTÁRIO DE RECEITAS------------------\r"),
        inicio, fim);
}

bool TExecucao::CONFRONTA_DESPESA_CONTAS_CONDIA_QZV(const QDate &inicio, const QDate &fim)
{
    return confrontaTotais(
        QStringLiteral("SELECT SUM(DESPES.VADEM) TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                       "WHERE DESPES.DATAE >= :INICIO AND DESPES.DATAE <= :FIM AND EXTRA = 'N' AND TPEM IN "
                       "('OR','GL','ES','AD','AN') AND VADEM <> 0 AND DESDIS.EMPRESA = :ENT"),
        QStringLiteral("SELECT SUM(CREDI) TOTAL FROM CONDIA_QZV WHERE DATAE >= :INICIO AND DATAE <= :FIM AND BALCO "
                       "LIKE '82221%' AND IE NOT IN ('33','34', '1', '2') AND UG = :ENT"),
        QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD,AN) lançadas no periodo não estão atualizadas no diário "
                       "Razão. \rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r-----------"
                       "TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------\r"),
        inicio, fim);
}

bool TExecucao::VerificacoesDaCargaMensal(int mes, const QString &entidade)
{
    if (!VerificaEventos())
        return false;
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT MEXER FROM CADCLI"));
    m_ano = q.next() ? q.value(0).toString().trimmed() : QString();
    m_entidade = QString::number(entidade.toInt());
    if (!verificaRestosAPagar() || !verificaPagamentosSemRateio(mes))
        return false;
    const QDate inicio(m_ano.toInt(), mes, 1);
    return CONFRONTA_RECEITA_CONTAS_CONDIA_QZV(inicio, QDate(inicio.year(), inicio.month(), inicio.daysInMonth()));
}

void TExecucao::fazHashArquivos()
{
    if (m_g.Valores().GerarAssinatura)
        m_g.FazHashArquivos();
}

TResumoExecucao TExecucao::resumo()
{
    // Written before the summary is chosen: a log that cannot be written
    // makes the run end with its errors.
    const QString semLog = gravaLogErros();
    TResumoExecucao r;
    r.fim = TResumoExecucao::Fim::Concluida;
    r.erros = m_g.ErrosGeral;
    r.cancelada = m_g.Parar;
    ClientDataSet &log = DM->CdsLog;
    r.comLog = log.Active() && log.StoredRowCount() > 0;
    if (r.erros > 0) {
        aviso((m_g.Valores().FazComErros
                   ? QStringLiteral("Existem Arquivos Gerados com Erro!")
                   : QStringLiteral("Existem Arquivos Gerados com Erro!\r\rObs.: Os Arquivos com erros NÃO foram "
                                    "Gerados. \rFaça a correção e volte a executar esta rotina.")) +
                  semLog,
              QStringLiteral("ERRO"), MsgIcon::Error);
    } else if (r.cancelada) {
        // A cancelled run made only part of the chosen files: it is never
        // reported as a success.
        aviso(QStringLiteral("Geração Cancelada pelo Usuário!\r\rOs arquivos escolhidos que ainda não haviam sido "
                             "gerados foram ignorados. Execute a rotina novamente para gerá-los."));
    } else if (!r.comLog) {
        aviso(QStringLiteral("Arquivos Gerados com Sucesso!"), QStringLiteral("OK"), MsgIcon::Information);
    } else {
        aviso(QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!"),
              QStringLiteral("Advertências"), MsgIcon::Warning);
    }
    return r;
}

QString PastaRecusada(const QString &pasta)
{
    return QStringLiteral("A pasta \"%1\" não pode ser usada: o nome tem caracteres que o arquivo de configurações não "
                          "guarda.\rEscolha outra pasta ou renomeie esta.")
        .arg(pasta);
}
