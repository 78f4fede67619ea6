#pragma once
// Entry of the annexes whose data the suite does not hold (TFrmDigXXIII,
// TFrmDigXXIV, TFrmDigXXV, TFrmDigXXIX, TFrmDigXXX, TFrmDigXXXII,
// TFrmDigXXXIII, TFrmDigXXXIV, TFrmDigXLI, TFrmDigXLII): one class for the
// ten forms on the newer variant of the entry-form frame, each annex a
// description (its table, its fields in screen order with the check each
// one has, its grid). Every form edits the rows of every entity.
//
// What the ten share: the month, where the annex has one, a two-character
// edit (DBEdit1, digits only but in annex XLI) saved with two digits, the
// fiscal year going into ANO on the save; the entity edit (DBEdit2) looked
// up on leaving it, with the entity picker (LocEmpresa); the other fields
// DBEdit3, DBEdit4, ... in screen order (XLII's reason is the memo
// DBMemo1); the checks of "Confirmar" in screen order, each "Campo <label>
// Obrigatório!" with the focus on its field; a save that keeps the table as
// it is. Annex XXX checks the CPF's digits when its edit is left.
#include "entry/ui/UEntrada.h"

#include <QStringList>

class QLayout;
class QLineEdit;
class QToolButton;

class TFrmDigAnexo : public TFrmEntrada {
    Q_OBJECT
public:
    // `numero`: "XXIII" ... "XLII" (one of AnexosDigitados).
    explicit TFrmDigAnexo(const QString &numero, QWidget *parent = nullptr);
    ~TFrmDigAnexo() override;

    QLineEdit *DBEdit1 = nullptr; // the month; null when the annex has none
    QLineEdit *DBEdit2 = nullptr; // the entity
    QToolButton *LocEmpresa = nullptr;

    // The control bound to a column of the table.
    QWidget *Campo(const QString &coluna) const;

    // Annex XXX: leaving the CPF edit with a CPF whose check digits are
    // wrong warns and brings the focus back (the save still takes it).
    void DBEdit7Exit();

private:
    // The entity edit and its picker, bound and required: the row of the
    // panel that holds them.
    QLayout *montaEntidade(DescricaoEntrada &d);

    QString m_numero;
};

// The annexes these forms enter, in the order of the hub's list.
QStringList AnexosDigitados();

// The entry form of the annex; nullptr for an annex without one here.
TFrmDigAnexo *NovoFrmDigAnexo(const QString &numero, QWidget *parent = nullptr);

// Registers with the hub the items whose entry form is one of these.
void RegistraDigitacaoAnexos();
