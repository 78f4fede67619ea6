/*
 * Passes message box requests through one function, show(), and holds the process-wide state it
 * consults: the silenced flag, an answerer, a presenter and a history. Silencing is tested first,
 * so a silenced request is not even recorded. After that the answerer wins over the presenter, and
 * with neither the request's own default result comes back. The shorthands build a request and
 * hand it to show().
 */
#include "platform/MessageService.h"


namespace {
MessageService::Answerer &answerer()
{
    static MessageService::Answerer a;
    return a;
}

bool &silenced()
{
    static bool s = false;
    return s;
}

MessageService::Answerer &presenter()
{
    static MessageService::Answerer p;
    return p;
}
} // namespace

int MessageService::show(const MessageRequest &req)
{
    if (silenced())
        return req.defaultResult;
    history().push_back(req);
    if (qEnvironmentVariableIsSet("QZVQX_ECO_MENSAGENS"))
        qInfo("[%s] %s", qUtf8Printable(req.caption), qUtf8Printable(displayText(req.text)));
    if (answerer())
        return answerer()(req);
    if (presenter())
        return presenter()(req);
    return req.defaultResult; // no screen to show it on: take the default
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

// Only mrYes counts as yes; another result means no. With nothing installed to answer, defaultNo
// decides: true makes this return false.
bool MessageService::askYesNo(const QString &text, const QString &caption, bool defaultNo, MsgIcon icon)
{
    return show({text, caption, icon, mbYes | mbNo, defaultNo ? mrNo : mrYes, {}, nullptr}) == mrYes;
}

bool MessageService::askText(const QString &prompt, const QString &caption, QString &text)
{
    MessageRequest req{prompt, caption, MsgIcon::None, mbOK | mbCancel, mrOk, {}, nullptr};
    // The answer is typed into a copy, so the caller's text changes only on mrOk.
    QString answer = text;
    req.input = &answer;
    const int r = show(req);
    if (!history().empty() && history().back().input == &answer)
        history().back().input = nullptr; // the answer lives only while asked
    if (r != mrOk)
        return false;
    text = answer;
    return true;
}

void MessageService::setAnswerer(Answerer a) { answerer() = std::move(a); }

void MessageService::setPresenter(Answerer p) { presenter() = std::move(p); }

void MessageService::setSilenced(bool s) { silenced() = s; }

std::vector<MessageRequest> &MessageService::history()
{
    static std::vector<MessageRequest> h;
    return h;
}

void MessageService::clearHistory() { history().clear(); }

QString MessageService::displayText(const QString &text)
{
    QString t = text;
    // The pair must go first: replacing "\r" beforehand would turn "a\r\nb" into a text with two
    // line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
