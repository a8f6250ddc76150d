// The reading commands of the script tool, run as a script runs them: what they
// print as text and as JSON, where they look for the file, their exit statuses
// for a wrong command line and a file that cannot be read, and the wait for a
// save that another program is in the middle of.
#include "CliProcess.h"
#include "config/ChannelCatalogue.h"
#include "core/RewriteJournal.h"
#include "support/FileSupport.h"
#include "support/SaveInProgress.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using TestSupport::Folders;

// Drives the tool as a separate process and compares its standard output, standard error and exit
// status with expected values. Most tests set up a Folders object of their own, put a fixture or
// edited bytes into its Win folder, and hand the arguments and that folder to Cli::run. A function
// ending in _data fills a table that Qt Test feeds, row by row, to the function of the same name
// without the ending. The class has no data members, so tests pass nothing to one another through
// it. The test of a save under way starts its QProcess itself, because it has to act while the
// reader is still running.
class TestCliRead : public QObject {
    Q_OBJECT
private slots:
    // Each line goes through simplified() before the comparison, so the order, the marker and the
    // words are fixed here, but not the padding between columns. "Bare" has no type: its row is
    // the name alone, and its JSON type reads as an empty string.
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

        // Whole objects are compared, so an additional or missing member fails the test. "default"
        // is a real boolean in each entry, present as false where the text form just leaves out
        // the star.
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

