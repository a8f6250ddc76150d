// The changing commands of the script tool: the editor's rules refusing a change
// with the editor's words, the questions that --force answers, the file's lock
// held by another program with and without --wait, and kill -9 in the middle of
// a run of changes.
#include "CliProcess.h"
#include "config/ChannelCatalogue.h"
#include "config/ChannelCharacterCheck.h"
#include "core/RewriteJournal.h"
#include "support/FileSupport.h"
#include "support/FolderWatch.h"
#include "support/ProfileContent.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <functional>

using TestSupport::Folders;

namespace {

// Printed on its own line after the words of a question. A refusal that --force cannot overrule,
// such as a bit rate out of range, is expected without it, so its presence in a row tells which of
// the two kinds the rule is.
const QString Hint =
    QStringLiteral("The editor asks this as a question; give --force to answer OK and go on.");

// A configuration with channels Ch1 .. Ch<count>.
QByteArray channels(int count)
{
    // The text uses the file's CR LF line ends and is written to disk as it stands. The tests pick
    // the count to sit near the limit of 100: 98 leaves room for two more channels, 99 for one,
    // and 100 for none.
    QByteArray text = "[VEZuzi]\r\nDefault=Ch1\r\nAutoCheck=4\r\n";
    for (int i = 1; i <= count; ++i)
        text += "[Device]\r\nName=Ch" + QByteArray::number(i) + "\r\nType=*WinPort\r\nPort=Com1\r\n";
    return text;
}

// A clipboard text of serial-port channels of those names; the one named
// `special` gets the extra line.
QByteArray importText(const QStringList &names, const QString &special, const QByteArray &line)
{
    // The lines end in a bare LF here, unlike those of channels(). With names Spare, Slow, Fast,
    // special Slow and line BitRate=1, only the second section gets the extra line; a special that
    // matches no name adds nothing.
    QByteArray text;
    for (const QString &name : names) {
        text += "[Communication Device]\nName=" + name.toUtf8() + "\nType=*WinPort\n";
        if (name == special)
            text += line + "\n";
    }
    return text;
}

// The message the character checks give for a description, as the editor shows it.
QString characterMessage(const QString &description, bool control)
{
    // The expected words come from the same checks the editor uses, so a change of their wording
    // needs no change here. The import test compares this message for a channel called Spare, so
    // it relies on the message not holding the channel's name, Main.
    ObjectRecord channel;
    channel[ObjectRecord::Name] = QStringLiteral("Main");
    channel[ObjectRecord::Type] = Channels::SerialPortType;
    channel[ObjectRecord::Description] = description;
    const TypeCatalogue catalogue = channelTypeCatalogue();
    // The encoding matters to the second check alone. In Windows-1252 the text "Žilina – Łódź"
    // fails on Ł and ź; Ž, the dash and ó have a place there.
    const QList<ChannelFinding> found =
        control ? controlCharacterFields(channel, catalogue)
                : unencodableFields(channel, catalogue, ProfileEncoding::Windows1252);
    // Only the first finding counts, as the rows expect one message. An empty result means that
    // the check found nothing to object to.
    return found.isEmpty() ? QString() : found.first().message;
}

}   // namespace

