/*
 * Builds and runs the file and folder dialogs. The three pickers differ only in the modes and
 * filter they hand to escolhe, which sets up a dialog, has PreparaSeletor word it and choose its
 * start folder, and runs it modally. The start folder is found by climbing from the given path to
 * a folder that exists, with the home folder as the last resort.
 */
#include "platform/ui/Seletores.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString PastaInicialDoSeletor(const QString &inicial)
{
    if (inicial.trimmed().isEmpty())
        return QDir::homePath();
    // The folder itself, or for a file or a folder that is gone the nearest
    // folder above it that exists.
    QString p = QDir::cleanPath(QFileInfo(inicial.trimmed()).absoluteFilePath());
    // With only /a existing, /a/b/c.txt climbs to /a/b and then stops at /a.
    for (;;) {
        const QFileInfo info(p);
        if (info.isDir())
            return p;
        const QString acima = info.absolutePath();
        // A root is its own parent, so an unchanged path means there is nothing left to climb and
        // ends the loop.
        if (acima == p)
            return QDir::homePath();
        p = acima;
    }
}

void PreparaSeletor(QFileDialog *d, const QString &inicial)
{
    // The desktop's own dialog speaks the desktop's language; Qt's dialog
    // takes the words below.
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Procurar em:"));
    // Read from the dialog's current modes, so a caller must set the file and accept modes before
    // calling this.
    d->setLabelText(QFileDialog::FileName, d->fileMode() == QFileDialog::Directory ? QStringLiteral("Pasta:")
                                                                                    : QStringLiteral("Nome do arquivo:"));
    d->setLabelText(QFileDialog::FileType, QStringLiteral("Arquivos do tipo:"));
    d->setLabelText(QFileDialog::Accept, d->acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("&Salvar")
                                         : d->fileMode() == QFileDialog::Directory ? QStringLiteral("Es&colher")
                                                                                   : QStringLiteral("&Abrir"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    const QString pasta = PastaInicialDoSeletor(inicial);
    d->setDirectory(pasta);
    // A file, or the name offered for a file to be written, comes selected.
    const QFileInfo info(inicial.trimmed());
    // A missing file is selected only when saving; when opening, the dialog just starts in the
    // nearest existing folder.
    if (!inicial.trimmed().isEmpty() && !info.isDir() &&
        (info.isFile() || d->acceptMode() == QFileDialog::AcceptSave))
        d->selectFile(info.fileName());
}

namespace {

QString escolhe(QWidget *parent, const QString &titulo, const QString &inicial, const QString &filtro,
                QFileDialog::FileMode modo, QFileDialog::AcceptMode aceite)
{
    QFileDialog d(parent, titulo);
    d.setFileMode(modo);
    d.setAcceptMode(aceite);
    if (modo == QFileDialog::Directory)
        d.setOption(QFileDialog::ShowDirsOnly, true);
    if (!filtro.isEmpty())
        d.setNameFilter(filtro);
    PreparaSeletor(&d, inicial);
    // Cancelling and accepting without a selection both give the empty answer.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(d.selectedFiles().first());
}

} // namespace

QString SeletorPasta(QWidget *parent, const QString &titulo, const QString &inicial)
{
    return escolhe(parent, titulo, inicial, {}, QFileDialog::Directory, QFileDialog::AcceptOpen);
}

QString SeletorArquivo(QWidget *parent, const QString &titulo, const QString &inicial, const QString &filtro)
{
    return escolhe(parent, titulo, inicial, filtro, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}

QString SeletorSalvar(QWidget *parent, const QString &titulo, const QString &inicial, const QString &filtro)
{
    return escolhe(parent, titulo, inicial, filtro, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}
