/*
 * Reads a JSON layout document and lays its changes over a report's built-in layout. The reading,
 * le, checks the document against the report's bands and elements and collects the changes in a
 * Plano; the first problem throws a Recusa with the message for the user. Aplica touches the
 * report only after the reading has succeeded, so a refused document leaves it as it was, while
 * Valida runs the same reading and keeps just the message. The page is read first because the
 * limits for bands and elements are taken from it.
 */
#include "reports/LayoutRelatorio.h"

#include "platform/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <optional>

namespace {

const double kFolga = 0.01; // mm: rounding of measures typed by hand

// An empty optional means the document did not give the key, and that attribute of the element's
// font is kept. The same holds for the optionals in the two structs below.
struct Fonte {
    std::optional<double> tamanho;
    std::optional<bool> negrito, italico;
};

// The band belongs to the report; the plan only points to it and must not outlive it.
struct AlteraBanda {
    ReportBand *banda;
    std::optional<double> altura;
    std::optional<bool> visivel;
};

// One key of the document can stand for several elements, since names may repeat across bands and
// regions. All of them get the same changes.
struct AlteraElemento {
    std::vector<ReportElement *> elementos;
    std::optional<bool> visivel;
    std::optional<QString> texto, formato;
    Fonte fonte;
    std::optional<QRectF> ret;
};

// Everything a document asks for, already checked. The page is a complete setup rather than a set
// of changes: it starts as the built-in page and the document overwrites parts of it.
struct Plano {
    ReportPageSetup pagina;
    std::vector<AlteraBanda> bandas;
    std::vector<AlteraElemento> elementos;
};

// Where a document fails: the message, thrown out of the reading.
struct Recusa {
    QString texto;
};

// Being noreturn, it lets the readers below go straight on to use the value after a failed check,
// without an else or a dummy return.
[[noreturn]] void recusa(const QString &texto) { throw Recusa{texto}; }

// A measure as the messages show it: "284.3", "200".
QString mm(double v) { return QString::number(v, 'g', 6); }

// Builds the dotted place shown in messages, such as "elementos.Titulo.fonte" from
// "elementos.Titulo" and "fonte". Keys of the root have an empty parent and get no leading dot.
QString caminho(const QString &pai, const QString &chave)
{
    return pai.isEmpty() ? chave : pai + QLatin1Char('.') + chave;
}

QJsonObject objeto(const QJsonValue &v, const QString &onde)
{
    if (!v.isObject())
        recusa(QStringLiteral("Tipo inválido em %1: esperado um objeto").arg(onde));
    return v.toObject();
}

bool logico(const QJsonValue &v, const QString &onde)
{
    if (!v.isBool())
        recusa(QStringLiteral("Tipo inválido em %1: esperado verdadeiro ou falso").arg(onde));
    return v.toBool();
}

// The default minimum of 0 is what keeps negative margins, heights and rectangle values out;
// callers rely on it and test only the upper limits. The minimum itself is accepted.
double numero(const QJsonValue &v, const QString &onde, double minimo = 0)
{
    if (!v.isDouble())
        recusa(QStringLiteral("Tipo inválido em %1: esperado um número").arg(onde));
    const double n = v.toDouble();
    if (n < minimo)
        recusa(QStringLiteral("Valor inválido em %1: %2 (mínimo %3)").arg(onde, mm(n), mm(minimo)));
    return n;
}

QString texto(const QJsonValue &v, const QString &onde)
{
    if (!v.isString())
        recusa(QStringLiteral("Tipo inválido em %1: esperado um texto").arg(onde));
    return v.toString();
}

// Takes exactly four numbers, so callers may index 0 to 3 without a check. A bad entry is reported
// under the path of the whole array.
std::vector<double> numeros(const QJsonValue &v, const QString &onde, const QString &forma)
{
    if (!v.isArray() || v.toArray().size() != 4)
        recusa(QStringLiteral("Tipo inválido em %1: esperado %2").arg(onde, forma));
    std::vector<double> out;
    for (const QJsonValue &x : v.toArray())
        out.push_back(numero(x, onde));
    return out;
}

// Every key of `o` must be one of `chaves`.
void soConhecidas(const QJsonObject &o, std::initializer_list<const char *> chaves, const QString &onde)
{
    // A misspelt key is refused instead of being passed over, so the user learns that the change
    // would have had no effect.
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool conhecida = false;
        for (const char *c : chaves)
            conhecida = conhecida || it.key() == QLatin1String(c);
        if (!conhecida)
            recusa(QStringLiteral("Chave desconhecida \"%1\" em %2").arg(it.key(), caminho(onde, it.key())));
    }
}

