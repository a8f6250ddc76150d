// The bash completion of vezuzi, run in bash as the shell runs it, on the line
// typed up to the cursor: commands, options, the channel names of the file
// named, the keys of a channel's type, file names; and names that hold blanks,
// quotes and the shell's other characters, offered so that the shell reads each
// back as one word.
#include "CliProcess.h"
#include "support/FileSupport.h"

#include <QFileInfo>
#include <QTest>

namespace {

// The completion's replies for the line typed, and bash's exit status; the
// environment has the built vezuzi first on PATH and `win` as VELMORA_WIN.
struct Completion {
    int status = -1;
    QStringList replies;
};

QProcessEnvironment completionEnvironment(const QString &win)
{
    QProcessEnvironment env = Cli::environment(win);
    env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(ZEZ_CLI_BINARY)).absolutePath()
                                           + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    return env;
}

// Runs `script` in bash after the completion has been sourced and COMP_LINE and
// COMP_POINT set to `line`, as bash sets them before it calls the function;
// `more` follow as $3, $4, ...
QStringList runInBash(const QString &win, const QString &line, const QString &script,
                      const QStringList &more = {})
{
    QProcess bash;
    bash.setProcessEnvironment(completionEnvironment(win));
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"),
                           QStringLiteral("source \"$1\"; COMP_LINE=$2; COMP_POINT=${#COMP_LINE}; ") + script,
                           QStringLiteral("bash"), QStringLiteral(ZEZ_CLI_COMPLETION), line}
                   + more);
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0)
        return {QStringLiteral("bash failed: ") + QString::fromUtf8(bash.readAllStandardError())};
    return QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QString Complete = QStringLiteral("_vezuzi vezuzi; printf '%s\\n' \"${COMPREPLY[@]}\"");

}   // namespace