// Each slot runs the real program as a separate process on a folder of its own, so the slots share
// no state and can run alone or in any order. A slot ending in _data fills the table for the slot
// of the same name, which then runs once for each row. What a command did is judged from its exit
// status, its two output streams and the bytes of the file.
class TestCliChange : public QObject {
    Q_OBJECT
private slots:
    // Every row expects the file untouched; what differs is who refuses. Status 1 goes with a rule
    // of the configuration, a question left unanswered or a channel that does not exist. Status 2
    // goes with a command line that is itself wrong, and there the last message points to the
    // command's help.
    void refusedChangesLeaveTheFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages");
        // Covers the messages that share one pattern; the caller gives the end of the sentence
        // too, since the units differ. The IP port row writes its message out because the words
        // around its bounds are different.
        const auto range = [](const QString &what, const QString &bounds) {
            return QStringList{"The " + what + " must be a numerical value between " + bounds};
        };
        // 149 is one below the lowest rate allowed. The time-out and IP port rows likewise sit one
        // above their upper bounds: 2001, 10001 and 65536.
        QTest::newRow("bit rate") << QStringList{"set", "Main", "BitRate=149"} << 1
                                  << range("Bit rate", "150 and 115200 (bits per second).");
        // The channel is called Main in the file; giving it as main shows that names are found
        // whatever their case.
        QTest::newRow("message time-out") << QStringList{"set", "main", "MessageTimeOut=2001"} << 1
                                          << range("Message time-out", "100 and 2000 (milliseconds).");
        // Text that is no number gets the same message as a number out of range, not a complaint
        // about the command line.
        QTest::newRow("character time-out") << QStringList{"set", "Main", "CharTimeOut=fast"} << 1
                                            << range("Character time-out", "100 and 2000 (milliseconds).");
        QTest::newRow("CTS time-out") << QStringList{"set", "Main", "CtsTimeOut=10001"} << 1
                                      << range("CTS time-out", "100 and 10 000 (milliseconds).");
        QTest::newRow("IP port") << QStringList{"set", "Net", "Port=65536"} << 1
                                 << QStringList{"The 'Port' must be a numerical value between 1 and 65535 "
                                                "(a IP port number)."};
        // Both values are out of range, yet one message is expected, and it is about the bit rate
        // although CtsTimeOut comes first on the command line. The order of the checks decides,
        // not the order of the arguments.
        QTest::newRow("the first refusal of several")
            << QStringList{"set", "Main", "CtsTimeOut=1", "BitRate=1"} << 1
            << range("Bit rate", "150 and 115200 (bits per second).");
        // The last part of the address, 256, is one more than an IPv4 part can hold. The editor
        // only asks about such a host, so the hint follows.
        QTest::newRow("host, a question")
            << QStringList{"set", "Net", "Host=10.0.0.256"} << 1
            << QStringList{"The 'Host' is not a valid IP address or DNS name.", Hint};
        QTest::newRow("port, a question")
            << QStringList{"set", "Local", "Port=Com257"} << 1
            << QStringList{"The port is not a valid Windows serial device (Com1 - Com256).", Hint};
        QTest::newRow("name, a question")
            << QStringList{"rename", "Main", "Main Line"} << 1
            << QStringList{"The channel name contains non-allowed characters!", Hint};
        // An empty name is refused outright, with no hint, and blanks alone count as empty: the
        // second row gives a space, a tab and a space.
        const QStringList noName{"The new name of the Communication Channel Main is empty: a channel needs a "
                                 "name. Nothing was changed."};
        QTest::newRow("empty new name") << QStringList{"rename", "Main", ""} << 1 << noName;
        QTest::newRow("new name of blanks") << QStringList{"rename", "Main", " \t "} << 1 << noName;
        // NET clashes with the channel Net because names are compared without regard to case. The
        // message repeats the name as it was typed, not as the file has it.
        QTest::newRow("name taken") << QStringList{"rename", "Main", "NET"} << 1
                                    << QStringList{"The Communication Channel NET already exists."};
        QTest::newRow("name taken by an added channel")
            << QStringList{"add", "local", "*TCP/IP"} << 1
            << QStringList{"The Communication Channel local already exists."};
        // The z ends the escape, as it is no hexadecimal digit; a letter from a to f there would
        // be read as part of the character's code. No hint follows: a control character cannot be
        // forced in.
        QTest::newRow("control character") << QStringList{"set", "Main", "Description=a\x01z"} << 1
                                           << QStringList{characterMessage("a\x01z", true)};
        QTest::newRow("character the file cannot hold")
            << QStringList{"set", "Main", QString::fromUtf8("Description=Žilina – Łódź")} << 1
            << QStringList{characterMessage(QString::fromUtf8("Žilina – Łódź"), false), Hint};
        // Local and local are the same channel, so this is a mistake in the command line, found
        // although Net stands between them. Neither Local nor Net is deleted.
        QTest::newRow("a name given twice")
            << QStringList{"delete", "Local", "Net", "local"} << 2
            << QStringList{"vezuzi delete: local is given twice", "Try 'vezuzi delete --help'."};
        // Local exists and comes first, but one missing name stops the whole command: the
        // unchanged file shows that Local was not deleted on the way.
        QTest::newRow("no such channel") << QStringList{"delete", "Local", "Nowhere"} << 1
                                         << QStringList{"The Communication Channel Nowhere does not exist."};
        QTest::newRow("list-only value")
            << QStringList{"set", "Main", "Handshake=Xon"} << 2
            << QStringList{"vezuzi set: Handshake takes one of No, Hardware", "Try 'vezuzi set --help'."};
        // Setting Name is turned away as wrong use and not treated as a rename, so the checks on
        // new names are met in rename alone.
        QTest::newRow("name by set")
            << QStringList{"set", "Main", "Name=Other"} << 2
            << QStringList{"vezuzi set: Name is not set here: a channel is renamed by "
                           "rename, and its type is given when it is added",
                           "Try 'vezuzi set --help'."};
        QTest::newRow("unknown type")
            << QStringList{"add", "Spare", "*Modem"} << 2
            << QStringList{"vezuzi add: the type is one of *WinPort, *TCP/IP, *LocalPort",
                           "Try 'vezuzi add --help'."};
        QTest::newRow("log mode") << QStringList{"log", "verbose"} << 2
                                  << QStringList{"vezuzi log: log takes one of off, fails, on",
                                                 "Try 'vezuzi log --help'."};
    }
    // The messages are compared before the status, so that a failing row shows what the program
    // said and not just a number.
    void refusedChangesLeaveTheFile()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QStringList, messages);
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const QByteArray before = TestSupport::readFile(file);
        const Cli::Result result = Cli::run(args, folders.win());
        QVERIFY(result.finished);
        QCOMPARE(result.errLines(), messages);
        QCOMPARE(result.status, status);
        // A null QString compares equal to an empty one, so this asks for no output at all.
        // Refusals go to standard error, and a script reading standard output gets nothing it
        // could take for a result.
        QCOMPARE(result.out, QString());
        QCOMPARE(TestSupport::readFile(file), before);
        // A journal left behind would be taken by the next run for an interrupted write and
        // carried out, so a refused change must not leave one.
        QVERIFY(!QFile::exists(RewriteJournal::pathFor(file)));
    }

    // Where the editor asks and OK goes on, --force goes on; the value is kept
    // as given.
    void forceAnswersTheQuestions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Channel and key say what to read back afterwards, and value is the line that get must
        // print.
        QTest::newRow("host") << QStringList{"set", "Net", "Host=10.0.0.256"} << "Net"
                              << "Host"
                              << "10.0.0.256";
        // LPT1 is no serial port from Com1 to Com256 at all, and is still stored unchanged once
        // the question is answered.
        QTest::newRow("port") << QStringList{"set", "Local", "Port=LPT1"} << "Local"
                              << "Port"
                              << "LPT1";
        // The value is read through the new name, which works only if the rename reached the file.
        QTest::newRow("name") << QStringList{"rename", "Main", "Main Line"} << "Main Line"
                              << "Name"
                              << "Main Line";
        // The one row whose value is not kept as given: each character without a place in the
        // file's encoding becomes a question mark. In "Łódź" that is Ł and ź, while ó and d stay,
        // which gives "?ód?".
        QTest::newRow("character the file cannot hold")
            << QStringList{"set", "Main", QString::fromUtf8("Description=Łódź")} << "Main"
            << "Description" << QString::fromUtf8("?ód?");
    }
    void forceAnswersTheQuestions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, channel);
        QFETCH(QString, key);
        QFETCH(QString, value);
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result forced = Cli::run(args + QStringList{QStringLiteral("--force")}, folders.win());
        // With the answer given in advance, neither the question nor the hint is printed.
        QCOMPARE(forced.err, QString());
        QCOMPARE(forced.status, 0);
        // A second process does the reading, so the value must have come from the file and not
        // from the memory of the run that set it.
        const Cli::Result read = Cli::run({QStringLiteral("get"), channel, key}, folders.win());
        QCOMPARE(read.out, value + QLatin1Char('\n'));
    }

    // The file keeps no blanks around a value: the change says so, and the value
    // is stored as the file will hold it, whichever command makes it.
    void blanksAroundAValueAreToldAndLeftOut_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The label is the editor's name for the field and can differ from the key on the command
        // line: the key Host is called 'Host (IP address)', quotes included. The second argument
        // is the value with the blanks already gone.
        const auto notice = [](const QString &what, const QString &saved) {
            return "The " + what + " begins or ends with blanks, which the configuration file does not keep: "
                   + "it is saved as \"" + saved + "\".";
        };
        QTest::newRow("set") << QStringList{"set", "Main", "Description=  padded  "} << QByteArray()
                             << notice("description", "padded") << "Main"
                             << "Description"
                             << "padded";
        // A tab counts as a blank just as a space does, and both ends are trimmed.
        QTest::newRow("set, a host with a tab")
            << QStringList{"set", "Net", "Host=\tplant.example "} << QByteArray()
            << notice("'Host (IP address)'", "plant.example") << "Net"
            << "Host"
            << "plant.example";
        QTest::newRow("add") << QStringList{"add", "Spare", "*WinPort", "Description=spare "} << QByteArray()
                             << notice("description", "spare") << "Spare"
                             << "Description"
                             << "spare";
        // The change comes as JSON on standard input, which shows that the trimming does not
        // depend on values being given as arguments.
        QTest::newRow("apply") << QStringList{"apply"}
                               << QByteArray(R"([{"Name": "Local", "Description": " by apply"}])")
                               << notice("description", "by apply") << "Local"
                               << "Description"
                               << "by apply";
    }
    void blanksAroundAValueAreToldAndLeftOut()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        QFETCH(QString, channel);
        QFETCH(QString, key);
        QFETCH(QString, value);
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result result = Cli::run(args, folders.win(), input);
        // The notice goes to standard error, but the change is made and the status is 0, so a
        // script must not take text there for a failure.
        QCOMPARE(result.errLines(), QStringList{message});
        QCOMPARE(result.status, 0);
        QCOMPARE(Cli::run({QStringLiteral("get"), channel, key}, folders.win()).out,
                 value + QLatin1Char('\n'));
        // Given again, the value is the file's already: nothing is said or written.
        if (args.first() == QLatin1String("apply")) {
            // Only apply is repeated. The add row could not be, since its channel exists by now
            // and the name would be refused as taken.
            const Cli::Result again = Cli::run(args, folders.win(), input);
            QCOMPARE(again.err, QString());
            QCOMPARE(again.out, QString());
        }
    }

    // A file in /dev or /proc, or a name that leads there, is refused: such names
    // stand for devices and for files other programs hold open, as /dev/stdin
    // stands for the file on standard input, whatever it is.
    void aFileInDevIsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");   // the file named in the message; LINK: the link
        QTest::newRow("set through /dev/stdin")
            << QStringList{"--file", "/dev/stdin", "set", "Main", "Description=x"} << "/dev/stdin";
        // Reading is refused as well as writing, so the rule belongs to opening the file and not
        // to saving it.
        QTest::newRow("list through /dev/fd/0") << QStringList{"--file", "/dev/fd/0", "list"} << "/dev/fd/0";
        QTest::newRow("list through /proc")
            << QStringList{"--file", "/proc/self/fd/0", "list"} << "/proc/self/fd/0";
        QTest::newRow("repair through /dev/stdin")
            << QStringList{"--file", "/dev/stdin", "repair"} << "/dev/stdin";
        // The path of the link is known only once the test folder exists, so the row holds a
        // placeholder. The message must name the link that was given, not the place it leads to.
        QTest::newRow("a link to /dev/stdin") << QStringList{"--file", "LINK", "export"} << "LINK";
    }
    void aFileInDevIsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("Check-unknowntypes.ini"));
        const QByteArray before = TestSupport::readFile(file);
        // The link sits in an ordinary folder under an ordinary name, so a check of the given path
        // alone would let it pass; it has to be followed to see that it leads into /dev.
        const QString link = folders.win() + QStringLiteral("/Link.Ini");
        QVERIFY(QFile::link(QStringLiteral("/dev/stdin"), link));
        // Both fetched values are copies that belong to this run, so changing them leaves the
        // table alone. Rows without the placeholder pass through unchanged.
        args.replaceInStrings(QStringLiteral("LINK"), link);
        named.replace(QStringLiteral("LINK"), link);
        // Standard input is the configuration file itself.
        const Cli::Result result = Cli::run(args, folders.win(), {}, [&file](QProcess &process) {
            process.setStandardInputFile(file);
        });
        QCOMPARE(result.errLines(),
                 QStringList{"Can not open the file " + named
                             + ": not a regular file (the names in /dev and /proc stand for devices and for "
                               "files that programs hold open)"});
        QCOMPARE(result.status, 4);
        QCOMPARE(result.out, QString());
        // The file behind standard input was within reach of the program, so its bytes and the
        // absence of a .bak beside it show that repair stopped before doing any work.
        QCOMPARE(TestSupport::readFile(file), before);
        QVERIFY(!QFile::exists(file + QStringLiteral(".bak")));
    }

    // Text that names attributes as the file does is imported with its values.
    void importTakesTheFilesKeys()
    {
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result result =
            Cli::run({QStringLiteral("import")}, folders.win(),
                     "[Communication Device]\nName=Remote\nType=*TCP/IP\nHost=10.2.0.9\nPort=4001\n");
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, 0);
        // The first pair spells out its type, from which the element type of the list is deduced;
        // the bare braces after it are then converted to the same type.
        for (const auto &[key, value] : {std::pair<QString, QString>{"Host", "10.2.0.9"}, {"Port", "4001"}})
            QCOMPARE(Cli::run({QStringLiteral("get"), QStringLiteral("Remote"), key}, folders.win()).out,
                     value + QLatin1Char('\n'));
    }

    // With --force the question about unknown parameters is answered OK: the rest
    // is imported.
    void importWithForceLeavesUnknownParametersOut()
    {
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result result =
            Cli::run({QStringLiteral("import"), QStringLiteral("--force")}, folders.win(),
                     "[Communication Device]\nName=Remote\nType=*TCP/IP\nHost=10.2.0.9\nSpeed=fast\n");
        QCOMPARE(result.status, 0);
        // The whole listing of the channel is searched for the value, so Speed would be noticed
        // under whatever name it had been kept. The Host check after it shows that the channel
        // itself was imported.
        QCOMPARE(
            Cli::run({QStringLiteral("show"), QStringLiteral("Remote")}, folders.win()).out.count("fast"), 0);
        QCOMPARE(Cli::run({QStringLiteral("get"), QStringLiteral("Remote"), QStringLiteral("Host")},
                          folders.win())
                     .out,
                 QStringLiteral("10.2.0.9\n"));
    }

    // Each change that writes leaves what it does not touch as it was, byte for
    // byte, and asks nothing about it: in a UTF-8 file the bytes that are not
    // UTF-8 (Odd-latin1inutf8.Ini: a Latin-1 "ü" in a comment, a Latin-1 "é" in
    // Boiler's description, a lone 0x80 in Pump's), also in the channel it changes; in a file with what the
    // editor does not model (KeptFixture), every line of it where it stood.
    void changesKeepWhatTheyDoNotTouch_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");   // on standard input
        QTest::addColumn<QByteArray>("was");   // the change in the file: these bytes
        QTest::addColumn<QByteArray>("becomes");   // become these
        const QString latin1 = QStringLiteral("Odd-latin1inutf8.Ini");
        // Puts the fixture into the row's name, since both fixtures have rows called add, rename
        // or default. The input comes last so that commands which read nothing can leave it out.
        const auto row = [](const char *name, const QString &fixture, const QStringList &args,
                            const QByteArray &was, const QByteArray &becomes, const QByteArray &input = {}) {
            QTest::addRow("%s, %s", name, qPrintable(fixture)) << fixture << args << input << was << becomes;
        };
        row("another value of the channel", latin1, {"set", "Boiler", "Host=10.0.0.2"}, "Host=10.0.0.1",
            "Host=10.0.0.2");
        // A key the channel did not have is added after its Port line; the odd bytes in Pump's own
        // description have to survive that.
        row("a new value of the channel", latin1, {"set", "Pump", "BitRate=9600"}, "Port=Com1\r\n",
            "Port=Com1\r\nBitRate=9600\r\n");
        row("rename", latin1, {"rename", "Pump", "Pump2"}, "Name=Pump", "Name=Pump2");
        // The argument is pump, but the file gets Pump: the name is stored as the channel spells
        // it.
        row("default", latin1, {"default", "pump"}, "Default=Boiler", "Default=Pump");
        // A new channel goes in front of the existing ones, straight after the general settings.
        row("add", latin1, {"add", "Fan", "*LocalPort"}, "AutoCheck=4\r\n",
            "AutoCheck=4\r\n[Device]\r\nName=Fan\r\nType=*LocalPort\r\n");
        // This file has no IncomingTCPIP line, so one is inserted before AutoCheck. In the other
        // fixture the line exists, and there only its value changes from No to Yes.
        row("server", latin1, {"server", "on"}, "AutoCheck=4\r\n", "IncomingTCPIP=Yes\r\nAutoCheck=4\r\n");

        const QString kept = KeptFixture::Name;
        // Here a blank line follows the general settings, and a new channel goes below it, so the
        // blank line stays where it was.
        const QByteArray top = "AutoCheck=4\r\n\r\n";
        row("set", kept, {"set", "Net", "Host=10.0.0.2"}, "Host=10.0.0.1", "Host=10.0.0.2");
        row("add", kept, {"add", "Spare", "*LocalPort"}, top,
            top + "[Device]\r\nName=Spare\r\nType=*LocalPort\r\n");
        // The line end is part of the searched text, so that Name=Old matches the whole line and
        // not the start of a longer name.
        row("rename the channel of an unknown type", kept, {"rename", "Old", "Older"}, "Name=Old\r\n",
            "Name=Older\r\n");
        // The comment and the blank line below the channel's values go with it. What belongs to a
        // section reaches down to the next one, so a comment placed above a channel's header
        // belongs to the channel before it.
        row("delete", kept, {"delete", "Line"},
            "[Device]\r\nName=Line\r\nType=*WinPort\r\nDescription=Dial-up line\r\nPort=Com2\r\n"
            "; dialled at night only\r\n\r\n",
            "");
        row("default", kept, {"default", "net"}, "Default=Channel1", "Default=Net");
        // The pasted text has LF line ends and its own section name; in the file it becomes a
        // [Device] section with CR LF.
        row("import", kept, {"import"}, top,
            top + "[Device]\r\nName=Spare\r\nType=*TCP/IP\r\nHost=10.1.1.1\r\n",
            "[Communication Device]\nName=Spare\nType=*TCP/IP\nHost=10.1.1.1\n");
        row("apply", kept, {"apply", "-"}, "BitRate=4800", "BitRate=9600",
            R"([{"Name": "Radio", "BitRate": "9600"}])");
        row("server", kept, {"server", "on"}, "IncomingTCPIP=No", "IncomingTCPIP=Yes");
        row("log", kept, {"log", "on"}, "Trace=Fails", "Trace=On");
    }
    void changesKeepWhatTheyDoNotTouch()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, was);
        QFETCH(QByteArray, becomes);
        Folders folders;
        const QString file = folders.seedWin(fixture);
        QByteArray expected = TestSupport::readFile(file);
        // Exactly one match is needed for the expectation to mean anything. With none, the
        // replacement would do nothing and a command that wrote nothing would pass; with two,
        // bytes would be changed that the command rightly leaves alone.
        QCOMPARE(expected.count(was), 1);
        expected.replace(was, becomes);
        const Cli::Result result = Cli::run(args, folders.win(), input);
        // No warning about the odd bytes or the unknown parts is allowed, even though the change
        // succeeds.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, 0);
        QCOMPARE(TestSupport::readFile(file), expected);
    }

    // Each of these texts is turned away as a whole, with status 1 and before channels are judged
    // one by one. That is why no message counts the channels left out or mentions --partial.
    void importRefusesWhatPasteRefuses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("messages");
        // The capital letter and the space before the full stop belong to the expected text, which
        // is compared character by character.
        const QString notPasted = QStringLiteral("The data in the clipboard Can not be pasted .");
        QTest::newRow("no sections") << QByteArray("Name=Main\n") << QStringList{notPasted};
        // The channel Spare in front of the foreign section is good, but it is not imported
        // either.
        QTest::newRow("foreign section")
            << QByteArray("[Communication Device]\nName=Spare\n[Room Sensors]\nName=Hall\n")
            << QStringList{notPasted, "The text holds a section [Room Sensors], which is no channel."};
        // Copying files needs its own option, and the messages offer that instead of --force. The
        // doubled backslashes are C++ escapes: the destination ends in a single one, followed by
        // the line end.
        QTest::newRow("file copies")
            << QByteArray("[Communication Device]\nName=Spare\n[CopyFile]\nSource=Win:\\Plant*.Dat\n"
                          "Destination=Win:\\Backup\\\nOverWrite=IfNewer\n")
            << QStringList{
                   "The text asks to copy these files; nothing was imported. Give --copy-files to copy them, "
                   "or remove its CopyFile sections:",
                   "  Win:\\Plant*.Dat -> Win:\\Backup\\"};
        QTest::newRow("control character")
            << QByteArray("[Communication Device]\nName=Spare\nDescription=a\x02z\n")
            << QStringList{characterMessage("a\x02z", true)};
        // Speed and SPEED are one parameter in two spellings. It is named once, in the spelling
        // that came first.
        QTest::newRow("unknown parameter")
            << QByteArray("[Communication Device]\nName=Spare\nType=*TCP/IP\nSpeed=fast\nSPEED=slow\n")
            << QStringList{"These parameters of the pasted text are not known and would be left out:",
                           "Spare: Speed",
                           "The editor asks this as a question; give --force to answer OK and go on."};
    }
    void importRefusesWhatPasteRefuses()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, messages);
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const QByteArray before = TestSupport::readFile(file);
        const Cli::Result result = Cli::run({QStringLiteral("import")}, folders.win(), text);
        QCOMPARE(result.errLines(), messages);
        QCOMPARE(result.status, 1);
        QCOMPARE(TestSupport::readFile(file), before);
    }

    // A channel that a rule refuses, or that finds no room in the list, leaves
    // the file as it is, as set does; --partial imports the others. Either way
    // the exit status is 1 and what was left out is named.
    void importIsAllOrNothing_data()
    {
        QTest::addColumn<QByteArray>("start");   // the file; empty: VEZuzi-full.ini
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("imported");   // the names taken, at the top of the list
        QTest::addColumn<QStringList>("messages");
        // When channels are judged one by one, the message starts with the channel's name, since
        // several can be refused in one run. The same rule met through set gives the sentence
        // without it.
        const QString slow = QStringLiteral(
            "Slow: The Bit rate must be a numerical value between 150 and 115200 (bits per second).");
        // The summary is put together around the count: "Nothing was imported: 1 of 3 channels is
        // left out: Slow. Give --partial to import the others." With --partial only the middle
        // part is printed, closed by a full stop.
        const QString nothing = QStringLiteral("Nothing was imported: ");
        const QString others = QStringLiteral(". Give --partial to import the others.");
        QTest::newRow("every channel passes")
            << QByteArray() << QStringList{} << importText({"Spare", "Slow", "Fast"}, "", "") << 0
            << QStringList{"Spare", "Slow", "Fast"} << QStringList{};
        QTest::newRow("one refused") << QByteArray() << QStringList{}
                                     << importText({"Spare", "Slow", "Fast"}, "Slow", "BitRate=1") << 1
                                     << QStringList{}
                                     << QStringList{slow,
                                                    nothing + "1 of 3 channels is left out: Slow" + others};
        // The two good channels are stored, yet the status stays 1, so a script can tell that
        // something was left out.
        QTest::newRow("one refused, partial")
            << QByteArray() << QStringList{"--partial"}
            << importText({"Spare", "Slow", "Fast"}, "Slow", "BitRate=1") << 1 << QStringList{"Spare", "Fast"}
            << QStringList{slow, "1 of 3 channels is left out: Slow."};
        // The space in Odd One raises a question, and a question without an answer counts as a
        // refusal of that channel. The next row answers it with --force and both channels go in.
        QTest::newRow("a question not answered")
            << QByteArray() << QStringList{} << importText({"Spare", "Odd One"}, "", "") << 1 << QStringList{}
            << QStringList{"Odd One: The channel name contains non-allowed characters!", Hint,
                           nothing + "1 of 2 channels is left out: Odd One" + others};
        QTest::newRow("a question answered")
            << QByteArray() << QStringList{"--force"} << importText({"Spare", "Odd One"}, "", "") << 0
            << QStringList{"Spare", "Odd One"} << QStringList{};
        const QString full = QStringLiteral(
            "Can not add more Communication Channels. The maximum number of Communication Channels is 100.");
        // With 98 channels in the file, A and B would be the 99th and 100th, and C and D find no
        // room. The message about the limit is given once for both, while the summary names each.
        QTest::newRow("no room for the last")
            << channels(98) << QStringList{} << importText({"A", "B", "C", "D"}, "", "") << 1 << QStringList{}
            << QStringList{full, nothing + "2 of 4 channels are left out: C, D" + others};
        QTest::newRow("no room for the last, partial")
            << channels(98) << QStringList{"--partial"} << importText({"A", "B", "C", "D"}, "", "") << 1
            << QStringList{"A", "B"} << QStringList{full, "2 of 4 channels are left out: C, D."};
    }
    void importIsAllOrNothing()
    {
        QFETCH(QByteArray, start);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, text);
        QFETCH(int, status);
        QFETCH(QStringList, imported);
        QFETCH(QStringList, messages);
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        // The sample file is put in place first to get its path, and is then overwritten when the
        // row brings its own start.
        if (!start.isEmpty())
            QVERIFY(TestSupport::writeFile(file, start));
        const QByteArray before = TestSupport::readFile(file);
        const Cli::Result result =
            Cli::run(QStringList{QStringLiteral("import")} + options, folders.win(), text);
        QCOMPARE(result.errLines(), messages);
        QCOMPARE(result.status, status);
        // Import prints each name it took on a line of its own, in the order of the text; a run
        // that imports nothing prints nothing.
        QCOMPARE(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), imported);
        if (imported.isEmpty()) {
            QCOMPARE(TestSupport::readFile(file), before);
            return;
        }
        // The list is read back by another process. Imported channels must stand at the top in the
        // order of the text: for the row with A and B these are entries 0 and 1, ahead of the 98
        // that were there.
        const QJsonArray listed =
            Cli::run({QStringLiteral("list"), QStringLiteral("--json")}, folders.win()).json().array();
        for (int i = 0; i < imported.size(); ++i)
            QCOMPARE(listed.at(i).toObject().value("name").toString(), imported.at(i));
    }

    // Tries both sides of the limit: the change from 99 to 100 must succeed and the next must
    // fail. A test of the refusal alone would also pass if the limit were too low.
    void theHundredthChannelIsTheLast()
    {
        Folders folders;
        const QString file = folders.win() + QStringLiteral("/VEZuzi.Ini");
        QVERIFY(TestSupport::writeFile(file, channels(99)));
        QCOMPARE(Cli::run({QStringLiteral("add"), QStringLiteral("Ch100"), QStringLiteral("*WinPort")},
                          folders.win())
                     .status,
                 0);
        // Taken after the successful add, so the refused one is compared with the file of 100
        // channels and not with the one of 99.
        const QByteArray full = TestSupport::readFile(file);
        const Cli::Result refused =
            Cli::run({QStringLiteral("add"), QStringLiteral("Ch101"), QStringLiteral("*WinPort")},
                     folders.win());
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.errLines(),
                 QStringList{"Can not add more Communication Channels. The maximum number of "
                             "Communication Channels is 100."});
        QCOMPARE(TestSupport::readFile(file), full);

        // An import meets the same rule: with --partial the channels that find
        // room are added, and the one after them is named as left out.
        QVERIFY(TestSupport::writeFile(file, channels(99)));
        // This text has CR LF line ends where the other imports use LF; both are read alike.
        const Cli::Result imported =
            Cli::run({QStringLiteral("import"), QStringLiteral("--partial")}, folders.win(),
                     "[Communication Device]\r\nName=First\r\nType=*WinPort\r\n"
                     "[Communication Device]\r\nName=Second\r\nType=*WinPort\r\n");
        QCOMPARE(imported.status, 1);
        QCOMPARE(imported.out, QStringLiteral("First\n"));
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the comma between the strings would otherwise split the macro's arguments.
        QCOMPARE(imported.errLines(),
                 (QStringList{"Can not add more Communication Channels. The maximum number of "
                              "Communication Channels is 100.",
                              "1 of 2 channels is left out: Second."}));
        const QString listed = Cli::run({QStringLiteral("list")}, folders.win()).out;
        // The list has one line for each channel, so counting line ends counts channels.
        QCOMPARE(listed.count(QLatin1Char('\n')), 100);
        QVERIFY(listed.contains(QStringLiteral("First")));
    }

    // The lock that flock(1) takes, as a script or the editor holds it.
    void aHeldLockIsWaitedForOnlyWhenAsked()
    {
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("GuiEdit.Ini"));
        const QByteArray before = TestSupport::readFile(file);
        // The lock is held from here until letGo. The check that follows matters, because without
        // a lock the commands below would simply succeed.
        Cli::LockHolder holder(file);
        QVERIFY(holder.isHeld());

        const QStringList change{QStringLiteral("server"), QStringLiteral("on")};
        const Cli::Result atOnce = Cli::run(change, folders.win());
        QCOMPARE(atOnce.status, 3);
        QCOMPARE(atOnce.errLines(),
                 QStringList{"The file " + file
                             + " is locked by another program (the editor, or a script holding its lock): "
                               "nothing was changed."});
        // The wait runs out while the lock is still held. The status is 3 as before, but the words
        // differ, so a user can tell a refusal at once from a wait that was in vain.
        const Cli::Result waited =
            Cli::run(change + QStringList{QStringLiteral("--wait"), QStringLiteral("0.3")}, folders.win());
        QCOMPARE(waited.status, 3);
        QVERIFY(waited.err.contains(QStringLiteral("was not let go within the wait")));
        QCOMPARE(TestSupport::readFile(file), before);
        // Reading needs no lock.
        QCOMPARE(Cli::run({QStringLiteral("server")}, folders.win()).out, QString("off\n"));

        // Declared after the lock holder and the folder, so it is destroyed before them. If a
        // check below fails and the test returns early, the destructor of QProcess ends the
        // waiting program while its folder still exists.
        QProcess waiting;
        Cli::start(waiting, change + QStringList{QStringLiteral("--wait"), QStringLiteral("60")},
                   folders.win());
        QVERIFY(waiting.waitForStarted(10000));
        // Blocked: it has opened the file to take the lock, and neither ends
        // nor writes while the lock is held.
        QTRY_VERIFY_WITH_TIMEOUT(Cli::holdsOpen(waiting, file) || waiting.state() != QProcess::Running,
                                 20000);
        // The loop above also stops when the program has ended, so that an early exit shows at
        // once and not after the full 20 seconds. This line tells the two cases apart.
        QCOMPARE(waiting.state(), QProcess::Running);
        QCOMPARE(TestSupport::readFile(file), before);
        // Only now may the change go on. It has to finish by itself, without a word on standard
        // error, and the server setting then reads on.
        QVERIFY(holder.letGo());
        QVERIFY(waiting.waitForFinished(60000));
        QCOMPARE(waiting.readAllStandardError(), QByteArray());
        QCOMPARE(waiting.exitCode(), 0);
        QCOMPARE(Cli::run({QStringLiteral("server")}, folders.win()).out, QString("on\n"));
    }

    // Each round starts a change and kills it: at once, when its journal
    // appears, or when the journal is complete. The file holds the old or the
    // new configuration, or the journal is there and the next run finishes it.
    void killedInTheMiddleTheFileIsOldOrNew()
    {
        Folders folders;
        const QString file = folders.win() + QStringLiteral("/VEZuzi.Ini");
        // The channel that is changed, Ch50, stands in the middle of the file, with unchanged text
        // on both sides of it.
        QVERIFY(TestSupport::writeFile(file, channels(100)));
        const QString journal = RewriteJournal::pathFor(file);
        const QStringList values{QStringLiteral("Alpha"), QStringLiteral("Beta")};
        // The two whole files that may ever be seen, recorded from undisturbed runs. After the
        // loop the file holds the one with Beta, so round 0, which writes Alpha, has something to
        // change.
        QByteArray contents[2];
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(Cli::run({QStringLiteral("set"), QStringLiteral("Ch50"), "Description=" + values.at(i)},
                              folders.win())
                         .status,
                     0);
            contents[i] = TestSupport::readFile(file);
        }
        // If both were the same, the checks below could not tell an old file from a new one.
        QVERIFY(contents[0] != contents[1]);
        // One size serves both directions, although Alpha is a byte longer than Beta. This relies
        // on the journal holding both texts, so that its size does not depend on which is the old
        // one.
        const qint64 completeJournal = RewriteJournal::compose({contents[0], contents[1]}).size();
        const auto isOneOfThem = [&](const QByteArray &bytes) {
            return bytes == contents[0] || bytes == contents[1];
        };
        // Wakes at each change in the folder, so that the kill comes within
        // moments of the journal's appearing or filling; gives up when the
        // writer has ended.
        TestSupport::FolderWatch folder(folders.win());
        QVERIFY(folder.isValid());
        // Giving up is a normal outcome: if an earlier kill came before the write, the file may
        // already hold this round's value and no journal appears. The state is asked first because
        // waitForFinished returns false for a process already known to have ended; otherwise its
        // call with 0 notices the end without blocking.
        const auto watchUntil = [&folder](const std::function<bool()> &condition, QProcess &process) {
            folder.waitUntil(condition, 10000, [&process] {
                return process.state() == QProcess::NotRunning || process.waitForFinished(0);
            });
        };
        int journalsLeft = 0;
        // The value alternates by round % 2 and the moment of the kill by round % 3, so six rounds
        // cover each pairing once and thirty cover it five times. Round 4, for example, writes
        // Alpha and is killed when the journal appears; round 5 writes Beta and is killed when it
        // is complete.
        for (int round = 0; round < 30; ++round) {
            QProcess writer;
            Cli::start(writer,
                       {QStringLiteral("set"), QStringLiteral("ch50"), "Description=" + values.at(round % 2)},
                       folders.win());
            QVERIFY(writer.waitForStarted(10000));
            if (round % 3 == 1)
                watchUntil([&] { return QFile::exists(journal); }, writer);
            else if (round % 3 == 2)
                watchUntil([&] { return QFileInfo(journal).size() == completeJournal; }, writer);
            // A writer that ended before the kill has been seen to end.
            writer.kill();
            // On Unix the kill is SIGKILL, which the program cannot catch, so it gets no chance to
            // tidy up. The end must be awaited before the file is looked at, or the writer might
            // still be changing it.
            QVERIFY(writer.state() == QProcess::NotRunning || writer.waitForFinished(10000));

            // Noted before the next command runs, since that command removes the journal.
            const bool journalLeft = QFile::exists(journal);
            journalsLeft += journalLeft ? 1 : 0;
            // While a journal exists the file may be half written, so its contents are checked
            // only when there is none.
            QVERIFY(journalLeft || isOneOfThem(TestSupport::readFile(file)));
            // The next run finishes what the journal records, also one that only reads.
            const Cli::Result next = Cli::run({QStringLiteral("list")}, folders.win());
            QCOMPARE(next.status, 0);
            // With or without a journal before, the file must now be whole and the journal gone,
            // or a later run would carry out an old change again.
            QVERIFY(isOneOfThem(TestSupport::readFile(file)));
            QVERIFY(!QFile::exists(journal));
        }
        // Reported but not checked, because the number depends on timing: a writer may finish
        // before the kill reaches it.
        qInfo("%d of 30 kills left a journal behind", journalsLeft);
    }
};

// Makes a main function with a QCoreApplication, so no display is needed, while QProcess still has
// the application object and event handling it uses. The .moc file has to be included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCliChange)
#include "tst_clichange.moc"
