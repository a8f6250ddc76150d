// Starting a program detached: it runs in the given folder with the arguments as
// they are, and a program that can not be started is reported once.
#include "desktop/ProgramStart.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Starts programs detached through `TAVfileStartApplication` and checks both outcomes. In the good
// case the recording script writes down its folder and arguments, which are compared with what was
// passed. In the bad cases the function must return false and give one notice, which the message
// script answers and records. `init` clears both the recorded notices and the script's record, so
// each row sees its own results alone.
class TestStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::scriptMessages();
        QVERIFY(m_dir.isValid());
        m_script = m_dir.filePath(QStringLiteral("record.sh"));
        qputenv("ZEZ_RECORD", QFile::encodeName(record()));
        QVERIFY(QFile::copy(TestSupport::fixture(QStringLiteral("record-args.sh")), m_script));
        QVERIFY(QFile::setPermissions(m_script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The folder's name holds a blank, so a start that split it would not run in the right
        // place.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("work folder")));
    }
    void init()
    {
        MessageSeam::clear();
        QFile::remove(record());
    }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void startsInTheFolderWithTheArgumentsAsTheyAre()
    {
        const QString folder = m_dir.filePath(QStringLiteral("work folder"));
        // One argument holds a blank, one holds characters a shell would act on, and the last is
        // empty. Each has to arrive as a single, unchanged argument.
        const QStringList arguments{"B=Debug", "two words", "$HOME;`true`", ""};
        QVERIFY(TAVfileStartApplication(m_script, arguments, folder));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record()), 10000);
        // The empty last argument shows as an empty line, so the expected text ends with two line
        // breaks.
        const QString expected = folder + '\n' + arguments.join('\n') + '\n';
        QCOMPARE(QString::fromUtf8(TestSupport::readFile(record())), expected);
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // A program that is not there is "not installed", with the place looked at;
    // one that is there but cannot run is named with the system's reason.
    void aProgramThatCanNotStartIsReportedOnce_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("expected");   // the whole notice, or its start followed by a reason
        QTest::addColumn<bool>("withReason");
        const QString missing = m_dir.filePath(QStringLiteral("Nothing.exe"));
        const QString plain = m_dir.filePath(QStringLiteral("plain.txt"));
        const QString folder = m_dir.filePath(QStringLiteral("work folder"));
        QTest::newRow("missing") << missing
                                 << "The program Nothing.exe is not installed (looked for " + missing + ")"
                                 << false;
        // The reason comes from the system and its wording can differ, so these rows give only the
        // start of the notice.
        QTest::newRow("not executable") << plain << "The program " + plain + " can not be started: " << true;
        QTest::newRow("a folder") << folder << "The program " + folder + " can not be started: " << true;
    }
    void aProgramThatCanNotStartIsReportedOnce()
    {
        QFETCH(QString, program);
        QFETCH(QString, expected);
        QFETCH(bool, withReason);
        // The data function has only named this path. The file has to exist before the call, or
        // the row would get the "not installed" notice instead.
        TestSupport::writeFile(m_dir.filePath(QStringLiteral("plain.txt")), "text\n");
        // One answer is queued for one notice; `cleanup` fails the row if no notice came to use
        // it.
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!TAVfileStartApplication(program, {QStringLiteral("-x")}, m_dir.path()));
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.size(), 1);
        if (!withReason) {
            QCOMPARE(shown.at(0), expected);
            return;
        }
        QVERIFY2(shown.at(0).startsWith(expected), qPrintable(shown.at(0)));
        // `startsWith` would also accept the bare beginning, so the length shows that a reason
        // really follows.
        QVERIFY2(shown.at(0).size() > expected.size(), "the reason is missing");
    }

private:
    QString record() const { return m_dir.filePath(QStringLiteral("record.txt")); }

    QTemporaryDir m_dir;
    QString m_script;
};

// This main creates no GUI application, so a real message box could not be opened here and the
// notices have to be scripted.
QTEST_GUILESS_MAIN(TestStart)
#include "tst_start.moc"
