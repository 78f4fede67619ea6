/*
 * Turns a filter text into a tree once and then tests records against it. tokenize cuts the text
 * into tokens, Parser builds the nodes by recursive descent, and matches evaluates the root for
 * one record. Values travel between nodes as Val, and compare holds the rules for mixed kinds.
 * Errors in the text, such as unknown fields or a value where a condition is needed, raise
 * EDatabaseError with a position while compiling; during evaluation a comparison that cannot be
 * decided counts as false.
 */
#include "platform/FilterExpression.h"

#include "platform/DbText.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// A value while an expression is evaluated.
struct Val {
    enum Kind { Null, Text, Number, Date, Bool } kind = Null;
    // Keeps a literal such as 1.50 as typed when it has to be compared as text; numbers from
    // fields leave it empty and textOf formats them.
    QString text; // Text; Number: as written in the expression (may be empty)
    double num = 0;
    QDateTime dt; // a day and clock time with no zone (DbText::dateTime)
    bool b = false;

    static Val ofText(QString t)
    {
        Val v;
        v.kind = Text;
        v.text = std::move(t);
        return v;
    }
    static Val ofBool(bool b)
    {
        Val v;
        v.kind = Bool;
        v.b = b;
        return v;
    }
};

// Brings a field value down to the five kinds. An empty string becomes Null, so IS NULL finds
// both, whereas a literal '' stays an empty Text and compare makes the two meet.
Val fromVariant(const QVariant &x)
{
    Val v;
    if (!x.isValid() || x.isNull())
        return v;
    switch (x.typeId()) {
    case QMetaType::QString:
        if (!x.toString().isEmpty())
            v = Val::ofText(x.toString());
        break;
    case QMetaType::Bool: v = Val::ofBool(x.toBool()); break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        v.kind = Val::Number;
        v.num = x.toDouble();
        break;
    case QMetaType::QDate:
        v.kind = Val::Date;
        v.dt = DbText::dateTime(x.toDate());
        break;
    case QMetaType::QDateTime:
        v.kind = Val::Date;
        v.dt = DbText::dateTime(x.toDateTime());
        break;
    case QMetaType::QTime:
        v.kind = Val::Date;
        // Clock times all get the same day, so they compare with each other by time alone.
        v.dt = DbText::dateTime(QDate(1899, 12, 30), x.toTime());
        break;
    default: v = Val::ofText(x.toString()); break;
    }
    return v;
}

