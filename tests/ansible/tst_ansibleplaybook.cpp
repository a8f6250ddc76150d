// The Ansible collection zaderadododar.ezaz run by the real ansible-playbook on an
// inventory of local plants, each with a Win: folder of its own seeded from a
// fixture: a check run with --diff that writes nothing, a real run with one
// plant's file locked, a second run that changes nothing, refusals in the
// editor's words, and a channel deleted once. What the playbook leaves is
// compared byte for byte with what the vezuzi commands leave for the same change.
// The modules' documentation is read by ansible-doc and the collection built by
// ansible-galaxy.
#include "CliProcess.h"
#include "support/FileSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestSupport::FileState;
using TestSupport::fileState;

// The plants of the inventory, each with the fixture its VEZuzi.Ini starts from.
// The south plant's main channel already holds the port and bit rate the
// playbook gives.
const QList<std::pair<QString, QString>> PlantFixtures =
    {{QStringLiteral("north"), QStringLiteral("VEZuzi-full.ini")},
     {QStringLiteral("south"), QStringLiteral("Plant-south.Ini")},
     {QStringLiteral("east"), QStringLiteral("VEZuzi-full.ini")}};

const QString CollectionsPath = QStringLiteral(ZEZ_ANSIBLE_COLLECTIONS);
const QString PlaybooksPath = QStringLiteral(ZEZ_ANSIBLE_TESTS);

// A finished run of ansible-playbook, read through the results_json callback.
struct PlaybookRun {
    bool finished = false;
    int status = -1;
    QString err;
    QJsonObject output;

    // The result of the task of that name on the host, with its "status" (ok,
    // changed, failed, ...) beside the module's result; empty when it did not run.
    QJsonObject task(const QString &name, const QString &host) const
    {
        const QJsonArray tasks = output.value(QStringLiteral("tasks")).toArray();
        for (const QJsonValue task : tasks) {
            if (task[QStringLiteral("name")].toString() != name)
                continue;
            const QJsonObject run = task[QStringLiteral("hosts")][host].toObject();
            QJsonObject result = run[QStringLiteral("result")].toObject();
            if (!run.isEmpty())
                result.insert(QStringLiteral("status"), run[QStringLiteral("status")]);
            return result;
        }
        return {};
    }
    QString taskStatus(const QString &name, const QString &host) const
    {
        return task(name, host)[QStringLiteral("status")].toString();
    }
    int recap(const QString &host, const QString &count) const
    {
        return output[QStringLiteral("stats")][host][count].toInt(-1);
    }
};

// The plants in a temporary folder, with the inventory, a home and temporary
// folders of Ansible's own.
class Plants {
public:
    Plants()
    {
        QString inventory = QStringLiteral("[plants]\n");
        for (const auto &[plant, fixture] : PlantFixtures) {
            QDir().mkpath(win(plant));
            m_seeded =
                m_seeded
                && TestSupport::writeFile(file(plant), TestSupport::readFile(TestSupport::fixture(fixture)));
            inventory += plant + QStringLiteral(" win=") + win(plant) + QLatin1Char('\n');
        }
        inventory += QStringLiteral("\n[plants:vars]\nansible_connection=local\n"
                                    "ansible_python_interpreter=\"{{ ansible_playbook_python }}\"\nvezuzi=")
                     + QStringLiteral(ZEZ_CLI_BINARY) + QLatin1Char('\n');
        for (const char *folder : {"home", "local-tmp", "remote-tmp"})
            QDir().mkpath(m_dir.filePath(QString::fromLatin1(folder)));
        m_seeded = m_seeded && TestSupport::writeFile(inventoryFile(), inventory.toUtf8())
                   && TestSupport::writeFile(m_dir.filePath(QStringLiteral("ansible.cfg")), QByteArray());
    }

    bool isValid() const { return m_dir.isValid() && m_seeded; }
    QString win(const QString &plant) const { return m_dir.filePath(plant + QStringLiteral("/Win")); }
    QString file(const QString &plant) const { return win(plant) + QStringLiteral("/VEZuzi.Ini"); }
    QString inventoryFile() const { return m_dir.filePath(QStringLiteral("plants.ini")); }
    QString path() const { return m_dir.path(); }

