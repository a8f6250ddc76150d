// The texts of the About and Revisions boxes: the program's version and revision
// number, the library's revision line, and the tool's say in the Revisions text.
#include "FrameworkFixture.h"
#include "core/SharedTexts.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/help/AboutTexts.h"
#include "framework/help/HelpCommands.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// A tool that adds a line of its own to the library part of the Revisions text.
class RevisionTool : public TestTool {
public:
    using TestTool::TestTool;
    // The base class runs first, so the text it records in eventTexts is the one the framework
    // passed in, before this tool's line is added.
    ToolEventResult ToolEvent(ToolEventCode code, QString &text) override
    {
        const ToolEventResult result = TestTool::ToolEvent(code, text);
        if (code == ToolEventCode::Revisions)
            text += QStringLiteral("\r\nChannel layer, Revision 7");
        return result;
    }
};

}   // namespace

// Compares the version, revision and library texts with literal strings, then runs the Revisions
// command once and checks the whole message it shows.
class TestRevisions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    // Runs before each test function and data row, so messages shown earlier do not count in the
    // next one.
    void init() { MessageSeam::clear(); }

    // Only the first digit of the minor number is shown. The revision is split into hundreds and a
    // two-digit rest: 130 gives 1-30, 5 gives 0-05 and 1234 gives 12-34.
    void versionsShowTheirFirstMinorDigitAndARevisionInTwoParts_data()
    {
        QTest::addColumn<QString>("version");   // as the build gives it to the application
        QTest::addColumn<QString>("about");
        QTest::addColumn<QString>("revision");
        QTest::newRow("1.2 revision 130") << "1.2.130"
                                          << "1.2"
                                          << "1.2-1-30";
        // Minor 12 is shown as 1, so 1.12 reads the same as 1.1 would.
        QTest::newRow("two-digit minor") << "1.12.130"
                                         << "1.1"
                                         << "1.1-1-30";
        QTest::newRow("revision 5") << "1.2.5"
                                    << "1.2"
                                    << "1.2-0-05";
        QTest::newRow("revision 1234") << "1.2.1234"
                                       << "1.2"
                                       << "1.2-12-34";
        QTest::newRow("revision 100") << "4.0.100"
                                      << "4.0"
                                      << "4.0-1-00";
        QTest::newRow("no revision number") << "2.5"
                                            << "2.5"
                                            << "2.5-0-00";
        // An empty version counts as zero in every part instead of leaving gaps in the text.
        QTest::newRow("no version") << ""
                                    << "0.0"
                                    << "0.0-0-00";
    }
    void versionsShowTheirFirstMinorDigitAndARevisionInTwoParts()
    {
        QFETCH(QString, version);
        QFETCH(QString, about);
        QFETCH(QString, revision);
        // Both texts are built from the same parsed version; the About text leaves the revision
        // out.
        const ProgramVersion v = ProgramVersion::fromText(version);
        QCOMPARE(aboutText("Zaderadododar Ezaz", v),
                 "Zaderadododar Ezaz, Version: " + about + "\r\n\r\n" + copyrightLine());
        QCOMPARE(ProgramRevision(v, "2024-03-01"), "Revision: " + revision + ", Date: 2024-03-01");
    }

    void libraryRevisionLine_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<QList<int>>("record");   // A, B, C, D
        QTest::addColumn<QString>("line");
        // The last number is padded to two digits, so 7 becomes 07, while 123 below keeps its
        // three.
        QTest::newRow("D = 7") << true << QList<int>{1, 2, 3, 7} << "\r\nVUReDud, Revision 1.2-3-07";
        QTest::newRow("D of three digits")
            << true << QList<int>{4, 10, 0, 123} << "\r\nVUReDud, Revision 4.10-0-123";
        // The record is filled as in the first row, which shows that its numbers are ignored once
        // the library is not known.
        QTest::newRow("not known") << false << QList<int>{1, 2, 3, 7}
                                   << "\r\nError in Velmora General Library";
    }
    void libraryRevisionLine()
    {
        QFETCH(bool, known);
        QFETCH(QList<int>, record);
        QFETCH(QString, line);
        QCOMPARE(libraryRevisionPart(known,
                                     LibraryRevisionRecord{record[0], record[1], record[2], record[3]}),
                 line);
    }

    void executableDateIsEmptyWhenItCanNotBeRead()
    {
        // A file that is missing gives an empty text, not an error; the running test program
        // serves as one that surely exists.
        QCOMPARE(executableDate("/no/such/folder/program"), QString());
        QVERIFY(!executableDate(QCoreApplication::applicationFilePath()).isEmpty());
    }

    void revisionsTextCarriesWhatTheToolMadeOfTheLibraryLine()
    {
        FrameworkFixture f;
        // Created on the same editor after the fixture's own tool; the events checked below show
        // that this one is asked.
        RevisionTool tool(f.editor);
        // The application version is global to the process, so it is set just for the command and
        // emptied again afterwards.
        QCoreApplication::setApplicationVersion("1.2.130");
        // Queued first, because the command shows its box before it returns.
        MessageSeam::queueAnswer(MessageButton::Ok);
        f.editor.helpCommands().RevisionsCommand();
        QCoreApplication::setApplicationVersion(QString());

        QString libraryText;
        LibraryRevisionRecord record;
        // The expected library line is built with the program's own functions, so the test holds
        // whether or not the library is known here.
        const QString libraryPart = libraryRevisionPart(LibraryRevision(libraryText, record), record);
        QCOMPARE(tool.events, QList<ToolEventCode>{ToolEventCode::Revisions});
        // The tool was handed the plain library line; its own addition appears only in the
        // message, which shows that the framework uses the text as the tool left it.
        QCOMPARE(tool.eventTexts, QStringList{libraryPart});
        QCOMPARE(MessageSeam::shown().size(), 1);
        const QString text = MessageSeam::shown().constFirst();
        // The program's date depends on the build, so the text is checked from both ends and the
        // date itself is left open.
        QVERIFY2(text.startsWith("Zaderadododar Ezaz, Revision: 1.2-1-30, Date: "), qPrintable(text));
        QVERIFY2(text.endsWith("\r\n\r\nVEZezi, Revision 1.2-1-30, Date: 2002-12-10" + libraryPart
                               + "\r\nChannel layer, Revision 7\r\n\r\n" + copyrightLine()),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestRevisions)
#include "tst_revisions.moc"
