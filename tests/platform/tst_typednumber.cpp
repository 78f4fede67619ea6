// Numbers typed into number fields, over the columns of a real database: what
// the driver tells of each kind of column, what each kind takes or refuses
// and why, that what is taken reaches the database and comes back digit for
// digit, and the refusals of a grid's cells.
#include "BancoModelo.h"
#include "platform/DbText.h"
#include "platform/SqlClientDataSet.h"
#include "platform/SqlConnection.h"
#include "platform/TypedNumber.h"
#include "platform/MessageService.h"
#include "platform/ui/DataSetModel.h"

#include <QTemporaryDir>
#include <QtTest>

using TypedNumber::Refusal;

// Makes the refusal enum a Qt metatype, so that it can be a column of the test tables and be
// fetched back. It stands at global scope because the macro specializes a Qt template.
Q_DECLARE_METATYPE(TypedNumber::Refusal)

namespace {

// One column of every kind a form may bind an edit or a grid cell to.
const char *const kTabela = "CREATE TABLE NUMEROS_DIGITADOS ("
                            "  ID INTEGER NOT NULL PRIMARY KEY,"
                            "  INTEIRO INTEGER,"
                            "  PEQUENO SMALLINT,"
                            "  GRANDE BIGINT,"
                            "  VALOR NUMERIC(15,2),"
                            "  UMA NUMERIC(15,1),"
                            "  LONGO NUMERIC(18,2),"
                            "  CURTO NUMERIC(4,2),"
                            "  DUPLO DOUBLE PRECISION,"
                            "  DATA DATE)";

// The columns, and two computed scaled ones: of a 64-bit and of a 32-bit
// storage.
const char *const kConsulta = "SELECT ID, INTEIRO, PEQUENO, GRANDE, VALOR, UMA, LONGO, CURTO, DUPLO, DATA, "
                              "VALOR + 0 AS CALCULADO, CAST(PEQUENO AS NUMERIC(9,3)) AS CALCULADO9 "
                              "FROM NUMEROS_DIGITADOS ORDER BY ID";

} // namespace

// The tests share one connection, one table and one data set. Qt Test runs the slots in the order
// they are declared, and rows written by one test stay for the later ones: idaEVolta() leaves IDs
// 1 to 11 and 100, so grade() uses 299 and 300.
class TestTypedNumber : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the data set goes before the connection it points
    // to, and the temporary directory with the database goes last.
    SqlConnection m_conn{QStringLiteral("tst_typednumber")};
    std::unique_ptr<SqlClientDataSet> m_ds;

    // The reference belongs to the current data set. Don't keep it across reabre(), which destroys
    // that data set.
    const FieldDef &def(const QString &campo) { return m_ds->FieldByName(campo).Def(); }

    // Puts a new data set over the same query in place of the old one. Changes not yet applied are
    // lost, and what is read afterwards comes from the database and not from memory.
    void reabre()
    {
        m_ds = std::make_unique<SqlClientDataSet>(QStringLiteral("CdsNumeros"), &m_conn);
        m_ds->SetCommandText(QString::fromLatin1(kConsulta));
        // The query also returns computed columns, so the table to write to and its key are named
        // outright. This must be done before the data set is used for updates.
        m_ds->SetUpdateTable(QStringLiteral("NUMEROS_DIGITADOS"));
        m_ds->SetKeyFields(QStringLiteral("ID"));
        m_ds->Open();
    }

    // The column as the database holds it, as text.
    QString comoTexto(const QString &coluna, int id)
    {
        // A column name can't be a bound parameter, so it is pasted into the SQL and must be one
        // of the table's own; the ID is bound. The cast makes the server write the digits, so the
        // driver's number conversion has no part in the result.
        QSqlQuery q = m_conn.Exec(QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM NUMEROS_DIGITADOS WHERE ID = :ID")
                                      .arg(coluna),
                                  {{QStringLiteral("ID"), id}});
        // A missing row gives a text of its own, because a NULL column already gives an empty
        // string.
        return q.next() ? q.value(0).toString() : QStringLiteral("(sem linha)");
    }

