#pragma once
// Pick lists of the responsible-person and public-debt forms: persons
// (QZVQX_RESP), organs (TABORGAO), activity periods (QZVQX_RESPATIV) and
// the suite's contracts. Each lists its query's rows; the caller reads the
// chosen row of Cds after an accepted exec().
#include "app/ui/ULocBase.h"
#include "platform/SqlClientDataSet.h"

class QLineEdit;

// A pick list over one query, opened when it is shown.
class TFrmLocLista : public TFrmLocBase {
    Q_OBJECT
public:
    SqlClientDataSet Cds;

protected:
    TFrmLocLista(QWidget *parent, const QString &nome, const QString &titulo, const QString &sql,
                 const QList<DataSetColumn> &colunas);
    void FormShow() override;
};

class TFrmLocResp : public TFrmLocLista {
    Q_OBJECT
public:
    explicit TFrmLocResp(QWidget *parent = nullptr);
};

class TFrmLocOrgao : public TFrmLocLista {
    Q_OBJECT
public:
    explicit TFrmLocOrgao(QWidget *parent = nullptr);
};

class TFrmLocAtiv : public TFrmLocLista {
    Q_OBJECT
public:
    explicit TFrmLocAtiv(QWidget *parent = nullptr);
};

// The contracts, newest first, whatever query the caller set. Typing in
// EdtFiltro keeps the contracts whose code or object contains the text
// (compared in code, never put into SQL); a blank text shows them all.
class TFrmLocContrato : public TFrmLocLista {
    Q_OBJECT
public:
    explicit TFrmLocContrato(QWidget *parent = nullptr);

    int TipoPesqContrato = 1;  // 1: the list of contracts (the only one)
    QString CodPesqContrato;   // not used by the list of contracts
    QLineEdit *EdtFiltro = nullptr;

protected:
    void FormShow() override;

private:
    void filtra(const QString &texto);
};
