#pragma once
// Form and grid routines shared by the program's windows.
#include <QString>

// The program's controls are Qt widgets; the form routines tell their kinds
// apart by class and by two dynamic properties:
//   "Tag" (int)        99 on an edit, memo or date control: kept as it is when
//                      the form enters edit state (a key or read-only field);
//                      2 on a grid or button: inverted (usable while editing);
//                      55 on a grid: its two colours swapped; 77 on a grid:
//                      left alone by Abilita.
//   "DataField" (text) set by DataBinding::Bind: the control is data-aware.
// Kinds: bound QLineEdit = data-aware edit (masked or not); plain QLineEdit
// with an input mask = masked edit; plain QLineEdit = edit; QPlainTextEdit or
// QTextEdit = memo (data-aware when bound); QComboBox = combo box (data-aware
// when bound); QCheckBox = check box; QGroupBox bound = data-aware radio
// group; DateEdit, QDateEdit/QDateTimeEdit/QTimeEdit = date edit; other spin boxes =
// number edit; QToolButton = speed button; QAbstractItemView = data grid;
// QPushButton = button ("BTNOK"/"BTNCANCEL" by objectName in upper case are
// the confirm and cancel buttons of an edit). Other widgets are not touched.

class QWidget;
class QTableView;
class ClientDataSet;
class DataSource;
class DataSetModel;

#include <QColor>

// Colours of forms and grids.
inline const QColor CorCinzaDesabilitado{0xE8, 0xE8, 0xE8}; // disabled edit
inline const QColor CorGradeImpar{0xEF, 0xEF, 0xE6};        // odd grid rows, grid in use
inline const QColor CorGradePar{0xF7, 0xF7, 0xEF};          // even grid rows
inline const QColor CorGradeSelecao{0xF7, 0xDE, 0x9C};      // selected cell
inline const QColor CorVerdeDinheiro{0xC0, 0xDC, 0xC0};     // editable grid column

// "Tag" of a widget (0 when not set).
int Tag(const QWidget *w);
void SetTag(QWidget *w, int tag);

// Browse state (Desabilita) and edit state (Abilita) of a form: every child
// widget of `form`, in creation order, by its kind. Only the enabled state,
// the background colour, the text (emptied) and the combo selection change;
// no dataset is opened or posted.
void Desabilita(QWidget *form);
void Abilita(QWidget *form);

// Title-click sort of a grid: the table of `ds` (when it is open) is sorted on
// the field `coluna`. The first click on a column sorts ascending through the
// index "idx<field>Asc", further clicks on the same column switch between it
// and "idx<field>Dec", a click on another column starts ascending there. The
// table moves to its first record. `cds` is not used (the data source's table
// is the one sorted).
void ORDENA_GRID(ClientDataSet *cds, DataSource *ds, const QString &coluna);
// Connects the grid's header clicks to ORDENA_GRID on the model's fields and
// shows the direction in the header. `ordenavel`, when given, says which
// fields may be sorted; a click on another column sorts nothing.
#include <functional>
void LigaOrdenacao(QTableView *grid, DataSetModel *model,
                   std::function<bool(const QString &campo)> ordenavel = {});
// Grid colours of pickers and entry forms: black text, rows alternating
// between CorGradeImpar (odd record numbers) and CorGradePar, the selected
// cell on CorGradeSelecao.
void PintaGrade(QTableView *grid, DataSetModel *model);
// A grid whose rows are as tall as their text needs and that shows at least
// `linhas` of them (and its captions and horizontal scroll bar) however
// little room its window gives it: the window grows instead. Call once the
// grid has its model.
void MostraLinhas(QTableView *grid, int linhas = 5);

// Enter moves the focus to the next control of `form` in tab order, as Tab
// does, in edits, combo boxes, spin and date boxes, check boxes and the tab
// bars of page controls; in edits
// and date boxes the Down arrow does the same and the Up arrow goes back.
// A date box is left at once by Enter, Tab, Down, Up and Shift+Tab, empty or
// filled (its day, month and year are no stops of their own). The picker
// buttons (tool buttons, "...") take no keyboard focus: they are clicked, so
// Enter and Tab run from edit to edit. Memos and buttons keep their own
// Enter (Tab leaves a memo). Every entry form calls it once its controls exist.
void NavegaComEnter(QWidget *form);

// Letters typed into the edit become capitals (the cursor stays where it was).
class QLineEdit;
void Maiusculas(QLineEdit *edit);

// ---------------------------------------------------------------------------
// Errors a window catches instead of letting them leave an event handler go
// to the application-wide handler (uAppException.h); before it is installed,
// to a plain error box with the error's text.
#include <exception>
void ErroNaoTratado(const std::exception &e);

// The form's show: the work a window does when it is shown, run from its
// showEvent through this call and nowhere else. It runs once, when the
// program first shows the window (show(), exec(), its main window showing
// it): `abertura` runs unless `feita` is already set (and sets it); what it
// raises goes to ErroNaoTratado. Any later show event runs nothing: the
// window system's (the window, or the main window under it, restored from
// minimised, mapped again) and a multi-document child's restore alike. The
// window comes back as the clerk left it: an open cell editor and its text,
// the current row, the focus.
#include <functional>
class QShowEvent;
void PrimeiraExibicao(const QShowEvent *e, bool &feita, const std::function<void()> &abertura);

// Asked before a window that reads the suite database when it opens is made:
// a connection the server ended while the program sat idle (the server
// restarted or stopped, the network fell) is found now, by a statement that
// reads nothing, instead of by the window's first list. It is told as every
// lost connection is (ErroNaoTratado: the message, and the connection made
// again), and the answer is false: the window is not opened half-read, and
// opening it again reads on the new connection. True without a data module.
bool ConexaoPronta();

// Title label of a dialog ("LabTitulo"): `texto` in bold, three points above
// the dialog's font.
class QLabel;
QLabel *RotuloTitulo(const QString &texto, QWidget *pai);

// ---------------------------------------------------------------------------
// Folders the windows keep in the settings file ("QZVQXPARAM.INI"). A folder
// whose name the file cannot hold (a character its Windows-1252 lacks, which
// would be written, and read back, as "?") is not written there, and the
// clerk is told so, once, when the window would have written it.
class IniFile;
// Whether `ini` can hold the folder `pasta`, shown in the field `campo`.
// When it cannot, a box says so by the field's name and the character, with
// `desfecho` (what becomes of the folder in that window) as its last
// sentence, and the focus goes to `foco` when one is given; the caller then
// writes nothing of the folder.
bool PastaGuardavel(IniFile &ini, const QString &pasta, const QString &campo, const QString &desfecho,
                    QWidget *foco = nullptr);
// The `desfecho` of a window that shows, when it opens, the folder kept
// under `chave` of `secao`: "Ela não fica para a próxima vez: ao abrir de
// novo, a janela mostrará a pasta "<the folder kept>"." (or "o campo vazio").
QString DesfechoDaReabertura(IniFile &ini, const QString &secao, const QString &chave);

// ---------------------------------------------------------------------------
// A window that runs a long task on the one user-interface thread serves
// pending events between its steps; meanwhile nothing else of its top-level
// window may start or pull it away. Its application-wide event filter asks:
class QEvent;
class QObject;
// Whether `o` is `janela` or one of its children.
bool PertenceAJanela(const QWidget *janela, const QObject *o);
// Whether `event` to `watched` is held back while `janela` runs: input to
// the other widgets of its top-level window, and the closing of that window
// (the event is then ignored as well).
bool RetidoDuranteExecucao(const QWidget *janela, QObject *watched, QEvent *event);
