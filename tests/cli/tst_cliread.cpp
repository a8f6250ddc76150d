// The reading commands of the script tool, run as a script runs them: what they
// print as text and as JSON, where they look for the file, and their exit
// statuses for a wrong command line and a file that cannot be read.
#include "CliProcess.h"
#include "core/RewriteJournal.h"
#include "support/FileSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using TestSupport::Folders;

class TestCliRead : public QObject {
    Q_OBJECT
private slots:
    void listMarksTheDefaultChannelInFileOrder()
    {
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result text = Cli::run({QStringLiteral("list")}, folders.win());
        QVERIFY(text.finished);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.err, QString());
        QStringList rows;
        for (const QString &line : text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows << line.simplified();
        // The file says "Default=MAIN": letter case is ignored, as in the editor.
        QCOMPARE(rows,
                 (QStringList{"* Main *WinPort", "Net *tcp/ip", "Local *LocalPort", "Odd *Modem", "Bare"}));

        const Cli::Result json = Cli::run({QStringLiteral("list"), QStringLiteral("--json")}, folders.win());
        QCOMPARE(json.status, 0);
        const QJsonArray array = json.json().array();
        QCOMPARE(array.size(), 5);
        QCOMPARE(array.at(0).toObject(),
                 (QJsonObject{{"name", "Main"}, {"type", "*WinPort"}, {"default", true}}));
        QCOMPARE(array.at(1).toObject(),
                 (QJsonObject{{"name", "Net"}, {"type", "*tcp/ip"}, {"default", false}}));
        QCOMPARE(array.at(4).toObject().value("type").toString(), QString());
    }