// The width left between the margins, in mm: paper 210 wide with margins of 10 and 5 leaves 195.
// It can be zero or negative for margins too large, which lePagina refuses.
double larguraUtil(const ReportPageSetup &p) { return p.paperSize().width() - p.left - p.right; }
double alturaUtil(const ReportPageSetup &p) { return p.paperSize().height() - p.top - p.bottom; }

// The elements of that name under `c`, with the top-left corner of the
// container each lies in (regions place their elements relative to
// themselves).
void procura(const ReportContainer &c, const QString &nome, QPointF origem,
             std::vector<std::pair<ReportElement *, QPointF>> &achados)
{
    for (const auto &e : c.elements()) {
        // The search goes on after a match, to collect every element of that name. A region that
        // matches is itself searched as well.
        if (e->name() == nome)
            achados.push_back({e.get(), origem});
        // Offsets add up on the way down: a region at (5, 5) holding another at (10, 20) gives the
        // inner one's elements the origin (15, 25).
        if (e->kind() == ReportElement::Kind::Region)
            procura(*e, nome, origem + e->rect().topLeft(), achados);
    }
}

// Writes straight into the plan's page. Orientation is taken before the margins, so that the
// margins are checked against the page as the document turns it.
void lePagina(const QJsonObject &o, Plano &plano)
{
    const QString onde = QStringLiteral("pagina");
    soConhecidas(o, {"orientacao", "margens"}, onde);
    if (o.contains(QStringLiteral("orientacao"))) {
        const QString lugar = caminho(onde, QStringLiteral("orientacao"));
        const QString v = texto(o.value(QStringLiteral("orientacao")), lugar);
        if (v == QLatin1String("retrato"))
            plano.pagina.orientation = QPageLayout::Portrait;
        else if (v == QLatin1String("paisagem"))
            plano.pagina.orientation = QPageLayout::Landscape;
        else
            recusa(QStringLiteral("Valor inválido em %1: \"%2\" (esperado \"retrato\" ou \"paisagem\")").arg(lugar, v));
    }
    if (o.contains(QStringLiteral("margens"))) {
        const QString lugar = caminho(onde, QStringLiteral("margens"));
        const auto m = numeros(o.value(QStringLiteral("margens")), lugar,
                               QStringLiteral("[esquerda, superior, direita, inferior]"));
        plano.pagina.left = m[0];
        plano.pagina.top = m[1];
        plano.pagina.right = m[2];
        plano.pagina.bottom = m[3];
        // Some room must remain in both directions; margins that exactly use up the page are
        // refused too.
        if (larguraUtil(plano.pagina) <= 0 || alturaUtil(plano.pagina) <= 0)
            recusa(QStringLiteral("Margens maiores que a página em %1").arg(lugar));
    }
}

// Each key is a band's name, looked up in the report; a name it does not have refuses the whole
// document.
void leBandas(const Report &rel, const QJsonObject &o, Plano &plano)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString onde = caminho(QStringLiteral("bandas"), it.key());
        ReportBand *banda = rel.band(it.key());
        if (!banda)
            recusa(QStringLiteral("Banda desconhecida \"%1\" em %2").arg(it.key(), onde));
        const QJsonObject b = objeto(it.value(), onde);
        soConhecidas(b, {"altura", "visivel"}, onde);
        AlteraBanda a{banda, {}, {}};
        if (b.contains(QStringLiteral("altura"))) {
            const QString lugar = caminho(onde, QStringLiteral("altura"));
            a.altura = numero(b.value(QStringLiteral("altura")), lugar);
            // The limit comes from the plan's page, which already has the document's orientation
            // and margins, not from the page the report has now.
            if (*a.altura > alturaUtil(plano.pagina) + kFolga)
                recusa(QStringLiteral("Altura maior que a página em %1: %2 mm (página de %3 mm)")
                           .arg(lugar, mm(*a.altura), mm(alturaUtil(plano.pagina))));
        }
        if (b.contains(QStringLiteral("visivel")))
            a.visivel = logico(b.value(QStringLiteral("visivel")), caminho(onde, QStringLiteral("visivel")));
        plano.bandas.push_back(a);
    }
}

