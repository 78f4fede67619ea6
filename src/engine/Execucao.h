#pragma once
// The generation run behind "Iniciar Geração", apart from any window: checks
// of the database and of the user's choices, repairs of a few suite rows,
// the run-wide values, the pre-run checks of resource sources and organs,
// the period of the load type, the load type's chain of generators under one
// handler, the digest list, the log and the summary.
//
// The window gathers the user's choices into TEscolhasExecucao, shows the
// progress and answers the run's questions through the observer
// (TObservadorGeracao); messages go through MessageService. Without an
// observer the run goes silently (tests, tools).
#include "engine/Geracao.h"
#include "platform/MessageService.h"

#include <QDate>
#include <QString>

// What the user chose in the generation window.
struct TEscolhasExecucao {
    int Carga = -1;           // load type (Cadeias::Carga); -1: none chosen
    QString MesItem;          // month item of the monthly load ("03 - MARÇO")
    QString DataReferencia;   // reference date of the immediate-send load, DD/MM/YYYY
    QString Caminho;          // output folder
    QString Entidade;         // entity code ("1"; "0" every entity); empty: none chosen
    bool ReceitaNova = true;  // "Nova Receita": PREVISAO_RECEITA_NOVO
    bool VerificaFonteRecurso = false;     // "Verificar Fontes de Recurso"
    bool IgnoraConfrontoReceitaDespesa = false; // budget against ledger not compared
    QString TipoDataMov = QStringLiteral("INICIAL");
    bool GerarSemRegistros = false;
    bool GerarAssinatura = true;
    bool FazComErros = false;
    bool MarcarTodos = true;
    bool DataFinalPeriodo = true;
    bool FazDEBUG = false;
    TSelecaoArquivos Selecao;
};

// How a run ended.
struct TResumoExecucao {
    enum class Fim {
        Recusada,   // a check refused it before any file (its message was shown)
        Interrompida, // a generator raised: the files written so far stay
        Concluida,  // the chain ran to its end (possibly cancelled)
    };
    Fim fim = Fim::Recusada;
    int erros = 0;          // error rows of the run
    bool cancelada = false; // the user cancelled: later files were skipped
    bool comLog = false;    // the log has rows (errors or warnings)
};

class TExecucao {
public:
    TExecucao();
    TExecucao(const TExecucao &) = delete;
    TExecucao &operator=(const TExecucao &) = delete;

    // The run going on in this process, if any.
    static TExecucao *EmAndamento();

    TGeracao &Geracao() { return m_g; }
    const TGeracao &Geracao() const { return m_g; }
    bool EmExecucao() const { return m_executando; }
    void SetObservador(TObservadorGeracao *o);

    // Runs a load. An error that is no generator's ends the run and reaches
    // the caller (after the engine is left idle); a generator's error is
    // told to the user and ends it as Interrompida.
    TResumoExecucao Executa(const TEscolhasExecucao &escolhas);

    // The steps the run takes, each usable on its own.
    bool VerificaEventos();
    void FazAjustes();
    bool CONFRONTA_RECEITA_CONTAS_CONDIA_QZV(const QDate &inicio, const QDate &fim);
    bool CONFRONTA_DESPESA_CONTAS_CONDIA_QZV(const QDate &inicio, const QDate &fim);
    // The database checks a monthly load of `mes` of the exercise makes
    // before its chain, in the run's order (ledger events, carried-over
    // commitments, payments without their split, revenue against the
    // ledger for `entidade`); false at the first that refuses, after its
    // message. For tools that time part of a run.
    bool VerificacoesDaCargaMensal(int mes, const QString &entidade);

private:
    TResumoExecucao executa(const TEscolhasExecucao &e);
    // The run once the engine took its values: the checks that log, the
    // chain, the digest list and the summary.
    TResumoExecucao geraArquivos(const TEscolhasExecucao &e, const TValoresExecucao &v);
    // The parts of a run, in its order; a check answers false when it
    // refused the run (after its message).
    bool preparaExecucao(const TEscolhasExecucao &e, TValoresExecucao &v);
    void leCliente(TValoresExecucao &v);
    bool verificaNivelDetalhamento();
    bool confrontaAbertura(int carga);
    void leEntidade(TValoresExecucao &v);
    void defineValores(const TEscolhasExecucao &e, TValoresExecucao &v) const;
    bool iniciaGeracao(const TValoresExecucao &v, const TSelecaoArquivos &selecao);
    bool verificaDados(const TEscolhasExecucao &e);
    bool verificaPeriodo(const TEscolhasExecucao &e, int mes);
    // The chain and its digest list under one handler: false when a
    // generator raised or the folder went away (told to the user; the files
    // written so far stay, without a list).
    bool rodaCadeia(const QStringList &cadeia);
    void leDeducoes(TValoresExecucao &v);
    bool verificaEscolhas(const TEscolhasExecucao &e);
    bool verificaRestosAPagar();
    void verificaFontesOrcamento();
    void verificaFontesTabelas(const QString &entidade);
    void verificaOrgaos();
    void removeDuplicidadeDocDiversos();
    // For a database in read-only mode, where the repairs cannot be made:
    // false (after saying which) when one of them is due.
    bool verificaReparosSemGravacao();
    bool verificaAbertura();
    bool verificaPagamentosSemRateio(int mes);
    bool confrontaTotais(const QString &sqlOrcamento, const QString &sqlRazao, const QString &titulo,
                         const QDate &inicio, const QDate &fim);
    void apagaListaDigestos();
    // The log, saved whole as "LOG_ERROS.XML" in the program folder; a log
    // that cannot be written is an error of the run, and the answer is what
    // the closing message adds about it ("" when it was written).
    QString gravaLogErros();
    void fazHashArquivos();
    TResumoExecucao resumo();
    void aviso(const QString &texto, const QString &titulo = QStringLiteral("Atenção"),
               MsgIcon icone = MsgIcon::Warning);
    void mensagem(const QString &texto);

    TGeracao m_g;
    TObservadorGeracao *m_obs = nullptr;
    bool m_executando = false;
    bool m_ignoraConfronto = false;
    bool m_somenteLeitura = false;
    QString m_ano;
    QString m_entidade;
    QString m_pathZelbo;
};

// The refusal of an output folder whose name the settings file cannot hold
// (it keeps Windows-1252 only).
QString PastaRecusada(const QString &pasta);
