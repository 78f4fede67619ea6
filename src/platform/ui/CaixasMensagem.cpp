#include "platform/ui/CaixasMensagem.h"

#include "platform/MessageService.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonInfo { int flag; QMessageBox::StandardButton std; int result; };
const ButtonInfo kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

int showDialog(const MessageRequest &req)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return req.defaultResult; // no screen: take the default

    if (req.input) {
        QInputDialog dialog(req.owner ? req.owner : QApplication::activeWindow());
        dialog.setWindowTitle(req.caption);
        dialog.setLabelText(MessageService::displayText(req.text));
        dialog.setTextValue(*req.input);
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QStringLiteral("Cancelar"));
        if (dialog.exec() != QDialog::Accepted)
            return mrCancel;
        *req.input = dialog.textValue();
        return mrOk;
    }

    QMessageBox box(req.owner ? req.owner : QApplication::activeWindow());
    box.setWindowTitle(req.caption);
    box.setText(MessageService::displayText(req.text));
    switch (req.icon) {
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    int captionIndex = 0;
    QList<QPair<QAbstractButton *, int>> made;
    for (const ButtonInfo &b : kButtons) {
        if (!(req.buttons & b.flag))
            continue;
        QPushButton *btn = box.addButton(b.std);
        if (captionIndex < req.buttonCaptions.size())
            btn->setText(req.buttonCaptions.at(captionIndex));
        ++captionIndex;
        if (b.result == req.defaultResult)
            box.setDefaultButton(btn);
        made.append({btn, b.result});
    }
    QApplication::beep();
    box.exec();
    for (const auto &m : made)
        if (box.clickedButton() == m.first)
            return m.second;
    return (req.buttons & mbCancel) ? mrCancel : req.defaultResult;
}
} // namespace

void InstalaCaixasDeMensagem()
{
    MessageService::setPresenter(&showDialog);
}
