#pragma once
// The generation engine: the state of one run and the per-file operations
// the protocol of a layout file is made of.
//
// A generator does not call these operations in turn itself (the few that
// do are named in Geradores.h): it says what its file differs in (a
// TArquivoLayout, see Arquivo.h, which is the place to start), and
// GeraArquivo starts the file or skips it (CRIAR_ARQ), opens its source
// rows (SQL), walks them (Incrementar), logs what a row lacks (Log,
// through TRegistro::Erro and TRegistro::Advertencia) and closes the file
// (Fecha_arq: the key check, the data packet and its digest, or the
// refusal of a file with errors). A generator reaches the run through the
// engine: its values (Ano(), Mes(), Entidade(), the switches), the parent
// files of the load-type folder (ValidaChaveEstrangeira), the court code
// tables (ArqZelbo) and the shared look-ups (GeracaoConsultas.cpp).
//
// The run's values (period, entity, folders, options, the formatting
// switches) are taken once by Inicia and stay fixed until the run ends.
// The window learns of files, progress and counters through an observer;
// without one the engine runs silently (tests, tools).
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// How to fix a file of the run (a layout file, the digest list, the log, a
// document beside them) that could not be written.
extern const QString kResolverFalhaGravacao;

// The load-type folder of a run was removed, or another put in its place,
// while the run was writing into it: the files written before are gone, and
// the run stops.
class EPastaApagada : public EInOutError {
public:
    explicit EPastaApagada(const QString &pasta);
};

// Values of a run, set before its chain starts.
struct TValoresExecucao {
    // Period and place.
    QString Ano;       // fiscal year, four digits
    QString Mes;       // "00" planning, "99" initial/judgement, "20".."23" special, "01".."12"
    QString Dia;       // last day of the month in the monthly load
    QString Bimestre;  // "01".."06", "99"
    QString DTemp;     // immediate-send reference date, DD.MM.YYYY
    QString TipoPasta; // load-type text ("CARGA MENSAL", ...)
    QString MesItem;   // month item of the monthly load ("03 - MARÇO")
    QString Caminho;   // output folder as chosen
    QString PathZelbo; // folder of the court code tables
    QString Entidade = QStringLiteral("0"); // entity code; "0" = every entity
    QString vsCGC;     // the client's taxpayer number
    QString Codqzv;    // the entity's court code
    QString TIpoENT;   // the entity's type
    QString CodRECDeduz1 = QStringLiteral("95");
    QString CodRECDeduz2;
    QString TipoContaCorrente = QStringLiteral("CONTAC");
    QString TipoDataMov = QStringLiteral("INICIAL");

    // The eight formatting switches, "S" or "N".
    QString CkTratarEmpenhoGlobal = QStringLiteral("N");
    QString CkOrcamentoPorModalidadeDeAplicacao = QStringLiteral("N");
    QString CkZeroADireitaNaUnidade = QStringLiteral("N");
    QString CkZeroAEsquerdaNaContaBancaria = QStringLiteral("N");
    QString CkAutorizacaoDaLiquidacaoPorPeriodo = QStringLiteral("N");
    QString CkZeroADireitaNoProjetoAtividade = QStringLiteral("N");
    QString CkNumeroAditivoDiferenciado = QStringLiteral("N");
    QString CkNumeroBemMovelDiferenciado = QStringLiteral("N");

    // Options of the generation window.
    bool GerarSemRegistros = false;   // "Gerar Arquivos sem Registros"
    bool GerarAssinatura = true;      // "Gerar Assinatura Digital no Final da Geração"
    bool FazComErros = false;         // "Fazer XMLs mesmo com Erros? (Desenv.)"
    bool MarcarTodos = true;          // "Marcar/Desmarcar Todos."
    bool DataFinalPeriodo = true;     // "Gerar Datas do Lançto. do Diario p/ o Final do Periodo"
    bool FazDEBUG = false;            // developer mode

    // Sets the eight switches together: all "S" when the client's taxpayer
    // number is the one configured for that profile (key CNPJ_PERFIL_S of
    // section "QZVQX" of "QZVQXPARAM.INI" in the data folder), else all "N".
    void DefinePerfil(const QString &cnpjPerfilS);
    static QString CnpjPerfilConfigurado(); // "" when none