    // The channel is asked for as "line" and answered as "Line", so the lookup ignores letter case
    // while the output keeps the file's spelling. A key the file does not set is still shown,
    // marked "(default)"; Port is set and carries no mark. MessageTimeOut comes out as 100 because
    // Handshake is No.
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
        // Attributes come in the order of the text form, with Name, Type and Description held
        // outside the array. That leaves six, Port to CtsTimeOut, so index 1 is BitRate and index
        // 5 is CtsTimeOut.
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
        // "out" holds the exact output, line end included. Names and keys match in any letter
        // case, but the answer keeps the file's spelling: "*tcp/ip" here, where the catalogue
        // writes "*TCP/IP". With --no-default an unset key prints nothing at all, not even an
        // empty line, and the status is still 0.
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
        // The fixture is edited in memory, so it is written out by hand under the configuration's
        // name instead of being placed by seedWin.
        QByteArray bytes = TestSupport::readFile(TestSupport::fixture(QStringLiteral("VEZuzi-full.ini")));
        bytes.replace("MessageTimeOut=600\n", "");
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), bytes));
        const Cli::Result result = Cli::run(QStringList{QStringLiteral("get")} + args, folders.win());
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, out);
        // mid(0, 2) keeps just the channel and the key, which drops --no-default from the row that
        // has it. That row's text output is empty, but its JSON answer then holds the default, so
        // "9600" is expected there. The JSON value has no line end, so one is added before it is
        // compared with the text form.
        const Cli::Result json =
            Cli::run(QStringList{QStringLiteral("get"), QStringLiteral("--json")} + args.mid(0, 2),
                     folders.win());
        QCOMPARE(json.json().object().value("value").toString() + QLatin1Char('\n'),
                 out.isEmpty() ? QStringLiteral("9600\n") : out);
    }

    // The channels are asked for as "net", then "Main", and come out as Main, then Net: the file's
    // order decides, not that of the operands. Values are strings even where they look like
    // numbers, such as the port "26486".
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
        // Nine members are Name, Type and Description plus the six keys of a *WinPort channel. Net
        // gives four, because a key it does not set is left out instead of being filled with its
        // default.
        QCOMPARE(array.at(0).toObject().size(), 9);
    }

    // keys lists the keys of every type of the catalogue, each with the default
    // a channel with nothing set shows and what its check allows.
    void keysListsTheKeysOfEachType()
    {
        const Cli::Result json = Cli::run({QStringLiteral("keys"), QStringLiteral("--json")}, QString());
        QCOMPARE(json.status, 0);
        const QJsonArray types = json.json().array();
        // The test reads the catalogue in its own process and compares it with what the tool
        // reports, so the loops below follow the catalogue's count and need no change when a type
        // is added.
        const TypeCatalogue catalogue = channelTypeCatalogue();
        QCOMPARE(types.size(), TypeCatalogue::Count);
        Folders folders;
        // Builds one channel per type, Bare1, Bare2 and so on, each with a name and a type and
        // nothing else. Whatever show reports as their attribute values must therefore be
        // defaults, which gives a second source to check keys against.
        QByteArray bare = "[VEZuzi]\r\n";
        for (int t = 1; t <= TypeCatalogue::Count; ++t)
            bare += "[Device]\r\nName=Bare" + QByteArray::number(t) + "\r\nType=" + catalogue[t].key.toUtf8()
                    + "\r\n";
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), bare));
        QHash<QString, QJsonObject> byKey;
        // Types and attribute slots are counted from 1 in the catalogue and from 0 in the JSON
        // arrays, hence the t - 1 and slot - 1. Type 1 is types.at(0) and belongs to channel
        // Bare1.
        for (int t = 1; t <= TypeCatalogue::Count; ++t) {
            const QJsonObject type = types.at(t - 1).toObject();
            QCOMPARE(type.value("type").toString(), catalogue[t].key);
            QCOMPARE(type.value("name").toString(), catalogue[t].displayName);
            const QJsonArray keys = type.value("keys").toArray();
            const QJsonArray shown =
                Cli::run({QStringLiteral("show"), QStringLiteral("Bare") + QString::number(t),
                          QStringLiteral("--json")},
                         folders.win())
                    .json()
                    .object()
                    .value("attributes")
                    .toArray();
            // The sizes are compared before the slots are walked, because at() on a JSON array
            // needs an index within range.
            QCOMPARE(keys.size(), catalogue[t].attributeCount);
            QCOMPARE(shown.size(), keys.size());
            for (int slot = 1; slot <= catalogue[t].attributeCount; ++slot) {
                const QJsonObject key = keys.at(slot - 1).toObject();
                QCOMPARE(key.value("key").toString(), catalogue[t].attr.at(size_t(slot)).key);
                QCOMPARE(key.value("title").toString(),
                         shown.at(slot - 1).toObject().value("title").toString());
                QCOMPARE(key.value("default").toString(),
                         shown.at(slot - 1).toObject().value("value").toString());
                // The type is part of the hash key because types share key names: BitRate exists
                // for both *WinPort and *LocalPort. The catalogue's spelling is used and the
                // lookup is case-sensitive, so it has to be "*TCP/IP Host" below, not "*tcp/ip
                // Host".
                byKey.insert(catalogue[t].key + QLatin1Char(' ') + key.value("key").toString(), key);
            }
        }
        // A key checked as a number has its limits as JSON numbers, while its defaults are strings
        // like other values. "defaultWhen" carries the default that depends on another key: 100
        // normally, 600 once Handshake is Hardware.
        QCOMPARE(byKey.value("*WinPort MessageTimeOut"),
                 (QJsonObject{{"key", "MessageTimeOut"},
                              {"title", "Message time-out (ms)"},
                              {"default", "100"},
                              {"allowed", "100 - 2000"},
                              {"rule", "number"},
                              {"minimum", 100},
                              {"maximum", 2000},
                              {"listOnly", false},
                              {"defaultWhen", QJsonArray{QJsonObject{{"key", "Handshake"},
                                                                     {"value", "Hardware"},
                                                                     {"default", "600"}}}}}));
        // A key checked against a list has "choices" in place of "minimum" and "maximum", and no
        // "defaultWhen" when its default depends on nothing else.
        QCOMPARE(byKey.value("*WinPort Handshake"), (QJsonObject{{"key", "Handshake"},
                                                                 {"title", "Flow control"},
                                                                 {"default", "No"},
                                                                 {"allowed", "No, Hardware"},
                                                                 {"rule", "list"},
                                                                 {"listOnly", true},
                                                                 {"choices", QJsonArray{"No", "Hardware"}}}));
        // The choices do not bound this key: four are offered, while the range runs up to 256,
        // which the table below shows as Com1 - Com256.
        QCOMPARE(byKey.value("*LocalPort Port").value("choices").toArray().size(), 4);
        QCOMPARE(byKey.value("*LocalPort Port").value("maximum").toInt(), 256);
        QCOMPARE(byKey.value("*TCP/IP Host").value("rule").toString(), QStringLiteral("host"));

        // One type, named in any letter case, as a table.
        const Cli::Result text = Cli::run({QStringLiteral("keys"), QStringLiteral("*localport")}, QString());
        QCOMPARE(text.status, 0);
        // This text is compared without simplified(), so the layout counts too. Each column is as
        // wide as its longest cell plus two spaces: "BitRate" makes the first 7 + 2 = 9 characters
        // wide. The last column has no trailing padding.
        QCOMPARE(text.out,
                 QStringLiteral("*LocalPort (Serial port (Hardware directly))\n"
                                "  Key      Title           Default  Allowed\n"
                                "  Port     Port            Com1     Com1 - Com256, others with --force\n"
                                "  BitRate  Bit rate (bps)  9600     150 - 115200\n"));
    }

    // help COMMAND is COMMAND --help, help alone the program's help.
    void helpCommandIsTheHelpOption_data()
    {
        QTest::addColumn<QStringList>("help");
        QTest::addColumn<QStringList>("option");
        QTest::newRow("program") << QStringList{"help"} << QStringList{"--help"};
        QTest::newRow("command") << QStringList{"help", "set"} << QStringList{"set", "--help"};
        QTest::newRow("itself") << QStringList{"help", "help"} << QStringList{"help", "--help"};
    }
    void helpCommandIsTheHelpOption()
    {
        QFETCH(QStringList, help);
        QFETCH(QStringList, option);
        // The first output is checked for being non-empty before the two are compared; otherwise
        // two runs that both print nothing would count as equal.
        const Cli::Result asked = Cli::run(help, QString());
        QCOMPARE(asked.status, 0);
        QVERIFY(!asked.out.isEmpty());
        QCOMPARE(asked.out, Cli::run(option, QString()).out);
    }

    void driverSettingsAreShown()
    {
        // With no operand, server and log print the setting instead of changing it. The same
        // folder is seeded twice, and the later answers depend on the second fixture having taken
        // the place of the first.
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        QCOMPARE(Cli::run({QStringLiteral("server")}, folders.win()).out, QString("on\n"));
        // The log mode in the word that sets it, as the server flag is shown.
        QCOMPARE(Cli::run({QStringLiteral("log")}, folders.win()).out, QString("fails\n"));
        QCOMPARE(Cli::run({QStringLiteral("log"), QStringLiteral("--json")}, folders.win()).json().object(),
                 (QJsonObject{{"log", "fails"}}));
        // Without the settings the box is clear and nothing is logged.
        folders.seedWin(QStringLiteral("VEZuzi-nosettings.ini"));
        QCOMPARE(Cli::run({QStringLiteral("server")}, folders.win()).out, QString("off\n"));
        QCOMPARE(Cli::run({QStringLiteral("log")}, folders.win()).out, QString("off\n"));
    }

    // --file and --win win over VELMORA_WIN; the file's name is found whatever its
    // letter case in the folder.
    void theFileIsFoundByOptionOrVariable()
    {
        // The two folders hold configurations whose first channels differ, Channel1 and Main, so
        // the first row of list is enough to tell which file was read. The second file is named in
        // lower case throughout; on a case-sensitive file system --win finds it only by ignoring
        // letter case.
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
        // Here --file stands before the command and takes its value after an equals sign, while
        // --win above follows the command and takes the next word.
        QCOMPARE(firstName(Cli::run({QStringLiteral("--file=") + other.path() + QStringLiteral("/vezuzi.ini"),
                                     QStringLiteral("list")},
                                    QString())),
                 QString("* Main *WinPort"));
    }

    void exitStatusesTellWhatWentWrong_data()
    {
        // Status 2 is for a command line that cannot be carried out as written, 1 for a channel
        // that does not exist and 4 for a file that cannot be opened. Faults found before the
        // command's own rules apply begin with "vezuzi:", those judged by a command with its name
        // as well, as in "vezuzi get:". Messages with status 1 or 4 have no such prefix.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << 2 << "vezuzi: a command is missing";
        QTest::newRow("unknown command") << QStringList{"lsit"} << 2 << "vezuzi: unknown command 'lsit'";
        QTest::newRow("unknown option")
            << QStringList{"list", "--jsno"} << 2 << "vezuzi: unknown option --jsno";
        QTest::newRow("option of another command")
            << QStringList{"list", "--force"} << 2 << "vezuzi list: --force does not apply";
        // A single dash followed by several letters is reported as one unknown option, not split
        // into -j, -s, -o and -n.
        QTest::newRow("unknown short option")
            << QStringList{"list", "-json"} << 2 << "vezuzi: unknown option -json";
        // This wording is that of Qt's QCommandLineParser. An option with an equals sign and
        // nothing after it, as in the next row, does have a value, an empty one, and gets a
        // message of the tool's own.
        QTest::newRow("option value missing")
            << QStringList{"list", "--win"} << 2 << "vezuzi: Missing value after '--win'.";
        QTest::newRow("option value empty")
            << QStringList{"--file=", "list"} << 2 << "vezuzi: --file takes a value";
        // The 5 is consumed as the value of --wait, which leaves keys as the command. Were it not,
        // the complaint would be about an unknown command '5'.
        QTest::newRow("value of another command's option")
            << QStringList{"--wait", "5", "keys"} << 2 << "vezuzi keys: --wait does not apply";
        QTest::newRow("operands missing")
            << QStringList{"get", "Main"} << 2 << "vezuzi get: get takes a channel name and a key";
        QTest::newRow("operands too many")
            << QStringList{"show", "Main", "Net"} << 2 << "vezuzi show: show takes one channel name";
        QTest::newRow("operands of a setting")
            << QStringList{"log", "on", "off"} << 2 << "vezuzi log: log takes at most one of off, fails, on";
        QTest::newRow("operands of one reading standard input")
            << QStringList{"import", "Main"} << 2
            << "vezuzi import: import takes no operands; it reads standard input";
        // After "--" a word that begins with a dash is an operand.
        QTest::newRow("operand after --")
            << QStringList{"show", "--", "--json"} << 1 << "The Communication Channel --json does not exist.";
        // set has no operands here either, yet the bad wait is what gets reported: option values
        // are judged before operands are counted. The upper limit of 86400 seconds is 24 hours of
        // 3600.
        QTest::newRow("bad wait") << QStringList{"set", "--wait", "soon"} << 2
                                  << "vezuzi: --wait takes a number of seconds from 0 to 86400, not 'soon'";
        // An unknown key counts as bad usage, status 2, although the channel has to be looked up
        // first: the keys listed are those of its type, so Net offers Host and Port and no
        // BitRate.
        QTest::newRow("no such key") << QStringList{"get", "Net", "BitRate"} << 2
                                     << "vezuzi get: Net has no key BitRate; its keys are Name, Type, "
                                        "Description, Host, Port";
        QTest::newRow("no such type") << QStringList{"keys", "*X25"} << 2
                                      << "vezuzi keys: the type is one of *WinPort, *TCP/IP, *LocalPort";
        QTest::newRow("help of no command")
            << QStringList{"help", "lsit"} << 2
            << "vezuzi help: there is no command 'lsit' (vezuzi --help lists them)";
        QTest::newRow("no such channel")
            << QStringList{"show", "Nowhere"} << 1 << "The Communication Channel Nowhere does not exist.";
        // The text after the last colon is the operating system's own reason for the failure.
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
        // first() must not be called on an empty list, so a silent failure is caught here with a
        // message of its own. The comparison below takes the first line alone, which leaves room
        // for further lines on standard error.
        QVERIFY2(!result.errLines().isEmpty(), "no message");
        QCOMPARE(result.errLines().first(), message);
    }

    // A reader started while another program is inside its rewrite (the file
    // torn, the journal beside it, the lock held) waits, saying so, instead of
    // reading the torn file, and then reads the finished file: the one the
    // other program finished, keeping its lock, or the one the reader finishes
    // from the journal once the lock is free. A save that does not end within
    // the wait leaves the file unread, exit status 3.
    void readersWaitForASaveUnderWay_data()
    {
        // Four readers times three endings make twelve rows, named like "show Main, die". With
        // "finish" the other program completes its save, with "die" it goes away in the middle of
        // it, and with "hold" it does neither.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("end");   // finish, die, or hold
        const QList<QStringList> readers{{"list"}, {"show", "Main"}, {"export", "--json"}, {"check"}};
        for (const QStringList &reader : readers) {
            for (const char *end : {"finish", "die", "hold"})
                QTest::addRow("%s, %s", qPrintable(reader.join(' ')), end)
                    << reader << QString::fromLatin1(end);
        }
    }
    void readersWaitForASaveUnderWay()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, end);
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const QByteArray before = TestSupport::readFile(file);
        // The finished content changes one value and adds one channel, so it differs from the old
        // content both in the middle and at the end.
        QByteArray after = before;
        after.replace("Description=Main line", "Description=Saved line");
        after += "\r\n[Device]\r\nName=Added\r\nType=*TCP/IP\r\nHost=10.0.0.7\r\n";
        // What the reader prints of the finished file.
        Folders finished;
        QVERIFY(TestSupport::writeFile(finished.win() + QStringLiteral("/VEZuzi.Ini"), after));
        // The expected output is taken from the same command run on an undisturbed copy in another
        // folder. This works as long as what these readers print on standard output does not name
        // the file's path.
        const QString expected = Cli::run(args, finished.win()).out;

        // The torn state has to be in place before the reader starts; otherwise the reader could
        // open an intact file and never have to wait.
        TestSupport::SaveInProgress save(file, before, after);
        QVERIFY(save.isMade());
        const QString journal = RewriteJournal::pathFor(file);
        QProcess reader;
        // waitForReadyRead() and readLine() act on the current read channel, which is standard
        // output unless changed. The notice of waiting arrives on standard error.
        reader.setReadChannel(QProcess::StandardError);
        // The wait has to run out in the "hold" rows, so it is kept to a fifth of a second there,
        // which also shows that fractions are accepted. In the other rows it has to outlast the
        // save, so 60 seconds leave room for a slow machine.
        Cli::start(reader, args + QStringList{QStringLiteral("--wait"), end == "hold" ? "0.2" : "60"},
                   folders.win());
        // This is the synchronising step: the save is ended only after the reader has said that it
        // is waiting. If finish() or die() ran earlier, the reader might find the file already
        // whole and the wait would go untested.
        QVERIFY(reader.waitForReadyRead(30000));
        // Reading the line also removes it from the buffer, so "said" below holds just what the
        // reader reports afterwards.
        const QString waiting = QString::fromUtf8(reader.readLine());
        QCOMPARE(waiting, "The file " + file + " is being saved by another program (its journal " + journal
                              + " stands beside it): waiting up to " + (end == "hold" ? "0.2" : "60")
                              + " seconds for it to finish.\n");
        if (end == "finish")
            QVERIFY(save.finish());
        else if (end == "die")
            QVERIFY(save.die());
        QVERIFY(reader.waitForFinished(60000));
        const QStringList said =
            QString::fromUtf8(reader.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // In a "hold" row nothing has ended the save. The reader must print no partial result and
        // must leave the journal in place, since the save still depends on it. The checks after
        // the return are for a finished file and do not apply here.
        if (end == "hold") {
            QCOMPARE(reader.exitCode(), 3);
            QCOMPARE(reader.readAllStandardOutput(), QByteArray());
            QCOMPARE(said,
                     QStringList{"The file " + file
                                 + " is being saved by another program, which did not finish within the "
                                   "wait (its journal "
                                 + journal
                                 + " stands beside it): it was not read, so that a half-written file is "
                                   "not taken for the configuration."});
            QVERIFY(QFile::exists(journal));
            return;
        }
        QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), expected);
        // check ends with 1 on this content although it has read the file in full; the same output
        // from the undisturbed copy is what it is compared with.
        QCOMPARE(reader.exitCode(), args.first() == QLatin1String("check") ? 1 : 0);
        // The reader that took the lock finished the save, and says so.
        QCOMPARE(said.filter(QStringLiteral("completed")).size(), end == "die" ? 1 : 0);
        // The file must match byte for byte, whoever completed it. In a "die" row the reader
        // itself did, so a command that otherwise only reads has written the file and removed the
        // journal.
        QCOMPARE(TestSupport::readFile(file), after);
        QVERIFY(!QFile::exists(journal));
    }

    // Options stand before or after the command and its operands alike.
    void optionsStandAnywhere_data()
    {
        // All four rows must give the same answer. "--" ends the options, so in the last row
        // --json has to stand before it; after it, the word would be taken as an operand.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("before") << QStringList{"--json", "get", "Main", "BitRate"};
        QTest::newRow("between") << QStringList{"get", "Main", "--json", "BitRate"};
        QTest::newRow("after") << QStringList{"get", "Main", "BitRate", "--json"};
        QTest::newRow("with --") << QStringList{"get", "--json", "--", "Main", "BitRate"};
    }
    void optionsStandAnywhere()
    {
        QFETCH(QStringList, args);
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result result = Cli::run(args, folders.win());
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, 0);
        QCOMPARE(result.json().object(),
                 (QJsonObject{{"key", "BitRate"}, {"value", "19200"}, {"isDefault", false}}));
    }

    void versionIsTold_data()
    {
        // In the second row --version takes precedence over the command: the version is printed
        // and no channels are listed.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("alone") << QStringList{"--version"};
        QTest::newRow("with a command") << QStringList{"list", "--version"};
    }
    void versionIsTold()
    {
        QFETCH(QStringList, args);
        const Cli::Result result = Cli::run(args, QString());
        QCOMPARE(result.status, 0);
        // Any three dotted numbers are accepted, so a new release needs no change here. On failure
        // the actual output is shown as the message.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^vezuzi \\d+\\.\\d+\\.\\d+\\n$")).match(result.out).hasMatch(),
            qPrintable(result.out));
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
        // With --file the large file lies outside the Win folder, which stays unseeded, so the
        // refusal can only be about the file named by the option.
        const QString file = (byOption ? other.path() : folders.win()) + QStringLiteral("/VEZuzi.Ini");
        const QByteArray start =
            TestSupport::readFile(TestSupport::fixture(QStringLiteral("VEZuzi-full.ini")));
        // Real configuration text comes first and the rest is a hole, so almost no disk space is
        // used, though the file system must support a file this long. 1 shifted left by 40 is
        // 1099511627776, the size in the message below; the cast to qint64 is needed because the
        // shift would overflow a 32-bit int.
        QVERIFY(TestSupport::writeSparseFile(file, start, qint64(1) << 40));
        if (byOption)
            args.prepend(QStringLiteral("--file=") + file);
        const Cli::Result result = Cli::run(args, folders.win());
        QVERIFY(result.finished);
        QCOMPARE(result.status, 4);
        // The refusal is the single line on standard error. The limit it names, 268435456, is 256
        // * 1024 * 1024.
        QCOMPARE(result.errLines(),
                 QStringList{
                     "Can not open the file " + file
                     + ": it is 1099511627776 bytes long; a file of more than 268435456 bytes (256 MB) "
                       "is neither read nor written"});
        // Only the seeded beginning is read back, since reading the whole file would mean a
        // terabyte. With no journal beside the file either, the refusal came without leaving
        // traces of a save, which matters most in the "set" row.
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
        // Three versions differ in one channel name: Net before the save, Saved as the save would
        // have left it, and Edited as changed by hand. The journal is composed from the first two,
        // so the file on disk matches neither of its ends, and replaying the journal would
        // overwrite the hand edit.
        const QByteArray from = TestSupport::readFile(file);
        QByteArray to = from, edited = from;
        to.replace("Name=Net", "Name=Saved");
        edited.replace("Name=Net", "Name=Edited");
        const QByteArray journal = RewriteJournal::compose({from, to});
        QVERIFY(TestSupport::writeFile(file, edited));
        QVERIFY(TestSupport::writeFile(RewriteJournal::pathFor(file), journal));
        const QString kept = RewriteJournal::pathFor(file) + QStringLiteral(".stale");
        // No other program holds the lock in this setup, so the reader deals with the journal at
        // once. The command still succeeds with status 0 and lists the edited name; the notice on
        // standard error is no failure.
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
        // The journal is kept under the new name with its bytes unchanged, and its old name is
        // free again, so a later command does not meet it a second time.
        QCOMPARE(TestSupport::readFile(kept), journal);
        QVERIFY(!QFile::exists(RewriteJournal::pathFor(file)));
    }

    void helpNamesTheExitStatuses_data()
    {
        // "begins" is only the start of the usage line, so the rest of a help text can change
        // freely. Help is given wherever the option stands, as with -h before the command, and
        // then the named command's help is printed, not the program's.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("begins");
        QTest::newRow("program") << QStringList{"--help"} << "Usage: vezuzi COMMAND";
        QTest::newRow("command") << QStringList{"set", "--help"} << "Usage: vezuzi set NAME KEY=VALUE...";
        QTest::newRow("short") << QStringList{"-h", "repair"} << "Usage: vezuzi repair";
        // Help goes before the options that another command takes.
        QTest::newRow("beside another command's option")
            << QStringList{"list", "--force", "--help"} << "Usage: vezuzi list [--wait SECONDS] [--json]";
    }
    void helpNamesTheExitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, begins);
        const Cli::Result result = Cli::run(args, QString());
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.startsWith(begins), qPrintable(result.out));
        // The help of the program and that of a single command must both contain the whole table
        // of five statuses. The missing entry is itself the failure message.
        for (const char *status : {"0  done", "1  a rule refused", "2  bad usage", "3  the file is locked",
                                   "4  the file could not be read or written"})
            QVERIFY2(result.out.contains(QLatin1String(status)), status);
    }
};

// Creates a QCoreApplication, so the tests run without a display. The include after it brings in
// the code moc generates for the Q_OBJECT class, which is needed because the class is declared in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestCliRead)
#include "tst_cliread.moc"
