// The checks of a channel on the rules alone, without a window or a box: the
// canonical forms of the values accepted, and the code, field and message of each
// finding, all of them, in order. The window (tests/channels) stops at the first.
#include "config/ChannelCatalogue.h"
#include "config/ChannelCharacterCheck.h"
#include "config/ChannelValidation.h"

#include <QTest>

namespace {

using Code = ChannelFindingCode;

const QString W = "*WinPort", T = "*TCP/IP", L = "*LocalPort";

// The message of each finding, as the user reads it.
QString messageOf(Code code)
{
    switch (code) {
    case Code::NameCharacters: return "The channel name contains non-allowed characters!";
    case Code::SerialPort: return "The port is not a valid Windows serial device (Com1 - Com256).";
    case Code::BitRate:
        return "The Bit rate must be a numerical value between 150 and 115200 (bits per second).";
    case Code::MessageTimeOut:
        return "The Message time-out must be a numerical value between 100 and 2000 (milliseconds).";
    case Code::CharTimeOut:
        return "The Character time-out must be a numerical value between 100 and 2000 (milliseconds).";
    case Code::CtsTimeOut:
        return "The CTS time-out must be a numerical value between 100 and 10 000 (milliseconds).";
    case Code::Host: return "The 'Host' is not a valid IP address or DNS name.";
    case Code::IpPort: return "The 'Port' must be a numerical value between 1 and 65535 (a IP port number).";
    case Code::UnencodableCharacters:
    case Code::ControlCharacters:
    case Code::OuterBlanks: break;
    }
    return {};
}

// The doubtful values, which the user may keep; the rest are refused.
bool isQuestion(Code code)
{
    return code == Code::NameCharacters || code == Code::SerialPort || code == Code::Host;
}

QStringList six(QStringList values)
{
    while (values.size() < 6)
        values << QString();
    return values;
}

ObjectRecord channel(const QString &name, const QString &type, const QStringList &values)
{
    ObjectRecord r;
    r[ObjectRecord::Name] = name;
    r[ObjectRecord::Type] = type;
    r[ObjectRecord::Description] = "kept";
    for (int slot = 1; slot <= 6; ++slot)
        r.attribute(slot) = six(values).at(slot - 1);
    return r;
}

}   // namespace

class TestValidation : public QObject {
    Q_OBJECT
private slots:
    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<QString>("typeAfter");
        QTest::addColumn<QStringList>("valuesAfter");
        QTest::addColumn<QList<Code>>("codes");
        QTest::addColumn<QList<int>>("attributeSlots");   // 0: the name
        const QList<Code> none;
        const QList<int> nowhere;
        auto row = [](const char *tag) -> QTestData & { return QTest::newRow(tag); };

        // Names.
        row("name trimmed") << "  Main_1 " << W << six({}) << "Main_1" << W << six({}) << none << nowhere;
        row("inner blank") << "Main 1" << W << six({}) << "Main 1" << W << six({})
                           << QList<Code>{Code::NameCharacters} << QList<int>{0};
        row("hyphen, trimmed all the same") << " Main-1 " << W << six({}) << "Main-1" << W << six({})
                                            << QList<Code>{Code::NameCharacters} << QList<int>{0};
        row("accented letter") << QString::fromUtf8("Kan\xC3\xA4l") << W << six({})
                               << QString::fromUtf8("Kan\xC3\xA4l") << W << six({})
                               << QList<Code>{Code::NameCharacters} << QList<int>{0};
        row("empty name passes") << "" << W << six({}) << "" << W << six({}) << none << nowhere;

        // Types.
        row("no type: serial port") << "New"
                                    << "" << six({}) << "New" << W << six({}) << none << nowhere;
        row("unknown type passes anything")
            << "Odd"
            << "*Modem" << six({"LPT9", "fast", "x", "-1", "y", "z"}) << "Odd"
            << "*Modem" << six({"LPT9", "fast", "x", "-1", "y", "z"}) << none << nowhere;
        row("trailing blank in type is unknown") << "Odd"
                                                 << "*TCP/IP " << six({"1.2.3"}) << "Odd"
                                                 << "*TCP/IP " << six({"1.2.3"}) << none << nowhere;
        row("type in lower case is known") << "A"
                                           << "*winport" << six({"com2"}) << "A"
                                           << "*winport" << six({"Com2"}) << none << nowhere;