    // Position-creation laws of per diems zero-padded to ten digits: "S" only
    // for the client whose taxpayer number is configured for it (key
    // CNPJ_LEI_CARGO_S beside CNPJ_PERFIL_S), "N" for every other.
    QString CkZeroAEsquerdaNaLeiCriacaoCargo = QStringLiteral("N");
    void DefineLeiCriacaoCargo(const QString &cnpjLeiCargoS);
    static QString CnpjLeiCargoConfigurado(); // "" when none
};

// The files the user chose: the items of the file list of the load type
// ("AGENCIA", "CONTRATO_FISCAL (Novo 2015)", "OBRA (Vetado)", ...) with
// their check state, as they were when the run started.
class TSelecaoArquivos {
public:
    void Adiciona(const QString &item, bool marcado);
    void Limpa();
    int Quantidade() const { return int(m_itens.size()); }
    int QuantidadeMarcados() const;
    // Is the file (name without ".XML") offered and checked? The name is
    // matched ignoring case against the whole item, then with the suffixes
    // " (Novo 2015)", " (Folha Pagto.)" and " (Vetado)". Items marked
    // " (Vetado)" or " (Folha Pagto.)" are never checked.
    bool Marcado(const QString &nome) const;
    // Every file of the list, checked or not as `marcado`.
    static TSelecaoArquivos Todos(const QStringList &itens, bool marcado = true);

private:
    struct Item { QString texto; bool marcado; };
    std::vector<Item> m_itens;
    QHash<QString, int> m_porTexto; // upper-case item -> index
};

// One row of the file list.
struct TLinhaArquivo {
    QString Arquivo;     // caption: ArqXML
    QString TipoArquivo; // TipoPasta
    QString Registros;   // row count
    QString Data;        // date of writing
    QString Tamanho;     // "12,345 Kb"
    QString Status;      // "", "COM ADVERTÊNCIA!", "<n> REGISTROS COM ERROS!"
    // 0 with errors, 1 done, 2 no rows, 3 being prepared, 4 with warnings
    int Imagem = 3;
};

// What the generation window shows of a run. Every call comes on the run's
// thread; the defaults do nothing.
class TObservadorGeracao {
public:
    virtual ~TObservadorGeracao() = default;
    virtual void LinhaAdicionada(int /*indice*/, const TLinhaArquivo &) {}
    virtual void LinhaAlterada(int /*indice*/, const TLinhaArquivo &) {}
    // `total` 0: the number of rows is not known yet.
    virtual void ProgressoParcial(int /*posicao*/, int /*total*/) {}
    virtual void ProgressoTotal(int /*posicao*/, int /*total*/) {}
    virtual void TextoTotal(const QString &) {}       // load type being run
    virtual void TextoParcial(const QString &) {}     // current step
    virtual void TextoErros(const QString &) {}       // "<n> Erros Encontrados."
    virtual void TextoIgnorados(const QString &) {}   // "<n> Erros Ignorados Duplicados."
    virtual void ArquivoComLog(const QString &) {}    // first log row of a file (log filter)
    virtual void EcoSQL(const QString &) {}           // developer echo of the SQL texts
    // Pending window events: the cancel button is served here.
    virtual void ProcessaEventos() {}
    // The ledger-movement file: the account being written
    // (" Inserindo Conta: 1.1.1.11.02.01.00", empty when the file starts)
    // and the repeats left out ("3 Conta Ignorada duplicada - Conta: ...").
    // Called for every row; a window shows the last text at its own pace.
    virtual void TextoContaMovimento(const QString &) {}
    virtual void TextoContaDuplicada(const QString &) {}
    // The user writes the justifications of documents not sent
    // ("JUSTIFICATIVA_NAO_ENVIO_DOC.XML" under `caminho`).
    virtual void EditaJustificativas(const QString & /*caminho*/) {}