// Resolves each key to the elements of that name and checks the wanted changes against all of them
// before adding them to the plan.
void leElementos(const Report &rel, const QJsonObject &o, Plano &plano)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString onde = caminho(QStringLiteral("elementos"), it.key());
        std::vector<std::pair<ReportElement *, QPointF>> achados;
        // The search starts at (0, 0) in each band, so the origins found are measured from the
        // band's own corner.
        for (const ReportBand *b : rel.bands())
            procura(*b, it.key(), {0, 0}, achados);
        if (achados.empty())
            recusa(QStringLiteral("Elemento desconhecido \"%1\" em %2").arg(it.key(), onde));
        const QJsonObject e = objeto(it.value(), onde);
        soConhecidas(e, {"visivel", "texto", "formato", "fonte", "ret"}, onde);
        AlteraElemento a;
        for (const auto &x : achados)
            a.elementos.push_back(x.first);
        if (e.contains(QStringLiteral("visivel")))
            a.visivel = logico(e.value(QStringLiteral("visivel")), caminho(onde, QStringLiteral("visivel")));
        if (e.contains(QStringLiteral("texto"))) {
            const QString lugar = caminho(onde, QStringLiteral("texto"));
            a.texto = texto(e.value(QStringLiteral("texto")), lugar);
            // One match that is not a fixed text is enough to refuse the change, even when other
            // elements of the same name would allow it.
            for (const auto &x : achados)
                if (x.first->source() != ReportElement::Source::Fixed || x.first->kind() != ReportElement::Kind::Text)
                    recusa(QStringLiteral("Texto só pode ser trocado em rótulos fixos: %1").arg(lugar));
        }
        if (e.contains(QStringLiteral("formato")))
            a.formato = texto(e.value(QStringLiteral("formato")), caminho(onde, QStringLiteral("formato")));
        if (e.contains(QStringLiteral("fonte"))) {
            const QString lugar = caminho(onde, QStringLiteral("fonte"));
            const QJsonObject f = objeto(e.value(QStringLiteral("fonte")), lugar);
            soConhecidas(f, {"tamanho", "negrito", "italico"}, lugar);
            // The last argument raises the minimum to 1, so a size of 0 is refused.
            if (f.contains(QStringLiteral("tamanho")))
                a.fonte.tamanho = numero(f.value(QStringLiteral("tamanho")), caminho(lugar, QStringLiteral("tamanho")), 1);
            if (f.contains(QStringLiteral("negrito")))
                a.fonte.negrito = logico(f.value(QStringLiteral("negrito")), caminho(lugar, QStringLiteral("negrito")));
            if (f.contains(QStringLiteral("italico")))
                a.fonte.italico = logico(f.value(QStringLiteral("italico")), caminho(lugar, QStringLiteral("italico")));
        }
        if (e.contains(QStringLiteral("ret"))) {
            const QString lugar = caminho(onde, QStringLiteral("ret"));
            const auto r = numeros(e.value(QStringLiteral("ret")), lugar, QStringLiteral("[x, y, largura, altura]"));
            const QRectF ret(r[0], r[1], r[2], r[3]);
            const double W = larguraUtil(plano.pagina), H = alturaUtil(plano.pagina);
            // The rectangle is relative to the element's container, so it is moved by the
            // container's origin before the comparison, once for each match. [10, 5, 50, 8] in a
            // region at (20, 30) reaches 80 to the right and 43 down. Only these two edges need a
            // test, as numero has already refused negative values.
            for (const auto &x : achados) {
                const QRectF naPagina = ret.translated(x.second);
                if (naPagina.right() > W + kFolga || naPagina.bottom() > H + kFolga)
                    recusa(QStringLiteral("Retângulo fora da página em %1: [%2, %3, %4, %5] (página de %6 x %7 mm)")
                               .arg(lugar, mm(r[0]), mm(r[1]), mm(r[2]), mm(r[3]), mm(W), mm(H)));
            }
            // Stored as the document gives it, without the offset, because an element's rect is
            // relative to its container.
            a.ret = ret;
        }
        plano.elementos.push_back(a);
    }
}

