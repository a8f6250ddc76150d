// The checks a channel passes before it is stored: the messages asked, the answer
// taken, the result, the fields rewritten and where the focus goes. The channels
// are those the rules' own test tries (support/ChannelCheckCases.h).
#include "channels/ChannelTool.h"
#include "config/ChannelCatalogue.h"
#include "core/NumberReading.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/window/ObjectEditor.h"
#include "model/ObjectRecord.h"
#include "support/ChannelCheckCases.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace ChannelCheckCases;

// What the window does with a case that finds something: the answer given to each
// box it shows, whether the channel is stored, and the grid row that gets the focus
// (0: none).
struct Answered {
    // In the order the boxes appear. The length also limits how many messages checks_data expects.
    QList<MessageButton> answers;
    // The result expected from ValidatePane.
    bool stored;
    // Stays 0 when the name is refused, as in "hyphen", because the name field is not part of the
    // grid.
    int refusedRow;
};

// For a question, Ok keeps the doubtful value and Cancel refuses it: "inner blank" with Ok is
// stored, "Com0" with Cancel is not. For an outright refusal such as "bit rate 115201", Ok merely
// closes the box and the result is still false.
const MessageButton Ok = MessageButton::Ok, Cancel = MessageButton::Cancel;

// Maps the tag of a shared case to what the window does with it. Tags must match those of the
// shared cases letter for letter, since a case not found here is taken to be stored without a box.
// In "IP port 0 and a bad host" the first Ok keeps the host, the second closes the refusal of the
// port, and row 2 is refused.
const QHash<QString, Answered> &answeredCases()
{
    // Built at the first call and kept, so the reference handed out stays valid.
    static const QHash<QString, Answered> answered{
        {"inner blank", {{Ok}, true, 0}},
        {"hyphen", {{Cancel}, false, 0}},
        {"hyphen, trimmed all the same", {{Ok}, true, 0}},
        {"accented letter", {{Cancel}, false, 0}},
        {"COM alone", {{Cancel}, false, 1}},
        {"Com0", {{Cancel}, false, 1}},
        {"Com0 beside a bit rate", {{Ok}, true, 0}},
        {"Com257", {{Cancel}, false, 1}},
        {"Com-1", {{Cancel}, false, 1}},
        {"LPT1", {{Cancel}, false, 1}},
        {"bit rate 115201", {{Ok}, false, 2}},
        {"bit rate a word", {{Ok}, false, 2}},
        {"beyond 32 bits", {{Ok}, false, 2}},
        {"149.4 rounds to 149", {{Ok}, false, 2}},
        {"port rewritten before a refused rate", {{Ok}, false, 2}},
        {"message time-out 99", {{Ok}, false, 4}},
        {"character time-out 0", {{Ok}, false, 5}},
        {"CTS 10001", {{Ok}, false, 6}},
        // Two questions kept, then a refusal.
        {"every serial finding", {{Ok, Ok, Ok}, false, 2}},
        {"rewritten after a finding", {{Ok}, true, 0}},
        {"three parts", {{Cancel}, false, 1}},
        {"part 256", {{Cancel}, false, 1}},
        {"empty part", {{Cancel}, false, 1}},
        {"trailing dot", {{Cancel}, false, 1}},
        {"digit name", {{Ok}, true, 0}},
        {"IP port 0", {{Ok}, false, 2}},
        {"IP port 0 and a bad host", {{Ok, Ok}, false, 2}},
        {"IP port 65536", {{Ok}, false, 2}},
    };
    return answered;
}

}   // namespace