    // --- the run's questions and moments (Execucao.h) -----------------------
    // Folder of the court code tables with its closing separator, or "" after
    // telling the user what is missing. By default the folder recorded
    // beside the program, when it exists.
    virtual QString PastaTabelasZelbo();
    // A choice the run refused (its message was shown): the window takes the
    // user back to it.
    enum class Escolha { Entidade, Pasta, NomeDaPasta, TipoCarga, DataReferencia };
    virtual void EscolhaInvalida(Escolha) {}
    // The choices passed their checks: the window keeps them.
    virtual void EscolhasAceitas() {}
    // The checks before the files begin (a wait window); the log's rows
    // changed outside a file (emptied, a failure to save it).
    virtual void InicioVerificacoes() {}
    virtual void LogAlterado() {}
    // The chain begins (busy, "Cancelar") and ends.
    virtual void InicioCadeia() {}
    virtual void FimCadeia() {}
    // A message box is about to be shown.
    virtual void AntesDeMensagem() {}
};

class TGeracao {
public:
    TGeracao();
    ~TGeracao();
    TGeracao(const TGeracao &) = delete;
    TGeracao &operator=(const TGeracao &) = delete;

    // --- run -------------------------------------------------------------
    // Takes the run's values and choice of files, resets the counters, the
    // file list and what was read of parent files, and makes the log (and,
    // when digests are asked for, the digest dataset) of DM empty.
    // False (and nothing changes) while a run is in progress.
    bool Inicia(const TValoresExecucao &valores, const TSelecaoArquivos &selecao);
    bool EmExecucao() const { return m_emExecucao; }
    void Termina(); // the run is over; values may be given again
    void SetObservador(TObservadorGeracao *o) { m_obs = o; }
    TObservadorGeracao *Observador() const { return m_obs; }
    // Files the total progress counts (the run sets it).
    void DefineTotalArquivos(int total);
    // Cancel: the file being filled finishes, every later file is skipped.
    void Cancela() { Parar = true; }

    // Values of the run (fixed while it runs).
    const TValoresExecucao &Valores() const { return m_v; }
    const QString &Ano() const { return m_v.Ano; }
    const QString &Mes() const { return m_v.Mes; }
    const QString &Dia() const { return m_v.Dia; }
    const QString &Bimestre() const { return m_v.Bimestre; }
    const QString &DTemp() const { return m_v.DTemp; }
    const QString &TipoPasta() const { return m_v.TipoPasta; }
    const QString &Caminho() const { return m_v.Caminho; }
    const QString &PathZelbo() const { return m_v.PathZelbo; }
    const QString &Entidade() const { return m_v.Entidade; }
    const QString &vsCGC() const { return m_v.vsCGC; }
    const QString &Codqzv() const { return m_v.Codqzv; }
    const QString &TIpoENT() const { return m_v.TIpoENT; }
    const QString &CodRECDeduz1() const { return m_v.CodRECDeduz1; }
    const QString &CodRECDeduz2() const { return m_v.CodRECDeduz2; }
    const QString &TipoContaCorrente() const { return m_v.TipoContaCorrente; }
    const QString &TipoDataMov() const { return m_v.TipoDataMov; }
    const QString &CkTratarEmpenhoGlobal() const { return m_v.CkTratarEmpenhoGlobal; }
    const QString &CkOrcamentoPorModalidadeDeAplicacao() const { return m_v.CkOrcamentoPorModalidadeDeAplicacao; }
    const QString &CkZeroADireitaNaUnidade() const { return m_v.CkZeroADireitaNaUnidade; }
    const QString &CkZeroAEsquerdaNaContaBancaria() const { return m_v.CkZeroAEsquerdaNaContaBancaria; }
    const QString &CkAutorizacaoDaLiquidacaoPorPeriodo() const { return m_v.CkAutorizacaoDaLiquidacaoPorPeriodo; }
    const QString &CkZeroADireitaNoProjetoAtividade() const { return m_v.CkZeroADireitaNoProjetoAtividade; }
    const QString &CkNumeroAditivoDiferenciado() const { return m_v.CkNumeroAditivoDiferenciado; }
    const QString &CkNumeroBemMovelDiferenciado() const { return m_v.CkNumeroBemMovelDiferenciado; }
    const QString &CkZeroAEsquerdaNaLeiCriacaoCargo() const { return m_v.CkZeroAEsquerdaNaLeiCriacaoCargo; }
    bool CheckData31() const { return m_v.DataFinalPeriodo; }
    bool FazDEBUG() const { return m_v.FazDEBUG; }
    // Load-type sub-folder with its trailing "\" ("CARGA MENSAL (03 - MARÇO)\").
    const QString &Pasta() const { return m_pasta; }
    // Path of a file of the load-type folder, usable on this machine.
    QString CaminhoArquivo(const QString &nome) const;
    // The same path as the user is shown it (messages, log rows).
    QString CaminhoExibido(const QString &nome) const;
    // Is there a file of that name in the load-type folder (in any letter
    // case)? The document PDFs the files name are looked for here.
    bool ExisteNaPasta(const QString &nome) const;
    QString PastaNativa() const; // the load-type folder, ends with "/"
    // The load-type sub-folder of a load type ("CARGA MENSAL (03 - MARÇO)\"
    // for the monthly load, whose month item goes in the name).
    static QString PastaDaCarga(const QString &tipoPasta, const QString &mesItem);