        // Serial ports.
        row("com3") << "A" << W << six({"com3"}) << "A" << W << six({"Com3"}) << none << nowhere;
        row("COM03") << "A" << W << six({"COM03"}) << "A" << W << six({"Com3"}) << none << nowhere;
        row("Com 12") << "A" << W << six({"Com 12"}) << "A" << W << six({"Com12"}) << none << nowhere;
        row("Com256") << "A" << L << six({"Com256"}) << "A" << L << six({"Com256"}) << none << nowhere;
        row("Com2.5 rounds to even") << "A" << W << six({"Com2.5"}) << "A" << W << six({"Com2"}) << none
                                     << nowhere;
        row("COM alone") << "A" << W << six({"COM"}) << "A" << W << six({"COM"})
                         << QList<Code>{Code::SerialPort} << QList<int>{1};
        row("Com0") << "A" << W << six({"Com0"}) << "A" << W << six({"Com0"}) << QList<Code>{Code::SerialPort}
                    << QList<int>{1};
        row("Com257") << "A" << W << six({"Com257"}) << "A" << W << six({"Com257"})
                      << QList<Code>{Code::SerialPort} << QList<int>{1};
        row("LPT1") << "A" << L << six({"LPT1"}) << "A" << L << six({"LPT1"}) << QList<Code>{Code::SerialPort}
                    << QList<int>{1};

        // Numbers.
        row("bit rate 115200") << "A" << W << six({"", "115200"}) << "A" << W << six({"", "115200"}) << none
                               << nowhere;
        row("bit rate 115201") << "A" << W << six({"", "115201"}) << "A" << W << six({"", "115201"})
                               << QList<Code>{Code::BitRate} << QList<int>{2};
        row("bit rate a word") << "A" << L << six({"", "fast"}) << "A" << L << six({"", "fast"})
                               << QList<Code>{Code::BitRate} << QList<int>{2};
        row("blanks and zero") << "A" << W << six({"", "  09600 "}) << "A" << W << six({"", "9600"}) << none
                               << nowhere;
        row("149.5 rounds to 150") << "A" << W << six({"", "149.5"}) << "A" << W << six({"", "150"}) << none
                                   << nowhere;
        row("character time-out empty passes, 0 does not")
            << "A" << W << six({"", "", "", "", "0"}) << "A" << W << six({"", "", "", "", "0"})
            << QList<Code>{Code::CharTimeOut} << QList<int>{5};
        row("time-outs at their bounds") << "A" << W << six({"", "", "", "2000", "100", "10000"}) << "A" << W
                                         << six({"", "", "", "2000", "100", "10000"}) << none << nowhere;
        row("direct port ignores time-out fields")
            << "A" << L << six({"", "", "x", "1", "0", "1"}) << "A" << L << six({"", "", "x", "1", "0", "1"})
            << none << nowhere;

        // Every finding is reported, in field order; what passes is rewritten
        // beyond a finding too.
        row("every serial finding") << "A b" << W << six({"LPT1", "1", "No", "99", "0", "10001"}) << "A b"
                                    << W << six({"LPT1", "1", "No", "99", "0", "10001"})
                                    << QList<Code>{Code::NameCharacters, Code::SerialPort,  Code::BitRate,
                                                   Code::MessageTimeOut, Code::CharTimeOut, Code::CtsTimeOut}
                                    << QList<int>{0, 1, 2, 4, 5, 6};
        row("rewritten after a finding")
            << "A" << W << six({"LPT1", "09600", "", "0150"}) << "A" << W << six({"LPT1", "9600", "", "150"})
            << QList<Code>{Code::SerialPort} << QList<int>{1};

