#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MessageService::Answerer &answerer()
{
    static MessageService::Answerer a;
    return a;
}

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
        return req.defaultResult; // no screen and no answerer: take the default

    QMessageBox box(req.owner);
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

int MessageService::show(const MessageRequest &req)
{
    history().push_back(req);
    if (qEnvironmentVariableIsSet("QZVQX_ECO_MENSAGENS"))
        qInfo("[%s] %s", qUtf8Printable(req.caption), qUtf8Printable(displayText(req.text)));
    if (answerer())
        return answerer()(req);
    return showDialog(req);
}

void MessageService::warning(const QString &text, const QString &caption)
{
    show({text, caption, MsgIcon::Warning, mbOK, mrOk, {}, nullptr});
}

void MessageService::error(const QString &text, const QString &caption)
{
    show({text, caption, MsgIcon::Error, mbOK, mrOk, {}, nullptr});
}

void MessageService::information(const QString &text, const QString &caption)
{
    show({text, caption, MsgIcon::Information, mbOK, mrOk, {}, nullptr});
}

bool MessageService::askYesNo(const QString &text, const QString &caption, bool defaultNo, MsgIcon icon)
{
    return show({text, caption, icon, mbYes | mbNo, defaultNo ? mrNo : mrYes, {}, nullptr}) == mrYes;
}

void MessageService::setAnswerer(Answerer a) { answerer() = std::move(a); }

std::vector<MessageRequest> &MessageService::history()
{
    static std::vector<MessageRequest> h;
    return h;
}

void MessageService::clearHistory() { history().clear(); }

QString MessageService::displayText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
