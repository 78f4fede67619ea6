#pragma once
// What a window does when the clerk leaves one of its fields (the field's
// exit), and how a button that saves sees that every exit of the field being
// left has run first. Three kinds of exit, each run once the focus has left
// the control and settled, while `ativo` answers true (the window edits; or,
// where a field is looked up in either state, the window is open) and the
// control is enabled; none for a control holding what its column cannot
// take (DataBinding::Readable), which the save refuses by name with the
// focus on it:
//
//   action   (Liga) completes nothing the save depends on and never holds
//            it back: a label filled, a warning's box, a total worked out;
//   look-up  (LigaConsulta) finds the code typed; one that is not found
//            opens its picker (answering true). The picker ends the press
//            that left the field: the clerk picks or cancels, then presses
//            again;
//   check    (LigaVerificacao) decides what the row may hold: it refuses
//            the value (its box shown, the focus put where the clerk is to
//            mend it, on the control or on another field: answering false)
//            or completes it (true).
//
// A button that saves calls Conclui first: every exit of the field being
// left runs there, in the order registered, before anything is saved and
// whatever the order in which the focus change and the click arrive. The
// field being left is the control whose exits have not run yet (the press
// on the button took the focus), the one still holding the focus (a click
// in a window that was not active moves none), or one a check refused. A
// warning's box therefore comes before the save's.
//
// A check that refused keeps answering for its field until it passes,
// wherever it put the focus and wherever the clerk went since: going to
// another field, by Tab or a click, runs nothing of it; every save runs it
// again (its box once for the press, nothing saved), and the field left
// again runs it as any leaving does. Once it passes it answers no more.
//
// Esquece, called when the window stops editing or closes (Cancelar,
// Fechar, a save done), drops the refusals and every exit not yet run: no
// picker or box comes after the press that ended the edit.
//
// Each exit runs once for one leaving: the exits Conclui ran are not run
// again when the focus change arrives later, nor meanwhile: a field left by
// pressing a button (held down) has its exits wait for the release, so that
// the button's click (the save, the cancel) comes first. And a field whose
// exits have answered for what it holds, the focus given back to it (a
// warning's box shown; a picker picked or cancelled, which leaves the code
// as typed, also in the field it fills), is taken as it is by the save: no
// second box, no picker again. Leaving it by Tab or a click runs its exits
// again, as always.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class QWidget;

class SaidaDeCampos : public QObject {
    Q_OBJECT
public:
    SaidaDeCampos(QObject *dono, std::function<bool()> ativo);
    void Liga(QWidget *controle, std::function<void()> acao);
    // `consulta` answers whether it opened its picker; it looks up the code
    // of `consultado` (another field's, such as the entity's) or, without
    // one, of `controle`.
    void LigaConsulta(QWidget *controle, std::function<bool()> consulta, QWidget *consultado = nullptr);
    void LigaVerificacao(QWidget *controle, std::function<bool()> verifica);
    // The exits of the field being left, run now; false when one refused
    // the value or opened its picker: the press ends there, nothing saved.
    bool Conclui();
    // Nothing is being left any more (the window stops editing or closes):
    // the exits pending and the refusals are dropped.
    void Esquece();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class Tipo { Acao, Consulta, Verificacao };
    struct Saida {
        Tipo tipo;
        std::function<bool()> executa; // false: refused, or a picker opened
        // The field whose value it answers for: a look-up's code, else the
        // field left.
        QWidget *consultado;
    };
    void liga(QWidget *controle, Tipo tipo, std::function<bool()> executa, QWidget *consultado);
    // Runs the exits of `w`; `salvando`: from Conclui. False when a check
    // refused, or (`salvando`) a look-up opened its picker.
    bool executa(QWidget *w, bool salvando);
    void atendido(QWidget *w);
    bool jaAtendido(QWidget *w) const;
    // The exits of `w`, left, once the focus has settled and no button is
    // held down.
    void aposSair(QWidget *w);

    std::function<bool()> m_ativo;
    QHash<QObject *, QList<Saida>> m_saidas;
    QSet<QObject *> m_consultados; // fields another field's look-up reads
    QPointer<QWidget> m_dentro;           // holds the focus, not yet left
    QList<QPointer<QWidget>> m_pendentes; // left, its exits not yet run
    // Fields whose check refused what they hold, in the order refused: each
    // is left again by every save until its check passes, wherever the
    // focus is (on it, also while the window system has not given the
    // window its activation back after the box and no focus event tells
    // that it holds it; or on the field the check sent it to).
    QList<QPointer<QWidget>> m_recusados;
    // The text each control held when Conclui ran its exits without its
    // being left (it held the focus): the leaving that follows with that
    // text runs them no more.
    QHash<QObject *, QString> m_concluidos;
    // The text each control held when exits answered for it and left the
    // focus on it (a warning's box, a picker: the focus given back, or to
    // the field a picker fills): a save takes that text as it is, without
    // running its exits again.
    QHash<QObject *, QString> m_atendidos;
};
