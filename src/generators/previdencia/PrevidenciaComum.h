#pragma once
// What the social-security and RPPS investment files share.
#include <QByteArray>
#include <QString>

#include <vector>

class TRegistro;

namespace Previdencia {

// The amount fields of a file narrower than their formatted value (rates,
// quota quantities) are cut to their width by the layout; a cut that
// changes the amount (123456.78 -> "123456.") is an error of the row, a
// cut of trailing decimal zeros (100.00 -> "100.0") is kept.
class TLarguraValores {
public:
    explicit TLarguraValores(const QString &dataset);
    // Logs the error, with `resolver`, for each such field of the row.
    void Confere(TRegistro &r, const QString &resolver) const;

private:
    struct Campo {
        QString nome;
        QByteArray coluna; // the source column, named for the row's whole life
        int tamanho;
    };
    std::vector<Campo> m_campos;
};

} // namespace Previdencia

void RegistraPrevidencia();
void RegistraRpps();
