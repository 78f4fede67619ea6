/*
 * Reads the folder of the court tables from a dataset file beside the program, checks that it
 * exists on disk and clears obsolete tables out of it. The parameter files pass through the shared
 * dataset DM->CdsVer, so loading one discards what that dataset held before. An empty result means
 * that this call obtained no usable folder, and the deletion step is then skipped.
 */
#include "app/PastaZelbo.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "platform/AppDirs.h"
#include "platform/ClientDataSet.h"
#include "platform/FileFinder.h"
#include "platform/MessageService.h"

#include <QFileInfo>

namespace {

// Court tables the court no longer publishes.
const char *const kTabelasObsoletas[] = {
    "BENEFICIO_ESPECIE.XML",          "BENEFICIO_TIPO_DESCONTO.XML", "BENEFICIO_TIPO_DOC_REVISAO.XML",
    "CARGO_NATUREZA.XML",             "CONCURSO_TIPO_DOCUMENTO.XML", "PESSOAL_TIPO_DOCUMENTO.XML",
    "SITUACAO_CONCURSO.XML",          "TIPO_ALTERACAO_CARGO.XML",    "TIPO_ALTERACAO_PCCS.XML",
    "TIPO_ATO_PESSOAL.XML",           "TIPO_CARGO_CONTRIBUICAO.XML", "TIPO_DOCUMENTO_ATO_PESSOAL.XML",
};

void aviso(const QString &text) { MessageService::show({text, QStringLiteral("Atenção"), MsgIcon::Warning, mbOK, mrOk, {}, nullptr}); }

} // namespace

QString VerSeTemProgZelbo()
{
    const QString programDir = AppDirs::programDir();
    const QString param = FileFinder::resolve(programDir + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
    const QString textoSemPasta = QStringLiteral(
        "Arquivos padrões do Zelbo não encontrado!!!\rExecute o Instalador de Auxiliares do Sistema!!!\r\rObs.: "
        "Verifique tambem se tem a pasta \"QX\" dentro da Pasta do VOLNAR do Sistema ZUNT.");
    QString pasta;
    if (QFileInfo::exists(param)) {
        ClientDataSet &ver = DM->CdsVer;
        ver.Close();
        ver.LoadFromFile(param);
        ver.First();
        pasta = ver.FieldByName(QStringLiteral("LOCAL_ZELBO")).AsString();
        // The match is exact, including case and the closing backslash: the last 10 characters of
        // "C:\A\ZELBO_XML\" match, those of "C:\A\ZELBO_XML" do not.
        if (pasta.right(10) == QLatin1String("ZELBO_XML\\")) {
            pasta = CaminhoDB(QStringLiteral("TD")) + QStringLiteral("QX\\");
            ver.Edit();
            ver.FieldByName(QStringLiteral("LOCAL_ZELBO")).SetAsString(pasta);
            ver.Post();
            // Saved before the folder is checked, so the new path stays in the file even when the
            // warning below follows, and later calls no longer take this branch.
            ver.SaveToFile(param, ClientDataSet::FileFormat::Binary);
        }
        if (!QFileInfo(NativePath(pasta)).isDir()) {
            aviso(textoSemPasta);
            pasta.clear();
        }
    } else {
        const QString antigo = FileFinder::resolve(programDir + QStringLiteral("PARAM_QZVQX.XML"));
        if (QFileInfo::exists(antigo)) {
            ClientDataSet &ver = DM->CdsVer;
            ver.Close();
            ver.LoadFromFile(antigo);
            ver.SaveToFile(programDir + QStringLiteral("PARAM_QZVQX_PCASP.XML"), ClientDataSet::FileFormat::Binary);
            // Only the copy is made here: this call returns empty without a message, and the next
            // one finds the new file and reads the folder from it.
            return {};
        }
        aviso(QStringLiteral(
            "Arquivo de Configurações do Zelbo não encontrado!!!\rEntre em Configurações > Gerais e informe o local "
            "da pasta dos arquivos padrões!!!\r\rObs.: Verifique tambem se tem a pasta \"QX\" dentro da Pasta do "
            "VOLNAR do Sistema ZUNT."));
    }
    // Still filled only if the directory check passed, so nothing is searched for or deleted under
    // an unconfirmed path.
    if (!pasta.isEmpty()) {
        const QString native = NativePath(pasta);
        for (const char *t : kTabelasObsoletas) {
            const QString f = FileFinder::findInDir(native, QString::fromLatin1(t));
            if (!f.isEmpty())
                ApagaArquivos(f);
        }
    }
    return pasta;
}