    void showGivesEveryAttributeWithItsDefault()
    {
        Folders folders;
        folders.seedWin(QStringLiteral("GuiEdit.Ini"));
        const Cli::Result text = Cli::run({QStringLiteral("show"), QStringLiteral("line")}, folders.win());
        QCOMPARE(text.status, 0);
        QStringList lines;
        for (const QString &line : text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << line.simplified();
        QCOMPARE(lines, (QStringList{"Name: Line", "Type: *WinPort (Serial port)",
                                     "Description: Dial-up line", "Port: Com2", "BitRate: 9600 (default)",
                                     "Handshake: No (default)", "MessageTimeOut: 100 (default)",
                                     "CharTimeOut: 0 (default)", "CtsTimeOut: 5000 (default)"}));

        const Cli::Result json =
            Cli::run({QStringLiteral("show"), QStringLiteral("Channel1"), QStringLiteral("--json")},
                     folders.win());
        QCOMPARE(json.status, 0);
        const QJsonObject object = json.json().object();
        QCOMPARE(object.value("name").toString(), QString("Channel1"));
        QCOMPARE(object.value("default").toBool(), true);
        QCOMPARE(object.value("typeName").toString(), QString("Serial port"));
        QCOMPARE(object.value("description").toString(), QString("Boiler house"));
        const QJsonArray attributes = object.value("attributes").toArray();
        QCOMPARE(attributes.size(), 6);
        QCOMPARE(attributes.at(1).toObject(), (QJsonObject{{"key", "BitRate"},
                                                           {"title", "Bit rate (bps)"},
                                                           {"value", "19200"},
                                                           {"isDefault", false}}));
        QCOMPARE(attributes.at(5).toObject().value("isDefault").toBool(), true);
    }

    void getPrintsOneValue_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("set") << QStringList{"Main", "bitrate"} << "19200\n";
        QTest::newRow("name") << QStringList{"main", "Name"} << "Main\n";
        QTest::newRow("type") << QStringList{"Net", "type"} << "*tcp/ip\n";
        QTest::newRow("default") << QStringList{"Local", "BitRate"} << "9600\n";
        QTest::newRow("default left out") << QStringList{"Local", "BitRate", "--no-default"} << "";
        // The message time-out waits longer with hardware flow control.
        QTest::newRow("default of the flow control") << QStringList{"Main", "MessageTimeOut"} << "600\n";
    }
    void getPrintsOneValue()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        Folders folders;
        QByteArray bytes = TestSupport::readFile(TestSupport::fixture(QStringLiteral("VEZuzi-full.ini")));
        bytes.replace("MessageTimeOut=600\n", "");
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), bytes));
        const Cli::Result result = Cli::run(QStringList{QStringLiteral("get")} + args, folders.win());
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, out);
        const Cli::Result json =
            Cli::run(QStringList{QStringLiteral("get"), QStringLiteral("--json")} + args.mid(0, 2),
                     folders.win());
        QCOMPARE(json.json().object().value("value").toString() + QLatin1Char('\n'),
                 out.isEmpty() ? QStringLiteral("9600\n") : out);
    }

    void exportAsJsonHoldsTheKeysSet()
    {
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result json = Cli::run({"export", "net", "Main", "--json"}, folders.win());
        QCOMPARE(json.status, 0);
        const QJsonArray array = json.json().array();
        QCOMPARE(array.size(), 2);
        QCOMPARE(array.at(1).toObject(), (QJsonObject{{"Name", "Net"},
                                                      {"Type", "*tcp/ip"},
                                                      {"Host", "192.168.1.10"},
                                                      {"Port", "26486"}}));
        QCOMPARE(array.at(0).toObject().value("CtsTimeOut").toString(), QString("5000"));
        QCOMPARE(array.at(0).toObject().size(), 9);
    }

    void driverSettingsAreShown()
    {
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        QCOMPARE(Cli::run({QStringLiteral("server")}, folders.win()).out, QString("on\n"));
        QCOMPARE(Cli::run({QStringLiteral("log")}, folders.win()).out, QString("Fails\n"));
        QCOMPARE(Cli::run({QStringLiteral("log"), QStringLiteral("--json")}, folders.win()).json().object(),
                 (QJsonObject{{"log", "Fails"}}));
        // Without the settings the box is clear and nothing is logged.
        folders.seedWin(QStringLiteral("VEZuzi-nosettings.ini"));
        QCOMPARE(Cli::run({QStringLiteral("server")}, folders.win()).out, QString("off\n"));
        QCOMPARE(Cli::run({QStringLiteral("log")}, folders.win()).out, QString("Off\n"));
    }

    // --file and --win win over VELMORA_WIN; the file's name is found whatever its
    // letter case in the folder.
    void theFileIsFoundByOptionOrVariable()
    {
        Folders folders;
        folders.seedWin(QStringLiteral("GuiEdit.Ini"));
        QTemporaryDir other;
        QVERIFY(TestSupport::writeFile(other.path() + QStringLiteral("/vezuzi.ini"),
                                       TestSupport::readFile(
                                           TestSupport::fixture(QStringLiteral("VEZuzi-full.ini")))));
        const auto firstName = [](const Cli::Result &r) {
            return r.out.section(QLatin1Char('\n'), 0, 0).simplified();
        };
        QCOMPARE(firstName(Cli::run({QStringLiteral("list")}, folders.win())),
                 QString("* Channel1 *WinPort"));
        QCOMPARE(firstName(Cli::run({QStringLiteral("list"), QStringLiteral("--win"), other.path()},
                                    folders.win())),
                 QString("* Main *WinPort"));
        QCOMPARE(firstName(Cli::run({QStringLiteral("--file=") + other.path() + QStringLiteral("/vezuzi.ini"),
                                     QStringLiteral("list")},
                                    QString())),
                 QString("* Main *WinPort"));
    }

    void exitStatusesTellWhatWentWrong_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << 2 << "vezuzi: a command is missing";
        QTest::newRow("unknown command") << QStringList{"lsit"} << 2 << "vezuzi: unknown command 'lsit'";
        QTest::newRow("unknown option")
            << QStringList{"list", "--jsno"} << 2 << "vezuzi: unknown option --jsno";
        QTest::newRow("option of another command")
            << QStringList{"list", "--force"} << 2 << "vezuzi list: --force does not apply";
        QTest::newRow("operands missing")
            << QStringList{"get", "Main"} << 2 << "vezuzi get: get takes a channel name and a key";
        QTest::newRow("bad wait") << QStringList{"set", "--wait", "soon"} << 2
                                  << "vezuzi: --wait takes a number of seconds from 0 to 86400, not 'soon'";
        QTest::newRow("no such key") << QStringList{"get", "Net", "BitRate"} << 2
                                     << "vezuzi get: Net has no key BitRate; its keys are Name, Type, "
                                        "Description, Host, Port";
        QTest::newRow("no such channel")
            << QStringList{"show", "Nowhere"} << 1 << "The Communication Channel Nowhere does not exist.";
        QTest::newRow("no such file")
            << QStringList{"list", "--file", "/nonexistent/VEZuzi.Ini"} << 4
            << "Can not open the file /nonexistent/VEZuzi.Ini: No such file or directory";
    }
    void exitStatusesTellWhatWentWrong()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result result = Cli::run(args, folders.win());
        QVERIFY(result.finished);
        QCOMPARE(result.status, status);
        QCOMPARE(result.out, QString());
        QVERIFY2(!result.errLines().isEmpty(), "no message");
        QCOMPARE(result.errLines().first(), message);
    }

    // A file larger than what is read whole (a sparse terabyte) is refused with
    // its size named, whether the command reads or writes and however the file is
    // named; nothing aborts.
    void aHugeFileIsRefusedWithItsSize_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("byOption");   // named by --file, else found in Win:
        QTest::newRow("list") << QStringList{"list"} << false;
        QTest::newRow("set") << QStringList{"set", "Main", "Port=Com3"} << false;
        QTest::newRow("check, named by --file") << QStringList{"check"} << true;
    }
    void aHugeFileIsRefusedWithItsSize()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, byOption);
        Folders folders;
        QTemporaryDir other;
        const QString file = (byOption ? other.path() : folders.win()) + QStringLiteral("/VEZuzi.Ini");
        const QByteArray start =
            TestSupport::readFile(TestSupport::fixture(QStringLiteral("VEZuzi-full.ini")));
        QVERIFY(TestSupport::writeSparseFile(file, start, qint64(1) << 40));
        if (byOption)
            args.prepend(QStringLiteral("--file=") + file);
        const Cli::Result result = Cli::run(args, folders.win());
        QVERIFY(result.finished);
        QCOMPARE(result.status, 4);
        QCOMPARE(result.errLines(),
                 QStringList{
                     "Can not open the file " + file
                     + ": it is 1099511627776 bytes long; a file of more than 268435456 bytes (256 MB) "
                       "is neither read nor written"});
        QCOMPARE(TestSupport::readStart(file, start.size()), start);
        QVERIFY(!QFile::exists(file + QStringLiteral(".journal")));
    }

    // A complete journal beside a file that was edited by hand after a crash: a
    // reading command leaves the file as edited, keeps the journal aside as
    // ".journal.stale" and says so on standard error.
    void aJournalBesideAHandEditedFileIsKeptAside()
    {
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const QByteArray from = TestSupport::readFile(file);
        QByteArray to = from, edited = from;
        to.replace("Name=Net", "Name=Saved");
        edited.replace("Name=Net", "Name=Edited");
        const QByteArray journal = RewriteJournal::compose({from, to});
        QVERIFY(TestSupport::writeFile(file, edited));
        QVERIFY(TestSupport::writeFile(RewriteJournal::pathFor(file), journal));
        const QString kept = RewriteJournal::pathFor(file) + QStringLiteral(".stale");
        const Cli::Result result = Cli::run({QStringLiteral("list")}, folders.win());
        QCOMPARE(result.status, 0);
        QCOMPARE(result.errLines(),
                 QStringList{
                     "The file " + file
                     + " has been changed since a save of it was interrupted, so the journal of that "
                       "save no longer fits it: the file is left as it is, and the journal is kept as "
                     + kept + ". Compare the two files, and remove " + kept
                     + " once you no longer need it."});
        QVERIFY(result.out.contains(QStringLiteral("Edited")));
        QCOMPARE(TestSupport::readFile(file), edited);
        QCOMPARE(TestSupport::readFile(kept), journal);
        QVERIFY(!QFile::exists(RewriteJournal::pathFor(file)));
    }

    void helpNamesTheExitStatuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("begins");
        QTest::newRow("program") << QStringList{"--help"} << "Usage: vezuzi COMMAND";
        QTest::newRow("command") << QStringList{"set", "--help"} << "Usage: vezuzi set NAME KEY=VALUE...";
        QTest::newRow("short") << QStringList{"-h", "repair"} << "Usage: vezuzi repair";
    }
    void helpNamesTheExitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, begins);
        const Cli::Result result = Cli::run(args, QString());
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.startsWith(begins), qPrintable(result.out));
        for (const char *status : {"0  done", "1  a rule refused", "2  bad usage", "3  the file is locked",
                                   "4  the file could not be read or written"})
            QVERIFY2(result.out.contains(QLatin1String(status)), status);
    }
};

QTEST_GUILESS_MAIN(TestCliRead)
#include "tst_cliread.moc"
