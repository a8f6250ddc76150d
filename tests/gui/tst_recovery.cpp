// Unsaved changes that survive the editor's end without a save: an editor
// killed after a change leaves them in its recovery file, and the next start
// offers them back, undoable and unsaved; the file goes once the changes are no
// longer unsaved; a file changed since is said to be; a read-only start does not
// restore over the file; a recovery file or folder that is not the user's own
// is not read.
#include "GuiEditor.h"

#include "core/FileOperations.h"
#include "desktop/messages/MessageSeam.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

using Gui::Editor;
using TestSupport::FileState;
using TestSupport::fileState;

namespace {

constexpr int Bound = 20000;
const QString Question = QStringLiteral("Do you wish to restore them? They are shown in the window, and "
                                        "written to the file only when you save it. No discards them.");
const QString ChangedSince = QStringLiteral(" The file has been changed since they were made: restoring them "
                                            "shows the configuration as it was then, in place of what the "
                                            "file holds now.");
const QString WaitsForEditing = QStringLiteral(" The file is open read-only: they are offered again when it "
                                               "is opened for editing.");
const QString SaveQuestion = QStringLiteral("Do you wish to save the current configuration ?");
const QString RestoreUndo = QStringLiteral("&Undo Restore Unsaved Changes");

// Where the README says the editor keeps the unsaved changes of the file.
QString recoveryFile(const Editor &editor)
{
    const QByteArray canonical = QFileInfo(editor.configFile()).canonicalFilePath().toUtf8();
    return editor.folders.state() + QStringLiteral("/zaderadododar-ezaz/")
           + QString::fromLatin1(QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex())
           + QStringLiteral(".recovery");
}

bool exists(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

mode_t modeOf(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : mode_t(0);
}

// The whole text of a box that tells of the changes kept on some day at some
// time, followed by `rest`.
bool isKeptText(const QString &text, const QString &file, const QString &rest)
{
    const QRegularExpression pattern(
        QStringLiteral("\\A") + QRegularExpression::escape("Unsaved changes to " + file + " were kept on ")
        + QStringLiteral("\\d{4}-\\d\\d-\\d\\d at \\d\\d:\\d\\d")
        + QRegularExpression::escape(", when the editor ended without saving them." + rest)
        + QStringLiteral("\\z"));
    return pattern.match(text).hasMatch();
}

QString offerText(bool changedSince)
{
    return (changedSince ? ChangedSince : QString()) + QStringLiteral("\r\n\r\n") + Question;
}

// Deletes the channel in the row as a user does, without the question.
void deleteRow(Editor &editor, int row)
{
    editor->options().optionDelete = false;
    editor.clickRow(row);
    editor.press(Qt::Key_Delete);
}

// Starts the editor, deletes the channel in the row, and once the change is
// kept ends the editor as a crash does. The rows the change left; none when the
// editor did not start or kept nothing in time.
QStringList crashAfterChange(Editor &editor, int row)
{
    if (!editor.startShown())
        return {};
    deleteRow(editor, row);
    QStringList rows = editor.rows();
    if (!QTest::qWaitFor([&editor] { return exists(recoveryFile(editor)); }, Bound))
        return {};
    editor.replaceAfterCrash();
    return rows;
}

// The recovery file changed in its JSON text, its mode kept.
bool rewriteRecord(const QString &path, const QString &key, const QJsonValue &value)
{
    QJsonObject record = QJsonDocument::fromJson(TestSupport::readFile(path)).object();
    record.insert(key, value);
    return TestSupport::writeFile(path, QJsonDocument(record).toJson());
}

}   // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::scriptMessages();
        QVERIFY(QFile::exists(QStringLiteral(ZEZ_RECOVERY_HELPER)));
    }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // An editor process killed a while after a change: its changes wait in a file
    // of the user's alone, the configuration untouched; the next start offers
    // them, shows them as one step to undo, and writes them only when saved.
    void killedEditorsChangesAreOffered()
    {
        Editor editor;
        const FileState before = fileState(editor.configFile());
        const QString recovery = recoveryFile(editor);
        QProcess helper;
        helper.start(QStringLiteral(ZEZ_RECOVERY_HELPER), {QStringLiteral("2")});
        QVERIFY(helper.waitForReadyRead(Bound));
        QCOMPARE(helper.readLine().trimmed(), QByteArray("changed"));
        QTRY_VERIFY_WITH_TIMEOUT(exists(recovery), Bound);
        QCOMPARE(modeOf(recovery) & 07777, mode_t(0600));
        QVERIFY(S_ISREG(modeOf(recovery)));
        QCOMPARE(modeOf(QFileInfo(recovery).path()) & 07777, mode_t(0700));
        helper.kill();
        QVERIFY(helper.waitForFinished(Bound));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
        QCOMPARE(helper.readAll(), QByteArray());
        QVERIFY(exists(recovery));
        QVERIFY(fileState(editor.configFile()) == before);

        TestSupport::queueAnswers({"Yes"});
        QVERIFY(editor.startShown());
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(isKeptText(shown.first(), editor.configFile(), offerText(false)), qPrintable(shown.first()));
        const QStringList restored = editor.rows();
        QCOMPARE(editor->control<QAction>("MenuUndo")->text(), RestoreUndo);
        QVERIFY(editor->isWindowModified());
        QVERIFY(fileState(editor.configFile()) == before);

        // Undone, the window shows the file, which has nothing unsaved: the
        // recovery file goes, and comes back with the changes done again.
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QStringList inFile = editor.rows();
        QVERIFY(!editor->isWindowModified());
        QVERIFY(!exists(recovery));
        QCOMPARE(inFile.takeAt(2), QStringLiteral("Modem Line"));
        QCOMPARE(restored, inFile);
        editor.press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.rows(), restored);
        QTRY_VERIFY_WITH_TIMEOUT(exists(recovery), Bound);
        QVERIFY(fileState(editor.configFile()) == before);

        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!exists(recovery));
        QCOMPARE(editor.savedNames().size(), restored.size() - 1);
        QVERIFY(!editor.savedNames().contains(QStringLiteral("Modem Line")));
        QVERIFY(MessageSeam::shown().size() == 1);
    }

    // Saved, undone back to the saved state, closed or left with or without a
    // save, or read again read-only after No: the changes are no longer unsaved
    // and their recovery file goes.
    void recoveryGoesWhenNothingIsUnsaved_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << "save" << QStringList{} << true;
        QTest::newRow("undone to the saved state") << "undo" << QStringList{} << false;
        QTest::newRow("closed, saved") << "close" << QStringList{"Yes"} << true;
        QTest::newRow("closed, discarded") << "close" << QStringList{"No"} << false;
        QTest::newRow("left, discarded") << "exit" << QStringList{"No"} << false;
        QTest::newRow("read-only, discarded") << "read-only" << QStringList{"No"} << false;
    }
    void recoveryGoesWhenNothingIsUnsaved()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, answers);
        QFETCH(bool, saved);
        Editor editor;
        const QByteArray before = TestSupport::readFile(editor.configFile());
        const QString recovery = recoveryFile(editor);
        QVERIFY(editor.startShown());
        deleteRow(editor, 1);
        QTRY_VERIFY_WITH_TIMEOUT(exists(recovery), Bound);
        QCOMPARE(TestSupport::readFile(editor.configFile()), before);

        TestSupport::queueAnswers(answers);
        if (action == "save")
            editor.press(Qt::Key_S, Qt::ControlModifier);
        else if (action == "undo")
            editor.press(Qt::Key_Z, Qt::ControlModifier);
        else if (action == "close")
            editor.access().document.CloseDocument();
        else if (action == "exit")
            editor->close();
        else if (action == "read-only")
            editor.press(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(), answers.isEmpty() ? QStringList{} : QStringList{SaveQuestion});
        QVERIFY(!exists(recovery));
        QCOMPARE(TestSupport::readFile(editor.configFile()) != before, saved);
    }

    // The file as the changes were made against it is kept with them: a file
    // changed since, even with its size, is said to be; one only touched is not.
    // Yes restores, and Undo brings the file's present state back; No discards.
    void fileChangedSinceIsSaid_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("said");
        QTest::addColumn<QString>("answer");
        QTest::newRow("untouched") << "" << false << "Yes";
        QTest::newRow("touched, same content") << "touch" << false << "Yes";
        QTest::newRow("changed by another program") << "longer" << true << "Yes";
        QTest::newRow("same size, other content") << "same size" << true << "Yes";
        QTest::newRow("changed, discarded") << "longer" << true << "No";
    }
    void fileChangedSinceIsSaid()
    {
        QFETCH(QString, change);
        QFETCH(bool, said);
        QFETCH(QString, answer);
        Editor editor;
        const QString file = editor.configFile();
        const QStringList restored = crashAfterChange(editor, 1);
        QVERIFY(!restored.isEmpty());

        QByteArray content = TestSupport::readFile(file);
        const qint64 time = fileTime(file).value_or(0);
        if (change == "longer")
            content.replace("Boiler house", "Boiler house, north wing");
        else if (change == "same size")
            content.replace("Boiler house", "Boiler HOUSE");
        if (!change.isEmpty()) {
            QVERIFY(TestSupport::writeFile(file, content));
            QVERIFY(setFileTime(file, change == "touch" ? time + 60 : time));
        }
        TestSupport::queueAnswers({answer});
        QVERIFY(editor.startShown());
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(isKeptText(shown.first(), file, offerText(said)), qPrintable(shown.first()));
        QCOMPARE(TestSupport::readFile(file), content);
        if (answer == "No") {
            QVERIFY(!exists(recoveryFile(editor)));
            QVERIFY(!editor->isWindowModified());
            QCOMPARE(editor->control<QAction>("MenuUndo")->text(), QStringLiteral("&Undo"));
            return;
        }
        QCOMPARE(editor.rows(), restored);
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.rows().size(), restored.size() + 1);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(TestSupport::readFile(file).contains("north wing"), change == "longer");
    }

    // Opened read-only, as another program holds the file, the document is not
    // restored over: the user is told the changes wait, unless the editor that
    // kept them still runs; opened for editing, they are offered.
    void readOnlyStartDoesNotRestore_data()
    {
        QTest::addColumn<bool>("keeperRuns");
        QTest::newRow("kept by an editor that ended") << false;
        QTest::newRow("kept by an editor that runs") << true;
    }
    void readOnlyStartDoesNotRestore()
    {
        QFETCH(bool, keeperRuns);
        Editor editor;
        const QString recovery = recoveryFile(editor);
        const QStringList restored = crashAfterChange(editor, 1);
        QVERIFY(!restored.isEmpty());
        const QByteArray kept = TestSupport::readFile(recovery);

        Gui::LockHolder holder(editor.configFile());
        QVERIFY(holder.holding());
        if (keeperRuns)
            QVERIFY(rewriteRecord(recovery, QStringLiteral("process"), holder.process.processId()));
        else
            TestSupport::queueAnswers({"Ok"});
        QVERIFY(editor.startShown());
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.size(), keeperRuns ? 0 : 1);
        if (!keeperRuns)
            QVERIFY2(isKeptText(shown.first(), editor.configFile(), WaitsForEditing),
                     qPrintable(shown.first()));
        QCOMPARE(editor->windowTitle(), "(" + Gui::Title + ")");
        QCOMPARE(editor.rows().size(), restored.size() + 1);
        QVERIFY(exists(recovery));
        if (!keeperRuns)
            QCOMPARE(TestSupport::readFile(recovery), kept);

        holder.release();
        MessageSeam::clear();
        TestSupport::queueAnswers({"Yes"});
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown().size(), 1);
        QVERIFY(isKeptText(MessageSeam::shown().first(), editor.configFile(), offerText(false)));
        QCOMPARE(editor.rows(), restored);
        QVERIFY(editor->isWindowModified());
    }

    // A recovery file that someone else could have put there, or that is not
    // whole, is not read, and that is said; the editor's next changes replace it
    // with a file of its own, never writing through it. A folder that is not the
    // user's own is not used at all, said once.
    void foreignRecoveryIsNotRead_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("folder");   // the folder is refused, not the file
        QTest::newRow("symbolic link") << "link"
                                       << "it is a symbolic link" << false;
        QTest::newRow("readable by others") << "0644"
                                            << "other users have rights to it" << false;
        QTest::newRow("another user's") << "nobody"
                                        << "it belongs to another user" << false;
        QTest::newRow("second name") << "hard"
                                     << "it has a second name (a hard link)" << false;
        QTest::newRow("damaged") << "damaged"
                                 << "it is incomplete or not in the form this editor writes" << false;
        QTest::newRow("made for another file") << "other"
                                               << "it was made for the file /elsewhere/VEZuzi.Ini" << false;
        QTest::newRow("folder writable by others") << "folder 0777"
                                                   << "other users can write to it" << true;
        QTest::newRow("folder is a link") << "folder link"
                                          << "it is a symbolic link" << true;
    }
    void foreignRecoveryIsNotRead()
    {
        QFETCH(QString, planted);
        QFETCH(QString, reason);
        QFETCH(bool, folder);
        Editor editor;
        const QString recovery = recoveryFile(editor);
        const QString stateFolder = QFileInfo(recovery).path();
        QVERIFY(!crashAfterChange(editor, 1).isEmpty());

        // Another file that holds the same, as someone else's copy would.
        const QString elsewhere = editor.folders.prod() + QStringLiteral("/planted.recovery");
        QVERIFY(QFile::copy(recovery, elsewhere));
        const QByteArray plantedBytes = TestSupport::readFile(recovery);
        if (planted == "link") {
            QVERIFY(QFile::remove(recovery));
            QVERIFY(QFile::link(elsewhere, recovery));
        } else if (planted == "0644") {
            QCOMPARE(::chmod(QFile::encodeName(recovery).constData(), 0644), 0);
        } else if (planted == "nobody") {
            if (::geteuid() != 0)
                QSKIP("another user's file needs root to be made");
            QCOMPARE(::chown(QFile::encodeName(recovery).constData(), 65534, 65534), 0);
        } else if (planted == "hard") {
            QVERIFY(QFile::remove(recovery));
            QCOMPARE(::link(QFile::encodeName(elsewhere).constData(),
                            QFile::encodeName(recovery).constData()),
                     0);
        } else if (planted == "damaged") {
            QVERIFY(TestSupport::writeFile(recovery, plantedBytes.left(plantedBytes.size() / 2)));
        } else if (planted == "other") {
            QVERIFY(
                rewriteRecord(recovery, QStringLiteral("document"), QStringLiteral("/elsewhere/VEZuzi.Ini")));
        } else if (planted == "folder 0777") {
            QCOMPARE(::chmod(QFile::encodeName(stateFolder).constData(), 0777), 0);
        } else if (planted == "folder link") {
            const QString moved = editor.folders.prod() + QStringLiteral("/state");
            QVERIFY(QDir().rename(stateFolder, moved));
            QVERIFY(QFile::link(moved, stateFolder));
        }
        const QByteArray atName = TestSupport::readFile(recovery);

        TestSupport::queueAnswers({"Ok"});
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        const QString told = folder
                                 ? "Unsaved changes can not be kept for recovery after a crash: the folder "
                                       + stateFolder + " can not be used: " + reason + "."
                                 : "The file " + recovery + " was not read as the unsaved changes of " + file
                                       + ": " + reason + ". Nothing was restored from it.";
        QCOMPARE(MessageSeam::shown(), QStringList{told});
        QVERIFY(!editor->isWindowModified());
        QCOMPARE(editor->control<QAction>("MenuUndo")->text(), QStringLiteral("&Undo"));

        // A change kept now: a file of the editor's own at the name, or, in a
        // folder not used, nothing written and nothing more said.
        deleteRow(editor, 1);
        editor->recovery().keepNow();
        QCOMPARE(MessageSeam::shown(), QStringList{told});
        QCOMPARE(TestSupport::readFile(elsewhere), plantedBytes);
        if (folder) {
            QCOMPARE(TestSupport::readFile(recovery), atName);
            return;
        }
        QCOMPARE(modeOf(recovery) & ~mode_t(07777), mode_t(S_IFREG));
        QCOMPARE(modeOf(recovery) & 07777, mode_t(0600));
        QVERIFY(TestSupport::readFile(recovery) != atName);
    }

    // What the file holds that the editor does not model (comments, other
    // sections, parameters no type names) travels in the recovery file: restored
    // and saved, the file keeps it as a save without the crash keeps it.
    void restoredChangesKeepWhatIsNotModelled()
    {
        const QString fixture = QStringLiteral("GuiEdit-kept.Ini");
        Editor straight(fixture);
        QVERIFY(straight.startShown());
        deleteRow(straight, 3);
        straight.press(Qt::Key_S, Qt::ControlModifier);
        const QByteArray expected = TestSupport::readFile(straight.configFile());

        Editor editor(fixture);
        const QByteArray before = TestSupport::readFile(editor.configFile());
        QVERIFY(!crashAfterChange(editor, 3).isEmpty());
        QCOMPARE(TestSupport::readFile(editor.configFile()), before);
        TestSupport::queueAnswers({"Yes"});
        QVERIFY(editor.startShown());
        QCOMPARE(MessageSeam::shown().size(), 1);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(TestSupport::readFile(editor.configFile()), expected);
        QVERIFY(expected.contains("; Written by hand, and by the editor since."));
        QVERIFY(expected.contains("[Modems]"));
    }

    // Changes the file holds already (the editor ended between a save and the
    // removal of its recovery file) leave nothing to offer: the file goes quietly.
    void recoveryTheFileHoldsGoesQuietly()
    {
        Editor editor;
        const QString recovery = recoveryFile(editor);
        QVERIFY(editor.startShown());
        deleteRow(editor, 2);
        QTRY_VERIFY_WITH_TIMEOUT(exists(recovery), Bound);
        const QByteArray kept = TestSupport::readFile(recovery);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!exists(recovery));
        const QStringList saved = editor.rows();
        editor.replaceAfterCrash();
        QVERIFY(TestSupport::writeFile(recovery, kept));
        QVERIFY(QFile::setPermissions(recovery, QFile::ReadOwner | QFile::WriteOwner));

        QVERIFY(editor.startShown());
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QCOMPARE(editor.rows(), saved);
        QVERIFY(!exists(recovery));
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
