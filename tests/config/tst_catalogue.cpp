// The driver-setting keys, the type catalogue and the channels' clipboard names,
// checked against the values the configuration is documented to have. The
// expected texts are written out here, not computed by the code under test.
#include "config/ChannelCatalogue.h"
#include "model/DriverSettings.h"
#include "model/TypeCatalogue.h"

#include <QTest>

namespace {
// The help texts separate their lines with CR LF, and they are compared character by character
// below, so a bare line feed on either side would fail the comparison.
const QString CRLF = QStringLiteral("\r\n");
}

// Each test builds its own catalogue, settings or format, so the tests share no state and can run
// singly or in any order. Qt Test pairs a function with the one of the same name ending in _data
// and runs it once per row; renaming one of a pair without the other breaks the link.
class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void driverSettingKeysAndLabels()
    {
        DriverSettings s;
        fillDriverSettingKeys(s);
        const QStringList keys{"Default", "Trace", "RouteTable", "IncomingTCPIP", "PublicCalls", "AutoCheck"};
        const QStringList labels{"Default channel", "Log mode",     "Route table",
                                 "Server",          "Public calls", "Auto Check Revision"};
        // Setting slots count from 1 and the expected lists from 0, hence k - 1: slot 3 is held to
        // keys.at(2), "RouteTable".
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(s.key.at(size_t(k)), keys.at(k - 1));
            QCOMPARE(s.label.at(size_t(k)), labels.at(k - 1));
            // Filling in the keys and labels of a fresh record must leave its values empty.
            QVERIFY(s.value.at(size_t(k)).isEmpty());
        }
    }

    // Index 0 is the entry for "no type", with no key, no name and no attributes; it is also what
    // LookupTypeIndex answers for a key it does not find. The real types start at 1, and their
    // order matters because the other tests address them by these numbers.
    void typesAreAsTabled()
    {
        const TypeCatalogue c = channelTypeCatalogue();
        QCOMPARE(c[0].attributeCount, 0);
        QCOMPARE(c[0].key, QString());
        QCOMPARE(c[0].displayName, QString());
        QCOMPARE(c[1].key, QString("*WinPort"));
        QCOMPARE(c[1].displayName, QString("Serial port"));
        QCOMPARE(c[1].attributeCount, 6);
        QCOMPARE(c[2].key, QString("*TCP/IP"));
        QCOMPARE(c[2].displayName, QString("TCP/IP Network"));
        QCOMPARE(c[2].attributeCount, 2);
        QCOMPARE(c[3].key, QString("*LocalPort"));
        QCOMPARE(c[3].displayName, QString("Serial port (Hardware directly)"));
        QCOMPARE(c[3].attributeCount, 2);
    }

    // One row for each attribute in use, named type.slot and key. The title and the shown title
    // are separate columns because they differ where the stored title is empty: the key is shown
    // in its place, as in rows 1.1 and 3.1.
    void attributesAreAsTabled_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("help");
        QTest::addColumn<bool>("listOnly");

        // The closing "(Default: ...)" text is itself an entry of the choice list, so this list
        // has 13 entries for 12 ports. The directly driven port, type 3, offers only the four
        // below.
        const QStringList port12{"Com1", "Com2", "Com3",  "Com4",  "Com5",  "Com6",           "Com7",
                                 "Com8", "Com9", "Com10", "Com11", "Com12", "(Default: Com1)"};
        const QStringList port4{"Com1", "Com2", "Com3", "Com4", "(Default: Com1)"};
        const QStringList rates{"28800", "19200", "14400", "9600", "4800",
                                "2400",  "1200",  "600",   "300",  "(Default: 9600)"};
        const QString portHelp = "The port device to use for this communication channel." + CRLF
                                 + "The device names are defined in Windows.";
        const QString rateHelp = "The communication speed to use for this communication channel.";

        QTest::newRow("1.1 Port") << 1 << 1 << "Port"
                                  << ""
                                  << "Port"
                                  << "Com1" << port12 << portHelp << false;
        QTest::newRow("1.2 BitRate") << 1 << 2 << "BitRate"
                                     << "Bit rate (bps)"
                                     << "Bit rate (bps)"
                                     << "9600" << rates << rateHelp << false;
        // The only row with listOnly set; the other attributes with choices, such as the bit rate,
        // have it false.
        QTest::newRow("1.3 Handshake")
            << 1 << 3 << "Handshake"
            << "Flow control"
            << "Flow control"
            << "No" << QStringList{"No", "Hardware", "(Default: No)"}
            << ("Selects if handshaking with CTS shall be handled." + CRLF
                + "This might be required by some communication devices to wait for the "
                  "communication direction to change (send/receive switch-over).")
            << true;
        // The default holds two numbers in one text: 100 without flow control and 600 with it.
        // messageTimeOutDefault picks between them, so a change here also concerns its test
        // further down.
        QTest::newRow("1.4 MessageTimeOut")
            << 1 << 4 << "MessageTimeOut"
            << "Message time-out (ms)"
            << "Message time-out (ms)"
            << "100/600" << QStringList()
            << ("Time-out to wait for a communication answer." + CRLF
                + "It might be necessary to increase this when using communication devices with long delays.")
            << false;
        // Help texts are matched literally, spelling included, so a change of wording has to be
        // made in the catalogue and in the row together.
        QTest::newRow("1.5 CharTimeOut")
            << 1 << 5 << "CharTimeOut"
            << "Character time-out (ms)"
            << "Character time-out (ms)"
            << "0" << QStringList()
            << ("Time-out to wait between characters in a communication answer." + CRLF
                + "It might be necessary to increase this when using communication devices that "
                  "buffers the messages and sometimes creates delayes in the character stream.")
            << false;
        QTest::newRow("1.6 CtsTimeOut")
            << 1 << 6 << "CtsTimeOut"
            << "CTS time-out (ms)"
            << "CTS time-out (ms)"
            << "5000" << QStringList() << "Time-out to wait for CTS (when using flow control)." << false;
        QTest::newRow("2.1 Host")
            << 2 << 1 << "Host"
            << "Host (IP address)"
            << "Host (IP address)"
            << "No" << QStringList()
            << ("The default IP address to use for this communication channel." + CRLF
                + "This can used when you have only ONE communication route of type TCP/IP Network" + CRLF
                + "If you have SEVERAL communication routes, the IP adress shall be configured in "
                  "Communication Routing Tool instead.")
            << false;
        // "Port" is also the key of slot 1 in types 1 and 3, so a key identifies an attribute only
        // together with its type.
        QTest::newRow("2.2 Port") << 2 << 2 << "Port"
                                  << "Port (IP port number)"
                                  << "Port (IP port number)"
                                  << "26486" << QStringList()
                                  << ("The IP Port number to use." + CRLF
                                      + "This can be used to be able to communicate through fire walls.")
                                  << false;
        QTest::newRow("3.1 Port") << 3 << 1 << "Port"
                                  << ""
                                  << "Port"
                                  << "Com1" << port4 << portHelp << false;
        QTest::newRow("3.2 BitRate") << 3 << 2 << "BitRate"
                                     << "Bit rate (bps)"
                                     << "Bit rate (bps)"
                                     << "9600" << rates << rateHelp << false;
    }
    void attributesAreAsTabled()
    {
        QFETCH(int, type);
        QFETCH(int, slot);
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, shownTitle);
        QFETCH(QString, defaultValue);
        QFETCH(QStringList, choices);
        QFETCH(QString, help);
        QFETCH(bool, listOnly);
        const TypeCatalogue c = channelTypeCatalogue();
        const AttrDef &a = c[type].attr.at(size_t(slot));
        QCOMPARE(a.key, key);
        QCOMPARE(a.title, title);
        QCOMPARE(a.shownTitle(), shownTitle);
        QCOMPARE(a.defaultValue, defaultValue);
        // The catalogue keeps the choices as one text separated by tabs. An attribute without
        // choices has an empty list here, which joins to an empty text.
        QCOMPARE(a.choiceList, choices.join('\t'));
        QCOMPARE(a.helpText, help);
        // After the comparison above, this holds the rows themselves to the rule that a help text
        // has no line break at its end.
        QVERIFY(!a.helpText.endsWith('\n'));
        QCOMPARE(a.listOnly, listOnly);
    }

    // Checks the slots after the last one in use, up to 6: all six for type 0, none for type 1,
    // and 3 to 6 for types 2 and 3. The message names the type and slot, since a failure inside
    // the loops would otherwise not tell which one it was.
    void unusedSlotsStayEmpty()
    {
        const TypeCatalogue c = channelTypeCatalogue();
        for (int t = 0; t <= 3; ++t)
            for (int s = c[t].attributeCount + 1; s <= 6; ++s)
                QVERIFY2(c[t].attr.at(size_t(s)).key.isEmpty(),
                         qPrintable(QString("type %1 slot %2").arg(t).arg(s)));
    }

    // A key matches in any letter case but only as a whole: the star is part of it and a trailing
    // blank is not trimmed. Anything else gives 0, the empty entry.
    void lookupTypeIndex_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        QTest::newRow("serial") << "*WinPort" << 1;
        QTest::newRow("network lower case") << "*tcp/ip" << 2;
        QTest::newRow("direct upper case") << "*LOCALPORT" << 3;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("unknown") << "*Modem" << 0;
        QTest::newRow("trailing blank") << "*TCP/IP " << 0;
        QTest::newRow("without star") << "WinPort" << 0;
    }
    void lookupTypeIndex()
    {
        QFETCH(QString, key);
        QFETCH(int, index);
        const TypeCatalogue c = channelTypeCatalogue();
        QCOMPARE(LookupTypeIndex(c, key), index);
    }

    // Each named slot is the slot of its key in the file.
    void settingSlotsAreNamed_data()
    {
        QTest::addColumn<DriverSetting>("slot");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        QTest::newRow("default channel") << DriverSetting::DefaultChannel << "Default" << 1;
        QTest::newRow("log mode") << DriverSetting::LogMode << "Trace" << 2;
        QTest::newRow("route table") << DriverSetting::RouteTable << "RouteTable" << 3;
        QTest::newRow("server") << DriverSetting::Server << "IncomingTCPIP" << 4;
        QTest::newRow("public calls") << DriverSetting::PublicCalls << "PublicCalls" << 5;
        QTest::newRow("auto check") << DriverSetting::AutoCheck << "AutoCheck" << 6;
    }
    // Checks the name in two ways: by the key it gives, and by reading back a value stored under
    // the plain index. Only that one slot is filled, so a name that led to another slot would read
    // an empty text instead of "held".
    void settingSlotsAreNamed()
    {
        QFETCH(DriverSetting, slot);
        QFETCH(QString, key);
        QFETCH(int, index);
        QCOMPARE(driverSettingKey(slot), key);
        DriverSettings s;
        s.value.at(size_t(index)) = "held";
        QCOMPARE(settingValue(s, slot), QString("held"));
    }

    // The position in the list is the field number of a record. Field 0 has no key, and attribute
    // n stands at 3 + n, so Attribute6 is field 9.
    void channelsTravelAsCommunicationDevices()
    {
        const ClipboardFormat format = channelClipboardFormat();
        QCOMPARE(format.sectionName, QString("Communication Device"));
        const QStringList keys{"",           "Name",       "Type",       "Description", "Attribute1",
                               "Attribute2", "Attribute3", "Attribute4", "Attribute5",  "Attribute6"};
        for (int f = 0; f < 10; ++f)
            QCOMPARE(format.fieldKey.at(size_t(f)), keys.at(f));
    }

    // Only "Hardware", in any letter case, gives the longer time-out. Every other text tried, the
    // empty one and "..." included, falls back to 100.
    void messageTimeOutDefaultFollowsTheFlowControl_data()
    {
        QTest::addColumn<QString>("handshake");
        QTest::addColumn<QString>("shown");
        QTest::newRow("hardware") << "Hardware"
                                  << "600";
        QTest::newRow("hardware upper case") << "HARDWARE"
                                             << "600";
        QTest::newRow("no") << "No"
                            << "100";
        QTest::newRow("empty") << ""
                               << "100";
        QTest::newRow("mixed") << "..."
                               << "100";
    }
    void messageTimeOutDefaultFollowsTheFlowControl()
    {
        QFETCH(QString, handshake);
        QFETCH(QString, shown);
        QCOMPARE(messageTimeOutDefault(handshake), shown);
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