class TestCliCompletion : public QObject {
    Q_OBJECT
private slots:
    void completes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("line");   // up to the cursor
        QTest::addColumn<QStringList>("replies");
        const QString full = QStringLiteral("VEZuzi-full.ini");
        const QString names = QStringLiteral("Completion-names.ini");
        QTest::newRow("command") << full << "vezuzi re" << QStringList{"rename", "repair"};
        QTest::newRow("option") << full << "vezuzi list --j" << QStringList{"--json"};
        QTest::newRow("copy option") << full << "vezuzi import --c" << QStringList{"--copy-files"};
        QTest::newRow("apply") << full << "vezuzi ap" << QStringList{"apply"};
        QTest::newRow("diff option") << full << "vezuzi apply --di" << QStringList{"--diff"};
        QTest::newRow("option of the command only") << full << "vezuzi list --d" << QStringList{};
        QTest::newRow("option before the command")
            << full << "vezuzi --d" << QStringList{"--dry-run", "--diff"};
        QTest::newRow("no option after --") << full << "vezuzi delete -- --" << QStringList{};
        QTest::newRow("channel") << full << "vezuzi show "
                                 << QStringList{"Main", "Net", "Local", "Odd", "Bare"};
        QTest::newRow("channel begun") << full << "vezuzi delete Main L" << QStringList{"Local"};
        QTest::newRow("key to set") << full << "vezuzi set Main Bi" << QStringList{"BitRate="};
        QTest::newRow("key to get") << full << "vezuzi get net "
                                    << QStringList{"Name", "Type", "Description", "Host", "Port"};
        QTest::newRow("key of the type added")
            << full << "vezuzi add Spare *TCP/IP " << QStringList{"Description=", "Host=", "Port="};
        // A type begins with "*", which the shell would take as a pattern.
        QTest::newRow("type") << full << "vezuzi add Spare *T" << QStringList{"\\*TCP/IP"};
        QTest::newRow("log mode") << full << "vezuzi log f" << QStringList{"fails"};
        QTest::newRow("file given") << full << "vezuzi --win OTHER show "
                                    << QStringList{"Channel1", "Line", "Radio", "Net"};
        QTest::newRow("file given with =") << full << "vezuzi show --win=OTHER L" << QStringList{"Line"};
        // The values a key's list offers, after the word break at '='.
        QTest::newRow("list-only values")
            << full << "vezuzi set Main Handshake=" << QStringList{"No", "Hardware"};
        QTest::newRow("value begun") << full << "vezuzi set main handshake=H" << QStringList{"Hardware"};
        QTest::newRow("ports") << full
                               << "vezuzi set Local Port=" << QStringList{"Com1", "Com2", "Com3", "Com4"};
        QTest::newRow("value for the type added")
            << full << "vezuzi add Spare *WinPort Handshake=" << QStringList{"No", "Hardware"};
        QTest::newRow("no values without a list") << full << "vezuzi set Main CtsTimeOut=" << QStringList{};
        QTest::newRow("channels not named yet")
            << full << "vezuzi delete Main odd " << QStringList{"Net", "Local", "Bare"};
        QTest::newRow("command to help with") << full << "vezuzi help re" << QStringList{"rename", "repair"};
        QTest::newRow("type to list the keys of") << full << "vezuzi keys *L" << QStringList{"\\*LocalPort"};
        QTest::newRow("no more operands") << full << "vezuzi default Main " << QStringList{};
        QTest::newRow("blank escaped") << names << "vezuzi show Bo" << QStringList{"Boiler\\ Room", "Boiler"};
        QTest::newRow("blank typed escaped")
            << names << "vezuzi show Boiler\\ " << QStringList{"Boiler\\ Room"};
        QTest::newRow("quote escaped") << names << "vezuzi show O" << QStringList{"O\\'Brien"};
        QTest::newRow("in single quotes") << names << "vezuzi show 'Boiler R" << QStringList{"Boiler Room"};
        QTest::newRow("quote in single quotes") << names << "vezuzi show 'O" << QStringList{"O'\\''Brien"};
        QTest::newRow("in double quotes")
            << names << "vezuzi show \"Co" << QStringList{"Cost \\$Centre \\\"A\\\""};
        // Bash completes the text after the last word break (':' and '=').
        QTest::newRow("after a word break") << names << "vezuzi show Room:" << QStringList{"2=B"};
    }
    void completes()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, line);
        QFETCH(QStringList, replies);
        TestSupport::Folders folders;
        folders.seedWin(fixture);
        QTemporaryDir other;
        QVERIFY(TestSupport::writeFile(other.path() + QStringLiteral("/VEZuzi.Ini"),
                                       TestSupport::readFile(
                                           TestSupport::fixture(QStringLiteral("GuiEdit.Ini")))));
        line.replace(QStringLiteral("OTHER"), other.path());
        QCOMPARE(runInBash(folders.win(), line, Complete), replies);
    }

    // Folders after --win, files after --file and for apply, as bash lists them.
    void completesFileNames_data()
    {
        QTest::addColumn<QString>("line");   // FOLDER stands for the folder of the files
        QTest::addColumn<QStringList>("replies");
        QTest::newRow("folder") << "vezuzi --win FOLDER/s" << QStringList{"FOLDER/sub"};
        QTest::newRow("folder after =") << "vezuzi list --win=FOLDER/s" << QStringList{"FOLDER/sub"};
        QTest::newRow("file") << "vezuzi --file FOLDER/s" << QStringList{"FOLDER/state.json", "FOLDER/sub"};
        QTest::newRow("state to apply") << "vezuzi apply FOLDER/st" << QStringList{"FOLDER/state.json"};
        QTest::newRow("no value for --wait") << "vezuzi set --wait " << QStringList{};
    }
    void completesFileNames()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, replies);
        TestSupport::Folders folders;
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(TestSupport::writeFile(folder.filePath(QStringLiteral("state.json")), "[]"));
        line.replace(QStringLiteral("FOLDER"), folder.path());
        replies.replaceInStrings(QStringLiteral("FOLDER"), folder.path());
        QStringList got = runInBash(folders.win(), line, Complete);
        got.sort();
        QCOMPARE(got, replies);
    }

    // What the completion puts in place of the text typed reads back, in the
    // shell, as the channel's name: vezuzi receives exactly that name.
    void completedNameReadsBackAsOneWord_data()
    {
        QTest::addColumn<QString>("typed");   // the word at the cursor
        QTest::addColumn<QString>("kept");   // what bash keeps of it before the text it completes
        QTest::addColumn<QString>("closing");   // the quote bash closes after a single match
        QTest::addColumn<QString>("name");
        QTest::newRow("blank") << "Boiler\\ "
                               << ""
                               << ""
                               << "Boiler Room";
        QTest::newRow("blank in quotes") << "'Boiler "
                                         << "'"
                                         << "'"
                                         << "Boiler Room";
        QTest::newRow("quote") << "O"
                               << ""
                               << ""
                               << "O'Brien";
        QTest::newRow("quote in quotes") << "'O"
                                         << "'"
                                         << "'"
                                         << "O'Brien";
        QTest::newRow("dollar and quotes") << "Co"
                                           << ""
                                           << ""
                                           << "Cost $Centre \"A\"";
        QTest::newRow("dollar in double quotes") << "\"Co"
                                                 << "\""
                                                 << "\""
                                                 << "Cost $Centre \"A\"";
        QTest::newRow("word breaks") << "Room:"
                                     << "Room:"
                                     << ""
                                     << "Room:2=B";
    }
    void completedNameReadsBackAsOneWord()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, closing);
        QFETCH(QString, name);
        TestSupport::Folders folders;
        folders.seedWin(QStringLiteral("Completion-names.ini"));
        const QStringList out =
            runInBash(folders.win(), QStringLiteral("vezuzi get ") + typed,
                      QStringLiteral("_vezuzi vezuzi; [[ ${#COMPREPLY[@]} -eq 1 ]] || exit 1; "
                                     "eval \"vezuzi get $3${COMPREPLY[0]}$4 Name\""),
                      {kept, closing});
        QCOMPARE(out, QStringList{name});
    }
};

QTEST_GUILESS_MAIN(TestCliCompletion)
#include "tst_clicompletion.moc"