    QMap<QString, FileState> fileStates() const
    {
        QMap<QString, FileState> states;
        for (const auto &plant : PlantFixtures)
            states.insert(plant.first, fileState(file(plant.first)));
        return states;
    }

    // Ansible run offline on this machine alone, with nothing of the user's
    // (configuration, collections, temporary files), vezuzi on the PATH, and the
    // collection from the source tree.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = Cli::environment(QString());
        const auto set = [&](const char *name, const QString &value) {
            env.insert(QString::fromLatin1(name), value);
        };
        set("HOME", m_dir.filePath(QStringLiteral("home")));
        set("ANSIBLE_CONFIG", m_dir.filePath(QStringLiteral("ansible.cfg")));
        set("ANSIBLE_LOCAL_TEMP", m_dir.filePath(QStringLiteral("local-tmp")));
        set("ANSIBLE_REMOTE_TEMP", m_dir.filePath(QStringLiteral("remote-tmp")));
        set("ANSIBLE_COLLECTIONS_PATH", CollectionsPath);
        set("ANSIBLE_COLLECTIONS_SCAN_SYS_PATH", QStringLiteral("false"));
        set("ANSIBLE_CALLBACK_PLUGINS", PlaybooksPath + QStringLiteral("/callback_plugins"));
        set("ANSIBLE_STDOUT_CALLBACK", QStringLiteral("results_json"));
        set("ANSIBLE_NOCOLOR", QStringLiteral("1"));
        set("ANSIBLE_RETRY_FILES_ENABLED", QStringLiteral("false"));
        set("ANSIBLE_GATHERING", QStringLiteral("explicit"));
        // Ansible needs a UTF-8 locale; nothing is written into the source tree.
        set("LC_ALL", QStringLiteral("C.UTF-8"));
        set("PYTHONDONTWRITEBYTECODE", QStringLiteral("1"));
        set("PATH", QFileInfo(QStringLiteral(ZEZ_CLI_BINARY)).absolutePath() + QLatin1Char(':')
                        + env.value(QStringLiteral("PATH")));
        return env;
    }

    // Runs an Ansible program to its end in this folder.
    Cli::Result runTool(const QString &program, const QStringList &args) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(m_dir.path());
        process.start(program, args);
        Cli::Result result;
        if (!process.waitForStarted(30000))
            return result;
        result.finished = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit;
        result.status = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    PlaybookRun play(const QString &playbook, const QStringList &options = {}) const
    {
        const Cli::Result result = runTool(QStringLiteral("ansible-playbook"),
                                           QStringList{QStringLiteral("-i"), inventoryFile(),
                                                       PlaybooksPath + QLatin1Char('/') + playbook}
                                               + options);
        PlaybookRun run{result.finished, result.status, result.err, {}};
        // The callback's document is the last line of the output.
        const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!lines.isEmpty())
            run.output = QJsonDocument::fromJson(lines.last().toUtf8()).object();
        return run;
    }

private:
    QTemporaryDir m_dir;
    bool m_seeded = true;
};

QByteArray fixtureOf(const QString &plant)
{
    for (const auto &[name, fixture] : PlantFixtures) {
        if (name == plant)
            return TestSupport::readFile(TestSupport::fixture(fixture));
    }
    return {};
}

// The commands that make the changes of plants.yml.
const QList<QStringList> PlantCommands = {
    {"set", "main", "Port=com5", "BitRate=9600"},
    {"add", "Spare", "*TCP/IP", "Description=Spare line", "Host=010.000.000.005"},
    {"delete", "Local"},
    {"server", "off"},
    {"log", "on"},
    {"default", "net"},
};

const QString MainTask = QStringLiteral("Main's port and bit rate");
const QStringList ChangingTasks = {MainTask, QStringLiteral("A spare network channel"),
                                   QStringLiteral("No channel Local"),
                                   QStringLiteral("The driver's settings")};
const QString InfoTask = QStringLiteral("The channels read back");

}   // namespace

