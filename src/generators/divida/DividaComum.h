#pragma once
// What the active-debt and public-debt files share.
#include <QString>

#include <functional>

class TGeracao;

void RegistraDividaAtiva();
void RegistraDividaPublica();

namespace Divida {

// The revenue roll-up of the active-debt files: an amount goes to its
// revenue code and to every synthetic parent of it, one SELECT per level.
//
// Form A (inscriptions): a level is taken when the digits it adds to the
// code are not zeros (1932.99.51.01 gives 1932.99.51.01, 1932.99.51.00,
// 1932.99.00.00, 1932.00.00.00, 1930.00.00.00, 1900.00.00.00 and
// 1000.00.00.00; 1932.99.51.00 the same without its first one).
// Form B (write-offs, executions): every code once, at the finest level
// where it stands (the full code last).
enum class Forma { A, B };

struct TNivel {
    QString codigo;   // SQL expression of the level's code
    QString condicao; // SQL condition of the rows of the level; empty: all
};

// Level `n` (1 to 7) of the code column `x`; in form B the condition casts
// both codes to VARCHAR(`tamanho`).
TNivel Nivel(Forma forma, int n, const QString &x, int tamanho = 13);

// The seven SELECTs `parte` writes for the levels, one a line, joined by
// " UNION ALL " lines and ended by " ORDER BY 1,2,3,4,5,6 ".
QString UneNiveis(Forma forma, const QString &x, int tamanho, const std::function<QString(const TNivel &)> &parte);

// " WHERE a AND b" of the conditions given (empty ones left out), or "".
QString Onde(std::initializer_list<QString> condicoes);

} // namespace Divida
