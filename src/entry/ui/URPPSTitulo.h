#pragma once
// Public titles (government bonds) held by the social-security fund: the
// titles, and for each its custodians, documents and movements.
#include "entry/ui/URPPSEntrada.h"

namespace Ui {
class FrmRPPSTitulo;
class FrmRPPSTitulo_Custodiante;
class FrmRPPSTitulo_Doc;
class FrmRPPSTitulo_Mov;
} // namespace Ui

// QZVQX_RPPS_TITULO. On each show the stored type names are set to the
// court table's descriptions.
class TFrmRPPSTitulo : public TFrmRpps {
    Q_OBJECT
public:
    explicit TFrmRPPSTitulo(QWidget *parent = nullptr);
    ~TFrmRPPSTitulo() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmRPPSTitulo> m_campos;
};

// What the three child forms of a title share: period, year and the title
// (looked up, with its picker) and, in those that attach a document, its
// number and file name with the attachment.
class TFrmRppsFilhoTitulo : public TFrmRpps {
protected:
    using TFrmRpps::TFrmRpps;
    struct Comuns {
        QComboBox *mes = nullptr;
        QLineEdit *ano = nullptr;
        QLineEdit *titulo = nullptr;
        QAbstractButton *localizaTitulo = nullptr;
        QLabel *rotuloTitulo = nullptr;
        QLineEdit *numero = nullptr; // none: no document
        QLineEdit *nome = nullptr;
        QAbstractButton *anexo = nullptr;
        QString prefixo;
    };
    // The description with the shared fields and their checks (period,
    // year, document number and name, title), to which the form adds its
    // own.
    DescricaoEntrada DescricaoFilho(const QString &titulo, const QString &nomeCds, const QString &tabela,
                                    const Comuns &c);
    // After Configura: the title's look-up and the attachment.
    void LigaComuns(const Comuns &c);
};

// QZVQX_RPPS_TITULO_CUSTO: custodians of a title.
class TFrmRPPSTitulo_Custodiante : public TFrmRppsFilhoTitulo {
    Q_OBJECT
public:
    explicit TFrmRPPSTitulo_Custodiante(QWidget *parent = nullptr);
    ~TFrmRPPSTitulo_Custodiante() override;

private:
    std::unique_ptr<Ui::FrmRPPSTitulo_Custodiante> m_campos;
};

// QZVQX_RPPS_TITULO_DOC: documents of a title (court types 120 to 122).
class TFrmRPPSTitulo_Doc : public TFrmRppsFilhoTitulo {
    Q_OBJECT
public:
    explicit TFrmRPPSTitulo_Doc(QWidget *parent = nullptr);
    ~TFrmRPPSTitulo_Doc() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmRPPSTitulo_Doc> m_campos;
};

// QZVQX_RPPS_TITULO_MOV: movements of a title.
class TFrmRPPSTitulo_Mov : public TFrmRppsFilhoTitulo {
    Q_OBJECT
public:
    explicit TFrmRPPSTitulo_Mov(QWidget *parent = nullptr);
    ~TFrmRPPSTitulo_Mov() override;

private:
    std::unique_ptr<Ui::FrmRPPSTitulo_Mov> m_campos;
};