        // Hosts and IP ports.
        row("10.0.0.1") << "N" << T << six({"10.0.0.1"}) << "N" << T << six({"10.0.0.1"}) << none << nowhere;
        row("leading zeros") << "N" << T << six({"192.168.001.010"}) << "N" << T << six({"192.168.1.10"})
                             << none << nowhere;
        row("three parts") << "N" << T << six({"10.0.0"}) << "N" << T << six({"10.0.0"})
                           << QList<Code>{Code::Host} << QList<int>{1};
        row("part 256") << "N" << T << six({"10.0.0.256"}) << "N" << T << six({"10.0.0.256"})
                        << QList<Code>{Code::Host} << QList<int>{1};
        row("empty part") << "N" << T << six({"10..0.1"}) << "N" << T << six({"10..0.1"})
                          << QList<Code>{Code::Host} << QList<int>{1};
        row("trailing dot") << "N" << T << six({"10.0.0.1."}) << "N" << T << six({"10.0.0.1."})
                            << QList<Code>{Code::Host} << QList<int>{1};
        row("digit name") << "N" << T << six({"3com-gate"}) << "N" << T << six({"3com-gate"})
                          << QList<Code>{Code::Host} << QList<int>{1};
        row("host name unchecked") << "N" << T << six({"gate.example"}) << "N" << T << six({"gate.example"})
                                   << none << nowhere;
        row("IP port 0 and a bad host") << "N" << T << six({"1.2.3", "0"}) << "N" << T << six({"1.2.3", "0"})
                                        << QList<Code>{Code::Host, Code::IpPort} << QList<int>{1, 2};
        row("IP port 65536") << "N" << T << six({"", "65536"}) << "N" << T << six({"", "65536"})
                             << QList<Code>{Code::IpPort} << QList<int>{2};
        row("IP port 065535") << "N" << T << six({"", "065535"}) << "N" << T << six({"", "65535"}) << none
                              << nowhere;
        row("stale serial fields ignored") << "N" << T << six({"", "", "x", "1", "0", "1"}) << "N" << T
                                           << six({"", "", "x", "1", "0", "1"}) << none << nowhere;
    }

    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QStringList, values);
        QFETCH(QString, nameAfter);
        QFETCH(QString, typeAfter);
        QFETCH(QStringList, valuesAfter);
        QFETCH(QList<Code>, codes);
        QFETCH(QList<int>, attributeSlots);

        const ChannelCheck check = checkChannel(channel(name, type, values), channelTypeCatalogue());
        QCOMPARE(check.record, channel(nameAfter, typeAfter, valuesAfter));
        QCOMPARE(check.passes(), codes.isEmpty());
        QList<Code> found;
        QList<int> where;
        for (const ChannelFinding &f : check.findings) {
            found << f.code;
            where << f.attributeSlot();
            QCOMPARE(f.field, f.attributeSlot() == 0 ? ObjectRecord::Name
                                                     : ObjectRecord::attributeField(f.attributeSlot()));
            QCOMPARE(f.message, messageOf(f.code));
            QCOMPARE(f.mayAccept, isQuestion(f.code));
            QCOMPARE(f.channel, nameAfter);
        }
        QCOMPARE(found, codes);
        QCOMPARE(where, attributeSlots);
    }

    // Where the window stops at a finding, the fields before it keep their
    // canonical forms and the rest stay as typed.
    void applyUpToAFinding()
    {
        const ObjectRecord typed = channel(" A-1 ", "", {"com4", "1", "", "099"});
        const ChannelCheck check = checkChannel(typed, channelTypeCatalogue());
        QCOMPARE(check.findings.size(), 3);

        ObjectRecord atName = typed;
        check.applyUpTo(atName, check.findings.at(0).field);
        QCOMPARE(atName, channel("A-1", "", {"com4", "1", "", "099"}));

        ObjectRecord atRate = typed;
        check.applyUpTo(atRate, check.findings.at(1).field);
        QCOMPARE(atRate, channel("A-1", W, {"Com4", "1", "", "099"}));

        ObjectRecord all = typed;
        check.apply(all);
        QCOMPARE(all, check.record);
    }

    void unencodableCharacters_data()
    {
        QTest::addColumn<ProfileEncoding>("encoding");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("messages");
        const QString omega = QString::fromUtf8("\xCE\xA9");
        const QString ice = QString::fromUtf8("\xF0\x9F\xA7\x8A");
        const QString held = "Caf" + QString::fromUtf8("\xC3\xA9");   // Windows-1252 holds it
        auto question = [](const QString &what, const QString &names) {
            return "The " + what + " contains characters that the configuration file can not hold: " + names
                   + ". They will be saved as \"?\".";
        };
        QTest::newRow("nothing to ask")
            << ProfileEncoding::Windows1252 << T << held << held << held << QList<int>{} << QStringList{};
        QTest::newRow("name, description and host")
            << ProfileEncoding::Windows1252 << T << "K" + omega << omega + ice + omega << "h" + ice
            << QList<int>{ObjectRecord::Name, ObjectRecord::Description, ObjectRecord::attributeField(1)}
            << QStringList{question("channel name", omega + " (U+03A9)"),
                           question("description", omega + " (U+03A9), " + ice + " (U+1F9CA)"),
                           question("'Host (IP address)'", ice + " (U+1F9CA)")};
        QTest::newRow("a UTF-8 file holds everything")
            << ProfileEncoding::Utf8Bom << T << omega << ice << ice << QList<int>{} << QStringList{};
        QTest::newRow("an unknown type's attributes are not asked about")
            << ProfileEncoding::Windows1252 << "*Modem"
            << "A"
            << "" << omega << QList<int>{} << QStringList{};
    }
    void unencodableCharacters()
    {
        QFETCH(ProfileEncoding, encoding);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, host);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, messages);
        ObjectRecord r = channel(name, type, {host});
        r[ObjectRecord::Description] = description;
        QList<int> found;
        QStringList said;
        for (const ChannelFinding &f : unencodableFields(r, channelTypeCatalogue(), encoding)) {
            QCOMPARE(f.code, Code::UnencodableCharacters);
            QVERIFY(f.mayAccept);
            found << f.field;
            said << f.message;
        }
        QCOMPARE(found, fields);
        QCOMPARE(said, messages);
    }

    // Tab is kept; every other character below the blank, and DEL, is refused,
    // named by its number, in any encoding of the file. The file keeps no blanks
    // around a value (a tab among them): each value that has some is told, with
    // the value as it is saved; blanks within stay.
    void valuesTheFileCannotHold_data()
    {
        QTest::addColumn<Code>("code");   // ControlCharacters or OuterBlanks: the rule run
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("messages");
        auto refusal = [](const QString &what, const QString &names) {
            return "The " + what + " contains control characters, which the configuration file can not hold: "
                   + names + ". Remove them first.";
        };
        auto notice = [](const QString &what, const QString &saved) {
            return "The " + what + " begins or ends with blanks, which the configuration file does not keep: "
                   + "it is saved as \"" + saved + "\".";
        };
        QTest::newRow("tab and printable characters pass") << Code::ControlCharacters << "a\tb \u00e9"
                                                           << "host" << QList<int>{} << QStringList{};
        QTest::newRow("NUL and line feed, DEL")
            << Code::ControlCharacters << QString("a") + QChar(0) + "b\nc" + QChar(0)
            << QString("h") + QChar(0x7F)
            << QList<int>{ObjectRecord::Description, ObjectRecord::attributeField(1)}
            << QStringList{refusal("description", "U+0000, U+000A"),
                           refusal("'Host (IP address)'", "U+007F")};
        QTest::newRow("blanks within pass") << Code::OuterBlanks << "a  b"
                                            << "host name" << QList<int>{} << QStringList{};
        QTest::newRow("leading and trailing blanks, a tab")
            << Code::OuterBlanks << "  padded "
            << "\thost" << QList<int>{ObjectRecord::Description, ObjectRecord::attributeField(1)}
            << QStringList{notice("description", "padded"), notice("'Host (IP address)'", "host")};
        QTest::newRow("blanks alone")
            << Code::OuterBlanks << "   "
            << "" << QList<int>{ObjectRecord::Description} << QStringList{notice("description", "")};
    }
    void valuesTheFileCannotHold()
    {
        QFETCH(Code, code);
        QFETCH(QString, description);
        QFETCH(QString, host);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, messages);
        ObjectRecord r = channel("N", T, {host});
        r[ObjectRecord::Description] = description;
        QList<int> found;
        QStringList said;
        const QList<ChannelFinding> findings = code == Code::ControlCharacters
                                                   ? controlCharacterFields(r, channelTypeCatalogue())
                                                   : outerBlankFields(r, channelTypeCatalogue());
        for (const ChannelFinding &f : findings) {
            QCOMPARE(f.code, code);
            // A control character is refused; blanks the file drops are told.
            QCOMPARE(f.mayAccept, code == Code::OuterBlanks);
            found << f.field;
            said << f.message;
        }
        QCOMPARE(found, fields);
        QCOMPARE(said, messages);
    }
};

QTEST_GUILESS_MAIN(TestValidation)
#include "tst_validation.moc"
