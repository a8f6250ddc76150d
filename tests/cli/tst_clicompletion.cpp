// The bash completion of vezuzi, run in bash as the shell runs it: commands,
// options, the channel names of the file named, and the keys of a channel's
// type.
#include "CliProcess.h"
#include "support/FileSupport.h"

#include <QFileInfo>
#include <QTest>

class TestCliCompletion : public QObject {
    Q_OBJECT
private slots:
    void completes_data()
    {
        QTest::addColumn<QStringList>("words");   // the last one is being completed
        QTest::addColumn<QStringList>("replies");
        QTest::newRow("command") << QStringList{"vezuzi", "re"} << QStringList{"rename", "repair"};
        QTest::newRow("option") << QStringList{"vezuzi", "list", "--j"} << QStringList{"--json"};
        QTest::newRow("copy option") << QStringList{"vezuzi", "import", "--c"} << QStringList{"--copy-files"};
        QTest::newRow("apply") << QStringList{"vezuzi", "ap"} << QStringList{"apply"};
        QTest::newRow("diff option") << QStringList{"vezuzi", "apply", "--di"} << QStringList{"--diff"};
        QTest::newRow("channel") << QStringList{"vezuzi", "show", ""}
                                 << QStringList{"Main", "Net", "Local", "Odd", "Bare"};
        QTest::newRow("channel begun")
            << QStringList{"vezuzi", "delete", "Main", "L"} << QStringList{"Local"};
        QTest::newRow("key to set") << QStringList{"vezuzi", "set", "Main", "Bi"} << QStringList{"BitRate="};
        QTest::newRow("key to get") << QStringList{"vezuzi", "get", "net", ""}
                                    << QStringList{"Name", "Type", "Description", "Host", "Port"};
        QTest::newRow("type") << QStringList{"vezuzi", "add", "Spare", "*T"} << QStringList{"*TCP/IP"};
        QTest::newRow("log mode") << QStringList{"vezuzi", "log", "f"} << QStringList{"fails"};
        QTest::newRow("file given") << QStringList{"vezuzi", "--win", "OTHER", "show", ""}
                                    << QStringList{"Channel1", "Line", "Radio", "Net"};
    }
    void completes()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, replies);
        TestSupport::Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        QTemporaryDir other;
        QVERIFY(TestSupport::writeFile(other.path() + QStringLiteral("/VEZuzi.Ini"),
                                       TestSupport::readFile(
                                           TestSupport::fixture(QStringLiteral("GuiEdit.Ini")))));
        words.replaceInStrings(QStringLiteral("OTHER"), other.path());

        QString script = QStringLiteral("source \"$1\"; COMP_WORDS=(");
        for (int i = 0; i < words.size(); ++i)
            script += QStringLiteral(" \"${") + QString::number(i + 2) + QStringLiteral("}\"");
        script += QStringLiteral(" ); COMP_CWORD=") + QString::number(words.size() - 1)
                  + QStringLiteral("; _vezuzi; printf '%s\\n' \"${COMPREPLY[@]}\"");
        QProcess bash;
        QProcessEnvironment env = Cli::environment(folders.win());
        env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(ZEZ_CLI_BINARY)).absolutePath()
                                               + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        bash.setProcessEnvironment(env);
        bash.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), script, QStringLiteral("bash"),
                                                       QStringLiteral(ZEZ_CLI_COMPLETION)}
                                               + words);
        QVERIFY(bash.waitForFinished(30000));
        QCOMPARE(bash.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 replies);
    }
};

QTEST_GUILESS_MAIN(TestCliCompletion)
#include "tst_clicompletion.moc"