    // --- per-file state --------------------------------------------------
    QString ArqXML;           // current layout file ("AGENCIA.XML")
    QString VarChavePrimaria; // key fields of the duplicate check, ";"-separated
    bool Advertencia = false; // the next Log records a warning
    bool ComErros = false;    // the current file has error rows
    int QtdErros = 0;         // error rows of the current file
    int ErrosGeral = 0;       // error rows of the run
    int ErroIgnorado = 0;     // log calls dropped as duplicates
    bool Parar = false;       // cancel flag
    QString TipoERRO;         // kind of the last Log of the current file
    QStringList ErrosTabelas; // files with log rows, in order (500 at most)
    QString LicitacaoTIPO;    // appended to the SQL echo header by the tender files

    // --- current-row values shared by generators and lookups --------------
    QString PLIC_Numero, MLIC_Codigo, PLIC_Data, PLIC_Situacao, CMPLIC_NumPortaria;
    double ValorTeste = 0;
    QString VarCPFCNPJ, VarLeiNumero, LEI_LDO, VarArqPDF, VarConvNumAditivo;
    QString CCBCO_TIPO, vsAGN_Codigo, vsCCBCO_Numero, vsUNOR_Codigo;
    QString PESS_MATRICULA2, RESP_IdentificResponsavel;
    QString FILTRO, VarSQL, DataLANC, DataMovimento, MesMetaAcompanha;
    QString DatIni, DatFim;
    QString VarContNumero, VarContNumAdit, VarConvNumero, VarComdNumTermo;
    QString PLIC_LoteItem, LOTE_NumeroLote;

    // --- file list --------------------------------------------------------
    const std::vector<TLinhaArquivo> &Linhas() const { return m_linhas; }
    int ProgressoTotalPosicao() const { return m_totalPos; }
    int ProgressoParcialPosicao() const { return m_parcialPos; }
    // The file being filled ends in error (a generator raised).
    void MarcaArquivoComErro();
    // The total progress at its end.
    void ConcluiProgressoTotal();

    // --- framework operations ------------------------------------------------
    // Starts the file named by ArqXML; false: the file is not to be made.
    bool CRIAR_ARQ();
    // Starts the file named by ArqXML as the companion of the file just
    // closed, which has no list item of its own: the list is not consulted
    // (only a cancelled run declines it), the file gets its own row, and the
    // errors of the file it goes with carry over, so it is not written when
    // that file was not.
    bool CRIAR_ARQ_Vinculado();
    bool VerificaSeFazXML();
    // Opens the generator's source rows in DMZelbo2016->CdsGeral. With
    // `filtroEntidade` and an entity other than "0" only rows whose column
    // EMPRESA is the entity are shown.
    void SQL(const QString &sql, bool filtroEntidade, const SqlParams &params = {});
    void Incrementar();
    void Log(const QString &descricao, const QString &resolver, int registro);
    // Parent-reference check of the current row against a file of the
    // load-type folder: `chaveTab` the parent's key fields separated by ";",
    // `valores` the row's values separated by "|". Logs warnings only.
    void ValidaChaveEstrangeira(const QString &tabelaXML, const QString &chaveTab, const QString &valores);
    bool ValidaChavePrimaria(ClientDataSet &ds);
    void Fecha_arq(int contador, ClientDataSet &ds);
    // A file of the run that could not be written (`mensagem` names it and
    // the system's reason): an error row of `arquivo`, counted in the run's
    // errors.
    void RegistraFalhaGravacao(const QString &arquivo, const QString &mensagem,
                               const QString &resolver = kResolverFalhaGravacao);
    void ProcedureVazia();
    // Court code table PathZelbo + arquivo + ".xml" into `cds`; raises when
    // it cannot be read.
    void ArqZelbo(const QString &arquivo, ClientDataSet &cds);
    // Layout file of the load-type folder into DMZelbo2016->CdsVer2; raises
    // when it cannot be read.
    void AbreXML(const QString &arquivo);
    // The parent files each file of the run read from the load-type folder
    // (ValidaChaveEstrangeira, AbreXML), by name without ".XML", upper-case;
    // kept after the run ends, until the next one starts.
    const QHash<QString, QSet<QString>> &PaisLidos() const { return m_paisLidos; }
    void TrocaDataArqPILOTO(const QString &campo);

