#pragma once
// Every message box of the program goes through here, so that the windows
// and the engine can be driven without a screen: a test installs an answerer
// and reads back what would have been shown.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

enum class MsgIcon { None, Warning, Error, Information, Question };

// Results, numbered as the classic dialog results.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                   mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10 };

// Button sets.
enum MsgButton { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8, mbAbort = 16, mbRetry = 32,
                 mbIgnore = 64 };

struct MessageRequest {
    QString text;         // "\r" marks a line break, as the program's texts are written
    QString caption;
    MsgIcon icon = MsgIcon::None;
    int buttons = mbOK;
    int defaultResult = mrOk;
    QStringList buttonCaptions; // own captions for the buttons, in order
    QWidget *owner = nullptr;
    // A prompt for a line of text: shown filled with *input, which receives
    // what was typed when the answer is mrOk (mrCancel leaves it alone).
    // Valid only while the request is being answered.
    QString *input = nullptr;
};

class MessageService {
public:
    using Answerer = std::function<int(const MessageRequest &)>;

    // Shows the box (or asks the installed answerer) and returns the result.
    static int show(const MessageRequest &req);

    // Shorthands for the common boxes.
    static void warning(const QString &text, const QString &caption = QStringLiteral("Atenção"));
    static void error(const QString &text, const QString &caption = QStringLiteral("Erro"));
    static void information(const QString &text, const QString &caption = QStringLiteral("Atenção"));
    // Yes/No question; `defaultNo` makes "Não" the default button.
    static bool askYesNo(const QString &text, const QString &caption = QStringLiteral("Atenção"),
                         bool defaultNo = false, MsgIcon icon = MsgIcon::Question);

    // Asks for a line of text (`text` comes filled in and receives the
    // answer); false when the user cancels.
    static bool askText(const QString &prompt, const QString &caption, QString &text);

    // How boxes reach the screen: the program's windows install the real
    // dialogs (platform/ui/CaixasMensagem.h). Without a presenter a request
    // takes its default result.
    static void setPresenter(Answerer p);

    // While the program is ending on a signal no box is shown: every request
    // takes its default result.
    static void setSilenced(bool silenced);

    // Tests: every request is answered by `a` (nullptr restores the real
    // dialogs) and recorded in `history()`.
    static void setAnswerer(Answerer a);
    static std::vector<MessageRequest> &history();
    static void clearHistory();

    // "\r\n", "\r" and "\n" all become one line break for display.
    static QString displayText(const QString &text);
};
