// vezuzi apply, run as a script runs it: the forms of the desired state as a
// table, each compared with the file that the commands of one change (set, add,
// delete, default, server, log) leave for the same change, or with the file
// untouched (its bytes, inode and time) when it holds the state already; a second
// apply that changes nothing; the dry run, the diff and the JSON; the lock.
#include "CliProcess.h"
#include "core/RewriteJournal.h"
#include "support/FileSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::FileState;
using TestSupport::fileState;
using TestSupport::Folders;

namespace {

using Commands = QList<QStringList>;

// The tests seed their folder with this fixture, and the helper below runs the single commands on
// the same bytes, so any difference between the two files comes from how apply wrote the change.
const QString Fixture = QStringLiteral("VEZuzi-full.ini");
// Comes as a second error line after a question that apply met without --force; the forced row
// below expects neither line.
const QString Hint =
    QStringLiteral("The editor asks this as a question; give --force to answer OK and go on.");

// The file the commands leave on a copy of the fixture.
QByteArray afterCommands(const Commands &commands)
{
    // A command that fails yields an empty array here, so a broken row shows as a mismatch with
    // the applied file and not as a pass.
    return Cli::afterCommands(TestSupport::readFile(TestSupport::fixture(Fixture)), commands);
}

// Printing nothing gives an empty list, which is what a row's `none` compares with, and the
// newline at the end adds no entry. Blank lines between the others go unnoticed.
QStringList outLines(const Cli::Result &result)
{
    return result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The two error lines of a wrongly formed state. The rows that use it expect status 2, while a
// state that is well formed but refused has status 1 and its message alone.
QStringList usage(const QString &what)
{
    return {QStringLiteral("vezuzi apply: ") + what, QStringLiteral("Try 'vezuzi apply --help'.")};
}

}   // namespace

// Each test seeds folders of its own and starts the tool afresh, so the tests share no state and
// may run in any order. Qt Test calls the slot named `..._data` first to fill the table, then the
// slot of the plain name once per row, which reads its cells with QFETCH by column name.
class TestCliApply : public QObject {
    Q_OBJECT
private slots:
    // Each desired state applied to the fixture: the exit status, the lines of the
    // change or the messages, and the file the commands of the same change leave
    // (none: the file is left untouched).
    void desiredStates_data()
    {
        // The cells of a row are streamed in the order of these columns and must have exactly
        // their types; a wrong type or a missing cell shows up only when the test runs, not when
        // it is compiled.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("err");
        // Empty means that the file must stay as it was, which covers both a state held already
        // and one that is refused.
        QTest::addColumn<Commands>("commands");
        // Fills the options, out and err cells alike; the commands cell needs a typed `Commands{}`
        // instead.
        const QStringList none;

        // Values as the editor writes them equal the file's.
        QTest::newRow("canonical forms")
            << QByteArray(R"([{"Name": "MAIN", "Port": "com02", "BitRate": 19200, "Handshake": "hardware",
                              "Type": "*winport"}, {"name": "net", "type": "*TCP/IP", "host": "192.168.001.010"}])")
            << none << 0 << none << none << Commands{};
        // A key that the state leaves out is not reset: only BitRate is reported, and `set` with
        // that one key gives the same file.
        QTest::newRow("one attribute") << QByteArray(R"([{"Name": "Main", "BitRate": 9600}])") << none << 0
                                       << QStringList{"Main: BitRate 19200 -> 9600"} << none
                                       << Commands{{"set", "Main", "BitRate=9600"}};
        // Null and empty text mean the same, as `CtsTimeOut=` and `Description=` do for `set`. The
        // lines come with Description first although the state names CtsTimeOut first, so their
        // order is not that of the input.
        QTest::newRow("null returns to the default")
            << QByteArray(R"([{"Name": "Main", "CtsTimeOut": null, "Description": ""}])") << none << 0
            << QStringList{"Main: Description Main line -> (default)", "Main: CtsTimeOut 5000 -> (default)"}
            << none << Commands{{"set", "Main", "CtsTimeOut=", "Description="}};
        // The type may be written in any case: `*tcp/ip` is reported, and saved, as `*TCP/IP`.
        QTest::newRow("added at the top")
            << QByteArray(R"([{"Name": "Spare", "Type": "*tcp/ip", "Host": "010.000.000.005"}])") << none << 0
            << QStringList{"Spare: added, *TCP/IP"} << none
            << Commands{{"add", "Spare", "*TCP/IP", "Host=010.000.000.005"}};
        // The commands run in reverse because each `add` puts its channel at the top: Second goes
        // in first, then First above it, which leaves the order of the state.
        QTest::newRow("several added in the order given")
            << QByteArray(
                   R"([{"Name": "First", "Type": "*WinPort"}, {"Name": "Second", "Type": "*LocalPort"}])")
            << none << 0 << QStringList{"First: added, *WinPort", "Second: added, *LocalPort"} << none
            << Commands{{"add", "Second", "*LocalPort"}, {"add", "First", "*WinPort"}};
        // `local` finds the channel Local, and the message spells the name as the file does.
        QTest::newRow("absent") << QByteArray(R"([{"Name": "local", "State": "absent"}])") << none << 0
                                << QStringList{"Local: deleted"} << none << Commands{{"delete", "Local"}};
        // Deleting what is not there succeeds with status 0, so a script can ask for absence again
        // and again.
        QTest::newRow("absent already") << QByteArray(R"([{"Name": "Nowhere", "State": "absent"}])") << none
                                        << 0 << none << none << Commands{};
        // The default channel may be deleted without naming a successor; only `Default: false` on
        // it needs one, as a row further down shows.
        QTest::newRow("the default channel absent")
            << QByteArray(R"([{"Name": "Main", "State": "ABSENT"}])") << none << 0
            << QStringList{"Main: deleted"} << none << Commands{{"delete", "Main"}};
        // The lines come as default, server, log, whatever the order in the state. The commands
        // run in yet another order, since the three settings do not depend on each other.
        QTest::newRow("driver settings")
            << QByteArray(R"({"server": "off", "log": "on", "default": "net"})") << none << 0
            << QStringList{"default channel: Main -> Net", "server: on -> off", "log: fails -> on"} << none
            << Commands{{"server", "off"}, {"log", "on"}, {"default", "net"}};
        // `true` counts as `on`, and words and names match in any case. An empty channel list asks
        // for nothing; it does not delete the channels it leaves out.
        QTest::newRow("driver settings held")
            << QByteArray(R"({"server": true, "log": "FAILS", "default": "main", "channels": []})") << none
            << 0 << none << none << Commands{};
        // `Default: true` inside a channel is another way to give the top-level `default`, and
        // leads to the same command.
        QTest::newRow("default by the channel")
            << QByteArray(R"({"channels": [{"Name": "Net", "Default": true}]})") << none << 0
            << QStringList{"default channel: Main -> Net"} << none << Commands{{"default", "Net"}};
        // `Default: false` on the present default channel is accepted here because the same state
        // names Local to take over.
        QTest::newRow("not the default, another named")
            << QByteArray(R"({"channels": [{"Name": "Main", "Default": false}], "default": "Local"})") << none
            << 0 << QStringList{"default channel: Main -> Local"} << none << Commands{{"default", "Local"}};
        // No successor is picked on the user's behalf: the state is refused with status 1.
        QTest::newRow("not the default, none other named")
            << QByteArray(R"([{"Name": "Main", "Default": false}])") << none << 1 << none
            << QStringList{"The Communication Channel Main is the default channel; make another channel the "
                           "default channel instead."}
            << Commands{};
        // The addition of Spare is valid and comes first, yet it is neither printed nor saved: the
        // whole state is checked before anything is written. 149 is one below the lowest rate
        // allowed.
        QTest::newRow("one refusal writes nothing")
            << QByteArray(R"([{"Name": "Spare", "Type": "*TCP/IP"}, {"Name": "Main", "BitRate": 149}])")
            << none << 1 << none
            << QStringList{"The Bit rate must be a numerical value between 150 and 115200 (bits per second)."}
            << Commands{};
        // 256 is one more than a part of an IPv4 address can hold. The editor would ask here, so
        // apply stops with status 1.
        QTest::newRow("a question") << QByteArray(R"([{"Name": "Net", "Host": "10.0.0.256"}])") << none << 1
                                    << none
                                    << QStringList{"The 'Host' is not a valid IP address or DNS name.", Hint}
                                    << Commands{};
        // The comparison command needs --force as well, or it would stop at the same question and
        // leave no file to compare with.
        QTest::newRow("a question, forced")
            << QByteArray(R"([{"Name": "Net", "Host": "10.0.0.256"}])") << QStringList{"--force"} << 0
            << QStringList{"Net: Host 192.168.1.10 -> 10.0.0.256"} << none
            << Commands{{"set", "Net", "Host=10.0.0.256", "--force"}};
        QTest::newRow("another type")
            << QByteArray(R"([{"Name": "Main", "Type": "*TCP/IP"}])") << none << 1 << none
            << QStringList{"The Communication Channel Main is of type *WinPort, not *TCP/IP: a channel's "
                           "type is "
                           "not changed. Make it absent first."}
            << Commands{};
        // A name without a Type is enough for a channel that exists, so this is a refusal (1) and
        // not a usage error (2).
        QTest::newRow("a new channel without its type")
            << QByteArray(R"([{"Name": "Spare", "Description": "Spare line"}])") << none << 1 << none
            << QStringList{"The Communication Channel Spare does not exist; its Type is needed to add it."}
            << Commands{};
        QTest::newRow("a default channel that does not exist")
            << QByteArray(R"({"default": "Nowhere"})") << none << 1 << none
            << QStringList{"The Communication Channel Nowhere does not exist."} << Commands{};