    // The source row of the record just written to the current file (the
    // warnings about its contents name it).
    void AnotaLinhaFonte(int registro) { m_linhasFonte.push_back(registro); }

    // Partial progress of generators that walk a dataset of their own.
    void DefineProgressoParcial(int total);
    void PassoParcial();
    void MostraTextoParcial(const QString &texto);

    // Digest list of the files written ("HASH_ARQUIVOS_XMLS.TXT" in the
    // load-type folder); only when digests were asked for. It names only
    // the files beside it that are still what the run wrote: one removed
    // since, or replaced by other bytes (another run writing the same
    // folder), is an error of the run that says which; a list that cannot
    // be written is an error of the run.
    // Raises EPastaApagada when the folder is no longer the run's.
    void FazHashArquivos();
    // The run writes no digest list (a generator's error stopped it).
    void DescartaListaDeDigestos();
    // The run's log (DM->CdsLog) as "LOG_ERROS.XML" in the program folder,
    // whole or not at all; raises EInOutError naming the file and the
    // system's reason.
    void GravaLog();
    // For a process that ends before its run could (a signal the program
    // could not wait on), from any thread once AtomicFile::Freeze() was
    // called: leaves what the run has not written yet as "Cancelar" leaves
    // it. The digest list, if the run asked for one, names the files written
    // so far that are still the very files written (the one whose writing
    // had ended too); nothing is written in a folder that is no longer the
    // run's. The log holds the rows of the work finished: the checks, and the
    // files closed and the one whose writing had ended, never those of a
    // file left unfinished. Both go as the run itself writes them, not
    // forced to the disk.
    static void GravaPendentes();
    // Served at every step at which a run lets the window take its events,
    // before the window, which may wait to draw, does: a request to end the
    // program that came from outside is acted on at once, so that a run
    // stops after the file being written whatever pace the window keeps.
    static void DefinePedidosUrgentes(void (*servico)());

