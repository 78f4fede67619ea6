#include "engine/Geracao.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "platform/DataPacket.h"
#include "platform/DbText.h"
#include "platform/Exceptions.h"
#include "platform/DigestList.h"
#include "platform/FileFinder.h"
#include "app/Funcoes.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "engine/uDadosZelbo2016.h"
#include "platform/AtomicFile.h"
#include "platform/AppDirs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kJustificativa = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");
constexpr int kMaxTabelasComErro = 500;
// Window events and progress are passed on at most this often (ms) while
// rows are being read.
constexpr qint64 kIntervaloEventos = 40;

void (*g_pedidosUrgentes)() = nullptr;

bool ehJustificativa(const QString &arq) { return arq.compare(kJustificativa, Qt::CaseInsensitive) == 0; }

QString semExtensao(const QString &arq)
{
    return arq.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive) ? arq.left(arq.size() - 4) : arq;
}

QString quotedStr(const QString &s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Text of a stored value as a dataset shows it.
QString textoValor(FieldType tipo, const QVariant &v)
{
    if (!v.isValid())
        return {};
    if (tipo == FieldType::String)
        return v.toString();
    if (tipo == FieldType::Bcd)
        return DbText::numericText(v.toString());
    return DbText::display(v);
}

void limpaFiltro(ClientDataSet &ds)
{
    ds.SetFiltered(false);
    ds.SetFilter(nullptr);
}

// The four values that make a log row a repeat of another, as stored (each
// cut to its field's width).
QString chaveLog(const QString &status, const QString &tipo, const QString &arquivo, const QString &descricao)
{
    return status.left(11) + QChar(0x1f) + tipo.left(50) + QChar(0x1f) + arquivo.left(50) + QChar(0x1f) +
           descricao.left(5000);
}

// A file of the run's digest list: what the run wrote under its name.
struct Escrito {
    QString nome;    // as the list names it
    QString caminho; // where it was written
    QString md5;
    AtomicFile::Identity arquivo; // the file that took the name
};

// What the digest list and the log of the run going on will hold, kept
// where another thread can write them when the process must end before the
// run does (TGeracao::GravaPendentes).
struct ListaPendente {
    std::timed_mutex trava;
    bool devida = false;           // digests were asked for and the list is not written yet
    QString pasta;                 // the load-type folder, ends with "/"
    int fdPasta = -1;              // that folder, held open while the run writes into it
    std::vector<Escrito> escritos; // one per file written, the last writing of each name
    QString emGravacao;            // the file being written, whose line is not in yet

    // The log's rows are copied from DM->CdsLog by the run's own thread
    // (copiaLog), the one thread that touches the dataset.
    bool logDevido = false;        // the run's log is not written yet
    QString caminhoLog;
    std::vector<FieldDef> camposLog;
    std::vector<std::vector<QVariant>> linhasLog; // DM->CdsLog's rows as copied last, in its order
    // Of them, the rows of the work finished: the checks and the files
    // closed. The rest, when any, are the rows of the file being written,
    // taken just before it takes its name.
    size_t linhasConcluidas = 0;

    // The run no longer has a file of this name (it removed it, or writes
    // it again).
    void esquece(const QString &nome)
    {
        std::erase_if(escritos,
                      [&](const Escrito &e) { return e.nome.compare(nome, Qt::CaseInsensitive) == 0; });
    }

    // The rows the run's log gained since the last copy (all of them again
    // when it holds fewer than were copied); `concluidas`: they are all of
    // finished work.
    void copiaLog(bool concluidas)
    {
        const ClientDataSet &log = DM->CdsLog;
        const size_t n = log.Active() ? size_t(log.StoredRowCount()) : 0;
        if (n < linhasLog.size()) {
            linhasLog.clear();
            linhasConcluidas = 0;
        }
        for (size_t r = linhasLog.size(); r < n; ++r)
            linhasLog.push_back(log.StoredRow(int(r)));
        if (concluidas)
            linhasConcluidas = linhasLog.size();
    }

    // The run ended, or another takes its place.
    void encerra()
    {
        devida = false;
        logDevido = false;
        linhasLog.clear();
        linhasConcluidas = 0;
        soltaPasta();
    }

    void soltaPasta()
    {
        if (fdPasta >= 0)
            ::close(fdPasta);
        fdPasta = -1;
    }
};

ListaPendente &listaPendente()
{
    static ListaPendente l;
    return l;
}

// Is the folder held open still the one under its name? A removed folder
// has no link left; one made again under the name is another inode (never
// the old one's: it is held).
bool pastaIntacta(const ListaPendente &l)
{
    struct stat aberta {}, nome {};
    return ::fstat(l.fdPasta, &aberta) == 0 && aberta.st_nlink > 0 &&
           ::stat(QFile::encodeName(l.pasta).constData(), &nome) == 0 && aberta.st_dev == nome.st_dev &&
           aberta.st_ino == nome.st_ino;
}

// Takes `pasta` as the run's folder when it exists.
void prendePasta(ListaPendente &l, const QString &pasta)
{
    l.soltaPasta();
    l.pasta = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
    l.fdPasta = ::open(QFile::encodeName(l.pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// What became of a file the run wrote.
enum class Destino {
    DaGeracao, // the file the run wrote is under its name, or one of the same bytes
    Apagado,   // nothing is under its name
    Trocado,   // another file is, or the file was changed
};

// `conferirBytes`: a file other than the one written is read for its
// digest (the same bytes written again are still the run's); without it
// the file must be the very one written.
Destino destino(const Escrito &e, bool conferirBytes)
{
    const AtomicFile::Identity agora = AtomicFile::Identity::Of(e.caminho);
    if (!agora.Valid())
        return Destino::Apagado;
    if (agora == e.arquivo)
        return Destino::DaGeracao;
    if (!conferirBytes)
        return Destino::Trocado;
    try {
        return MtdMD5File(e.caminho) == e.md5 ? Destino::DaGeracao : Destino::Trocado;
    } catch (const Exception &) {
        return Destino::Trocado;
    }
}

// The lines of the files of `escritos` that are still the run's; the
// others' names go to `apagados` and `trocados`.
QStringList linhasDaGeracao(const std::vector<Escrito> &escritos, bool conferirBytes, QStringList *apagados = nullptr,
                            QStringList *trocados = nullptr)
{
    QStringList linhas;
    for (const Escrito &e : escritos) {
        switch (destino(e, conferirBytes)) {
        case Destino::DaGeracao:
            linhas << DigestLine(e.nome, e.md5);
            break;
        case Destino::Apagado:
            if (apagados)
                *apagados << e.nome;
            break;
        case Destino::Trocado:
            if (trocados)
                *trocados << e.nome;
            break;
        }
    }
    return linhas;
}

// The log of a run, whole or not at all, however the run ends: from its own
// thread, or from the one that ends the process before it could.
void gravaArquivoDeLog(const ClientDataSet &log, const QString &caminho, bool forcaDisco)
{
    DataPacket::writeXml(log, caminho, DataPacket::Encoding::Utf8, forcaDisco);
}

QString caminhoDoLog() { return AppDirs::programDir() + QStringLiteral("LOG_ERROS.XML"); }

} // namespace

EPastaApagada::EPastaApagada(const QString &pasta)
    : EInOutError(QStringLiteral("A pasta \"%1\" foi apagada ou trocada por outra durante a geração: os arquivos "
                                 "gravados nela nesta geração se perderam e a lista de resumos não foi gravada.\r"
                                 "Execute a rotina novamente.")
                      .arg(pasta))
{
}

// ---------------------------------------------------------------------------
// Run values and the choice of files

namespace {

// "S" when `configurado` names the client's taxpayer number.
QString doContribuinte(const QString &configurado, const QString &cgc)
{
    const QString alvo = OnlyDigit(configurado);
    return !alvo.isEmpty() && alvo == OnlyDigit(cgc) ? QStringLiteral("S") : QStringLiteral("N");
}

// A taxpayer number of section "QZVQX" of "QZVQXPARAM.INI" in the data
// folder; "" when there is none.
QString cnpjConfigurado(const QString &chave)
{
    try {
        IniFile ini(NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("QZVQXPARAM.INI"));
        return ini.ReadString(QStringLiteral("QZVQX"), chave, QString()).trimmed();
    } catch (const Exception &) {
        return {};
    }
}

} // namespace

void TValoresExecucao::DefinePerfil(const QString &cnpjPerfilS)
{
    const QString s = doContribuinte(cnpjPerfilS, vsCGC);
    CkTratarEmpenhoGlobal = s;
    CkOrcamentoPorModalidadeDeAplicacao = s;
    CkZeroADireitaNaUnidade = s;
    CkZeroAEsquerdaNaContaBancaria = s;
    CkAutorizacaoDaLiquidacaoPorPeriodo = s;
    CkZeroADireitaNoProjetoAtividade = s;
    CkNumeroAditivoDiferenciado = s;
    CkNumeroBemMovelDiferenciado = s;
}

QString TValoresExecucao::CnpjPerfilConfigurado() { return cnpjConfigurado(QStringLiteral("CNPJ_PERFIL_S")); }

void TValoresExecucao::DefineLeiCriacaoCargo(const QString &cnpjLeiCargoS)
{
    CkZeroAEsquerdaNaLeiCriacaoCargo = doContribuinte(cnpjLeiCargoS, vsCGC);
}

QString TValoresExecucao::CnpjLeiCargoConfigurado() { return cnpjConfigurado(QStringLiteral("CNPJ_LEI_CARGO_S")); }

void TSelecaoArquivos::Adiciona(const QString &item, bool marcado)
{
    const QString chave = item.toUpper();
    if (!m_porTexto.contains(chave))
        m_porTexto.insert(chave, int(m_itens.size()));
    m_itens.push_back({item, marcado});
}

void TSelecaoArquivos::Limpa()
{
    m_itens.clear();
    m_porTexto.clear();
}

int TSelecaoArquivos::QuantidadeMarcados() const
{
    int n = 0;
    for (const Item &i : m_itens)
        if (i.marcado)
            ++n;
    return n;
}

bool TSelecaoArquivos::Marcado(const QString &nome) const
{
    static const QString sufixos[] = {QString(), QStringLiteral(" (Novo 2015)"), QStringLiteral(" (Folha Pagto.)"),
                                      QStringLiteral(" (Vetado)")};
    for (const QString &s : sufixos) {
        const int i = m_porTexto.value((nome + s).toUpper(), -1);
        if (i < 0)
            continue;
        const Item &item = m_itens[size_t(i)];
        const QString t = item.texto.toUpper();
        if (t.endsWith(QLatin1String("(VETADO)")) || t.endsWith(QLatin1String("(FOLHA PAGTO.)")))
            return false; // such items cannot be checked
        return item.marcado;
    }
    return false;
}

TSelecaoArquivos TSelecaoArquivos::Todos(const QStringList &itens, bool marcado)
{
    TSelecaoArquivos s;
    for (const QString &i : itens)
        s.Adiciona(i, marcado);
    return s;
}

// ---------------------------------------------------------------------------
// Parent files read during a run

struct TGeracao::Pai {
    bool existe = false;
    QString caminho;
    std::shared_ptr<ClientDataSet> dados;         // read on first need
    QHash<QString, QSet<QString>> indices;        // key fields (upper) -> key values
};

// ---------------------------------------------------------------------------
// Run

TGeracao::TGeracao() { m_relogio.start(); }
TGeracao::~TGeracao()
{
    if (!m_emExecucao)
        return;
    ListaPendente &l = listaPendente();
    const std::lock_guard<std::timed_mutex> g(l.trava);
    l.encerra();
}

bool TGeracao::Inicia(const TValoresExecucao &valores, const TSelecaoArquivos &selecao)
{
    if (m_emExecucao)
        return false;
    m_v = valores;
    // Entity "0" reads every entity; a run given none is such a run.
    if (m_v.Entidade.trimmed().isEmpty())
        m_v.Entidade = QStringLiteral("0");
    // The folder is a folder: the load-type folder goes inside it even when
    // the path was typed without a closing separator.
    if (!m_v.Caminho.isEmpty() && !m_v.Caminho.endsWith(QLatin1Char('\\')) && !m_v.Caminho.endsWith(QLatin1Char('/')))
        m_v.Caminho += QLatin1Char('/');
    m_selecao = selecao;
    m_pastaResolvida.clear();
    m_nomesPastaLidos = false;
    m_fornecedorPorCnpj.clear();
    m_leiCadastrada.clear();
    m_pasta = PastaDaCarga(m_v.TipoPasta, m_v.MesItem);

    ArqXML.clear();
    VarChavePrimaria.clear();
    Advertencia = false;
    ComErros = false;
    QtdErros = 0;
    ErrosGeral = 0;
    ErroIgnorado = 0;
    Parar = false;
    TipoERRO.clear();
    ErrosTabelas.clear();
    LicitacaoTIPO.clear();
    // The guidelines law is read again by every run.
    LEI_LDO.clear();
    m_linhas.clear();
    m_linhaAtual = -1;
    m_linhaAberta = false;
    m_totalPos = m_parcialPos = m_parcialMax = 0;
    m_pais.clear();
    m_paisLidos.clear();
    m_ultimoFilho.clear();
    m_ultimoPai.clear();
    m_codigosReceita.clear();
    m_codigosReceitaCarga = -1;
    m_codresDe.clear();

    DM->CdsLog.Close();
    TDM::DefineCamposLog(DM->CdsLog);
    limpaFiltro(DM->CdsLog);
    DM->CdsLog.CreateDataSet();
    DM->LogSoNaMemoria = true; // until the run writes it
    m_chavesLog.clear();
    m_linhasLogVistas = 0;
    if (m_v.GerarAssinatura) {
        DM->CdsHash.Close();
        TDM::DefineCamposHash(DM->CdsHash);
        limpaFiltro(DM->CdsHash);
        DM->CdsHash.CreateDataSet();
    }
    m_emExecucao = true;
    m_ultimoEvento = m_ultimoProgresso = -1;
    // The digest list of an earlier run names files this run is about to
    // delete or rewrite: it goes before the first of them is touched, so a
    // run stopped at any moment leaves no list that lies. The new one is
    // written when the run ends.
    const QString lista = FileFinder::findInDir(PastaNativa(), QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
    if (!lista.isEmpty())
        QFile::remove(lista);
    // The temporary files of a run that was killed while writing them go
    // too (never those of a run still going in the folder).
    RemoveLeftoverTemporaryFiles(PastaNativa());
    // The folder as it is now is the run's (one not made yet is taken when
    // the first file starts).
    ListaPendente &l = listaPendente();
    const std::lock_guard<std::timed_mutex> g(l.trava);
    l.encerra();
    l.devida = m_v.GerarAssinatura;
    l.escritos.clear();
    l.emGravacao.clear();
    prendePasta(l, PastaNativa());
    // The run's log takes the place of the one on disk however the run ends.
    l.logDevido = true;
    l.caminhoLog = caminhoDoLog();
    l.camposLog = DM->CdsLog.FieldDefs();
    return true;
}

void TGeracao::Termina()
{
    {
        ListaPendente &l = listaPendente();
        const std::lock_guard<std::timed_mutex> g(l.trava);
        l.encerra();
    }
    m_emExecucao = false;
    m_pais.clear();
    if (DMZelbo2016)
        DMZelbo2016->CdsGeral.Close();
}

void TGeracao::DefineTotalArquivos(int total)
{
    m_totalMax = total;
    m_totalPos = 0;
    if (m_obs)
        m_obs->ProgressoTotal(m_totalPos, m_totalMax);
}

QString TGeracao::PastaNativa() const { return FileFinder::resolve(NativePath(m_v.Caminho + m_pasta)); }

QString TGeracao::PastaDaCarga(const QString &tipoPasta, const QString &mesItem)
{
    QString pasta = tipoPasta;
    if (tipoPasta == QLatin1String("CARGA MENSAL"))
        pasta += QStringLiteral(" (") + mesItem + QLatin1Char(')');
    return pasta + QLatin1Char('\\');
}

void TGeracao::verificaPasta()
{
    ListaPendente &l = listaPendente();
    const std::lock_guard<std::timed_mutex> g(l.trava);
    if (l.fdPasta >= 0) {
        if (!pastaIntacta(l))
            throw EPastaApagada(QDir::toNativeSeparators(QDir::cleanPath(l.pasta)));
        return;
    }
    // No file written yet: the folder is made, and is the run's from now on.
    // One that cannot be made is told by the writing of each file.
    const QString pasta = PastaNativa();
    if (!QFileInfo(pasta).isDir())
        QDir().mkpath(pasta);
    prendePasta(l, pasta);
}

QString TGeracao::CaminhoArquivo(const QString &nome) const
{
    // The load-type folder is resolved once per run; a name found as written
    // costs one stat. Only a name missing as written makes the folder be
    // listed, once per run: it may hold thousands of copied PDFs.
    if (m_pastaResolvida.isEmpty()) {
        m_pastaResolvida = PastaNativa();
        if (!m_pastaResolvida.endsWith(QLatin1Char('/')))
            m_pastaResolvida += QLatin1Char('/');
    }
    const QString direto = m_pastaResolvida + nome;
    if (QFileInfo::exists(direto))
        return direto;
    if (!m_nomesPastaLidos) {
        m_nomesPastaLidos = true;
        m_nomesPasta.clear();
        const QStringList nomes = QDir(m_pastaResolvida).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &n : nomes)
            if (!m_nomesPasta.contains(n.toUpper()))
                m_nomesPasta.insert(n.toUpper(), n);
    }
    const auto it = m_nomesPasta.constFind(nome.toUpper());
    if (it != m_nomesPasta.constEnd() && QFileInfo::exists(m_pastaResolvida + it.value()))
        return m_pastaResolvida + it.value();
    return direto;
}

QString TGeracao::CaminhoExibido(const QString &nome) const { return QDir::toNativeSeparators(CaminhoArquivo(nome)); }

bool TGeracao::ExisteNaPasta(const QString &nome) const { return QFileInfo::exists(CaminhoArquivo(nome)); }

void TGeracao::processaEventos(bool sempre)
{
    if (!m_obs)
        return;
    const qint64 agora = m_relogio.elapsed();
    if (sempre || m_ultimoEvento < 0 || agora - m_ultimoEvento >= kIntervaloEventos) {
        m_ultimoEvento = agora;
        if (g_pedidosUrgentes)
            g_pedidosUrgentes();
        m_obs->ProcessaEventos();
    }
}

void TGeracao::DefinePedidosUrgentes(void (*servico)()) { g_pedidosUrgentes = servico; }

void TGeracao::progressoParcial(bool sempre)
{
    if (!m_obs)
        return;
    const qint64 agora = m_relogio.elapsed();
    if (sempre || m_ultimoProgresso < 0 || agora - m_ultimoProgresso >= kIntervaloEventos) {
        m_ultimoProgresso = agora;
        m_obs->ProgressoParcial(m_parcialPos, m_parcialMax);
    }
}

void TGeracao::notificaLinha()
{
    if (m_obs && m_linhaAtual >= 0)
        m_obs->LinhaAlterada(m_linhaAtual, m_linhas[size_t(m_linhaAtual)]);
}

void TGeracao::DefineProgressoParcial(int total)
{
    m_parcialMax = total;
    m_parcialPos = 0;
    progressoParcial(true);
}

void TGeracao::PassoParcial()
{
    ++m_parcialPos;
    progressoParcial(false);
    processaEventos(false);
}

void TGeracao::MostraTextoParcial(const QString &texto)
{
    if (m_obs)
        m_obs->TextoParcial(texto);
}

// ---------------------------------------------------------------------------
// Files of the load-type folder

void TGeracao::esqueceArquivo(const QString &nome) { m_pais.remove(semExtensao(nome).toUpper()); }

void TGeracao::apagaArquivo(const QString &nome)
{
    if (nome.isEmpty())
        return;
    const QString p = FileFinder::findInDir(PastaNativa(), nome);
    if (!p.isEmpty())
        QFile::remove(p);
    esqueceArquivo(nome);
    ListaPendente &l = listaPendente();
    const std::lock_guard<std::timed_mutex> g(l.trava);
    l.esquece(nome);
}

TGeracao::Pai &TGeracao::pai(const QString &tabelaXML)
{
    const QString chave = tabelaXML.toUpper();
    // Called for every row that checks its parent: the pair is noted when it
    // changes.
    if (chave != m_ultimoPai || ArqXML != m_ultimoFilho) {
        m_ultimoPai = chave;
        m_ultimoFilho = ArqXML;
        m_paisLidos[semExtensao(ArqXML).toUpper()].insert(chave);
    }
    auto it = m_pais.find(chave);
    if (it == m_pais.end()) {
        auto p = std::make_shared<Pai>();
        p->caminho = FileFinder::findInDir(PastaNativa(), tabelaXML + QStringLiteral(".XML"));
        p->existe = !p->caminho.isEmpty();
        it = m_pais.insert(chave, p);
    }
    return *it.value();
}

// ---------------------------------------------------------------------------
// Framework operations

bool TGeracao::CRIAR_ARQ()
{
    preparaArquivo();
    if (!VerificaSeFazXML())
        return false;
    iniciaArquivo();
    return true;
}

bool TGeracao::CRIAR_ARQ_Vinculado()
{
    const bool errosDoPrincipal = ComErros;
    const int quantos = m_errosUltimoArquivo;
    preparaArquivo();
    if (Parar) {
        ProcedureVazia();
        return false;
    }
    iniciaArquivo();
    ComErros = errosDoPrincipal;
    QtdErros = errosDoPrincipal ? quantos : 0;
    return true;
}

void TGeracao::preparaArquivo()
{
    m_linhasFonte.clear();
    Advertencia = false;
    ComErros = false;
    QtdErros = 0;
    TipoERRO.clear();
    m_parcialMax = m_parcialPos = 0;
    progressoParcial(true);
    verificaPasta();
    // What was logged before a file starts is of finished work.
    ListaPendente &l = listaPendente();
    const std::lock_guard<std::timed_mutex> g(l.trava);
    l.copiaLog(true);
}

void TGeracao::iniciaArquivo()
{
    if (ArqXML.isEmpty())
        MessageService::show({QStringLiteral("Arquivo XML não definido. Contato o Suporte!"),
                              QStringLiteral("QZV/QX (2016)"), MsgIcon::None, mbOK, mrOk, {}, nullptr});
    if (!ehJustificativa(ArqXML))
        apagaArquivo(ArqXML);

    TLinhaArquivo linha;
    linha.Arquivo = ArqXML;
    linha.TipoArquivo = m_v.TipoPasta;
    linha.Imagem = 3;
    m_linhas.push_back(linha);
    m_linhaAtual = int(m_linhas.size()) - 1;
    m_linhaAberta = true;
    if (m_obs) {
        m_obs->LinhaAdicionada(m_linhaAtual, linha);
        m_obs->TextoTotal(m_v.TipoPasta);
        m_obs->TextoParcial(QStringLiteral("Preparando o Arquivo => ") + ArqXML);
    }
    processaEventos(true);
}

bool TGeracao::VerificaSeFazXML()
{
    bool faz = false;
    if (!Parar)
        faz = m_selecao.Marcado(semExtensao(ArqXML));
    if (!faz)
        ProcedureVazia();
    return faz;
}

void TGeracao::SQL(const QString &sql, bool filtroEntidade, const SqlParams &params)
{
    if (m_obs) {
        m_obs->EcoSQL(QStringLiteral(" "));
        m_obs->EcoSQL(QStringLiteral("--############ ") + ArqXML.toUpper() + LicitacaoTIPO +
                      QStringLiteral(" ############"));
        m_obs->EcoSQL(QStringLiteral(" "));
        m_obs->EcoSQL(sql);
    }
    TCursorSQL &geral = DMZelbo2016->CdsGeral;
    geral.Close();
    geral.LimpaFiltro();
    if (filtroEntidade && m_v.Entidade.toInt() != 0)
        geral.SetFiltro(QStringLiteral("EMPRESA"), m_v.Entidade);
    geral.Open(DM->Conexao, sql, params);
    // The rows are read as the generator walks them: their number is known
    // only at the end.
    m_parcialMax = 0;
    m_parcialPos = 0;
    progressoParcial(true);
    MostraTextoParcial(QStringLiteral("Gravando o Arquivo => ") + ArqXML);
}

void TGeracao::Incrementar()
{
    DMZelbo2016->CdsGeral.Next();
    ++m_parcialPos;
    progressoParcial(false);
    processaEventos(false);
}

void TGeracao::sincronizaChavesLog()
{
    ClientDataSet &log = DM->CdsLog;
    if (!log.Active()) {
        log.Close();
        TDM::DefineCamposLog(log);
        log.CreateDataSet();
    }
    const int n = log.StoredRowCount();
    if (n == m_linhasLogVistas)
        return;
    // The log was changed outside the engine: read its rows again.
    m_chavesLog.clear();
    const int iS = log.FieldIndex(QStringLiteral("STATUS"));
    const int iT = log.FieldIndex(QStringLiteral("TIPOARQUIVO"));
    const int iA = log.FieldIndex(QStringLiteral("ARQUIVO"));
    const int iD = log.FieldIndex(QStringLiteral("DESCRICAO"));
    for (int r = 0; r < n; ++r) {
        const std::vector<QVariant> v = log.StoredRow(r);
        m_chavesLog.insert(chaveLog(v[size_t(iS)].toString(), v[size_t(iT)].toString(), v[size_t(iA)].toString(),
                                    v[size_t(iD)].toString()));
    }
    m_linhasLogVistas = n;
}

void TGeracao::Log(const QString &descricao, const QString &resolver, int registro)
{
    TipoERRO = Advertencia ? QStringLiteral("ADVERTENCIA") : QStringLiteral("ERRO");

    if (!ArqXML.isEmpty() && !ErrosTabelas.contains(ArqXML) && ErrosTabelas.size() < kMaxTabelasComErro) {
        ErrosTabelas << ArqXML;
        if (m_obs)
            m_obs->ArquivoComLog(ArqXML);
    }

    sincronizaChavesLog();
    ClientDataSet &log = DM->CdsLog;
    const QString chave = chaveLog(TipoERRO, m_v.TipoPasta, ArqXML, descricao);
    if (m_chavesLog.contains(chave)) {
        ++ErroIgnorado;
        if (m_obs)
            m_obs->TextoIgnorados(QString::number(ErroIgnorado) +
                                  (ErroIgnorado > 1 ? QStringLiteral(" Erros Ignorados Duplicados.")
                                                    : QStringLiteral(" Erro Ignorados Duplicados.")));
    } else {
        if (!Advertencia) {
            ++ErrosGeral;
            ++QtdErros;
            ComErros = true;
            if (m_obs)
                m_obs->TextoErros(QString::number(ErrosGeral) + (ErrosGeral > 1 ? QStringLiteral(" Erros Encontrados.")
                                                                                : QStringLiteral(" Erro Encontrado.")));
        }
        const QDateTime agora = QDateTime::currentDateTime();
        log.Append();
        log.FieldByName(QStringLiteral("STATUS")).SetAsString(TipoERRO);
        log.FieldByName(QStringLiteral("TIPOARQUIVO")).SetAsString(m_v.TipoPasta);
        log.FieldByName(QStringLiteral("ARQUIVO")).SetAsString(ArqXML);
        log.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(descricao);
        log.FieldByName(QStringLiteral("RESOLVER")).SetAsString(resolver);
        log.FieldByName(QStringLiteral("REGISTRO")).SetAsInteger(registro);
        log.FieldByName(QStringLiteral("DATA")).SetAsDate(agora.date());
        log.FieldByName(QStringLiteral("HORA")).SetAsTime(agora.time());
        log.Post();
        m_chavesLog.insert(chave);
        m_linhasLogVistas = log.StoredRowCount();
        if (!m_linhaAberta) {
            // A row of no file being made (a check, the digest list) is
            // finished work as soon as it is logged.
            ListaPendente &l = listaPendente();
            const std::lock_guard<std::timed_mutex> g(l.trava);
            l.copiaLog(true);
        }
    }
    limpaFiltro(log);
    processaEventos(false);
    Advertencia = false;
}

void TGeracao::ValidaChaveEstrangeira(const QString &tabelaXML, const QString &chaveTab, const QString &valores)
{
    Advertencia = true;
    const int registro = DMZelbo2016->CdsGeral.RecNo();
    auto integridade = [&]() {
        QString procurado = valores;
        procurado.replace(QLatin1Char('|'), QLatin1Char(';'));
        Log(QStringLiteral("Advertência de Integridade Referencial - Lançamento feito no XML \"") + ArqXML +
                QStringLiteral("\" não encontrado no XML Pai \"") + tabelaXML + QStringLiteral("\". Campos: \"") +
                chaveTab + QStringLiteral("\" - Resultado Procurado: \"") + procurado + QLatin1Char('"'),
            QStringLiteral("Esta é uma ocorrencia de verificação da existencia do registro em outras tabelas. Se "
                           "houver problemas de envio referente a este registro, verificar tais registros nos "
                           "arquivos sendo enviado ou ja enviado."),
            registro);
    };

    Pai &p = pai(tabelaXML);
    if (p.existe) {
        const QStringList vals = valores.split(QLatin1Char('|'));
        if (!valores.isEmpty() && vals.size() <= 10) {
            if (!p.dados) {
                p.dados = std::make_shared<ClientDataSet>(tabelaXML);
                p.dados->LoadFromFile(p.caminho);
            }
            const QString chaveIndice = chaveTab.toUpper();
            auto it = p.indices.find(chaveIndice);
            if (it == p.indices.end()) {
                // The key values of every row of the parent, read once.
                const QStringList nomes = chaveTab.split(QLatin1Char(';'));
                std::vector<int> campos;
                std::vector<FieldType> tipos;
                for (const QString &n : nomes) {
                    const int i = p.dados->FieldIndex(n.trimmed());
                    if (i < 0)
                        throw EDatabaseError(p.dados->Name() + QStringLiteral(": Field '") + n.trimmed() +
                                             QStringLiteral("' not found"));
                    campos.push_back(i);
                    tipos.push_back(p.dados->FieldDefs()[size_t(i)].type);
                }
                QSet<QString> chaves;
                const int linhas = p.dados->StoredRowCount();
                chaves.reserve(linhas);
                for (int r = 0; r < linhas; ++r) {
                    const std::vector<QVariant> v = p.dados->StoredRow(r);
                    QStringList partes;
                    for (size_t k = 0; k < campos.size(); ++k)
                        partes << textoValor(tipos[k], v[size_t(campos[k])]);
                    chaves.insert(partes.join(QChar(0x1f)));
                }
                it = p.indices.insert(chaveIndice, chaves);
            }
            const int nCampos = int(chaveTab.split(QLatin1Char(';')).size());
            if (vals.size() != nCampos || !it.value().contains(vals.join(QChar(0x1f))))
                integridade();
        }
    } else if (m_v.MarcarTodos) {
        integridade();
    } else {
        Log(QStringLiteral("Arquivo XML \"") + tabelaXML +
                QStringLiteral("\" não encontrado e é necessário para validar a integridade dos dados deste XML Filho \"") +
                ArqXML + QLatin1Char('"'),
            QStringLiteral("Execute a rotina por completo para gerar os xmls necessários para validação."), registro);
    }
    Advertencia = false;
}

bool TGeracao::ValidaChavePrimaria(ClientDataSet &ds)
{
    if (VarChavePrimaria.isEmpty())
        return true;
    QStringList nomes;
    for (const QString &n : VarChavePrimaria.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            nomes << n.trimmed();
    std::vector<int> campos;
    for (const QString &n : nomes)
        campos.push_back(ds.FieldByName(n).Index());

    const int linhas = ds.StoredRowCount();
    std::vector<QString> chaves(static_cast<size_t>(linhas));
    QHash<QString, int> contagem;
    const auto &defs = ds.FieldDefs();
    for (int r = 0; r < linhas; ++r) {
        const std::vector<QVariant> v = ds.StoredRow(r);
        QStringList partes;
        for (int c : campos)
            partes << textoValor(defs[size_t(c)].type, v[size_t(c)]);
        chaves[size_t(r)] = partes.join(QChar(0x1f));
        ++contagem[chaves[size_t(r)]];
    }
    for (int r = 0; r < linhas; ++r) {
        if (contagem.value(chaves[size_t(r)]) < 2)
            continue;
        const QStringList valores = chaves[size_t(r)].split(QChar(0x1f));
        QStringList partes;
        for (int k = 0; k < nomes.size(); ++k)
            partes << nomes.at(k) + QStringLiteral(" = ") + quotedStr(valores.at(k));
        Advertencia = false;
        Log(QStringLiteral("Registro Duplicado. Resultado => \"") + partes.join(QStringLiteral(" and ")) +
                QStringLiteral("\")"),
            QStringLiteral("Contate o Suporte para Orientações."), r + 1);
    }
    VarChavePrimaria.clear();
    return true;
}

void TGeracao::Fecha_arq(int contador, ClientDataSet &ds)
{
    limpaFiltro(DMZelbo2016->CdsVer);
    limpaFiltro(DMZelbo2016->CdsVer2);
    limpaFiltro(DMZelbo2016->CdsVer3);
    if (!ehJustificativa(ArqXML))
        apagaArquivo(ArqXML);
    if (ds.Active())
        ds.MergeChangeLog();

    if (m_v.FazComErros)
        ComErros = false;
    ValidaChavePrimaria(ds);
    VarChavePrimaria.clear();

    const QString caminho = CaminhoArquivo(ArqXML);
    std::optional<Escrito> escrito; // the file's line of the digest list
    if (!ComErros) {
        QString md5;
        AtomicFile::Identity gravado;
        if (contador >= 1 || m_v.GerarSemRegistros) {
            if (!ds.Active())
                throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
            // The digest of the bytes as they are written. A file that
            // cannot be written whole is not there at all: the failure is an
            // error of the file.
            DataPacket::Substituicoes brancos;
            verificaPasta();
            {
                ListaPendente &l = listaPendente();
                const std::lock_guard<std::timed_mutex> g(l.trava);
                l.emGravacao = ArqXML;
            }
            // Every row of the file is logged before it takes its name: a
            // process that ends at once and finds the file whole finds its
            // rows too.
            const auto antesDoNome = [&] {
                for (const DataPacket::Substituicao &b : brancos) {
                    Advertencia = true;
                    const int registro =
                        b.linha < int(m_linhasFonte.size()) ? m_linhasFonte[size_t(b.linha)] : b.linha + 1;
                    Log(QStringLiteral("O campo \"") + ds.FieldDefs()[size_t(b.campo)].name.trimmed() +
                            QStringLiteral("\" do registro ") + QString::number(b.linha + 1) +
                            QStringLiteral(" contém um caractere de controle que o XML não aceita; foi gravado um "
                                           "espaço no lugar dele."),
                        QStringLiteral("Corrija o texto do lançamento de origem no ZUNT (registro de origem ") +
                            QString::number(registro) + QStringLiteral(") e gere o arquivo novamente."),
                        registro);
                }
                ListaPendente &l = listaPendente();
                const std::lock_guard<std::timed_mutex> g(l.trava);
                l.copiaLog(false);
            };
            try {
                md5 = DataPacket::writeXmlMd5(ds, caminho, DataPacket::Encoding::Utf8, &brancos, &gravado, antesDoNome);
            } catch (const EInOutError &e) {
                RegistraFalhaGravacao(ArqXML, e.message());
            }
            esqueceArquivo(ArqXML); // a later check reads the new file
        }
        if (m_v.GerarAssinatura && !ComErros && QFileInfo::exists(caminho)) {
            if (md5.isEmpty()) { // a file the run found there (the justifications)
                gravado = AtomicFile::Identity::Of(caminho);
                md5 = MtdMD5File(caminho);
            }
            ClientDataSet &hash = DM->CdsHash;
            if (!hash.Active()) {
                hash.Close();
                TDM::DefineCamposHash(hash);
                hash.CreateDataSet();
            }
            hash.Append();
            hash.FieldByName(QStringLiteral("HASH")).SetAsString(DigestLine(ArqXML, md5));
            hash.Post();
            escrito = Escrito{ArqXML, caminho, md5, gravado};
        }
    }
    {
        // The file is finished: its line of the digest list and its rows of
        // the log go in together.
        ListaPendente &l = listaPendente();
        const std::lock_guard<std::timed_mutex> g(l.trava);
        if (escrito) {
            l.esquece(ArqXML);
            l.escritos.push_back(*escrito);
        }
        l.emGravacao.clear();
        l.copiaLog(true);
    }

    if (m_linhaAtual >= 0) {
        TLinhaArquivo &l = m_linhas[size_t(m_linhaAtual)];
        l.Registros = QString::number(contador);
        l.Data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QFileInfo fi(caminho);
        const double kb = fi.exists() ? double(fi.size()) / 1024.0 : (ds.Active() && ds.RecordCount() > 0 ? 1.0 : 0.0);
        l.Tamanho = QString::number(kb, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" Kb");
        if (QtdErros != 0) {
            l.Status = QString::number(QtdErros) + QStringLiteral(" REGISTROS COM ERROS!");
            l.Imagem = 0;
        } else {
            if (TipoERRO == QLatin1String("ADVERTENCIA")) {
                l.Status = QStringLiteral("COM ADVERTÊNCIA!");
                l.Imagem = 4;
            } else {
                l.Status.clear();
                l.Imagem = 1;
            }
            if (contador == 0)
                l.Imagem = 2;
        }
        m_linhaAberta = false;
        notificaLinha();
    }

    m_errosUltimoArquivo = ComErros ? QtdErros : 0;
    QtdErros = 0;
    ++m_parcialPos;
    if (m_parcialMax < m_parcialPos)
        m_parcialMax = m_parcialPos;
    progressoParcial(true);
    ++m_totalPos;
    if (m_obs) {
        m_obs->ProgressoTotal(m_totalPos, m_totalMax);
        m_obs->TextoParcial(QStringLiteral("Finalizado o Arquivo => ") + ArqXML);
    }
    processaEventos(true);
}

void TGeracao::MarcaArquivoComErro()
{
    if (!m_linhaAberta || m_linhaAtual < 0)
        return;
    TLinhaArquivo &l = m_linhas[size_t(m_linhaAtual)];
    l = TLinhaArquivo{l.Arquivo, l.TipoArquivo, {}, {}, {}, {}, 0};
    m_linhaAberta = false;
    notificaLinha();
}

void TGeracao::ConcluiProgressoTotal()
{
    m_totalPos = m_totalMax;
    if (m_obs)
        m_obs->ProgressoTotal(m_totalPos, m_totalMax);
}

QString TObservadorGeracao::PastaTabelasZelbo()
{
    const QString pasta = LeLocalZelbo();
    return !pasta.isEmpty() && QFileInfo(NativePath(pasta)).isDir() ? pasta : QString();
}

const QString kResolverFalhaGravacao =
    QStringLiteral("Libere espaço no disco ou verifique se a pasta permite gravação e execute a rotina novamente.");

void TGeracao::RegistraFalhaGravacao(const QString &arquivo, const QString &mensagem, const QString &resolver)
{
    const QString atual = ArqXML;
    ArqXML = arquivo;
    Advertencia = false;
    Log(mensagem, resolver, 0);
    ArqXML = atual;
}

void TGeracao::ProcedureVazia()
{
    VarChavePrimaria.clear();
    m_parcialMax = 1;
    m_parcialPos = 1;
    progressoParcial(true);
    ++m_totalPos;
    if (m_obs)
        m_obs->ProgressoTotal(m_totalPos, m_totalMax);
    processaEventos(true);
}

void TGeracao::ArqZelbo(const QString &arquivo, ClientDataSet &cds)
{
    limpaFiltro(cds);
    cds.Close();
    cds.LoadFromFile(FileFinder::resolve(NativePath(m_v.PathZelbo + arquivo + QStringLiteral(".xml"))));
    if (DMZelbo2016 && &cds == &DMZelbo2016->CdsVer)
        ++m_cargaCdsVer;
}

void TGeracao::AbreXML(const QString &arquivo)
{
    ClientDataSet &ver2 = DMZelbo2016->CdsVer2;
    limpaFiltro(ver2);
    Pai &p = pai(arquivo);
    if (!p.dados) {
        const QString caminho = p.existe ? p.caminho : CaminhoArquivo(arquivo + QStringLiteral(".xml"));
        auto dados = std::make_shared<ClientDataSet>(arquivo);
        dados->LoadFromFile(caminho); // raises for a missing or unreadable file
        p.dados = dados;
        p.existe = true;
        p.caminho = caminho;
    }
    ver2.Close();
    ver2.CloneCursor(*p.dados);
    ver2.First();
}

void TGeracao::TrocaDataArqPILOTO(const QString &campo)
{
    const QString caminho = CaminhoArquivo(ArqXML);
    if (!QFileInfo::exists(caminho))
        return;
    ClientDataSet &temp = DMZelbo2016->CdsTemp;
    limpaFiltro(temp);
    temp.Close();
    temp.LoadFromFile(caminho);
    Field &f = temp.FieldByName(campo);
    for (temp.First(); !temp.Eof(); temp.Next()) {
        if (Empty(f.AsString()))
            continue;
        temp.Edit();
        f.SetAsString(f.AsString().replace(QStringLiteral("2015"), QStringLiteral("2016")));
        temp.Post();
    }
    // Written merged: readers of layout files take no packet with pending
    // changes.
    temp.MergeChangeLog();
    temp.SaveToFile(caminho, ClientDataSet::FileFormat::Xml);
    temp.Close();
    esqueceArquivo(ArqXML);
}

void TGeracao::FazHashArquivos()
{
    if (!m_v.GerarAssinatura)
        return;
    verificaPasta();
    const QString caminho = CaminhoArquivo(QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
    if (QFileInfo::exists(caminho))
        QFile::remove(caminho);
    ListaPendente &l = listaPendente();
    std::vector<Escrito> escritos;
    {
        const std::lock_guard<std::timed_mutex> g(l.trava);
        escritos = l.escritos;
    }
    // A file of the run that something else removed or replaced since (a
    // user, another program, another run writing the same folder) is not
    // named with the digest of what the run wrote.
    QStringList apagados, trocados;
    const QStringList linhas = linhasDaGeracao(escritos, true, &apagados, &trocados);
    const QString outraGravacao =
        QStringLiteral("Verifique se outra geração ou outro programa grava na mesma pasta e execute a rotina novamente.");
    const std::pair<const QStringList &, QString> destinos[] = {
        {apagados, QStringLiteral("O arquivo \"%1\" foi gravado nesta geração, mas depois foi apagado ou movido da "
                                  "pasta por outro programa ou outra geração: ficou fora da lista de resumos.")},
        {trocados, QStringLiteral("O arquivo \"%1\" foi gravado nesta geração, mas depois foi substituído ou alterado "
                                  "por outro programa ou outra geração: o que está na pasta não é o que esta geração "
                                  "gravou e ficou fora da lista de resumos.")}};
    for (const auto &[nomes, texto] : destinos)
        for (const QString &nome : nomes)
            RegistraFalhaGravacao(nome, texto.arg(CaminhoExibido(nome)), outraGravacao);
    try {
        WriteDigestList(caminho, linhas);
    } catch (const EInOutError &e) {
        RegistraFalhaGravacao(QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"), e.message());
    }
    // Until here a process that must end at once writes the same list.
    const std::lock_guard<std::timed_mutex> g(l.trava);
    l.devida = false;
}

void TGeracao::DescartaListaDeDigestos()
{
    ListaPendente &l = listaPendente();
    const std::lock_guard<std::timed_mutex> g(l.trava);
    l.devida = false;
}

void TGeracao::GravaLog()
{
    ListaPendente &l = listaPendente();
    {
        // From here a process that ends at once writes this very log.
        const std::lock_guard<std::timed_mutex> g(l.trava);
        l.copiaLog(true);
    }
    gravaArquivoDeLog(DM->CdsLog, caminhoDoLog(), true);
    const std::lock_guard<std::timed_mutex> g(l.trava);
    l.logDevido = false;
}

void TGeracao::GravaPendentes()
{
    ListaPendente &l = listaPendente();
    // The run's thread holds it only around a few system calls: one that
    // does not return is not waited on for long.
    std::unique_lock<std::timed_mutex> g(l.trava, std::chrono::milliseconds(250));
    if (!g.owns_lock())
        return;
    // The file whose writing ended before its line was taken: it is whole
    // under its name with every row of its log copied, or not there at all.
    QString linhaEmGravacao;
    bool emGravacaoEscrito = false;
    if (!l.emGravacao.isEmpty() && l.fdPasta >= 0 && QFileInfo(l.pasta + l.emGravacao).isFile()) {
        emGravacaoEscrito = true;
        if (l.devida) {
            try {
                linhaEmGravacao = DigestLine(l.emGravacao, MtdMD5File(l.pasta + l.emGravacao));
            } catch (const std::exception &) {
                emGravacaoEscrito = false; // left out of both
            }
        }
    }
    if (l.devida && l.fdPasta >= 0 && pastaIntacta(l)) {
        // Only the very files written: there is no time to read the others.
        QStringList linhas = linhasDaGeracao(l.escritos, false);
        if (emGravacaoEscrito && !linhaEmGravacao.isEmpty())
            linhas << linhaEmGravacao;
        try {
            // Not forced to the disk: it is the process that ends, not the
            // machine, and the time to end is short.
            WriteDigestList(l.pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"), linhas, false);
        } catch (const std::exception &) {
        }
        l.devida = false;
    }
    if (l.logDevido && !l.camposLog.empty()) {
        // The rows of the files the list names, and of the checks before
        // them; none of a file left unfinished.
        const size_t n = emGravacaoEscrito ? l.linhasLog.size() : l.linhasConcluidas;
        ClientDataSet log(QStringLiteral("CdsLog"));
        log.Assign(l.camposLog, std::vector<std::vector<QVariant>>(l.linhasLog.begin(), l.linhasLog.begin() + n));
        try {
            gravaArquivoDeLog(log, l.caminhoLog, false);
        } catch (const std::exception &) {
        }
        l.logDevido = false;
    }
}
