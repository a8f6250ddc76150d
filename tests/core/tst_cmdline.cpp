// The command line: options /D and /W, quoting, and the text built from argv.
#include "core/CommandLine.h"

#include <QTest>

using OptionalText = std::optional<QString>;
// Registers the optional as a meta type, which QVariant needs to carry it in the columns of
// options_data() and back through QFETCH.
Q_DECLARE_METATYPE(OptionalText)

class TestCmdLine : public QObject {
    Q_OBJECT
private slots:
    void options_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<OptionalText>("d");
        QTest::addColumn<OptionalText>("w");
        const OptionalText none;
        QTest::newRow("empty") << "" << none << none;
        QTest::newRow("both") << "/D=Win:\\VEZuzi.Ini /W=4711" << OptionalText("Win:\\VEZuzi.Ini")
                              << OptionalText("4711");
        QTest::newRow("letter case") << "/d=x /w=1" << OptionalText("x") << OptionalText("1");
        QTest::newRow("quoted value with blanks")
            << "/D=\"Win:\\My Files\\a.ini\"" << OptionalText("Win:\\My Files\\a.ini") << none;
        QTest::newRow("one quoted blank") << "/D=\" \"" << OptionalText(" ") << none;
        // The first quotation mark opens before the slash and takes in the blank after the equals
        // sign, so D is one blank; without quotes that blank would end the option, as in the row
        // "empty value".
        QTest::newRow("whole option quoted")
            << "\"/D= \" /W=\"12\"" << OptionalText(" ") << OptionalText("12");
        // An option that is present without text gives an empty string, which the optional keeps
        // apart from none, an option that is absent.
        QTest::newRow("empty value") << "/D= /W=5" << OptionalText("") << OptionalText("5");
        QTest::newRow("no equals sign") << "/D" << OptionalText("") << none;
        QTest::newRow("extra blanks and tabs") << "  \t/W=3\t  " << none << OptionalText("3");
        QTest::newRow("the last one counts") << "/W=1 /W=2" << none << OptionalText("2");
        // D needs its slash and the name must match in full: Dx and Wait are other options and D=2
        // is a plain word, so both lookups stay empty.
        QTest::newRow("other options and words") << "B=Debug /Dx=1 D=2 /Wait" << none << none;
        QTest::newRow("equals sign in value") << "/D=a=b" << OptionalText("a=b") << none;
        // The end of the text closes the quotation.
        QTest::newRow("unclosed quotation mark") << "/D=\"a b" << OptionalText("a b") << none;
    }
    void options()
    {
        QFETCH(QString, commandLine);
        QFETCH(OptionalText, d);
        QFETCH(OptionalText, w);
        const CommandLine parsed = TAVintpReadCmdLineString(commandLine);
        QCOMPARE(parsed.entry("D"), d);
        QCOMPARE(parsed.entry("W"), w);
    }

    void otherArgumentsAreKeptWithoutName()
    {
        const CommandLine parsed = TAVintpReadCmdLineString("first \"second one\" /D=x \"\"");
        // The empty pair of quotes counts as an argument of its own, hence four entries and not
        // three.
        QCOMPARE(parsed.entries().size(), size_t(4));
        QCOMPARE(parsed.entries()[1].name, QString());
        QCOMPARE(parsed.entries()[1].value, QString("second one"));
        QCOMPARE(parsed.entries()[3].value, QString());
        // Looking up the empty name finds nothing, although entry 1 has just that name.
        QCOMPARE(parsed.entry(""), std::nullopt);
    }

    // The arguments as main() receives them, after the shell removed its quotes.
    void textFromArgumentsParsesBack()
    {
        const QStringList arguments{"/usr/bin/zaderadododar-ezaz", "/D= ", "/W=77", "/D=My File.Ini"};
        const QString text = commandLineText(arguments);
        // The program's path is left out, and an argument with a blank is quoted as a whole, from
        // its slash on; /W=77 needs no quotes.
        QCOMPARE(text, QString("\"/D= \" /W=77 \"/D=My File.Ini\""));
        const CommandLine parsed = TAVintpReadCmdLineString(text);
        // The text holds /D twice and the last one counts, so the value of one blank is checked by
        // itself below.
        QCOMPARE(parsed.entry("d"), OptionalText("My File.Ini"));
        QCOMPARE(parsed.entry("w"), OptionalText("77"));
        QCOMPARE(TAVintpReadCmdLineString(commandLineText({"prog", "/D= "})).entry("D"), OptionalText(" "));
    }
};

QTEST_GUILESS_MAIN(TestCmdLine)
#include "tst_cmdline.moc"
