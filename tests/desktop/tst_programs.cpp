// StartProgram: how a command text becomes a program and its arguments, with a
// real script that records what it got; and how an argument text is split.
#include "core/CommandLine.h"
#include "core/PathParts.h"
#include "desktop/ProgramStart.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs a real script through `StartProgram` and reads back the folder and arguments it recorded.
// `initTestCase` installs the script under a path without a blank and one with a blank, and makes
// the work folder current. `init` removes the old record, so a record that exists was written by
// the present case. Commands that can not start are checked by their notice instead. The splitting
// of argument texts and paths is tested directly, without starting anything.
class TestPrograms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::scriptMessages();
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Prod System")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("work")));
        // Set before anything is started, because a child process gets a copy of the environment
        // as it is at its start.
        qputenv("ZEZ_RECORD", QFile::encodeName(record()));
        m_plain = installScript(QStringLiteral("bin/record.sh"));
        m_blank = installScript(QStringLiteral("Prod System/record.sh"));
        // Remembered so that `cleanupTestCase` can leave the temporary folder before it is deleted
        // along with `m_dir`.
        m_oldCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.filePath(QStringLiteral("work"))));
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldCurrent); }
    void init()
    {
        MessageSeam::clear();
        // A record left by an earlier case would end the wait for the new one at once and be
        // compared in its place.
        QFile::remove(record());
    }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void commandBecomesProgramAndArguments_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QStringList>("expected");
        const QString plain = m_dir.filePath(QStringLiteral("bin/record.sh"));
        const QString blank = m_dir.filePath(QStringLiteral("Prod System/record.sh"));
        QTest::newRow("options split off") << plain + " -x"
                                           << "" << QStringList{"-x"};
        QTest::newRow("several options") << plain + " -x B=Debug"
                                         << "" << QStringList{"-x", "B=Debug"};
        QTest::newRow("blanks around") << "  " + plain + " -x  "
                                       << "" << QStringList{"-x"};
        // The quotes hold the blank in "Prod System" together. What follows the closing quote is
        // split off as arguments, and the quotes themselves are not part of the path.
        QTest::newRow("quoted path with blank") << '"' + blank + "\" -x"
                                                << "" << QStringList{"-x"};
        QTest::newRow("quoted path alone") << '"' + blank + '"' << "" << QStringList{};
        // Here the unquoted text as a whole names an existing program, so it is expected to start
        // in spite of its blank. With " -x" added it no longer does, as
        // anUnstartableCommandGivesOneNotice shows.
        QTest::newRow("path with blank as it is") << blank << "" << QStringList{};
        QTest::newRow("arguments given") << blank << "B=Debug Info=All" << QStringList{"B=Debug", "Info=All"};
        // The quotes group but are not passed on, so `/W="4711"` reaches the program as `/W=4711`.
        QTest::newRow("quoted argument") << plain << " /W=\"4711\"" << QStringList{"/W=4711"};
    }
    void commandBecomesProgramAndArguments()
    {
        QFETCH(QString, command);
        QFETCH(QString, arguments);
        QFETCH(QStringList, expected);
        StartProgram(command, arguments);
        // The script runs in a process of its own and `StartProgram` does not hand back its
        // result, so the test waits up to ten seconds for the record to appear.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record()), 10000);
        // For the argument "-x" the record is the folder, a line break, "-x" and a line break.
        // Splitting gives three entries; the empty last one and the folder are taken off below,
        // which leaves just the arguments.
        QStringList lines = QString::fromUtf8(TestSupport::readFile(record())).split('\n');
        QCOMPARE(lines.takeLast(), QString());   // the record ends with a line break
        QCOMPARE(lines.takeFirst(), m_dir.filePath(QStringLiteral("work")));   // the current folder
        QCOMPARE(lines, expected);
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // With arguments of its own the command is the program, blanks and all; a
    // program that is not there is reported once.
    void givenArgumentsNeverSplitTheCommand()
    {
        // Since "-y" is passed separately, the " -x" here counts as part of the file name, and no
        // file called "record.sh -x" exists.
        const QString command = m_dir.filePath(QStringLiteral("bin/record.sh")) + " -x";
        MessageSeam::queueAnswer(MessageButton::Ok);
        StartProgram(command, QStringLiteral("-y"));
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown,
                 QStringList{"The program record.sh -x is not installed (looked for " + command + ")"});
        // The script itself does exist, so a record here would mean that the command had been
        // split after all.
        QVERIFY(!QFile::exists(record()));
    }

    // An unquoted path with a blank is split at the blank, so its first part is not
    // a program: one notice, nothing started.
    void anUnstartableCommandGivesOneNotice()
    {
        const QString script = m_dir.filePath(QStringLiteral("Prod System/record.sh"));
        MessageSeam::queueAnswer(MessageButton::Ok);
        StartProgram(script + " -x", QString());
        const QStringList shown = MessageSeam::shown();
        // The text is cut at the blank in "Prod System", which leaves a path ending in "Prod". The
        // notice names that last part and then the full path that was tried.
        const QString program = m_dir.filePath(QStringLiteral("Prod"));
        QCOMPARE(shown, QStringList{"The program Prod is not installed (looked for " + program + ")"});
    }

    void logicalProgramPathsAreResolved()
    {
        TestSupport::Folders folders;
        const QString target = folders.prod() + QStringLiteral("/System/record.sh");
        // `QFile::copy` creates no folders, so the System folder must already be there below
        // `folders.prod()`.
        QVERIFY(QFile::copy(m_plain, target));
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        StartProgram(QStringLiteral("Prod:\\System\\record.sh"), QStringLiteral("B=Debug Info=All"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record()), 10000);
        // The whole record is compared at once: the work folder, then each argument on a line of
        // its own.
        QCOMPARE(TestSupport::readFile(record()),
                 QFile::encodeName(m_dir.filePath("work")) + "\nB=Debug\nInfo=All\n");
    }

    void splitArguments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks only") << "   " << QStringList{};
        QTest::newRow("words") << "B=Debug Info=All" << QStringList{"B=Debug", "Info=All"};
        QTest::newRow("runs of blanks and tabs") << "  a \t b  " << QStringList{"a", "b"};
        QTest::newRow("quotes group") << "\"two words\" x" << QStringList{"two words", "x"};
        // A quote may open in the middle of a word. The blank in "12 34" then does not end the
        // argument, and the text before the quote stays joined to it.
        QTest::newRow("quotes inside a word") << " /W=\"12 34\"" << QStringList{"/W=12 34"};
        // Empty quotes give an empty argument, whereas blanks alone give none.
        QTest::newRow("empty quotes") << "a \"\" b" << QStringList{"a", "", "b"};
        QTest::newRow("unclosed quote runs to the end") << "a \"b c" << QStringList{"a", "b c"};
        // No shell takes part, so the variable, the semicolon and the star are plain characters
        // and only the blank separates.
        QTest::newRow("shell characters stay") << "$HOME;rm *" << QStringList{"$HOME;rm", "*"};
    }
    void splitArguments()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(splitCommandLine(text), expected);
    }

    void pathPartsAreTheLibrarys()
    {
        // The path is divided at its last backslash, and the folder comes back without that
        // backslash.
        QCOMPARE(FolderPart(QStringLiteral("Prod:\\System\\VoduRiv.exe")), QStringLiteral("Prod:\\System"));
        QCOMPARE(FileNamePart(QStringLiteral("Prod:\\System\\VoduRiv.exe")), QStringLiteral("VoduRiv.exe"));
    }

private:
    // Where the recording script writes its working folder and arguments.
    QString record() const { return m_dir.filePath(QStringLiteral("record.txt")); }

    QString installScript(const QString &name)
    {
        QString path = m_dir.filePath(name);
        // `QFile::copy` does not replace an existing file, so each name can be installed only once
        // per folder. The test macros can not be used here, because they return without a value
        // and this function returns a QString.
        if (!QFile::copy(TestSupport::fixture(QStringLiteral("record-args.sh")), path)
            || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qFatal("cannot install %s", qPrintable(path));
        return path;
    }

    // Created with the test object and deleted with it, so the paths are valid in every case and
    // data function.
    QTemporaryDir m_dir;
    QString m_plain, m_blank, m_oldCurrent;
};

QTEST_MAIN(TestPrograms)
#include "tst_programs.moc"