private Q_SLOTS:
    // Qt Test runs this before the tests and skips them all if it fails. The table has to exist
    // before reabre(), whose query names it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(abreCopiaDoModelo(m_conn, m_dir.path(), QStringLiteral("NUMEROS.FDB")));
        m_conn.Exec(QString::fromLatin1(kTabela));
        reabre();
    }

    void cleanupTestCase()
    {
        // The data set holds a pointer to the connection, so it is released before the connection
        // is closed.
        m_ds.reset();
        m_conn.Close();
    }

    // What the driver tells of each column becomes the field's definition:
    // a scaled column of a table has its digits, a computed one the digits
    // of its storage.
    void camposDoBanco_data()
    {
        // Only the integer kinds carry a size in bytes, from which their range follows. A scale of
        // -1 stands for no fixed scale, while 0 is a real scale that means whole numbers.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("precisao");
        QTest::addColumn<int>("escala");
        QTest::addColumn<int>("bytes");

        QTest::newRow("INTEGER") << "INTEIRO" << int(FieldType::Integer) << 0 << -1 << 4;
        QTest::newRow("SMALLINT") << "PEQUENO" << int(FieldType::Integer) << 0 << -1 << 2;
        // A BIGINT is a Bcd field of scale 0, not an Integer one, and its precision of 0 sets no
        // count of digits. Its limit is the 64-bit range, as the GRANDE rows of leitura_data()
        // show.
        QTest::newRow("BIGINT") << "GRANDE" << int(FieldType::Bcd) << 0 << 0 << 0;
        QTest::newRow("NUMERIC(15,2)") << "VALOR" << int(FieldType::Bcd) << 15 << 2 << 0;
        QTest::newRow("NUMERIC(15,1)") << "UMA" << int(FieldType::Bcd) << 15 << 1 << 0;
        QTest::newRow("NUMERIC(18,2)") << "LONGO" << int(FieldType::Bcd) << 18 << 2 << 0;
        QTest::newRow("NUMERIC(4,2)") << "CURTO" << int(FieldType::Bcd) << 4 << 2 << 0;
        QTest::newRow("DOUBLE PRECISION") << "DUPLO" << int(FieldType::Float) << 15 << -1 << 0;
        // VALOR has 15 digits as a column, but VALOR + 0 is known only by its 64-bit storage and
        // so gets 18. The scale of 2 survives the sum.
        QTest::newRow("computed, 64 bits") << "CALCULADO" << int(FieldType::Bcd) << 18 << 2 << 0;
        QTest::newRow("computed, 32 bits") << "CALCULADO9" << int(FieldType::Bcd) << 9 << 3 << 0;
    }

    void camposDoBanco()
    {
        QFETCH(QString, campo);
        QFETCH(int, tipo);
        QFETCH(int, precisao);
        QFETCH(int, escala);
        QFETCH(int, bytes);
        const FieldDef &d = def(campo);
        // The table carries the type as an int, so both sides are compared as ints.
        QCOMPARE(int(d.type), tipo);
        QCOMPARE(d.precision, precisao);
        QCOMPARE(d.scale, escala);
        QCOMPARE(d.bytes, bytes);
    }

    // Texts by kinds of field: the value taken (as the field holds it) or
    // why it is refused.
    void leitura_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<Refusal>("recusa");

        // An invalid value is expected both for a blank text and for a refused one. Only the
        // refusal column tells them apart: None for the blank.
        const QVariant nada;
        auto ok = [&](const char *nome, const char *campo, const char *texto, const QVariant &valor) {
            QTest::newRow(nome) << QString::fromLatin1(campo) << QString::fromUtf8(texto) << valor << Refusal::None;
        };
        auto nao = [&](const char *nome, const char *campo, const char *texto, Refusal r) {
            QTest::newRow(nome) << QString::fromLatin1(campo) << QString::fromUtf8(texto) << nada << r;
        };
        // Bcd fields hold their value as text with a decimal point, filled to the field's scale,
        // so the expected value is a string and not a double.
        auto s = [](const char *t) { return QVariant(QString::fromLatin1(t)); };

        // Every form taken today, in an amount.
        ok("valor 1234,56", "VALOR", "1234,56", s("1234.56"));
        // The integer part may be left out, and the decimals are filled up to the scale: ",5"
        // becomes "0.50".
        ok("valor ,5", "VALOR", ",5", s("0.50"));
        ok("valor 1.234,56", "VALOR", "1.234,56", s("1234.56"));
        ok("valor 1.234.567", "VALOR", "1.234.567", s("1234567.00"));
        ok("valor 1234.56", "VALOR", "1234.56", s("1234.56"));
        // A lone point is read by what surrounds it. One digit after it, as here, makes it a
        // decimal point; exactly three, as in "1.234", make it a thousands separator. "0.005"
        // further down is still a decimal, since a thousands group can't follow a lone zero.
        ok("valor 1.5 decimal point", "VALOR", "1.5", s("1.50"));
        ok("valor 1.234 thousands", "VALOR", "1.234", s("1234.00"));
        ok("valor blank", "VALOR", "  ", nada);
        // Zero loses its sign, so the field never gets "-0.00" from this text.
        ok("valor -0", "VALOR", "-0,00", s("0.00"));
        // Zeros past the scale change nothing in the value and are dropped. Only a digit other
        // than zero there, as in "0,005", is a reason to refuse.
        ok("valor zeros beyond the scale", "VALOR", "12,3400", s("12.34"));
        // The limit is precision less scale: 15 - 2 leaves 13 digits before the comma. The sign
        // isn't counted, so the smallest value mirrors this one.
        ok("valor largest", "VALOR", "9.999.999.999.999,99", s("9999999999999.99"));
        ok("valor smallest", "VALOR", "-9999999999999,99", s("-9999999999999.99"));
        nao("valor letters", "VALOR", "12abc", Refusal::NotANumber);
        nao("valor 1.234,567", "VALOR", "1.234,567", Refusal::TooManyDecimals);
        nao("valor 0,005", "VALOR", "0,005", Refusal::TooManyDecimals);
        nao("valor 0.005 decimal point", "VALOR", "0.005", Refusal::TooManyDecimals);
        nao("valor 1.2345", "VALOR", "1.2345", Refusal::TooManyDecimals);
        nao("valor 14 integer digits", "VALOR", "99999999999999,99", Refusal::TooLarge);
        nao("valor 14 integer digits, negative", "VALOR", "-10000000000000", Refusal::TooLarge);

        ok("uma casa 1,50", "UMA", "1,50", s("1.5"));
        // With one decimal the same 15 digits leave 14 before the comma, so a number too large for
        // VALOR fits here.
        ok("uma casa largest", "UMA", "99999999999999,9", s("99999999999999.9"));
        nao("uma casa 1,25", "UMA", "1,25", Refusal::TooManyDecimals);
        nao("uma casa 15 integer digits", "UMA", "100000000000000", Refusal::TooLarge);

        // The column holds 16 digits before the comma; the driver takes 13
        // exactly.
        ok("longo largest", "LONGO", "9999999999999,99", s("9999999999999.99"));
        // By the column alone 18 - 2 = 16 digits would fit. The limit is 15 digits in all, as for
        // VALOR, so with 2 decimals the fourteenth digit before the comma is refused.
        nao("longo 14 integer digits", "LONGO", "10000000000000", Refusal::TooLarge);
        nao("longo 3 decimals", "LONGO", "1,001", Refusal::TooManyDecimals);

        // Here the column's own precision is the tighter limit: 4 - 2 leaves 2 digits before the
        // comma.
        ok("curto largest", "CURTO", "99,99", s("99.99"));
        nao("curto 3 integer digits", "CURTO", "100", Refusal::TooLarge);

        ok("calculado 13 digits", "CALCULADO", "1234567890123,45", s("1234567890123.45"));
        nao("calculado 14 digits", "CALCULADO", "12345678901234", Refusal::TooLarge);
        // 9 - 3 = 6 digits before the comma. The total of 9 is below the limit of 15, so the
        // storage alone decides.
        ok("calculado9 6 digits, 3 decimals", "CALCULADO9", "999.999,999", s("999999.999"));
        nao("calculado9 7 digits", "CALCULADO9", "1.000.000", Refusal::TooLarge);

        ok("inteiro 1.234 thousands", "INTEIRO", "1.234", QVariant(1234));
        ok("inteiro largest", "INTEIRO", "2.147.483.647", QVariant(2147483647));
        // Written as a subtraction because 2147483648 doesn't fit an int: negating that literal
        // would give a wider type, and leitura() also compares the type of the value.
        ok("inteiro smallest", "INTEIRO", "-2147483648", QVariant(-2147483647 - 1));
        // Decimals that are all zero leave a whole number, so they are taken in an integer field;
        // "12,5" isn't.
        ok("inteiro zero decimals", "INTEIRO", "3,00", QVariant(3));
        nao("inteiro 12,5", "INTEIRO", "12,5", Refusal::TooManyDecimals);
        nao("inteiro 1.5", "INTEIRO", "1.5", Refusal::TooManyDecimals);
        nao("inteiro beyond", "INTEIRO", "2147483648", Refusal::TooLarge);
        nao("inteiro 99999999999", "INTEIRO", "99999999999", Refusal::TooLarge);
        // Thirty digits don't fit even a 64-bit integer. The answer must still be "too large", not
        // a wrapped value or "not a number".
        nao("inteiro 30 digits", "INTEIRO", "123456789012345678901234567890", Refusal::TooLarge);
        nao("inteiro letters", "INTEIRO", "1a", Refusal::NotANumber);

        // The range comes from the field's 2 bytes, though the value taken is still an int. One
        // more, 32768, is refused.
        ok("pequeno largest", "PEQUENO", "32.767", QVariant(32767));
        ok("pequeno smallest", "PEQUENO", "-32768", QVariant(-32768));
        nao("pequeno beyond", "PEQUENO", "32768", Refusal::TooLarge);

        // All 19 digits must survive, which a double can't do, so the value stays text. The limit
        // of 15 digits on scaled columns doesn't apply here.
        ok("grande largest", "GRANDE", "9223372036854775807", s("9223372036854775807"));
        ok("grande 1.234", "GRANDE", "1.234", s("1234"));
        nao("grande beyond", "GRANDE", "9223372036854775808", Refusal::TooLarge);
        nao("grande 1,5", "GRANDE", "1,5", Refusal::TooManyDecimals);

        ok("duplo 1,5", "DUPLO", "1,5", QVariant(1.5));
        ok("duplo 1.234", "DUPLO", "1.234", QVariant(1234.0));
        ok("duplo 15 digits", "DUPLO", "123456789012345", QVariant(123456789012345.0));
        // The zeros before the first other digit don't count. This text has 21 decimals but only 5
        // significant digits, well inside the 15 allowed.
        ok("duplo small", "DUPLO", "0,000000000000000012345", QVariant(1.2345e-17));
        // This text and the next both have 16 digits, one too many. The reason depends on where
        // they stand: 16 before the comma is too large, 1 before and 15 after is too many
        // decimals.
        nao("duplo 16 integer digits", "DUPLO", "1234567890123456", Refusal::TooLarge);
        nao("duplo 16 digits in all", "DUPLO", "1,234567890123456", Refusal::TooManyDecimals);
    }

    void leitura()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QVariant, valor);
        QFETCH(Refusal, recusa);
        const TypedNumber::Reading r = TypedNumber::Read(def(campo), texto);
        QCOMPARE(r.refusal, recusa);
        QCOMPARE(r.value.isValid(), valor.isValid());
        if (valor.isValid()) {
            // QVariant finds an int and a double of the same value equal, so the type is checked
            // separately. Otherwise an integer field could hand back a double unnoticed.
            QCOMPARE(r.value.typeId(), valor.typeId());
            QCOMPARE(r.value, valor);
        }
    }

    // The messages tell what the field takes.
    void mensagens_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<Refusal>("recusa");
        // The mark closes the first sentence, right after the field's title. The hint on what the
        // field takes follows it, and "not a number" has no hint.
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("texto");

        QTest::newRow("not a number") << "VALOR" << Refusal::NotANumber << "!!!"
                                      << "Número Inválido no Campo Valor!!!";
        QTest::newRow("not a number, newer forms") << "VALOR" << Refusal::NotANumber << "!"
                                                   << "Número Inválido no Campo Valor!";
        QTest::newRow("amount too large")
            << "VALOR" << Refusal::TooLarge << "!!!"
            << "Valor Grande Demais no Campo Valor!!! O campo aceita até 13 dígitos antes da vírgula.";
        // The message gives the 13 digits that reading really takes, not the 16 the column could
        // hold, so that it agrees with the refusal.
        QTest::newRow("18 digits too large")
            << "LONGO" << Refusal::TooLarge << "!!!"
            << "Valor Grande Demais no Campo Valor!!! O campo aceita até 13 dígitos antes da vírgula.";
        QTest::newRow("two decimals")
            << "VALOR" << Refusal::TooManyDecimals << "!"
            << "Casas Decimais Demais no Campo Valor! O campo aceita até 2 casas depois da vírgula.";
        // A limit of one takes the singular, "1 casa".
        QTest::newRow("one decimal")
            << "UMA" << Refusal::TooManyDecimals << "!!!"
            << "Casas Decimais Demais no Campo Valor!!! O campo aceita até 1 casa depois da vírgula.";
        // The ends of the range are shown with thousands separators, unlike those of a number box
        // in faixa_data().
        QTest::newRow("integer too large")
            << "INTEIRO" << Refusal::TooLarge << "!!!"
            << "Valor Grande Demais no Campo Valor!!! O campo aceita valores de -2.147.483.648 até 2.147.483.647.";
        QTest::newRow("smallint too large")
            << "PEQUENO" << Refusal::TooLarge << "!!!"
            << "Valor Grande Demais no Campo Valor!!! O campo aceita valores de -32.768 até 32.767.";
        // At scale 0 the message speaks of whole numbers instead of "até 0 casas".
        QTest::newRow("whole number with decimals")
            << "GRANDE" << Refusal::TooManyDecimals << "!!!"
            << "Casas Decimais Demais no Campo Valor!!! O campo aceita só números inteiros, sem casas decimais.";
        // A double has no fixed scale to name, so the hint gives the total of digits on both sides
        // of the comma.
        QTest::newRow("double with too many digits")
            << "DUPLO" << Refusal::TooManyDecimals << "!!!"
            << "Casas Decimais Demais no Campo Valor!!! O campo aceita até 15 dígitos ao todo, antes e depois da "
               "vírgula.";
        // No refusal gives an empty message. faixa() relies on this when it asks for the message
        // of a text that was taken.
        QTest::newRow("none") << "VALOR" << Refusal::None << "!!!" << "";
    }

    void mensagens()
    {
        QFETCH(QString, campo);
        QFETCH(Refusal, recusa);
        QFETCH(QString, marca);
        QFETCH(QString, texto);
        // The title is passed apart from the definition. Every row gives "Valor", so even the
        // INTEIRO rows must show that title and not the column's name.
        QCOMPARE(TypedNumber::Message(recusa, def(campo), QStringLiteral("Valor"), marca), texto);
    }

    // A number box's range over kinds of field: in a whole-number field the
    // range is what the field also holds and decimals are refused as such;
    // in a decimal field a number just past an end is out, an end is in.
    void faixa_data()
    {
        QTest::addColumn<QString>("campo");
        // The ends are written with LL in the rows below because Qt Test wants each value to have
        // exactly the type of its column.
        QTest::addColumn<qlonglong>("minimo");
        QTest::addColumn<qlonglong>("maximo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("caixa"); // the refusal's message, "" when taken

        const QVariant nada;
        const QString fora = QStringLiteral("Valor Fora da Faixa no Campo Valor!!! O campo aceita de %1 a %2.");
        const QString inteiros = QStringLiteral("Casas Decimais Demais no Campo Valor!!! O campo aceita só números "
                                                "inteiros, sem casas decimais.");
        QTest::newRow("integer, lower end") << "INTEIRO" << -10LL << 10LL << "-10" << QVariant(-10) << "";
        QTest::newRow("integer, upper end") << "INTEIRO" << -10LL << 10LL << "10" << QVariant(10) << "";
        QTest::newRow("integer, below") << "INTEIRO" << -10LL << 10LL << "-11" << nada << fora.arg(-10).arg(10);
        QTest::newRow("integer, above") << "INTEIRO" << -10LL << 10LL << "11" << nada << fora.arg(-10).arg(10);
        // 10,5 is above 10, but its whole part is inside the range, so the decimals are the reason
        // given. For 11,5 the whole part is already out, and the range is the reason.
        QTest::newRow("integer, decimals at an end")
            << "INTEIRO" << -10LL << 10LL << "10,5" << nada << inteiros;
        QTest::newRow("integer, decimals beyond") << "INTEIRO" << -10LL << 10LL << "11,5" << nada << fora.arg(-10).arg(10);
        // A blank text is no value rather than a zero, so the range isn't applied to it.
        QTest::newRow("integer, blank") << "INTEIRO" << -10LL << 10LL << " " << nada << "";
        // The box allows up to 99999999999 but the column only up to 2147483647. The smaller end
        // counts, and the message shows it.
        QTest::newRow("integer, box wider than the column")
            << "INTEIRO" << 0LL << 99999999999LL << "2147483648" << nada << fora.arg(0).arg(2147483647);
        // Too long for any integer type, yet still reported as outside the range, with the box's
        // own upper end, since that one fits the column.
        QTest::newRow("integer, 30 digits")
            << "INTEIRO" << 0LL << 999999999LL << "123456789012345678901234567890" << nada << fora.arg(0).arg(999999999);
        QTest::newRow("amount, upper end") << "VALOR" << 0LL << 100LL << "100,00" << QVariant(QStringLiteral("100.00")) << "";
        // The decimals take part in the comparison. The whole part alone, 100, would be inside the
        // range.
        QTest::newRow("amount, past the upper end") << "VALOR" << 0LL << 100LL << "100,01" << nada << fora.arg(0).arg(100);
        // The sign counts even when the whole part is zero: -0,01 is below 0.
        QTest::newRow("amount, past the lower end") << "VALOR" << 0LL << 100LL << "-0,01" << nada << fora.arg(0).arg(100);
        QTest::newRow("amount, inside") << "VALOR" << 0LL << 100LL << "0,01" << QVariant(QStringLiteral("0.01")) << "";
        QTest::newRow("amount, negative range")
            << "VALOR" << -5LL << -1LL << "-5,00" << QVariant(QStringLiteral("-5.00")) << "";
        QTest::newRow("amount, below a negative range") << "VALOR" << -5LL << -1LL << "-5,01" << nada << fora.arg(-5).arg(-1);
        // Cut to its whole part this would be 0, and -5,01 above would be -5, an end that is
        // taken. Both have to be compared with their decimals.
        QTest::newRow("amount, above a negative range") << "VALOR" << -5LL << -1LL << "-0,99" << nada << fora.arg(-5).arg(-1);
    }

    void faixa()
    {
        QFETCH(QString, campo);
        QFETCH(qlonglong, minimo);
        QFETCH(qlonglong, maximo);
        QFETCH(QString, texto);
        QFETCH(QVariant, valor);
        QFETCH(QString, caixa);
        const TypedNumber::Range faixa{minimo, maximo};
        const TypedNumber::Reading r = TypedNumber::Read(def(campo), texto, faixa);
        QCOMPARE(r.value, valor);
        // The message takes the ends of the range from its argument, so it must get the same range
        // as the reading.
        QCOMPARE(TypedNumber::Message(r.refusal, def(campo), QStringLiteral("Valor"), QStringLiteral("!!!"), faixa),
                 caixa);
    }

    // The largest values taken are written and read back exactly, through
    // the same driver the forms use; the first value beyond them would not
    // be.
    void idaEVolta()
    {
        struct Caso {
            const char *campo;
            const char *texto;
            const char *banco;
        };
        const Caso casos[] = {
            {"VALOR", "9.999.999.999.999,99", "9999999999999.99"},
            {"VALOR", "-9999999999999,99", "-9999999999999.99"},
            {"VALOR", "1234567890123,45", "1234567890123.45"},
            {"LONGO", "9999999999999,99", "9999999999999.99"},
            {"LONGO", "-9999999999999,99", "-9999999999999.99"},
            {"UMA", "99999999999999,9", "99999999999999.9"},
            {"CURTO", "-99,99", "-99.99"},
            {"GRANDE", "9223372036854775807", "9223372036854775807"},
            {"GRANDE", "-9223372036854775808", "-9223372036854775808"},
            {"INTEIRO", "2.147.483.647", "2147483647"},
            {"PEQUENO", "-32768", "-32768"},
        };
        // Each case's ID is its place in the list, counted from 1. The second loop counts the same
        // way to find its row again.
        int id = 0;
        for (const Caso &c : casos) {
            ++id;
            const QString campo = QString::fromLatin1(c.campo);
            const TypedNumber::Reading r = TypedNumber::Read(def(campo), QString::fromUtf8(c.texto));
            QVERIFY2(r.refusal == Refusal::None, c.texto);
            // Each row gets its ID and a single number; the other columns stay empty, so a wrong
            // digit can only come from the case under test.
            m_ds->Append();
            m_ds->FieldByName(QStringLiteral("ID")).SetAsInteger(id);
            m_ds->FieldByName(campo).SetValue(r.value);
            m_ds->Post();
        }
        QCOMPARE(m_ds->ApplyUpdates(0), 0);
        // Without this the checks below would see the values still held in memory and not those
        // that went through the driver.
        reabre();
        id = 0;
        for (const Caso &c : casos) {
            ++id;
            const QString campo = QString::fromLatin1(c.campo);
            // Two ways back are checked: the digits as the server writes them, then the field's
            // value as the driver reads it. numericText() brings the expected digits to the form
            // AsString() gives, with a comma.
            QCOMPARE(comoTexto(campo, id), QString::fromLatin1(c.banco));
            QVERIFY(m_ds->Locate(QStringLiteral("ID"), id));
            QCOMPARE(m_ds->FieldByName(campo).AsString(), DbText::numericText(QString::fromLatin1(c.banco)));
        }

        // One digit more before the comma, as the form took it before, is
        // written changed by the driver: why no more is taken.
        m_ds->Append();
        m_ds->FieldByName(QStringLiteral("ID")).SetAsInteger(100);
        // Set directly on the field, without TypedNumber::Read(), which would refuse a fourteenth
        // digit before the comma.
        m_ds->FieldByName(QStringLiteral("VALOR")).SetValue(QStringLiteral("99999999999999.99"));
        m_ds->Post();
        // The write reports no error although the digits change, so the limit has to be kept
        // before the value gets this far.
        QCOMPARE(m_ds->ApplyUpdates(0), 0);
        QVERIFY(comoTexto(QStringLiteral("VALOR"), 100) != QLatin1String("99999999999999.99"));
    }

    // A field of a known scale holds every value at it, whoever sets it; one
    // of a dataset made by the program keeps a value as it is given.
    void valoresNaEscala()
    {
        // Works on a row that Cancel() throws away below, so the shared data set is left without a
        // pending change.
        m_ds->Append();
        Field &valor = m_ds->FieldByName(QStringLiteral("VALOR"));
        valor.SetValue(0);
        QCOMPARE(valor.AsString(), QStringLiteral("0,00"));
        valor.SetValue(120.0);
        QCOMPARE(valor.AsString(), QStringLiteral("120,00"));
        // The sum is 0.30000000000000004 as a double; at scale 2 it becomes the text "0.30".
        // Value() gives the point, AsString() the comma.
        valor.SetValue(0.1 + 0.2);
        QCOMPARE(valor.Value(), QVariant(QStringLiteral("0.30")));
        valor.SetAsString(QStringLiteral("-7,5"));
        QCOMPARE(valor.AsString(), QStringLiteral("-7,50"));
        Field &uma = m_ds->FieldByName(QStringLiteral("UMA"));
        // Setting a value rounds it to the scale, with the half going up: 2.25 becomes 2,3. Typed
        // text is stricter, and Read() refuses 1,25 for this same column.
        uma.SetValue(QStringLiteral("2.25"));
        QCOMPARE(uma.AsString(), QStringLiteral("2,3"));
        m_ds->Cancel();

        ClientDataSet livre;
        // No scale is given here, so nothing is filled or rounded: 120.0 shows as "120" and
        // "1.125" keeps its three decimals.
        livre.AddField(QStringLiteral("V"), FieldType::Bcd);
        livre.CreateDataSet();
        livre.Append();
        livre.FieldByName(QStringLiteral("V")).SetValue(120.0);
        QCOMPARE(livre.FieldByName(QStringLiteral("V")).AsString(), QStringLiteral("120"));
        livre.FieldByName(QStringLiteral("V")).SetValue(QStringLiteral("1.125"));
        QCOMPARE(livre.FieldByName(QStringLiteral("V")).AsString(), QStringLiteral("1,125"));
    }

    // A grid cell refuses what its column does not hold with a box naming
    // the column by its title, in Portuguese, and writes nothing; what it
    // takes is written exactly.
    void grade()
    {
        // Sorts before row 300, so the row under test isn't the first one even when this test runs
        // alone. Both rows go in by SQL, which the open data set sees only after reabre().
        m_conn.Exec(QStringLiteral("INSERT INTO NUMEROS_DIGITADOS (ID) VALUES (299)"));
        m_conn.Exec(QStringLiteral("INSERT INTO NUMEROS_DIGITADOS (ID, INTEIRO, VALOR) VALUES (300, 7, 1.50)"));
        reabre();
        QVERIFY(m_ds->Locate(QStringLiteral("ID"), 300));
        // RecNo() counts from 1, the model's rows from 0.
        const int linha = m_ds->RecNo() - 1;
        DataSource src(m_ds.get());
        DataSetModel modelo(&src);
        QList<DataSetColumn> colunas;
        for (auto [campo, titulo] : {std::pair{"INTEIRO", "Nº Lançto"}, std::pair{"VALOR", "Valor"},
                                     std::pair{"GRANDE", "Grande"}, std::pair{"DATA", "Emissão"}}) {
            DataSetColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo));
            c.readOnly = false;
            colunas << c;
        }
        modelo.SetColumns(colunas);
        // Answers each box in place of a user, so that setData() returns at once. It is taken away
        // at the end of the test.
        MessageService::setAnswerer([](const MessageRequest &) { return int(mrOk); });
        // Returns the texts of the boxes shown since the last call and clears the history, so each
        // check sees only the boxes of its own step.
        auto caixas = [] {
            QStringList t;
            for (const MessageRequest &m : MessageService::history())
                t << m.text;
            MessageService::clearHistory();
            return t;
        };
        auto celula = [&](const char *campo) { return modelo.index(linha, modelo.ColumnOfField(QString::fromLatin1(campo))); };

        const struct {
            const char *campo;
            const char *texto;
            const char *caixa;
        } recusas[] = {
            {"INTEIRO", "12,5",
             "Casas Decimais Demais no Campo Nº Lançto!!! O campo aceita só números inteiros, sem casas decimais."},
            {"INTEIRO", "99999999999",
             "Valor Grande Demais no Campo Nº Lançto!!! O campo aceita valores de -2.147.483.648 até 2.147.483.647."},
            {"INTEIRO", "12a", "Número Inválido no Campo Nº Lançto!!!"},
            {"VALOR", "1.234,567", "Casas Decimais Demais no Campo Valor!!! O campo aceita até 2 casas depois da vírgula."},
            {"VALOR", "0,005", "Casas Decimais Demais no Campo Valor!!! O campo aceita até 2 casas depois da vírgula."},
            {"VALOR", "99999999999999,99",
             "Valor Grande Demais no Campo Valor!!! O campo aceita até 13 dígitos antes da vírgula."},
            {"GRANDE", "1,5", "Casas Decimais Demais no Campo Grande!!! O campo aceita só números inteiros, sem casas "
                              "decimais."},
            {"DATA", "31/02/2016", "Data Inválida no Campo Emissão!!!"},
        };
        for (const auto &r : recusas) {
            QVERIFY2(!modelo.setData(celula(r.campo), QString::fromUtf8(r.texto), Qt::EditRole), r.texto);
            // The whole list is compared, so a second box for the same refusal would fail as well.
            QCOMPARE(caixas(), QStringList{QString::fromUtf8(r.caixa)});
            // A refused text must not leave the row in edit or count as a change; otherwise the
            // next move or update would write a row nobody altered.
            QCOMPARE(m_ds->State(), DataSetState::Browse);
            QCOMPARE(m_ds->ChangeCount(), 0);
        }
        QCOMPARE(m_ds->FieldByName(QStringLiteral("INTEIRO")).AsString(), QStringLiteral("7"));
        QCOMPARE(m_ds->FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("1,50"));

        // "1.234" is a thousand two hundred and thirty-four in every column.
        QVERIFY(modelo.setData(celula("INTEIRO"), QStringLiteral("1.234"), Qt::EditRole));
        QVERIFY(modelo.setData(celula("VALOR"), QStringLiteral("1.234"), Qt::EditRole));
        QVERIFY(modelo.setData(celula("GRANDE"), QStringLiteral("1.234"), Qt::EditRole));
        // 2016 is a leap year, so the 29th of February is taken, while the 31st was refused above.
        QVERIFY(modelo.setData(celula("DATA"), QStringLiteral("29/02/2016"), Qt::EditRole));
        QVERIFY(caixas().isEmpty());
        QCOMPARE(modelo.data(celula("VALOR"), Qt::DisplayRole).toString(), QStringLiteral("1234,00"));
        // The four cells are edits of one row. They are posted together here and reach the
        // database only with ApplyUpdates(), so the server's text is checked after both.
        src.Post();
        QCOMPARE(m_ds->ApplyUpdates(0), 0);
        QCOMPARE(comoTexto(QStringLiteral("INTEIRO"), 300), QStringLiteral("1234"));
        QCOMPARE(comoTexto(QStringLiteral("VALOR"), 300), QStringLiteral("1234.00"));
        QCOMPARE(comoTexto(QStringLiteral("GRANDE"), 300), QStringLiteral("1234"));
        QCOMPARE(comoTexto(QStringLiteral("DATA"), 300), QStringLiteral("2016-02-29"));

        // A new row left without its key: moving to another row refuses it
        // in Portuguese.
        src.Append();
        m_ds->FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("5"));
        // Writing to row 0 means leaving the new row, which has to be posted first. That fails for
        // want of an ID, so setData() returns false and the "6" isn't written.
        QVERIFY(!modelo.setData(modelo.index(0, modelo.ColumnOfField(QStringLiteral("VALOR"))), QStringLiteral("6"),
                                Qt::EditRole));
        QCOMPARE(caixas(), QStringList{QStringLiteral("Campo ID Obrigatório!!!")});
        // Drops the row that can't be posted, before the model and the data source go out of
        // scope.
        src.Cancel();
        MessageService::setAnswerer(nullptr);
    }
};

// Supplies the main() that runs the slots. The class has Q_OBJECT inside a .cpp file, so its moc
// output must be included after it.
QTEST_MAIN(TestTypedNumber)
#include "tst_typednumber.moc"