QString textOf(const Val &v)
{
    switch (v.kind) {
    case Val::Null: return {};
    case Val::Text: return v.text;
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    case Val::Number: return v.text.isEmpty() ? QString::number(v.num, 'g', 15) : v.text;
    case Val::Date:
        // Midnight is taken as "no time given", so a plain date reads as "05/03/2024".
        return v.dt.time() == QTime(0, 0) ? v.dt.toString(QStringLiteral("dd/MM/yyyy"))
                                          : v.dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Val::Bool: return v.b ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

std::optional<double> numberIn(const QString &text)
{
    QString t = text.trimmed();
    if (t.contains(u',') && !t.contains(u'.'))
        t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// The formats are tried in order and the first valid one wins; with slashes the day comes first,
// so "03/04/2024" is 3 April.
std::optional<QDateTime> dateIn(const QString &text)
{
    const QString t = text.trimmed();
    for (const char16_t *f : {u"dd/MM/yyyy", u"dd/MM/yyyy hh:mm:ss", u"dd/MM/yyyy hh:mm", u"yyyy-MM-dd",
                              u"yyyy-MM-dd hh:mm:ss", u"yyyy-MM-ddThh:mm:ss"}) {
        const QDateTime d = DbText::parseDateTime(t, QStringView(f));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// Any number but zero is true. Text outside the two lists, and a null, which reads as empty text,
// give no answer; the caller decides what that means.
std::optional<bool> boolIn(const Val &v)
{
    if (v.kind == Val::Bool)
        return v.b;
    if (v.kind == Val::Number)
        return v.num != 0;
    const QString t = textOf(v).trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("S") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

template <typename T>
int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// -1, 0, 1; nothing when the comparison cannot hold (a null number or date).
std::optional<int> compare(Val a, Val b)
{
    // Two nulls are equal, so two empty fields satisfy A = B, unlike in SQL.
    if (a.kind == Val::Null && b.kind == Val::Null)
        return 0;
    if (a.kind == Val::Null || b.kind == Val::Null) {
        Val &n = a.kind == Val::Null ? a : b;
        const Val &o = a.kind == Val::Null ? b : a;
        // A null against a number, date or boolean has no order, and CompareNode then answers
        // false for each operator, <> included. Against text the null stands for '', so with a
        // null NAME both NAME = '' and NAME <> 'A' hold.
        if (o.kind != Val::Text)
            return std::nullopt;
        n = Val::ofText(QString()); // an empty text is null
    }
    if (a.kind == b.kind) {
        switch (a.kind) {
        case Val::Number: return order(a.num, b.num);
        case Val::Date: return order(a.dt, b.dt);
        case Val::Bool: return order(a.b, b.b);
        default: break;
        }
    } else if (a.kind == Val::Bool || b.kind == Val::Bool) {
        // When the other side cannot be read as a boolean, control drops to the text comparison at
        // the end; the number and date branches do the same.
        const std::optional<bool> x = boolIn(a), y = boolIn(b);
        if (x && y)
            return order(*x, *y);
    } else if (a.kind == Val::Number || b.kind == Val::Number) {
        const Val &n = a.kind == Val::Number ? a : b;
        const Val &o = a.kind == Val::Number ? b : a;
        // Numeric reading matters for the order: 10 against '9,5' gives order(10, 9.5) = 1, while
        // as text "10" sorts before "9,5". The two calls to order keep the operands in their
        // written sides, otherwise < and > would swap.
        if (const std::optional<double> d = o.kind == Val::Text ? numberIn(o.text) : std::nullopt)
            return a.kind == Val::Number ? order(n.num, *d) : order(*d, n.num);
    } else if (a.kind == Val::Date || b.kind == Val::Date) {
        const Val &d = a.kind == Val::Date ? a : b;
        const Val &o = a.kind == Val::Date ? b : a;
        // Compared as dates, '01/02/2024' comes after 31/01/2024; as text the day would decide and
        // reverse that.
        if (const std::optional<QDateTime> t = dateIn(textOf(o)))
            return a.kind == Val::Date ? order(d.dt, *t) : order(*t, d.dt);
    }
    // Two texts, and mixed pairs that could not be converted, end here. The comparison is by code
    // unit, so 'abc' and 'ABC' differ.
    const int c = textOf(a).compare(textOf(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// An undecided value counts as false, which makes the logic two-valued: a null boolean field fails
// as a condition, and NOT in front of it holds.
bool truth(const Val &v)
{
    return boolIn(v).value_or(false);
}

} // namespace

// ---------------------------------------------------------------------------
// expression tree

struct FilterExpression::Node {
    virtual ~Node() = default;
    // Evaluation leaves the node unchanged, so one tree serves record after record.
    virtual Val eval(const RecordView &r) const = 0;
    // Set by the parser while it builds the tree and checked by Parser::condition; eval does not
    // look at it.
    bool logical = false; // yields a condition
};

namespace {

using Node = FilterExpression::Node;
using NodePtr = std::unique_ptr<Node>;

struct FieldNode : Node {
    QString name;
    Val eval(const RecordView &r) const override { return fromVariant(r.value(name)); }
};

struct LiteralNode : Node {
    Val value;
    Val eval(const RecordView &) const override { return value; }
};

struct FunctionNode : Node {
    enum Fn { Upper, Lower, Trim } fn;
    NodePtr arg;
    Val eval(const RecordView &r) const override
    {
        const Val v = arg->eval(r);
        // A null passes through as null, so UPPER(NAME) IS NULL gives the same answer as NAME IS
        // NULL.
        if (v.kind == Val::Null)
            return v;
        const QString t = textOf(v);
        return Val::ofText(fn == Upper ? t.toUpper() : fn == Lower ? t.toLower() : t.trimmed());
    }
};

struct NotNode : Node {
    NodePtr arg;
    // Negates the two-valued result, so NOT is not the same as the opposite operator. With a null
    // QTY, QTY <= 5 is false, but NOT (QTY > 5) is true because the inner comparison was false.
    Val eval(const RecordView &r) const override { return Val::ofBool(!truth(arg->eval(r))); }
};

struct AndOrNode : Node {
    bool isAnd = true;
    NodePtr left, right;
    Val eval(const RecordView &r) const override
    {
        const bool l = truth(left->eval(r));
        // Once the left side settles the result, the right is not evaluated: false ends an AND,
        // true ends an OR, and in both cases l is already the answer.
        if (isAnd ? !l : l)
            return Val::ofBool(l);
        return Val::ofBool(truth(right->eval(r)));
    }
};

struct CompareNode : Node {
    enum Op { Eq, Ne, Lt, Gt, Le, Ge } op;
    NodePtr left, right;
    QString prefix; // = 'ABC*' / <> 'ABC*'
    bool byPrefix = false;
    Val eval(const RecordView &r) const override
    {
        const Val a = left->eval(r);
        // In prefix form the right operand is not evaluated. 'ABC*' accepts "ABC1" but not "abc1";
        // a null field reads as empty text, so it fails = 'ABC*' and passes <> 'ABC*'.
        if (byPrefix) {
            const bool starts = textOf(a).startsWith(prefix);
            return Val::ofBool(op == Eq ? starts : !starts);
        }
        const std::optional<int> c = compare(a, right->eval(r));
        if (!c)
            return Val::ofBool(false);
        switch (op) {
        case Eq: return Val::ofBool(*c == 0);
        case Ne: return Val::ofBool(*c != 0);
        case Lt: return Val::ofBool(*c < 0);
        case Gt: return Val::ofBool(*c > 0);
        case Le: return Val::ofBool(*c <= 0);
        case Ge: return Val::ofBool(*c >= 0);
        }
        return Val::ofBool(false);
    }
};

struct IsNullNode : Node {
    bool negated = false;
    NodePtr arg;
    Val eval(const RecordView &r) const override
    {
        const bool isNull = arg->eval(r).kind == Val::Null;
        return Val::ofBool(negated ? !isNull : isNull);
    }
};

struct LikeNode : Node {
    bool negated = false;
    NodePtr arg;
    QRegularExpression pattern;
    Val eval(const RecordView &r) const override
    {
        // The value is matched as text, so a date at midnight fits '%/2024'. A null is matched as
        // empty text: it fails LIKE 'A%' and passes NOT LIKE 'A%'.
        const bool m = pattern.match(textOf(arg->eval(r))).hasMatch();
        return Val::ofBool(negated ? !m : m);
    }
};

struct InNode : Node {
    bool negated = false;
    NodePtr arg;
    std::vector<NodePtr> items;
    Val eval(const RecordView &r) const override
    {
        const Val v = arg->eval(r);
        bool found = false;
        // Uses the same rules as "=". An item that cannot be compared returns no value, which is
        // not equal to 0 and so is no match; a null number therefore passes NOT IN (1, 2).
        for (const NodePtr &i : items)
            if (compare(v, i->eval(r)) == 0) {
                found = true;
                break;
            }
        return Val::ofBool(negated ? !found : found);
    }
};

// ---------------------------------------------------------------------------
// reading the text

struct Token {
    // Bracketed is kept apart from Name so that [AND] or a name with spaces is read as a field,
    // not as a keyword or function.
    enum Kind { End, Name, Bracketed, String, Number, Op, LParen, RParen, Comma } kind = End;
    QString text;
    int pos = 0; // 1-based
};

// Being noreturn lets operand finish in a call to it without returning a value.
[[noreturn]] void invalid(const QString &reason, int pos)
{
    throw EDatabaseError(QStringLiteral("Filtro inválido: %1 (posição %2).").arg(reason).arg(pos));
}

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const int pos = int(i) + 1;
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            QString text;
            ++i;
            for (;;) {
                // The position reported is that of the opening apostrophe, not the end of the
                // text.
                if (i >= n)
                    invalid(QStringLiteral("texto sem o apóstrofo final"), pos);
                if (s[i] == u'\'') {
                    // A doubled apostrophe stands for one inside the text: 'D''Agua' yields
                    // D'Agua.
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            out.push_back({Token::String, text, pos});
        } else if (c == u'[') {
            const qsizetype close = s.indexOf(u']', i + 1);
            if (close < 0)
                invalid(QStringLiteral("nome de campo sem o \"]\" final"), pos);
            out.push_back({Token::Bracketed, s.mid(i + 1, close - i - 1), pos});
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            // No sign and no comma belong to the number: operand handles the minus, and the comma
            // separates items, so IN (1,5) has two of them.
            qsizetype j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            out.push_back({Token::Number, s.mid(i, j - i), pos});
            i = j;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
            out.push_back({Token::Name, s.mid(i, j - i), pos});
            i = j;
        } else if (c == u'(' || c == u')' || c == u',') {
            out.push_back({c == u'(' ? Token::LParen : c == u')' ? Token::RParen : Token::Comma, QString(c), pos});
            ++i;
        } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!' || c == u'-') {
            QString op(c);
            // Joins <=, >=, != and <>. "=" and "-" stay single, so "==" becomes two tokens and the
            // parser rejects the second.
            if (i + 1 < n && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>')) && c != u'=' && c != u'-') {
                op += s[i + 1];
            }
            if (op == QLatin1String("!"))
                invalid(QStringLiteral("caractere \"!\" não esperado"), pos);
            out.push_back({Token::Op, op, pos});
            i += op.size();
        } else {
            invalid(QStringLiteral("caractere \"%1\" não esperado").arg(c), pos);
        }
    }
    // The closing End token means the list is not empty, which peek and take rely on. Its position
    // is one past the text, so "A =" reports position 4.
    out.push_back({Token::End, QString(), int(n) + 1});
    return out;
}

class Parser {
public:
    // The dataset is held by reference and has to outlive the parser; it is used to look up
    // fields.
    Parser(const QString &text, const ClientDataSet &ds) : m_tokens(tokenize(text)), m_ds(ds) {}

    NodePtr parse()
    {
        NodePtr e = orExpr();
        // Whatever the grammar did not consume is an error here, for example the second "<" in A <
        // B < C, since a predicate takes one comparison.
        if (peek().kind != Token::End)
            invalid(QStringLiteral("\"%1\" não esperado").arg(peek().text), peek().pos);
        condition(e, 1);
        return e;
    }

private:
    // Both clamp to the End token, so reading past the end is harmless. The references they return
    // stay valid because the token list does not change after construction.
    const Token &peek(int ahead = 0) const { return m_tokens[std::min(m_at + size_t(ahead), m_tokens.size() - 1)]; }
    const Token &take() { return m_tokens[std::min(m_at++, m_tokens.size() - 1)]; }
    bool keyword(const char *word, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == Token::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // These words cannot be bare field names and need brackets. Function names are not reserved:
    // TRIM without "(" after it is looked up as a field.
    bool isKeyword(const Token &t) const
    {
        for (const char *w : {"AND", "OR", "NOT", "IS", "NULL", "LIKE", "IN"})
            if (t.kind == Token::Name && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    static void condition(const NodePtr &n, int pos)
    {
        if (!n->logical)
            invalid(QStringLiteral("condição esperada"), pos);
    }
    void expect(Token::Kind k, const QString &what)
    {
        if (peek().kind != k)
            invalid(QStringLiteral("\"%1\" esperado").arg(what), peek().pos);
        take();
    }

    NodePtr orExpr() { return chain(false); }

    // One loop serves both levels: OR takes AND chains as its operands, and AND takes notExpr. So
    // A OR B AND C groups as A OR (B AND C), and equal operators group from the left.
    NodePtr chain(bool isAnd)
    {
        const int pos = peek().pos;
        NodePtr left = isAnd ? notExpr() : chain(true);
        while (keyword(isAnd ? "AND" : "OR")) {
            // The left side is checked only once an operator follows, because parentheses and
            // function arguments also come through here and may hold a plain value, as in
            // UPPER(NAME).
            condition(left, pos);
            take();
            const int rpos = peek().pos;
            auto n = std::make_unique<AndOrNode>();
            n->isAnd = isAnd;
            n->logical = true;
            n->left = std::move(left);
            n->right = isAnd ? notExpr() : chain(true);
            condition(n->right, rpos);
            left = std::move(n);
        }
        return left;
    }

    NodePtr notExpr()
    {
        if (!keyword("NOT"))
            return predicate();
        take();
        const int pos = peek().pos;
        auto n = std::make_unique<NotNode>();
        // The recursion allows NOT NOT. As predicate reads a whole comparison, NOT A = 1 means NOT
        // (A = 1).
        n->arg = notExpr();
        condition(n->arg, pos);
        n->logical = true;
        return n;
    }

    static NodePtr nullTest(NodePtr arg, bool negated)
    {
        auto n = std::make_unique<IsNullNode>();
        n->arg = std::move(arg);
        n->negated = negated;
        n->logical = true;
        return n;
    }

    NodePtr predicate()
    {
        NodePtr left = operand();
        const Token &t = peek();
        // There is no arithmetic: in A - 1 the minus is left unread and reported by the caller.
        if (t.kind == Token::Op && t.text != QLatin1String("-")) {
            static const QHash<QString, CompareNode::Op> ops = {
                {QStringLiteral("="), CompareNode::Eq},  {QStringLiteral("<>"), CompareNode::Ne},
                {QStringLiteral("!="), CompareNode::Ne}, {QStringLiteral("<"), CompareNode::Lt},
                {QStringLiteral(">"), CompareNode::Gt},  {QStringLiteral("<="), CompareNode::Le},
                {QStringLiteral(">="), CompareNode::Ge},
            };
            const CompareNode::Op op = ops.value(take().text, CompareNode::Eq);
            // Here = NULL and <> NULL are null tests. Other operators before NULL fail in operand,
            // which does not accept the keyword as a value.
            if (keyword("NULL") && (op == CompareNode::Eq || op == CompareNode::Ne)) {
                take();
                return nullTest(std::move(left), op == CompareNode::Ne);
            }
            auto n = std::make_unique<CompareNode>();
            n->op = op;
            n->logical = true;
            const Token &r = peek();
            // Looks at the token before operand consumes it. Just a literal directly after = or <>
            // gets the prefix meaning; with < or inside IN the "*" is an ordinary character.
            if ((op == CompareNode::Eq || op == CompareNode::Ne) && r.kind == Token::String &&
                r.text.endsWith(u'*')) {
                n->byPrefix = true;
                n->prefix = r.text.chopped(1);
            }
            n->left = std::move(left);
            n->right = operand();
            return n;
        }
        if (keyword("IS")) {
            take();
            const bool negated = keyword("NOT");
            if (negated)
                take();
            if (!keyword("NULL"))
                invalid(QStringLiteral("NULL esperado"), peek().pos);
            take();
            return nullTest(std::move(left), negated);
        }
        // Looks one token ahead before taking NOT, as the parser cannot step back; any other NOT
        // after a value stays unread and ends in an error.
        const bool negated = keyword("NOT") && (keyword("LIKE", 1) || keyword("IN", 1));
        if (negated)
            take();
        if (keyword("LIKE")) {
            take();
            if (peek().kind != Token::String)
                invalid(QStringLiteral("texto entre apóstrofos esperado depois de LIKE"), peek().pos);
            QString re;
            // Other characters are escaped so they match themselves: 'A_%.' becomes A..*\. in the
            // pattern.
            for (const QChar c : take().text)
                re += c == u'%' ? QStringLiteral(".*") : c == u'_' ? QStringLiteral(".")
                                                                     : QRegularExpression::escape(QString(c));
            auto n = std::make_unique<LikeNode>();
            // The anchors make the pattern cover the whole value, and the option lets % and _
            // match line breaks too.
            n->pattern = QRegularExpression(QRegularExpression::anchoredPattern(re),
                                            QRegularExpression::DotMatchesEverythingOption);
            n->negated = negated;
            n->arg = std::move(left);
            n->logical = true;
            return n;
        }
        if (keyword("IN")) {
            take();
            expect(Token::LParen, QStringLiteral("("));
            auto n = std::make_unique<InNode>();
            // Reading one item before the loop makes IN () an error.
            n->items.push_back(operand());
            while (peek().kind == Token::Comma) {
                take();
                n->items.push_back(operand());
            }
            expect(Token::RParen, QStringLiteral(")"));
            n->negated = negated;
            n->arg = std::move(left);
            n->logical = true;
            return n;
        }
        return left;
    }

    NodePtr field(const Token &t)
    {
        const int i = m_ds.FieldIndex(t.text);
        if (i < 0)
            invalid(QStringLiteral("campo \"%1\" não encontrado").arg(t.text), t.pos);
        auto n = std::make_unique<FieldNode>();
        // Stores the name as the dataset defines it, not as the filter spells it. A Boolean field
        // is a condition by itself, so ATIVO AND QTY > 0 needs no comparison.
        n->name = m_ds.FieldDefs()[size_t(i)].name;
        n->logical = m_ds.FieldDefs()[size_t(i)].type == FieldType::Boolean;
        return n;
    }

    NodePtr operand()
    {
        const Token t = take();
        switch (t.kind) {
        case Token::End: invalid(QStringLiteral("expressão incompleta"), t.pos);
        case Token::LParen: {
            // The inner node is returned as it is, so a condition in parentheses still counts as
            // one and a plain value stays a value.
            NodePtr e = orExpr();
            expect(Token::RParen, QStringLiteral(")"));
            return e;
        }
        case Token::String: {
            auto n = std::make_unique<LiteralNode>();
            n->value = Val::ofText(t.text);
            return n;
        }
        case Token::Number: {
            auto n = std::make_unique<LiteralNode>();
            n->value.kind = Val::Number;
            n->value.num = t.text.toDouble();
            n->value.text = t.text;
            return n;
        }
        case Token::Op:
            // A minus is accepted just before a number literal; -QTY ends in the error below.
            if (t.text == QLatin1String("-") && peek().kind == Token::Number) {
                const Token num = take();
                auto n = std::make_unique<LiteralNode>();
                n->value.kind = Val::Number;
                n->value.num = -num.text.toDouble();
                n->value.text = QLatin1Char('-') + num.text;
                return n;
            }
            break;
        case Token::Bracketed: return field(t);
        case Token::Name:
            if (peek().kind == Token::LParen) {
                static const QHash<QString, FunctionNode::Fn> fns = {
                    {QStringLiteral("UPPER"), FunctionNode::Upper},
                    {QStringLiteral("LOWER"), FunctionNode::Lower},
                    {QStringLiteral("TRIM"), FunctionNode::Trim},
                };
                const auto f = fns.find(t.text.toUpper());
                if (f == fns.end())
                    invalid(QStringLiteral("função \"%1\" desconhecida").arg(t.text), t.pos);
                take();
                auto n = std::make_unique<FunctionNode>();
                n->fn = *f;
                n->arg = orExpr();
                expect(Token::RParen, QStringLiteral(")"));
                return n;
            }
            if (!isKeyword(t))
                return field(t);
            break;
        default: break;
        }
        // Tokens that cannot start a value arrive here, such as a stray operator, a keyword or a
        // closing parenthesis.
        invalid(t.kind == Token::Name || t.kind == Token::Op ? QStringLiteral("valor esperado antes de \"%1\"").arg(t.text)
                                                             : QStringLiteral("valor esperado"),
                t.pos);
    }

    std::vector<Token> m_tokens;
    size_t m_at = 0;
    const ClientDataSet &m_ds;
};

} // namespace

FilterExpression::~FilterExpression() = default;

// Returns a complete tree or lets the parser's exception out. The nodes keep field names and no
// link to the dataset, so ds is needed during the call alone.
std::shared_ptr<const FilterExpression> FilterExpression::compile(const QString &text, const ClientDataSet &ds)
{
    std::shared_ptr<FilterExpression> e(new FilterExpression);
    e->m_root = Parser(text, ds).parse();
    return e;
}

bool FilterExpression::matches(const RecordView &r) const
{
    return truth(m_root->eval(r));
}