        QTest::newRow("no JSON") << QByteArray("[{") << none << 2 << none
                                 << usage("the desired state is no JSON: unterminated object at character 2")
                                 << Commands{};
        // Input of blanks only has a message of its own and is not reported as a JSON error.
        QTest::newRow("nothing") << QByteArray(" \n") << none << 2 << none
                                 << usage("the desired state is empty: give a list of channels or an object")
                                 << Commands{};
        // A misspelt member is an error, not something passed over: otherwise `channel` for
        // `channels` would report success and change nothing.
        QTest::newRow("unknown member") << QByteArray(R"({"channel": []})") << none << 2 << none
                                        << usage("'channel' is no member of a desired state; its members are "
                                                 "channels, default, server and log")
                                        << Commands{};
        // A channel without a name is told by its place in the list, counted from 1.
        QTest::newRow("no name") << QByteArray(R"([{"Type": "*WinPort"}])") << none << 2 << none
                                 << usage("channel 1 has no Name; a channel is found by its name")
                                 << Commands{};
        // Names are compared without regard to case, so these two are one channel; the message
        // quotes the second spelling.
        QTest::newRow("a channel twice") << QByteArray(R"([{"Name": "Main"}, {"Name": "MAIN"}])") << none << 2
                                         << none << usage("channel MAIN is given twice") << Commands{};
        // To JSON, `Port` and `PORT` are two different members; they collide only because keys are
        // matched in any case.
        QTest::newRow("a key twice") << QByteArray(R"([{"Name": "Main", "Port": "Com1", "PORT": "Com2"}])")
                                     << none << 2 << none << usage("channel Main: Port is given twice")
                                     << Commands{};
        // The state gives no Type, so the keys allowed are those of the type that Net has in the
        // file, and the message spells that type as the file does.
        QTest::newRow("a key of another type")
            << QByteArray(R"([{"Name": "Net", "BitRate": 9600}])") << none << 2 << none
            << usage("channel Net: a channel of type *tcp/ip has no key BitRate; its keys are Description, "
                     "Host, "
                     "Port")
            << Commands{};
        // A fraction is refused, not rounded to 9600 or 9601.
        QTest::newRow("no whole number")
            << QByteArray(R"([{"Name": "Main", "BitRate": 9600.5}])") << none << 2 << none
            << usage("channel Main: BitRate takes text, a whole number or null, not "
                     "9600.5")
            << Commands{};
        // `false` is not read as the choice `No`, unlike `server`, where a boolean is accepted.
        QTest::newRow("a boolean value")
            << QByteArray(R"([{"Name": "Main", "Handshake": false}])") << none << 2 << none
            << usage("channel Main: Handshake takes text, a whole number or null, not "
                     "false")
            << Commands{};
        QTest::newRow("none of the list")
            << QByteArray(R"([{"Name": "Main", "Handshake": "Xon"}])") << none << 2 << none
            << usage("channel Main: Handshake takes one of No, Hardware") << Commands{};
        QTest::newRow("a state unknown")
            << QByteArray(R"([{"Name": "Main", "State": "gone"}])") << none << 2 << none
            << usage("channel Main: State takes present or absent") << Commands{};
        // The contradiction lies within the state itself, so it is a usage error, whatever the
        // file holds.
        QTest::newRow("an absent default")
            << QByteArray(R"([{"Name": "Main", "State": "absent", "Default": true}])") << none << 2 << none
            << usage("channel Main: a channel that is to be absent cannot be the default channel")
            << Commands{};
        // Giving the default in both places is an error when the two differ; the message names the
        // top-level one first.
        QTest::newRow("two defaults")
            << QByteArray(R"({"channels": [{"Name": "Net", "Default": true}],
                                                        "default": "Main"})")
            << none << 2 << none << usage("the default channel is given twice: Main and Net") << Commands{};
        QTest::newRow("a server word unknown")
            << QByteArray(R"({"server": "yes"})") << none << 2 << none
            << usage("server takes one of on, off (or true, false)") << Commands{};
        // The log has three modes, so a boolean would be ambiguous and is not taken, though
        // `server` takes one.
        QTest::newRow("a log mode unknown") << QByteArray(R"({"log": true})") << none << 2 << none
                                            << usage("log takes one of off, fails, on") << Commands{};
        // A type that is unknown is a usage error (2), while a type left out of a new channel is a
        // refusal (1).
        QTest::newRow("an unknown type added")
            << QByteArray(R"([{"Name": "Spare", "Type": "*Modem"}])") << none << 2 << none
            << usage("channel Spare: the type is one of *WinPort, *TCP/IP, *LocalPort") << Commands{};
    }
    void desiredStates()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QStringList, out);
        QFETCH(QStringList, err);
        QFETCH(Commands, commands);
        Folders folders;
        const QString file = folders.seedWin(Fixture);
        // Taken before the tool runs; the rows without commands compare bytes, inode and time with
        // it, so even a rewrite with equal content would fail.
        const FileState before = fileState(file);
        // No file is named, so apply reads the state from its standard input.
        const Cli::Result result =
            Cli::run(QStringList{QStringLiteral("apply")} + options, folders.win(), json);
        // Checked first, because a process that did not start or did not end leaves default values
        // that would only confuse the comparisons below.
        QVERIFY(result.finished);
        // The messages are compared before the status, so that a failing row shows what the tool
        // said and not just a number.
        QCOMPARE(result.errLines(), err);
        QCOMPARE(outLines(result), out);
        QCOMPARE(result.status, status);
        if (commands.isEmpty())
            QVERIFY(fileState(file) == before);
        else
            QCOMPARE(TestSupport::readFile(file), afterCommands(commands));
        // Holds for every row, refused or applied: no journal of a rewrite may stay beside the
        // file.
        QVERIFY(!QFile::exists(RewriteJournal::pathFor(file)));
    }

    // What export --json prints applies back without a change, also where the
    // file holds values in other forms than the editor writes (com2, 09600,
    // HardWare, 192.168.001.010), and applied in the editor's forms changes
    // nothing either.
    void exportAppliesBack_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("canonical");
        // Names a single key; the others are left out and so must not count as a difference.
        QTest::newRow("written by the editor")
            << Fixture << QByteArray(R"([{"Name": "Main", "Port": "Com2"}])");
        QTest::newRow("written by hand")
            << QStringLiteral("Apply-handwritten.Ini")
            << QByteArray(R"([{"Name": "Main", "Port": "Com2", "BitRate": 9600, "Handshake": "Hardware"},
                              {"Name": "Net", "Host": "192.168.1.10"}])");
    }

    void exportAppliesBack()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, canonical);
        Folders folders;
        const QString file = folders.seedWin(fixture);
        // One snapshot serves both rounds of the loop, since the first must leave the file
        // untouched too.
        const FileState before = fileState(file);
        const Cli::Result exported =
            Cli::run({QStringLiteral("export"), QStringLiteral("--json")}, folders.win());
        QCOMPARE(exported.status, 0);
        // The exported text keeps the file's own forms, the canonical one uses the editor's (9600
        // for 09600, say); neither may cause a write.
        for (const QByteArray &state : {exported.out.toUtf8(), canonical}) {
            // `-` names the standard input outright; the other tests get the same by naming
            // nothing.
            const Cli::Result back =
                Cli::run({QStringLiteral("apply"), QStringLiteral("-")}, folders.win(), state);
            QCOMPARE(back.err, QString());
            QCOMPARE(back.status, 0);
            QCOMPARE(back.out, QString());
            QVERIFY(fileState(file) == before);
        }
    }

    // A channel exported from one configuration applies to another, where it
    // changes what differs.
    void exportAppliesElsewhere()
    {
        Folders folders;
        folders.seedWin(Fixture);
        Folders other;
        other.seedWin(QStringLiteral("GuiEdit.Ini"));
        // The name limits the export to Net, so the other channels of the second configuration are
        // not touched by the apply.
        const Cli::Result one =
            Cli::run({QStringLiteral("export"), QStringLiteral("--json"), QStringLiteral("Net")},
                     folders.win());
        const Cli::Result applied = Cli::run({QStringLiteral("apply")}, other.win(), one.out.toUtf8());
        QCOMPARE(applied.err, QString());
        // The second file has no Port for Net, so the old value is shown as `(default)`. Keys that
        // are equal in both files give no line.
        QCOMPARE(outLines(applied),
                 (QStringList{"Net: Host 10.0.0.1 -> 192.168.1.10", "Net: Port (default) -> 26486"}));
        // The exports agree but for the spelling of the type: apply does not rewrite `*TCP/IP` as
        // `*tcp/ip`, because a difference in case is no change. The copy is needed since `replace`
        // alters the string it is called on.
        QCOMPARE(Cli::run({QStringLiteral("export"), QStringLiteral("--json"), QStringLiteral("net")},
                          other.win())
                     .out,
                 QString(one.out).replace(QStringLiteral("*tcp/ip"), QStringLiteral("*TCP/IP")));
    }

    // A state applied once is held: the second apply changes nothing and leaves
    // the file untouched, whatever canonical form or encoding the first wrote.
    // Blanks around a value, which the file does not keep, the first says once.
    void secondApplyChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The whole error output, newline included, since it is compared as raw text and not by
        // lines.
        QTest::addColumn<QString>("said");   // by the first apply
        QTest::newRow("values in other forms")
            << QByteArray(R"([{"Name": "Main", "Port": "com7", "BitRate": "019200", "MessageTimeOut": 700,
                              "Handshake": "no"}, {"Name": "Net", "Host": "010.0.0.9"}])")
            << QString();
        QTest::newRow("characters the file cannot hold, forced")
            << QByteArray(R"([{"Name": "Main", "Description": "\u0141\u00f3d\u017a"}])") << QString();
        // The notice comes with status 0. The second apply gets the same blanks but stays silent,
        // since the trimmed text is in the file already.
        QTest::newRow("blanks around a value")
            << QByteArray(R"([{"Name": "Main", "Description": "  Main line two "}])")
            << "The description begins or ends with blanks, which the configuration file does not keep: it "
               "is "
               "saved as \"Main line two\".\n";
        // The default names a channel that the same state adds, in another case, so it has to be
        // looked up among the channels as they will be.
        QTest::newRow("added and deleted")
            << QByteArray(R"({"channels": [{"Name": "Spare", "Type": "*LocalPort", "Port": "com2"},
                                            {"Name": "Odd", "State": "absent"}], "default": "spare", "log": "off"})")
            << QString();
    }
    void secondApplyChangesNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, said);
        Folders folders;
        const QString file = folders.seedWin(Fixture);
        // --force answers the question that the row with unsupported characters raises; the other
        // rows get it as well.
        const Cli::Result first =
            Cli::run({QStringLiteral("apply"), QStringLiteral("--force")}, folders.win(), json);
        QCOMPARE(first.err, said);
        QCOMPARE(first.status, 0);
        // Without a change in the first apply, the silence of the second would prove nothing.
        QVERIFY(!first.out.isEmpty());
        const FileState written = fileState(file);
        // Runs without --force on purpose: a state that is held must not raise its question again.
        const Cli::Result second = Cli::run({QStringLiteral("apply")}, folders.win(), json);
        QCOMPARE(second.err, QString());
        QCOMPARE(second.status, 0);
        QCOMPARE(second.out, QString());
        QVERIFY(fileState(file) == written);
    }

    // --dry-run writes nothing and needs no lock, nor does a state held already;
    // --diff shows the change as a unified diff; --json gives the change, the text before and after, and the
    // configuration after.
    void dryRunDiffAndJson()
    {
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("GuiEdit.Ini"));
        const FileState before = fileState(file);
        const QByteArray json = R"({"channels": [{"Name": "Line", "Port": "com4"}], "server": "on"})";
        // Declared outside the block because the diff is made while the lock is held and tried out
        // with `patch` after it is let go.
        QString diffText;
        {
            // Lives to the end of the block, where its destructor lets the lock go; the real apply
            // further down depends on that.
            Cli::LockHolder holder(file);
            // If `flock` could not take the lock, the runs below would succeed without showing
            // that no lock is needed.
            QVERIFY(holder.isHeld());
            const Cli::Result dry =
                Cli::run({QStringLiteral("apply"), QStringLiteral("--dry-run")}, folders.win(), json);
            QCOMPARE(dry.err, QString());
            QCOMPARE(outLines(dry), (QStringList{"Line: Port Com2 -> Com4", "server: off -> on"}));
            const Cli::Result diff =
                Cli::run({QStringLiteral("apply"), QStringLiteral("--dry-run"), QStringLiteral("--diff")},
                         folders.win(), json);
            QCOMPARE(diff.status, 0);
            // Only the two header lines are compared here; the body is checked below by applying
            // it.
            QCOMPARE(outLines(diff).mid(0, 2), (QStringList{"--- " + file, "+++ " + file + " (applied)"}));
            QVERIFY(fileState(file) == before);
            diffText = diff.out;

            // The real apply meets the lock.
            const Cli::Result locked = Cli::run({QStringLiteral("apply")}, folders.win(), json);
            // Status 3 sets a locked file apart from a refusal (1) and a usage error (2), so a
            // script can tell when to try again.
            QCOMPARE(locked.status, 3);
            QCOMPARE(locked.errLines(),
                     QStringList{
                         "The file " + file
                         + " is locked by another program (the editor, or a script holding its lock): "
                           "nothing was changed."});
            QVERIFY(fileState(file) == before);

            // A state the file holds already needs no lock.
            const Cli::Result held =
                Cli::run({QStringLiteral("apply")}, folders.win(), R"([{"Name": "line", "Port": "com2"}])");
            QCOMPARE(held.err, QString());
            QCOMPARE(held.status, 0);
            QVERIFY(fileState(file) == before);
        }
        // The same state that met the lock now goes through.
        const Cli::Result applied =
            Cli::run({QStringLiteral("apply"), QStringLiteral("--json")}, folders.win(), json);
        QCOMPARE(applied.err, QString());
        QCOMPARE(applied.status, 0);
        const QJsonObject result = applied.json().object();
        QCOMPARE(result["changed"].toBool(), true);
        QCOMPARE(result["changes"].toArray(), (QJsonArray{"Line: Port Com2 -> Com4", "server: off -> on"}));
        // The JSON gives the text with plain line feeds, so the carriage returns of the file are
        // dropped before comparing.
        const auto text = [](const QByteArray &bytes) {
            return QString::fromLatin1(bytes).remove(QLatin1Char('\r'));
        };
        QCOMPARE(result["diff"]["before"].toString(), text(before.bytes));
        QCOMPARE(result["diff"]["after"].toString(), text(TestSupport::readFile(file)));
        // The diff of the dry run, applied to the text before, gives the text after.
        const QString old = folders.win() + QStringLiteral("/old.txt");
        const QString patched = folders.win() + QStringLiteral("/patched.txt");
        // Written as UTF-8 with plain line feeds, to match the diff as the tool printed it; the
        // file's own bytes could fail to match its context lines.
        QVERIFY(TestSupport::writeFile(old, text(before.bytes).toUtf8()));
        QProcess patch;
        // The file to patch is named outright, so the paths in the diff's header are not used, and
        // `-o` sends the outcome to a second file. With `-s` it prints only on trouble.
        patch.start(QStringLiteral("patch"), {QStringLiteral("-s"), QStringLiteral("-o"), patched, old});
        QVERIFY(patch.waitForStarted(10000));
        patch.write(diffText.toUtf8());
        // `patch` reads its diff until the end of input, so without this it would wait and the
        // next check would time out.
        patch.closeWriteChannel();
        QVERIFY(patch.waitForFinished(10000));
        QCOMPARE(patch.readAllStandardError(), QByteArray());
        QCOMPARE(QString::fromUtf8(TestSupport::readFile(patched)), text(TestSupport::readFile(file)));
        QCOMPARE(result["path"].toString(), file);
        // The channels have the same shape as in `export --json`, read here from the file just
        // written.
        QCOMPARE(
            result["channels"].toArray(),
            Cli::run({QStringLiteral("export"), QStringLiteral("--json")}, folders.win()).json().array());
        QCOMPARE(result["default"].toString(), QStringLiteral("Channel1"));
        QCOMPARE(result["server"].toString(), QStringLiteral("on"));
        // The state does not mention the log, yet it is reported: the JSON gives the whole
        // configuration after the change, not only what changed.
        QCOMPARE(result["log"].toString(), QStringLiteral("fails"));

        const Cli::Result again =
            Cli::run({QStringLiteral("apply"), QStringLiteral("--json")}, folders.win(), json);
        const QJsonObject unchanged = again.json().object();
        QCOMPARE(unchanged["changed"].toBool(), false);
        // With nothing to change, before and after both carry the full present text; they are not
        // left empty.
        QCOMPARE(unchanged["diff"]["before"].toString(), text(TestSupport::readFile(file)));
        QCOMPARE(unchanged["diff"]["after"].toString(), text(TestSupport::readFile(file)));
    }

    // The state may come from a file named; one that cannot be read is a usage error.
    void readsAFileNamed()
    {
        Folders folders;
        folders.seedWin(Fixture);
        const QString state = folders.win() + QStringLiteral("/state.json");
        QVERIFY(TestSupport::writeFile(state, QByteArray(R"({"log": "off"})")));
        // No input is passed, so the standard input is empty and the state can only come from the
        // file named.
        const Cli::Result applied = Cli::run({QStringLiteral("apply"), state}, folders.win());
        QCOMPARE(outLines(applied), QStringList{"log: fails -> off"});
        const Cli::Result missing =
            Cli::run({QStringLiteral("apply"), state + QStringLiteral(".gone")}, folders.win());
        QCOMPARE(missing.status, 2);
        // Only the first line is compared, as that is the one that names the file and the reason.
        QCOMPARE(missing.errLines().first(),
                 "vezuzi apply: " + state + ".gone cannot be read: No such file or directory");
    }
};

// Starts the tests with a QCoreApplication, so the test program itself needs no display either.
QTEST_GUILESS_MAIN(TestCliApply)
#include "tst_cliapply.moc"
