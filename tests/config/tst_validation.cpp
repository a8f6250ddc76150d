// The checks of a channel on the rules alone, without a window or a box: the
// canonical forms of the values accepted, and the code, field and message of each
// finding, all of them, in order. The window (tests/channels) stops at the first.
#include "config/ChannelCatalogue.h"
#include "config/ChannelCharacterCheck.h"
#include "config/ChannelValidation.h"
#include "support/ChannelCheckCases.h"

#include <QTest>

namespace {

using namespace ChannelCheckCases;

// The doubtful values, which the user may keep; the rest are refused.
bool isQuestion(Code code)
{
    // Covers the findings of checkChannel alone. UnencodableCharacters may be accepted too, yet
    // gives false here; its own test asserts that flag directly.
    return code == Code::NameCharacters || code == Code::SerialPort || code == Code::Host;
}

// Builds the typed record and the expected one alike, so that a comparison of two whole records
// also catches a change in a field that the row does not mention.
ObjectRecord channel(const QString &name, const QString &type, const QStringList &values)
{
    ObjectRecord r;
    r[ObjectRecord::Name] = name;
    r[ObjectRecord::Type] = type;
    // A fixed text in both records: a check that altered the description would make the comparison
    // fail.
    r[ObjectRecord::Description] = "kept";
    // Slots count from 1 and the list from 0, so slot 2 reads values.at(1). The padding makes each
    // of the six reads valid for a short list.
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
        for (const Case &c : cases())
            QTest::newRow(c.tag) << c.name << c.type << c.values << c.nameAfter << c.typeAfter
                                 << c.valuesAfter << c.codes << c.attributeSlots;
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

        // The catalogue decides which rules the type brings, so the rows depend on its entries as
        // well as on the checking code.
        const ChannelCheck check = checkChannel(channel(name, type, values), channelTypeCatalogue());
        QCOMPARE(check.record, channel(nameAfter, typeAfter, valuesAfter));
        // Passing means no findings at all: a doubtful value that the user may keep still makes
        // passes() false.
        QCOMPARE(check.passes(), codes.isEmpty());
        QList<Code> found;
        QList<int> where;
        for (const ChannelFinding &f : check.findings) {
            found << f.code;
            where << f.attributeSlot();
            // The finding names its place twice, as a record field and as a slot; both must agree,
            // with slot 0 standing for the name.
            QCOMPARE(f.field, f.attributeSlot() == 0 ? ObjectRecord::Name
                                                     : ObjectRecord::attributeField(f.attributeSlot()));
            QCOMPARE(f.message, messageOf(f.code));
            QCOMPARE(f.mayAccept, isQuestion(f.code));
            // The finding carries the trimmed name, not the typed one: for " Main-1 " it says
            // "Main-1".
            QCOMPARE(f.channel, nameAfter);
        }
        // Comparing the whole lists after the loop catches a missing, surplus or misplaced
        // finding, which the checks inside the loop can not see.
        QCOMPARE(found, codes);
        QCOMPARE(where, attributeSlots);
    }