// Tests the checks by filling the pane directly, without a grid or list, and then the two number
// readers on their own.
class TestValidate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // Each box shows the message of its finding; the cases that find nothing
    // show none and are stored.
    void checks_data()
    {
        // The columns must keep the order in which newRow streams its values below, and their
        // names and types must match the QFETCH lines in checks.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<MessageButton>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<QString>("typeAfter");
        QTest::addColumn<QStringList>("valuesAfter");
        QTest::addColumn<int>("row");
        for (const Case &c : cases()) {
            const Answered answered = answeredCases().value(c.tag, Answered{{}, true, 0});
            QStringList messages;
            // Pairs answers with finding codes and stops at the shorter list. A case with two
            // codes and one answer expects just the first message.
            for (int i = 0; i < answered.answers.size() && i < c.codes.size(); ++i)
                messages << messageOf(c.codes.at(i));
            QTest::newRow(c.tag) << c.name << c.type << c.values << answered.answers << messages
                                 << answered.stored << c.nameAfter << c.typeAfter << c.valuesAfter
                                 << answered.refusedRow;
        }
    }

    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QStringList, values);
        QFETCH(QList<MessageButton>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, result);
        QFETCH(QString, nameAfter);
        QFETCH(QString, typeAfter);
        QFETCH(QStringList, valuesAfter);
        QFETCH(int, row);

        ObjectEditor editor;
        ChannelTool tool(editor.toolAccess());
        // This is a copy, but it refers to the editor's own state: what is written through
        // access.pane is what editor.pane() returns below.
        ToolAccess access = editor.toolAccess();
        // InitTool is not called here, so the catalogue of types has to be supplied by hand.
        access.catalogue = channelTypeCatalogue();
        access.pane[ObjectRecord::Name] = name;
        access.pane[ObjectRecord::Type] = type;
        // A marker that the checks must leave alone, whatever they rewrite around it.
        access.pane[ObjectRecord::Description] = "kept";
        // Each case has to bring six values, one for each attribute; attributes count from 1, the
        // list from 0.
        for (int s = 0; s < 6; ++s)
            access.pane.attribute(s + 1) = values.at(s);
        // Queued before the call, because the boxes take their answers while ValidatePane is
        // running.
        for (MessageButton a : answers)
            MessageSeam::queueAnswer(a);

        // Has to run first, since the comparisons below look at what it left behind.
        QCOMPARE(tool.ValidatePane(0), result);
        QCOMPARE(MessageSeam::shown(), messages);
        QCOMPARE(editor.pane()[ObjectRecord::Name], nameAfter);
        QCOMPARE(editor.pane()[ObjectRecord::Type], typeAfter);
        QCOMPARE(editor.pane()[ObjectRecord::Description], QString("kept"));
        // The values are compared for refused channels too: a port may already have been rewritten
        // when the bit rate after it is refused.
        QStringList after;
        for (int s = 0; s < 6; ++s)
            after << editor.pane().attribute(s + 1);
        QCOMPARE(after, valuesAfter);
        QCOMPARE(tool.refusedRow(), row);
    }

    // A doubtful name leaves the name field focused with its text selected.
    void refusedNameIsSelectedInTheNameField()
    {
        ObjectEditor editor;
        ChannelTool tool(editor.toolAccess());
        editor.toolAccess().catalogue = channelTypeCatalogue();
        QWidget window;
        auto *name = new QLineEdit("Main-1", &window);
        auto *other = new QLineEdit("x", &window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Puts the focus elsewhere first, so that finding it in the name field later shows that it
        // was moved there.
        other->setFocus();
        ChannelControls c;
        c.attrName = name;
        tool.setControls(c);
        // The check reads the name from the pane, not from the field, so both are given the same
        // text.
        editor.toolAccess().pane[ObjectRecord::Name] = "Main-1";
        MessageSeam::queueAnswer(MessageButton::Cancel);
        QVERIFY(!tool.ValidatePane(0));
        // Waits, as a change of focus may need the event loop to run.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), name, 2000);
        QCOMPARE(name->selectedText(), QString("Main-1"));
    }

    // A text must be a number as a whole, apart from blanks around it. Fractions are rounded to
    // the nearest whole number, halves to the even one, so 2.5 gives 2 and 3.5 gives 4. Where
    // reads is false the value column is just a filler.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "9600" << true << 9600;
        QTest::newRow("blanks and tab") << " \t42 " << true << 42;
        QTest::newRow("sign") << "-7" << true << -7;
        QTest::newRow("half to even down") << "2.5" << true << 2;
        QTest::newRow("half to even up") << "3.5" << true << 4;
        QTest::newRow("below half") << "2.49" << true << 2;
        QTest::newRow("exponent") << "1e3" << true << 1000;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Written as a long long and converted, because 2147483648 without its sign does not fit
        // an int.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("beyond") << "2147483648" << false << 0;
        // The range applies after rounding: the half goes to the even 2147483648, one above the
        // largest int.
        QTest::newRow("rounds beyond") << "2147483647.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blank") << "  " << false << 0;
        QTest::newRow("word") << "fast" << false << 0;
        QTest::newRow("digits then word") << "12ab" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("infinity") << "inf" << false << 0;
        QTest::newRow("group separator") << "9,600" << false << 0;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(int, value);
        // The expected values depend on how the locale writes numbers, so under another locale the
        // rows are skipped and do not count as failures.
        if (QLocale::system().decimalPoint() != QLatin1String(".")
            || QLocale::system().groupSeparator() != QLatin1String(","))
            QSKIP("written for a locale that writes 1,234.5");
        const auto number = readWholeNumber(text);
        QCOMPARE(bool(number), reads);
        // A text that does not read leaves no number to look at, so the value is compared only
        // after a successful reading.
        if (reads)
            QCOMPARE(*number, value);
    }

    // This reader takes the number a text starts with and ignores the rest, so "4abc" gives 4,
    // which the whole number reader would refuse. Blanks, tabs and line feeds are dropped even
    // between digits, so " 1\t2\n3" gives 123. Without a leading number the result is 0, the same
    // as for a text that says 0.
    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "4" << 4.0;
        QTest::newRow("blanks tabs line feeds inside") << " 1\t2\n3" << 123.0;
        QTest::newRow("stops at a letter") << "4abc" << 4.0;
        QTest::newRow("no number") << "x4" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("fraction kept") << "4.5" << 4.5;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("exponent") << "1e2" << 100.0;
        // An exponent without digits is left off, and the number before it counts.
        QTest::newRow("exponent without digits") << "5e" << 5.0;
        QTest::newRow("second dot stops") << "1.5.9" << 1.5;
        // Too large a number becomes infinity and too small a one 0; neither is reported as an
        // error.
        QTest::newRow("beyond a double") << "1e999" << qInf();
        QTest::newRow("below a double") << "1e-999" << 0.0;
        QTest::newRow("huge") << "99999999999" << 99999999999.0;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // For doubles QCOMPARE allows a tiny relative difference, so the last binary digits do not
        // matter.
        QCOMPARE(readLeadingNumber(text), value);
    }
};

QTEST_MAIN(TestValidate)
#include "tst_validate.moc"