// The document read into what it changes; throws Recusa.
Plano le(const Report &rel, const QByteArray &documento)
{
    Plano plano;
    // Starting from the built-in page means that settings the document leaves out return to their
    // built-in values, whatever was applied earlier.
    plano.pagina = rel.builtInPage();
    // A blank document is valid and changes nothing, so applying it gives the built-in layout.
    if (documento.trimmed().isEmpty())
        return plano;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(documento, &erro);
    if (erro.error != QJsonParseError::NoError) {
        const QByteArray antes = documento.left(erro.offset);
        const int linha = int(antes.count('\n')) + 1;
        const int coluna = int(QString::fromUtf8(antes.mid(antes.lastIndexOf('\n') + 1)).size()) + 1;
        recusa(QStringLiteral("JSON malformado na linha %1, coluna %2: %3").arg(linha).arg(coluna).arg(erro.errorString()));
    }
    // A document whose top level is an array is passed on as a null value, so that objeto refuses
    // it with the usual message.
    const QJsonObject raiz = objeto(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(), QStringLiteral("(documento)"));
    soConhecidas(raiz, {"formato", "versao", "pagina", "bandas", "elementos"}, {});
    if (raiz.value(QStringLiteral("formato")).toString() != LayoutRelatorio::kFormato)
        recusa(QStringLiteral("Valor inválido em formato: esperado \"%1\"").arg(LayoutRelatorio::kFormato));
    // The comparison includes the type: the text "1" and a missing key are both refused.
    if (raiz.value(QStringLiteral("versao")) != QJsonValue(1))
        recusa(QStringLiteral("Valor inválido em versao: esperado 1"));
    // This order is required: leBandas and leElementos measure against plano.pagina, which
    // lePagina may change.
    if (raiz.contains(QStringLiteral("pagina")))
        lePagina(objeto(raiz.value(QStringLiteral("pagina")), QStringLiteral("pagina")), plano);
    if (raiz.contains(QStringLiteral("bandas")))
        leBandas(rel, objeto(raiz.value(QStringLiteral("bandas")), QStringLiteral("bandas")), plano);
    if (raiz.contains(QStringLiteral("elementos")))
        leElementos(rel, objeto(raiz.value(QStringLiteral("elementos")), QStringLiteral("elementos")), plano);
    return plano;
}

} // namespace

namespace LayoutRelatorio {

// The smallest document with content that le accepts: both mandatory keys and no changes.
QByteArray DocumentoVazio()
{
    QJsonObject o;
    o.insert(QStringLiteral("formato"), kFormato);
    o.insert(QStringLiteral("versao"), 1);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// A quick test of the format mark alone. Version, keys and values are not looked at, so content
// that passes here can still be refused by Valida. Malformed JSON parses to a null document and
// gives false.
bool EhDocumento(const QByteArray &conteudo)
{
    if (conteudo.trimmed().isEmpty())
        return true;
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo);
    return doc.isObject() && doc.object().value(QStringLiteral("formato")).toString() == kFormato;
}

// Returns the message of the first problem, or an empty text when the document can be applied. The
// plan is thrown away and no setter is called.
QString Valida(const Report &relatorio, const QByteArray &documento)
{
    try {
        le(relatorio, documento);
    } catch (const Recusa &r) {
        return r.texto;
    }
    return {};
}

bool Aplica(Report &relatorio, const QByteArray &documento, QString *erro)
{
    Plano plano;
    try {
        // The whole document is read before the first change below, so an error in its last
        // element cannot leave the report half altered.
        plano = le(relatorio, documento);
    } catch (const Recusa &r) {
        if (erro)
            *erro = r.texto;
        return false;
    }
    // The built-in layout is put back before any setter runs, so a second document replaces the
    // first instead of adding to it. The keep has to precede the restore.
    relatorio.keepBuiltInLayout();
    relatorio.restoreBuiltInLayout();
    relatorio.setPage(plano.pagina);
    for (const AlteraBanda &b : plano.bandas) {
        if (b.altura)
            b.banda->setHeight(*b.altura);
        if (b.visivel)
            b.banda->setVisible(*b.visivel);
    }
    for (const AlteraElemento &a : plano.elementos)
        for (ReportElement *e : a.elementos) {
            if (a.visivel)
                e->setVisible(*a.visivel);
            if (a.texto)
                e->setText(*a.texto);
            if (a.formato)
                e->setFormat(*a.formato);
            // The font is read, changed in part and set again, so a document that gives only
            // "negrito" keeps the size and the italic setting.
            ReportFont f = e->font();
            if (a.fonte.tamanho)
                f.size = *a.fonte.tamanho;
            if (a.fonte.negrito)
                f.bold = *a.fonte.negrito;
            if (a.fonte.italico)
                f.italic = *a.fonte.italico;
            e->setFont(f);
            if (a.ret)
                e->setRect(*a.ret);
        }
    // Clears a message left in the caller's variable by an earlier failed call.
    if (erro)
        erro->clear();
    return true;
}

void Restaura(Report &relatorio) { relatorio.restoreBuiltInLayout(); }

} // namespace LayoutRelatorio
