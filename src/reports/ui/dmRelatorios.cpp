/*
 * Links a report to its stored layout variants by laying the default one over it, by importing a
 * layout file as the new default, or by opening the manager window. The first two build a
 * VariantesLayout for the form and report on the spot, so the object itself holds no state beyond
 * the global pointer.
 */
#include "reports/ui/dmRelatorios.h"

#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "platform/SystemError.h"
#include "platform/MessageService.h"
#include "platform/Report.h"
#include "reports/LayoutRelatorio.h"
#include "reports/VariantesLayout.h"
#include "reports/ui/URelatorio.h"

#include <QDir>
#include <QFile>

TdmRelatorios *dmRelatorios = nullptr;

TdmRelatorios::TdmRelatorios() { dmRelatorios = this; }

TdmRelatorios::~TdmRelatorios()
{
    // A newer instance takes over the global, so an older one being destroyed must not clear it.
    if (dmRelatorios == this)
        dmRelatorios = nullptr;
}

bool TdmRelatorios::CarregarLayoutPadrao(const QString &FORMULARIO, Report &RELATORIO)
{
    const std::optional<VarianteLayout> padrao = VariantesLayout(FORMULARIO, RELATORIO.name()).Padrao();
    // Runs before the test for a default, so a layout laid earlier is gone even when no variant is
    // found.
    LayoutRelatorio::Restaura(RELATORIO);
    if (!padrao)
        return false;
    QString erro;
    if (!LayoutRelatorio::Aplica(RELATORIO, padrao->layout, &erro)) {
        MessageService::warning(QStringLiteral("O layout padrão \"%1\" não pôde ser usado: %2").arg(padrao->nome, erro));
        return false;
    }
    return true;
}

bool TdmRelatorios::ImportarArquivoLayout(const QString &FORMULARIO, const QString &ARQUIVO, Report &RELATORIO)
{
    // Checked before the name is joined to the folder path and to the "_IMPORTADO_" name.
    if (!NomeDeArquivoSimples(ARQUIVO)) {
        MessageService::warning(QStringLiteral("Nome de arquivo de layout inválido: ") + ARQUIVO);
        return false;
    }
    const QDir pasta(NativePath(CaminhoDB(QStringLiteral("RTM"))));
    QFile arquivo(pasta.filePath(ARQUIVO));
    // A missing file returns silently, while an unreadable one is reported.
    if (!arquivo.exists())
        return false;
    if (!arquivo.open(QIODevice::ReadOnly)) {
        MessageService::error(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                .arg(arquivo.fileName(), TranslatedErrorText(arquivo.errorString())));
        return false;
    }
    const QByteArray documento = arquivo.readAll();
    arquivo.close();
    if (!LayoutRelatorio::EhDocumento(documento)) {
        MessageService::warning(QStringLiteral("Layout em formato não suportado: ") + ARQUIVO);
        return false;
    }
    const QString erro = LayoutRelatorio::Valida(RELATORIO, documento);
    if (!erro.isEmpty()) {
        MessageService::warning(erro);
        return false;
    }
    // Storing comes before applying and renaming: if it fails, the report is untouched and the
    // file keeps its name for another try.
    if (!VariantesLayout(FORMULARIO, RELATORIO.name()).Inclui(ARQUIVO, documento, true))
        return false;
    LayoutRelatorio::Aplica(RELATORIO, documento);
    // An earlier import of the same name gives way to this one.
    const QString importado = pasta.filePath(QStringLiteral("_IMPORTADO_") + ARQUIVO);
    // QFile::rename does not overwrite, so an older target has to go first.
    QFile::remove(importado);
    arquivo.rename(importado);
    return true;
}

void TdmRelatorios::AbrirGerenciadorLayout(const QString &FORMULARIO, const QString &ARQUIVO, Report &RELATORIO,
                                           Report *REL_ORIGINAL)
{
    TFRelatorio janela;
    janela.Formulario = Upper(FORMULARIO);
    janela.Arquivo = ARQUIVO;
    janela.Relatorio = &RELATORIO;
    janela.Rel_Original = REL_ORIGINAL;
    // exec() blocks until the window closes, so its raw pointers to the caller's reports are used
    // only during this call.
    janela.exec();
}