class TestAnsiblePlaybook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char *program : {"ansible-playbook", "ansible-doc", "ansible-galaxy"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(),
                     qPrintable(
                         QString::fromLatin1(program)
                         + QStringLiteral(" is not installed: scripts/install-deps installs ansible-core")));
        // A lock is held as a script holds it, by flock(1) of util-linux.
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty());
    }

    // The documentation of each module is read by ansible-doc, its options and
    // return values with it.
    void modulesReadCleanlyWithAnsibleDoc_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("channel") << "channel" << QStringList{"= name",         "- attributes",  "- state",
                                                             "- wait",         "- vezuzi_path", "check_mode:",
                                                             "RETURN VALUES:", "- channel"};
        QTest::newRow("channel_info") << "channel_info" << QStringList{"- name", "- win", "- channels"};
        QTest::newRow("driver") << "driver"
                                << QStringList{"- server", "- log", "- default_channel", "diff_mode:"};
    }
    void modulesReadCleanlyWithAnsibleDoc()
    {
        QFETCH(QString, module);
        QFETCH(QStringList, texts);
        const Plants plants;
        const Cli::Result doc =
            plants.runTool(QStringLiteral("ansible-doc"), {QStringLiteral("zaderadododar.ezaz.") + module});
        QVERIFY2(doc.finished && doc.status == 0, qPrintable(doc.err));
        QVERIFY2(doc.err.isEmpty(), qPrintable(doc.err));
        for (const QString &text : texts)
            QVERIFY2(doc.out.contains(text), qPrintable(text));
    }

    void collectionBuildsIntoATarball()
    {
        const Plants plants;
        const QString out = plants.path() + QStringLiteral("/built");
        const Cli::Result build =
            plants.runTool(QStringLiteral("ansible-galaxy"),
                           {QStringLiteral("collection"), QStringLiteral("build"),
                            CollectionsPath + QStringLiteral("/ansible_collections/zaderadododar/ezaz"),
                            QStringLiteral("--output-path"), out});
        QVERIFY2(build.finished && build.status == 0, qPrintable(build.err));
        const QString tarball = out + QStringLiteral("/zaderadododar-ezaz-1.0.0.tar.gz");
        QVERIFY2(QFileInfo::exists(tarball), qPrintable(build.out));
        QProcess list;
        list.start(QStringLiteral("tar"), {QStringLiteral("tzf"), tarball});
        QVERIFY(list.waitForFinished(30000));
        const QString files = QString::fromUtf8(list.readAllStandardOutput());
        for (const char *file :
             {"plugins/modules/channel.py", "plugins/modules/channel_info.py", "plugins/modules/driver.py",
              "plugins/module_utils/vezuzi.py", "LICENSE", "README.md"})
            QVERIFY2(files.contains(QString::fromLatin1(file)), file);
    }

    void playbookChangesEveryPlantOnce()
    {
        const Plants plants;
        QVERIFY(plants.isValid());
        const QMap<QString, FileState> start = plants.fileStates();

        // Check mode with --diff: the changes are told, with the file's text before
        // and after, and nothing is written.
        const PlaybookRun check = plants.play(QStringLiteral("plants.yml"), {"--check", "--diff"});
        QVERIFY2(check.finished && check.status == 0, qPrintable(check.err));
        QCOMPARE(plants.fileStates(), start);
        for (const QString &task : ChangingTasks) {
            QCOMPARE(check.taskStatus(task, "north"), QStringLiteral("changed"));
            QVERIFY(check.task(task, "north").contains(QStringLiteral("diff")));
        }
        const QJsonObject northMain = check.task(MainTask, "north");
        QVERIFY(
            northMain["diff"]["before"].toString().contains(QStringLiteral("\nPort=Com2\nBitRate=19200\n")));
        QVERIFY(
            northMain["diff"]["after"].toString().contains(QStringLiteral("\nPort=Com5\nBitRate=9600\n")));
        QCOMPARE(northMain["changes"].toArray(),
                 (QJsonArray{"Main: Port Com2 -> Com5", "Main: BitRate 19200 -> 9600"}));
        QCOMPARE(northMain["channel"]["Port"].toString(), QStringLiteral("Com5"));
        // The south plant holds Com5 and 9600 already: com5 and the number 9600
        // compare equal to them.
        QCOMPARE(check.taskStatus(MainTask, "south"), QStringLiteral("ok"));

        // A real run with the east plant's file held by another program: that plant
        // alone fails, with a message that says so, and the others go on.
        const QMap<QString, FileState> beforeRun = plants.fileStates();
        Cli::LockHolder holder(plants.file(QStringLiteral("east")));
        QVERIFY(holder.isHeld());
        const PlaybookRun run = plants.play(QStringLiteral("plants.yml"));
        QVERIFY(run.finished);
        QVERIFY2(run.status != 0, qPrintable(run.err));
        const QJsonObject locked = run.task(MainTask, "east");
        QCOMPARE(locked["status"].toString(), QStringLiteral("failed"));
        QCOMPARE(locked["locked"].toBool(), true);
        QCOMPARE(
            locked["msg"].toString(),
            "The file " + plants.file("east")
                + " is locked by another program (the editor, or a script holding its lock): nothing was "
                  "changed.");
        QCOMPARE(run.recap("east", "failures"), 1);
        QCOMPARE(plants.fileStates()["east"], beforeRun["east"]);
        for (const QString &plant : QStringList{"north", "south"}) {
            QCOMPARE(run.recap(plant, "failures"), 0);
            QCOMPARE(run.taskStatus(InfoTask, plant), QStringLiteral("ok"));
            // Byte for byte what the vezuzi commands leave for the same change.
            QCOMPARE(TestSupport::readFile(plants.file(plant)),
                     Cli::afterCommands(fixtureOf(plant), PlantCommands));
            // What channel_info returns is what export --json gives.
            QCOMPARE(run.task(InfoTask, plant)["channels"].toArray(),
                     Cli::run({"export", "--json"}, plants.win(plant)).json().array());
        }
        QCOMPARE(run.recap("north", "changed"), ChangingTasks.size());
        QCOMPARE(run.recap("south", "changed"), ChangingTasks.size() - 1);

        // Once the lock is let go, a second run changes the east plant alone and
        // leaves the others' files untouched, reporting no change.
        QVERIFY(holder.letGo());
        const QMap<QString, FileState> afterRun = plants.fileStates();
        const PlaybookRun again = plants.play(QStringLiteral("plants.yml"));
        QVERIFY2(again.finished && again.status == 0, qPrintable(again.err));
        for (const QString &plant : QStringList{"north", "south"}) {
            QCOMPARE(again.recap(plant, "changed"), 0);
            QCOMPARE(plants.fileStates()[plant], afterRun[plant]);
        }
        QCOMPARE(again.recap("east", "changed"), ChangingTasks.size());
        QCOMPARE(TestSupport::readFile(plants.file("east")),
                 Cli::afterCommands(fixtureOf("east"), PlantCommands));
    }

    // A refusal fails its task in the editor's words and writes nothing of it; a
    // question is answered by force; a channel is deleted once.
    void refusalsAndDeletion()
    {
        const Plants plants;
        QVERIFY(plants.isValid());
        const PlaybookRun run = plants.play(QStringLiteral("refusals.yml"));
        QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
        for (const auto &[plant, fixture] : PlantFixtures) {
            const QJsonObject refused =
                run.task(QStringLiteral("A bit rate the editor refuses, beside a description it takes"),
                         plant);
            QCOMPARE(refused["status"].toString(), QStringLiteral("failed"));
            QCOMPARE(refused["msg"].toString(),
                     QStringLiteral(
                         "The Bit rate must be a numerical value between 150 and 115200 (bits per second)."));
            const QJsonObject asked =
                run.task(QStringLiteral("A host that is no IP address, which the editor asks about"), plant);
            QCOMPARE(asked["status"].toString(), QStringLiteral("failed"));
            QCOMPARE(asked["msg"].toString(),
                     QStringLiteral(
                         "The 'Host' is not a valid IP address or DNS name. The editor asks this as a "
                         "question; give --force to answer OK and go on."));
            QCOMPARE(run.taskStatus(QStringLiteral("The same host, answered OK"), plant),
                     QStringLiteral("changed"));
            QCOMPARE(run.taskStatus(QStringLiteral("No channel Net"), plant), QStringLiteral("changed"));
            QCOMPARE(run.taskStatus(QStringLiteral("No channel Net, once more"), plant),
                     QStringLiteral("ok"));
            // Nothing of the refused tasks was written: not even the description.
            QCOMPARE(TestSupport::readFile(plants.file(plant)),
                     Cli::afterCommands(fixtureOf(plant),
                                        {{"add", "Remote", "*TCP/IP", "Host=10.0.0.256", "--force"},
                                         {"delete", "Net"}}));
        }
    }
};

QTEST_GUILESS_MAIN(TestAnsiblePlaybook)
#include "tst_ansibleplaybook.moc"