    // What each attribute takes, as the window tells it beside its meaning.
    void valuesText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("text");
        const auto row = [](const char *tag, ChannelType type, int slot, const char *text) {
            QTest::newRow(tag) << int(type) << slot << QString::fromLatin1(text);
        };
        row("serial port", ChannelType::SerialPort, 1, "Default: Com1. From Com1 to Com256.");
        row("bit rate, a list and a range", ChannelType::SerialPort, 2, "Default: 9600. From 150 to 115200.");
        row("flow control, list only", ChannelType::SerialPort, 3, "Default: No. One of: No, Hardware.");
        row("message time-out", ChannelType::SerialPort, 4, "Default: 100/600. From 100 to 2000.");
        row("character time-out", ChannelType::SerialPort, 5, "Default: 0. From 100 to 2000.");
        row("CTS time-out", ChannelType::SerialPort, 6, "Default: 5000. From 100 to 10000.");
        row("host, free text", ChannelType::Network, 1, "Default: No.");
        row("IP port", ChannelType::Network, 2, "Default: 26486. From 1 to 65535.");
        row("direct port", ChannelType::DirectPort, 1, "Default: Com1. From Com1 to Com256.");
        row("direct bit rate", ChannelType::DirectPort, 2, "Default: 9600. From 150 to 115200.");
        row("beyond the type's attributes", ChannelType::DirectPort, 3, "");
        row("no slot", ChannelType::SerialPort, 0, "");
        row("unknown type", ChannelType::Unknown, 1, "");
    }
    void valuesText()
    {
        QFETCH(int, type);
        QFETCH(int, slot);
        QFETCH(QString, text);
        QCOMPARE(attributeValuesText(channelTypeCatalogue(), ChannelType(type), slot), text);
    }

    // The default told is the one the catalogue holds at the time: the window
    // gives the message time-out the default that the flow control shown gives it.
    void valuesTextTellsTheDefaultAsItStands()
    {
        TypeCatalogue catalogue = channelTypeCatalogue();
        typeDef(catalogue, ChannelType::SerialPort).attr[SerialSlot::MessageTimeOut].defaultValue =
            messageTimeOutDefault(QStringLiteral("Hardware"));
        QCOMPARE(attributeValuesText(catalogue, ChannelType::SerialPort, SerialSlot::MessageTimeOut),
                 QStringLiteral("Default: 600. From 100 to 2000."));
        typeDef(catalogue, ChannelType::Network).attr[NetworkSlot::Host].defaultValue.clear();
        QCOMPARE(attributeValuesText(catalogue, ChannelType::Network, NetworkSlot::Host), QString());
    }

    // Where the window stops at a finding, the fields before it keep their
    // canonical forms and the rest stay as typed.
    void applyUpToAFinding()
    {
        // Gives three findings with good fields between them: the hyphen in the name, the bit rate
        // 1 and the message time-out "099", which is 99 and so below 100. The empty type and
        // "com4" pass but have canonical forms.
        const ObjectRecord typed = channel(" A-1 ", "", {"com4", "1", "", "099"});
        const ChannelCheck check = checkChannel(typed, channelTypeCatalogue());
        // Must come before the at() calls below: a failed QCOMPARE leaves the test, so the list is
        // not read beyond its end.
        QCOMPARE(check.findings.size(), 3);

        // The field of the finding is itself included: the name is trimmed, while the type after
        // it stays empty.
        ObjectRecord atName = typed;
        check.applyUpTo(atName, check.findings.at(0).field);
        QCOMPARE(atName, channel("A-1", "", {"com4", "1", "", "099"}));

        // Stopping at the bit rate takes in the type and slot 1 before it, so the empty type
        // becomes W and "com4" becomes "Com4".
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
        // Bytes a UTF-8 file held that are no UTF-8, as reading keeps them; the
        // second half of a character beyond the BMP is no such byte.
        const QString e9 = QString(QChar(0xDCE9)), x80 = QString(QChar(0xDC80));
        const QString envelope = QString::fromUtf8("\xF0\x9F\x93\xA9");   // U+1F4E9: D83D DCE9
        QTest::newRow("a UTF-8 file's bytes that are no UTF-8")
            << ProfileEncoding::Utf8Bom << T << "N" + x80 << "K" + e9 + "ller" + e9 + x80 << envelope
            << QList<int>{ObjectRecord::Name, ObjectRecord::Description}
            << QStringList{question("channel name", "byte 80 (not UTF-8)"),
                           question("description", "byte E9 (not UTF-8), byte 80 (not UTF-8)")};
        QTest::newRow("such a byte in a Windows-1252 file")
            << ProfileEncoding::Windows1252 << T << "N"
            << "K" + e9 << "h" << QList<int>{ObjectRecord::Description}
            << QStringList{question("description", "byte E9 (not UTF-8)")};
        QTest::newRow("a UTF-16 file holds them unit by unit")
            << ProfileEncoding::Utf16LeBom << T << "N"
            << "K" + e9 << "h" << QList<int>{} << QStringList{};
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

    // A change is asked about only where it touches a field: a field that holds
    // the text the stored channel holds is written as it was read. What OK stores
    // is the text with "?" where a UTF-8 file would write back a kept byte; a
    // Windows-1252 file writes its "?" itself.
    void onlyWhatAChangeTouchesIsAsked_data()
    {
        QTest::addColumn<ProfileEncoding>("encoding");
        QTest::addColumn<QString>("stored");   // the description before the change
        QTest::addColumn<QString>("changed");   // and after
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("accepted");   // what OK stores
        const QString e9 = QString(QChar(0xDCE9));
        const QString envelope = QString::fromUtf8("\xF0\x9F\x93\xA9");
        QTest::newRow("UTF-8, untouched") << ProfileEncoding::Utf8Bom << "K" + e9 << "K" + e9 << false << "";
        QTest::newRow("UTF-8, changed")
            << ProfileEncoding::Utf8Bom << "K" + e9 << envelope + "K" + e9 + "!" << true << envelope + "K?!";
        QTest::newRow("Windows-1252, changed")
            << ProfileEncoding::Windows1252 << "K" << QString::fromUtf8("K\xCE\xA9") << true
            << QString::fromUtf8("K\xCE\xA9");
        QTest::newRow("Windows-1252, untouched")
            << ProfileEncoding::Windows1252 << QString::fromUtf8("K\xCE\xA9")
            << QString::fromUtf8("K\xCE\xA9") << false << "";
    }
    void onlyWhatAChangeTouchesIsAsked()
    {
        QFETCH(ProfileEncoding, encoding);
        QFETCH(QString, stored);
        QFETCH(QString, changed);
        QFETCH(bool, asked);
        QFETCH(QString, accepted);
        ObjectRecord before = channel("N", T, {"h"});
        before[ObjectRecord::Description] = stored;
        ObjectRecord after = before;
        after[ObjectRecord::Description] = changed;
        after.attribute(1) = QString::fromUtf8("h\xCE\xA9");   // touched too, held by UTF-8 alone
        const QList<ChannelFinding> found =
            unencodableFields(after, channelTypeCatalogue(), encoding, &before);
        QList<int> fields;
        for (const ChannelFinding &f : found)
            fields << f.field;
        QList<int> expected;
        if (asked)
            expected << ObjectRecord::Description;
        if (encoding == ProfileEncoding::Windows1252)
            expected << ObjectRecord::attributeField(1);
        QCOMPARE(fields, expected);
        if (asked)
            QCOMPARE(acceptedText(changed, encoding), accepted);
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

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestValidation)
#include "tst_validation.moc"
