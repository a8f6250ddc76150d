// The checks a channel passes before it is stored: the messages asked, the answer
// taken, the result, the fields rewritten and where the focus goes.
#include "channels/ChannelTool.h"
#include "config/ChannelCatalogue.h"
#include "core/NumberReading.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/window/ObjectEditor.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
const QString NameMsg = "The channel name contains non-allowed characters!";
const QString PortMsg = "The port is not a valid Windows serial device (Com1 - Com256).";
const QString RateMsg = "The Bit rate must be a numerical value between 150 and 115200 (bits per second).";
const QString MsgTimeMsg =
    "The Message time-out must be a numerical value between 100 and 2000 (milliseconds).";
const QString CharTimeMsg =
    "The Character time-out must be a numerical value between 100 and 2000 (milliseconds).";
const QString CtsMsg = "The CTS time-out must be a numerical value between 100 and 10 000 (milliseconds).";
const QString HostMsg = "The 'Host' is not a valid IP address or DNS name.";
const QString IpPortMsg = "The 'Port' must be a numerical value between 1 and 65535 (a IP port number).";

QStringList six(QStringList values)
{
    while (values.size() < 6)
        values << QString();
    return values;
}
}   // namespace

class TestValidate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void checks_data()
    {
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

        const QString W = "*WinPort", T = "*TCP/IP", L = "*LocalPort";
        const QList<MessageButton> none;
        const QStringList quiet;
        auto row = [](const char *tag) -> QTestData & { return QTest::newRow(tag); };

        // Names.
        row("name trimmed") << "  Main_1 " << W << six({}) << none << quiet << true << "Main_1" << W
                            << six({}) << 0;
        row("inner blank, OK") << "Main 1" << W << six({}) << QList<MessageButton>{MessageButton::Ok}
                               << QStringList{NameMsg} << true << "Main 1" << W << six({}) << 0;
        row("hyphen, Cancel") << "Main-1" << W << six({}) << QList<MessageButton>{MessageButton::Cancel}
                              << QStringList{NameMsg} << false << "Main-1" << W << six({}) << 0;
        row("accented letter") << QString::fromUtf8("Kan\xC3\xA4l") << W << six({})
                               << QList<MessageButton>{MessageButton::Cancel} << QStringList{NameMsg} << false
                               << QString::fromUtf8("Kan\xC3\xA4l") << W << six({}) << 0;
        row("empty name passes") << "" << W << six({}) << none << quiet << true << "" << W << six({}) << 0;

        // Type.
        row("no type: serial port") << "New"
                                    << "" << six({}) << none << quiet << true << "New" << W << six({}) << 0;
        row("unknown type passes anything")
            << "Odd"
            << "*Modem" << six({"LPT9", "fast", "x", "-1", "y", "z"}) << none << quiet << true << "Odd"
            << "*Modem" << six({"LPT9", "fast", "x", "-1", "y", "z"}) << 0;
        row("trailing blank in type is unknown")
            << "Odd"
            << "*TCP/IP " << six({"1.2.3"}) << none << quiet << true << "Odd"
            << "*TCP/IP " << six({"1.2.3"}) << 0;

        // Serial ports.
        row("com3") << "A" << W << six({"com3"}) << none << quiet << true << "A" << W << six({"Com3"}) << 0;
        row("COM03") << "A" << W << six({"COM03"}) << none << quiet << true << "A" << W << six({"Com3"}) << 0;
        row("Com 12") << "A" << W << six({"Com 12"}) << none << quiet << true << "A" << W << six({"Com12"})
                      << 0;
        row("Com256") << "A" << L << six({"Com256"}) << none << quiet << true << "A" << L << six({"Com256"})
                      << 0;
        row("Com2.5 rounds to even") << "A" << W << six({"Com2.5"}) << none << quiet << true << "A" << W
                                     << six({"Com2"}) << 0;
        row("Com7x reads 7") << "A" << W << six({"Com7x"}) << none << quiet << true << "A" << W
                             << six({"Com7"}) << 0;
        row("COM alone, Cancel") << "A" << W << six({"COM"}) << QList<MessageButton>{MessageButton::Cancel}
                                 << QStringList{PortMsg} << false << "A" << W << six({"COM"}) << 1;
        row("Com0, OK keeps it") << "A" << W << six({"Com0", "9600"})
                                 << QList<MessageButton>{MessageButton::Ok} << QStringList{PortMsg} << true
                                 << "A" << W << six({"Com0", "9600"}) << 0;
        row("Com257") << "A" << W << six({"Com257"}) << QList<MessageButton>{MessageButton::Cancel}
                      << QStringList{PortMsg} << false << "A" << W << six({"Com257"}) << 1;
        row("LPT1") << "A" << L << six({"LPT1"}) << QList<MessageButton>{MessageButton::Cancel}
                    << QStringList{PortMsg} << false << "A" << L << six({"LPT1"}) << 1;
        row("Com-1") << "A" << W << six({"Com-1"}) << QList<MessageButton>{MessageButton::Cancel}
                     << QStringList{PortMsg} << false << "A" << W << six({"Com-1"}) << 1;

        // Bit rates.
        row("115200") << "A" << W << six({"", "115200"}) << none << quiet << true << "A" << W
                      << six({"", "115200"}) << 0;
        row("115201") << "A" << W << six({"", "115201"}) << QList<MessageButton>{MessageButton::Ok}
                      << QStringList{RateMsg} << false << "A" << W << six({"", "115201"}) << 2;
        row("word") << "A" << L << six({"", "fast"}) << QList<MessageButton>{MessageButton::Ok}
                    << QStringList{RateMsg} << false << "A" << L << six({"", "fast"}) << 2;
        row("blanks and zero") << "A" << W << six({"", "  09600 "}) << none << quiet << true << "A" << W
                               << six({"", "9600"}) << 0;
        row("fraction half to even") << "A" << W << six({"", "9600.5"}) << none << quiet << true << "A" << W
                                     << six({"", "9600"}) << 0;
        row("fraction half up to even")
            << "A" << W << six({"", "9601.5"}) << none << quiet << true << "A" << W << six({"", "9602"}) << 0;
        row("beyond 32 bits") << "A" << W << six({"", "4294977296"})
                              << QList<MessageButton>{MessageButton::Ok} << QStringList{RateMsg} << false
                              << "A" << W << six({"", "4294977296"}) << 2;
        row("149.5 rounds to 150") << "A" << W << six({"", "149.5"}) << none << quiet << true << "A" << W
                                   << six({"", "150"}) << 0;
        row("149.4 rounds to 149") << "A" << W << six({"", "149.4"})
                                   << QList<MessageButton>{MessageButton::Ok} << QStringList{RateMsg} << false
                                   << "A" << W << six({"", "149.4"}) << 2;
        row("150.5 rounds to 150") << "A" << W << six({"", "150.5"}) << none << quiet << true << "A" << W
                                   << six({"", "150"}) << 0;
        row("port rewritten before a refused rate")
            << "A" << W << six({"com4", "1"}) << QList<MessageButton>{MessageButton::Ok}
            << QStringList{RateMsg} << false << "A" << W << six({"Com4", "1"}) << 2;

        // Time-outs.
        row("message time-out 99") << "A" << W << six({"", "", "", "99"})
                                   << QList<MessageButton>{MessageButton::Ok} << QStringList{MsgTimeMsg}
                                   << false << "A" << W << six({"", "", "", "99"}) << 4;
        row("message time-out 2000") << "A" << W << six({"", "", "", "2000"}) << none << quiet << true << "A"
                                     << W << six({"", "", "", "2000"}) << 0;
        row("character time-out empty")
            << "A" << W << six({"", "", "", "", ""}) << none << quiet << true << "A" << W << six({}) << 0;
        row("character time-out 0") << "A" << W << six({"", "", "", "", "0"})
                                    << QList<MessageButton>{MessageButton::Ok} << QStringList{CharTimeMsg}
                                    << false << "A" << W << six({"", "", "", "", "0"}) << 5;
        row("CTS 10000") << "A" << W << six({"", "", "", "", "", "10000"}) << none << quiet << true << "A"
                         << W << six({"", "", "", "", "", "10000"}) << 0;
        row("CTS 10001") << "A" << W << six({"", "", "", "", "", "10001"})
                         << QList<MessageButton>{MessageButton::Ok} << QStringList{CtsMsg} << false << "A"
                         << W << six({"", "", "", "", "", "10001"}) << 6;
        row("direct port ignores time-out fields")
            << "A" << L << six({"", "", "x", "1", "0", "1"}) << none << quiet << true << "A" << L
            << six({"", "", "x", "1", "0", "1"}) << 0;

        // Hosts.
        row("10.0.0.1") << "N" << T << six({"10.0.0.1"}) << none << quiet << true << "N" << T
                        << six({"10.0.0.1"}) << 0;
        row("leading zeros") << "N" << T << six({"192.168.001.010"}) << none << quiet << true << "N" << T
                             << six({"192.168.1.10"}) << 0;
        row("three parts") << "N" << T << six({"10.0.0"}) << QList<MessageButton>{MessageButton::Cancel}
                           << QStringList{HostMsg} << false << "N" << T << six({"10.0.0"}) << 1;
        row("part 256") << "N" << T << six({"10.0.0.256"}) << QList<MessageButton>{MessageButton::Cancel}
                        << QStringList{HostMsg} << false << "N" << T << six({"10.0.0.256"}) << 1;
        row("empty part") << "N" << T << six({"10..0.1"}) << QList<MessageButton>{MessageButton::Cancel}
                          << QStringList{HostMsg} << false << "N" << T << six({"10..0.1"}) << 1;
        row("trailing dot") << "N" << T << six({"10.0.0.1."}) << QList<MessageButton>{MessageButton::Cancel}
                            << QStringList{HostMsg} << false << "N" << T << six({"10.0.0.1."}) << 1;
        row("digit name, OK keeps it")
            << "N" << T << six({"3com-gate"}) << QList<MessageButton>{MessageButton::Ok}
            << QStringList{HostMsg} << true << "N" << T << six({"3com-gate"}) << 0;
        row("host name unchecked") << "N" << T << six({"gate.example"}) << none << quiet << true << "N" << T
                                   << six({"gate.example"}) << 0;

        // IP ports.
        row("IP port 0") << "N" << T << six({"", "0"}) << QList<MessageButton>{MessageButton::Ok}
                         << QStringList{IpPortMsg} << false << "N" << T << six({"", "0"}) << 2;
        row("IP port 65536") << "N" << T << six({"", "65536"}) << QList<MessageButton>{MessageButton::Ok}
                             << QStringList{IpPortMsg} << false << "N" << T << six({"", "65536"}) << 2;
        row("IP port 65535") << "N" << T << six({"", "065535"}) << none << quiet << true << "N" << T
                             << six({"", "65535"}) << 0;
        row("stale serial fields ignored") << "N" << T << six({"", "", "x", "1", "0", "1"}) << none << quiet
                                           << true << "N" << T << six({"", "", "x", "1", "0", "1"}) << 0;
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
        ToolAccess access = editor.toolAccess();
        access.catalogue = channelTypeCatalogue();
        access.pane[ObjectRecord::Name] = name;
        access.pane[ObjectRecord::Type] = type;
        access.pane[ObjectRecord::Description] = "kept";
        for (int s = 0; s < 6; ++s)
            access.pane.attribute(s + 1) = values.at(s);
        for (MessageButton a : answers)
            MessageSeam::queueAnswer(a);

        QCOMPARE(tool.ValidatePane(0), result);
        QCOMPARE(MessageSeam::shown(), messages);
        QCOMPARE(editor.pane()[ObjectRecord::Name], nameAfter);
        QCOMPARE(editor.pane()[ObjectRecord::Type], typeAfter);
        QCOMPARE(editor.pane()[ObjectRecord::Description], QString("kept"));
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
        other->setFocus();
        ChannelControls c;
        c.attrName = name;
        tool.setControls(c);
        editor.toolAccess().pane[ObjectRecord::Name] = "Main-1";
        MessageSeam::queueAnswer(MessageButton::Cancel);
        QVERIFY(!tool.ValidatePane(0));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), name, 2000);
        QCOMPARE(name->selectedText(), QString("Main-1"));
    }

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
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("beyond") << "2147483648" << false << 0;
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
        if (QLocale::system().decimalPoint() != QLatin1String(".")
            || QLocale::system().groupSeparator() != QLatin1String(","))
            QSKIP("written for a locale that writes 1,234.5");
        const auto number = readWholeNumber(text);
        QCOMPARE(bool(number), reads);
        if (reads)
            QCOMPARE(*number, value);
    }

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
        QTest::newRow("exponent without digits") << "5e" << 5.0;
        QTest::newRow("second dot stops") << "1.5.9" << 1.5;
        QTest::newRow("beyond a double") << "1e999" << qInf();
        QTest::newRow("below a double") << "1e-999" << 0.0;
        QTest::newRow("huge") << "99999999999" << 99999999999.0;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(readLeadingNumber(text), value);
    }
};

QTEST_MAIN(TestValidate)
#include "tst_validate.moc"