    // --- shared lookups (GeracaoConsultas.cpp) -------------------------------
    QString VerificaLEI(const QString &origem, const QString &VarLei, const QString &VarAno, const QString &VarEmp,
                        const QString &VarTipo, bool MostraErro);
    // The identification of a responsible person as the court wants it:
    // "MAT" + registration number gives ten digits, any other kind ("CPF")
    // + a CPF or CNPJ gives it masked; what is wrong with it is an error of
    // the current row, whose fix text the origin chooses ("PATRIMONIO" or
    // any other). Empty when there is no identification.
    QString ValidarRESP_IdentificResponsavel(const QString &identificacao, const QString &origem);
    QString ProcuraReceitaManual(const QString &codigo);
    void VerificaCONT_NumAditivo(const QString &NatContrato, bool MostraErro);
    QString VerificaCONV_NumAditivo(const QString &NatConvenio, bool MostraErro);
    void VerificaCOMD_NumTermo(const QString &GrupoChapa, bool MostraErro);
    // Select-list fragments (ending in ", ") with CONT_NUMADITIVO and
    // CONT_NATUREZA for a contract aliased CT, and CONV_NUMADITIVO and
    // CONV_NATUREZA for a covenant aliased CV. The reference period goes in
    // as the bound parameter :PERIODO_ADITIVO; pass ParametrosAditivo() with
    // the query's own parameters.
    QString PreparaSQL_CONT_NUMADITIVO() const;
    QString PreparaSQL_CONV_NUMADITIVO() const;
    SqlParams ParametrosAditivo() const;
    // " WHERE <ligacao> AND ...": the amendments AD (of CONTRATOSADITAMENTO
    // or CADCONVADITAMENTO) in force in the reference period.
    static QString CondicaoAditamentoVigente(const QString &ligacao);
    static QString AchaTipoContaContabil(const QString &VarBALCO);
    void BuscaLoteLicitacao(const QString &VarNumeroLIC, const QString &VarProcLIC, const QString &NumeroLOTE);
    // What BuscaLoteLicitacao leaves once the tender's judgement is known
    // (`porItem`: its first item has no item group): for the later rows of
    // a tender already looked up.
    void DefineLoteLicitacao(bool porItem, const QString &NumeroLOTE);
    // `criterio` is a fixed condition of the generator's own text (no data
    // in it); values it needs go in `params`.
    QString AchaSituacaoPublic(const QString &NumeroLic, const QString &ProcLic, const QString &criterio = {},
                               const SqlParams &params = {});
    // The error row AchaSituacaoPublic logs for a tender without situation
    // (for the later rows of a tender already looked up).
    void SituacaoNaoInformada(const QString &ProcLic);
    // The first supplier's name for a CPF/CNPJ, asked once per number and run.
    QString AchaCNPJFornecedor(const QString &cnpj);

private:
    struct Pai; // a parent file read during the run

    void preparaArquivo();
    void iniciaArquivo();
    // Raises EPastaApagada when the load-type folder is not the one the run
    // has been writing into; the folder is made (and taken as the run's)
    // when no file was written yet.
    void verificaPasta();
    void processaEventos(bool sempre);
    void progressoParcial(bool sempre);
    void notificaLinha();
    void apagaArquivo(const QString &nome);
    void esqueceArquivo(const QString &nome);
    Pai &pai(const QString &tabelaXML);
    void sincronizaChavesLog();

    TValoresExecucao m_v;
    TSelecaoArquivos m_selecao;
    QString m_pasta;
    mutable QString m_pastaResolvida;          // the load-type folder on this machine, per run
    mutable QHash<QString, QString> m_nomesPasta; // upper-case name -> name on disk
    mutable bool m_nomesPastaLidos = false;
    QHash<QString, QString> m_fornecedorPorCnpj; // CPF/CNPJ -> supplier's name, per run
    QHash<QString, bool> m_leiCadastrada;         // law look-up's values -> found, per run
    bool m_emExecucao = false;
    TObservadorGeracao *m_obs = nullptr;

    std::vector<TLinhaArquivo> m_linhas;
    int m_linhaAtual = -1;
    bool m_linhaAberta = false; // the current row's file is still being filled
    int m_errosUltimoArquivo = 0; // error rows of the file closed last
    std::vector<int> m_linhasFonte; // source row of each record of the current file

    int m_totalPos = 0, m_totalMax = 0;
    int m_parcialPos = 0, m_parcialMax = 0;
    QElapsedTimer m_relogio;
    qint64 m_ultimoEvento = -1;
    qint64 m_ultimoProgresso = -1;

    QSet<QString> m_chavesLog; // STATUS, TIPOARQUIVO, ARQUIVO, DESCRICAO of the rows logged
    int m_linhasLogVistas = 0;

    QHash<QString, std::shared_ptr<Pai>> m_pais; // upper-case file name
    QHash<QString, QSet<QString>> m_paisLidos;    // see PaisLidos
    QString m_ultimoFilho, m_ultimoPai;           // the pair PaisLidos got last
    QSet<QString> m_codigosReceita;               // ESPRC_CODIGO of CdsVer
    const void *m_codigosReceitaDe = nullptr;
    int m_cargaCdsVer = 0, m_codigosReceitaCarga = -1;
    // The revenue code in the court's form of each code a file asked for
    // (see ProcuraReceitaManual): the rows of a file repeat a few codes.
    QHash<QString, QString> m_codresDe;
};
