// The window following its file as other programs change it, on the real window
// with real second processes: a read-only view is read again when the script tool
// rewrites the file in place or another program puts a new file in its place,
// keeping the selection by name, and keeps what it shows when the file is removed;
// an editable document asks at once about a change made without the lock, and
// reads the file again or keeps its own state as answered, the history of
// changes going on only from the file it was made on; the window's own saves
// and a rewrite of the same bytes are no change, a save under way is not read
// half-way, and a change met while a menu is open waits for it.
#include "GuiEditor.h"

#include "core/FileHandle.h"
#include "core/RewriteJournal.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/document/DocumentRecovery.h"
#include "support/SaveInProgress.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>

using Gui::Editor;

namespace {

// Long enough for a process and the settling of its notifications on a busy
// machine under the sanitizers.
constexpr int Bound = 15000;

const QString ReadAgain = QStringLiteral("  -  Read again at ");
const QString Removed = QStringLiteral("  -  Removed from disk at ");
const QString ChangedElsewhere =
    QStringLiteral(" was changed by another program: earlier changes can no longer be undone.");

// The file in the fixture with the line's description changed, and a channel
// "Extra" before it.
const QByteArray Replacement = "[VEZuzi]\r\nDefault=Channel1\r\n"
                               "[Device]\r\nName=Channel1\r\nType=*WinPort\r\nPort=Com1\r\n"
                               "[Device]\r\nName=Extra\r\nType=*TCP/IP\r\nHost=10.0.0.9\r\n"
                               "[Device]\r\nName=Line\r\nType=*WinPort\r\nDescription=Leased line\r\n"
                               "[Device]\r\nName=Radio\r\nType=*WinPort\r\nPort=Com3\r\n"
                               "[Device]\r\nName=Net\r\nType=*TCP/IP\r\nHost=10.0.0.1\r\n";
const QStringList FixtureRows{"", "* Channel1", "Line", "Radio", "Net"};
const QStringList ReplacementRows{"", "* Channel1", "Extra", "Line", "Radio", "Net"};

// Runs a program to its end as a second process, `input` on its standard input:
// true when it ended with status 0.
bool run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(Bound) || process.exitStatus() != QProcess::NormalExit) {
        qWarning() << program << arguments << "did not end";
        return false;
    }
    if (process.exitCode() != 0)
        qWarning() << program << arguments << process.readAllStandardError();
    return process.exitCode() == 0;
}

// Another program changes the file: the script tool (in place, under the lock),
// a rename of a new file over it, its removal, or a plain write into it that
// takes no lock and touches nothing else in the folder.
bool changeFile(const QString &how, const QString &file, const QByteArray &bytes = Replacement)
{
    if (how == QLatin1String("vezuzi"))
        return run(QStringLiteral(ZEZ_CLI_BINARY), {"set", "Line", "Description=Leased line"});
    if (how == QLatin1String("remove"))
        return run(QStringLiteral("rm"), {file});
    if (how == QLatin1String("write"))
        return run(QStringLiteral("sh"), {"-c", "cat > \"$1\"", "sh", file}, bytes);
    const QString replacement = file + QStringLiteral(".new");
    return TestSupport::writeFile(replacement, bytes) && run(QStringLiteral("mv"), {replacement, file});
}

QString statusText(Editor &editor)
{
    return editor->control<QAction>("CtrlStatusLine")->toolTip();
}

QString description(Editor &editor)
{
    return editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText();
}

const DocumentFileWatch &watchOf(const Editor &editor)
{
    return editor.framework().document().fileWatch();
}

// True when another program could take the file's lock now.
bool lockFree(const QString &path)
{
    FileOpenResult probe = TAVfileOpenReadLock(path);
    return probe.ok() && !probe.readOnly;
}

QString changedQuestion(const QString &file)
{
    return "The file " + file
           + " has been changed by another program. Do you wish to read it again ? Yes reads it again and "
             "loses the changes not saved in this window; No keeps the window as it is, and the next save "
             "writes over the file.";
}

// Changes the description of the channel in the row by typing "!" at its end,
// confirmed with Enter: one step of the history, not saved.
void changeDescription(Editor &editor, int row)
{
    editor.clickRow(row);
    editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
    editor.press(Qt::Key_Return);
}

// Starts the editor shown, and read-only by Ctrl+Q.
bool startReadOnly(Editor &editor)
{
    if (!editor.startShown())
        return false;
    editor.press(Qt::Key_Q, Qt::ControlModifier);
    return editor.framework().document().isReadOnly();
}

}   // namespace

class TestFollowFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // Read-only, the view follows the file within a moment and says so; the
    // channels selected stay selected, wherever they now stand.
    void readOnlyViewFollowsTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("note");
        QTest::newRow("vezuzi set, in place")
            << "vezuzi" << FixtureRows << QList<int>{2, 3} << "Leased line" << ReadAgain;
        QTest::newRow("a new file renamed over it")
            << "rename" << ReplacementRows << QList<int>{3, 4} << "Leased line" << ReadAgain;
        QTest::newRow("removed") << "remove" << FixtureRows << QList<int>{2, 3} << "Dial-up line" << Removed;
    }
    void readOnlyViewFollowsTheFile()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, selected);
        QFETCH(QString, description);
        QFETCH(QString, note);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(startReadOnly(editor));
        // Line and Radio, the focus on Radio.
        editor.clickRow(2);
        editor.clickRow(3, Qt::ControlModifier);
        const QString restingText = statusText(editor);

        QVERIFY(changeFile(how, editor.configFile()));
        QTRY_VERIFY_WITH_TIMEOUT(statusText(editor).startsWith(restingText + note), Bound);
        QCOMPARE(editor.rows(), rows);
        QCOMPARE(editor.selectedRows(), selected);
        QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->currentRow(), selected.last());
        // The pane shows the line alone once Radio is let go.
        editor.clickRow(selected.first());
        QCOMPARE(::description(editor), description);
        QVERIFY(editor.framework().document().isReadOnly());
        QCOMPARE(editor->windowTitle(), "(" + Gui::Title + ")");
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // Removed and then put back, the file is read again.
    void fileRemovedAndPutBackIsReadAgain()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(startReadOnly(editor));
        const QString restingText = statusText(editor);
        QVERIFY(changeFile(QStringLiteral("remove"), editor.configFile()));
        QTRY_VERIFY_WITH_TIMEOUT(statusText(editor).startsWith(restingText + Removed), Bound);
        QVERIFY(changeFile(QStringLiteral("rename"), editor.configFile()));
        QTRY_VERIFY_WITH_TIMEOUT(statusText(editor).startsWith(restingText + ReadAgain), Bound);
        QCOMPARE(editor.rows(), ReplacementRows);
    }

    // The file put in the document's place by a rename is the one followed from
    // then on, also when it is only written into.
    void followsTheFilePutInItsPlace()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(startReadOnly(editor));
        QVERIFY(changeFile(QStringLiteral("rename"), editor.configFile()));
        QTRY_COMPARE_WITH_TIMEOUT(editor.rows(), ReplacementRows, Bound);
        QByteArray second = Replacement;
        second.replace("Name=Extra", "Name=Second");
        QVERIFY(changeFile(QStringLiteral("write"), editor.configFile(), second));
        QTRY_COMPARE_WITH_TIMEOUT(editor.rows().value(2), QStringLiteral("Second"), Bound);
    }

    // Editable, a change that another program made without the lock is asked
    // about at once. Yes reads the file again, editable and locked, and what the
    // window held unsaved is gone with its history; No keeps the window's state,
    // which the next save writes over the file without asking again.
    void editableAsksAboutAChange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("written in place, read again") << "write" << true;
        QTest::newRow("written in place, kept") << "write" << false;
        QTest::newRow("renamed over it, read again") << "rename" << true;
        QTest::newRow("renamed over it, kept") << "rename" << false;
    }
    void editableAsksAboutAChange()
    {
        QFETCH(QString, how);
        QFETCH(bool, readAgain);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        changeDescription(editor, 2);
        // And an edit still pending on top of it.
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "?");
        QVERIFY(editor.framework().document().isModified());

        MessageSeam::queueAnswer(readAgain ? MessageButton::Yes : MessageButton::No);
        QVERIFY(changeFile(how, file));
        QTRY_VERIFY_WITH_TIMEOUT(MessageSeam::pendingAnswers() == 0, Bound);
        QCOMPARE(MessageSeam::shown(), QStringList{changedQuestion(file)});
        QVERIFY(!editor.framework().document().isReadOnly());
        if (readAgain) {
            QCOMPARE(editor.rows(), ReplacementRows);
            QCOMPARE(editor.selectedRows(), QList<int>{3});
            QCOMPARE(::description(editor), QStringLiteral("Leased line"));
            QVERIFY(!editor.framework().document().isModified());
            QVERIFY(!editor->control<QAction>("MenuUndo")->isEnabled());
            // The edit made on the file as it was can no longer be undone, and the
            // status line says so too.
            QVERIFY(statusText(editor).startsWith(QFileInfo(file).fileName() + ChangedElsewhere + ReadAgain));
            QVERIFY(statusText(editor).endsWith('\n' + file));
            QVERIFY(!lockFree(file));
            QCOMPARE(TestSupport::readFile(file), Replacement);
            return;
        }
        QCOMPARE(editor.rows(), FixtureRows);
        QCOMPARE(::description(editor), QStringLiteral("Dial-up line!?"));
        QVERIFY(editor.framework().document().isModified());
        QCOMPARE(TestSupport::readFile(file), Replacement);
        MessageSeam::queueAnswer(MessageButton::Yes);   // keep the pending edit
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown().size(), 2);
        QCOMPARE(MessageSeam::shown().at(1), QStringLiteral("Do you wish to keep the ongoing Change."));
        QCOMPARE(editor.savedNames(), (QStringList{"Channel1", "Line", "Radio", "Net"}));
        QVERIFY(editor.savedChannel("Line").contains("Description=Dial-up line!?"));
        QVERIFY(!editor.framework().document().isModified());
    }

    // Read-only, a file read again that holds the very bytes the history of
    // changes was made on keeps the history, as Read Only and back does; one
    // that another program changed starts it again, and the status line says so.
    void readingAgainKeepsTheHistoryOfTheSameBytes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same bytes written again") << "same" << true;
        QTest::newRow("changed by the script tool") << "vezuzi" << false;
    }
    void readingAgainKeepsTheHistoryOfTheSameBytes()
    {
        QFETCH(QString, how);
        QFETCH(bool, kept);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        changeDescription(editor, 3);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(editor.framework().document().isReadOnly());
        const QString restingText = statusText(editor);

        if (how == QLatin1String("same"))
            QVERIFY(changeFile(QStringLiteral("write"), file, TestSupport::readFile(file)));
        else
            QVERIFY(changeFile(how, file));
        QTRY_VERIFY_WITH_TIMEOUT(statusText(editor).contains(ReadAgain), Bound);
        QCOMPARE(statusText(editor).startsWith(restingText + ReadAgain), kept);
        QCOMPARE(statusText(editor).startsWith(QFileInfo(file).fileName() + ChangedElsewhere + ReadAgain),
                 !kept);
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!editor.framework().document().isReadOnly());
        QCOMPARE(editor->control<QAction>("MenuUndo")->isEnabled(), kept);
        if (kept)
            QCOMPARE(editor->control<QAction>("MenuUndo")->text(), QStringLiteral("&Undo Change"));
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // The changes kept for a crash follow the window's: read again, the unsaved
    // changes are gone and so is their recovery file; kept, they are still
    // unsaved and stay kept. Changes made after that are kept against the file
    // the window last read, so that a restore says the file changed since only
    // when it did.
    void keptChangesFollowAReadingAgain_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("unsaved changes, read again") << true << true;
        QTest::newRow("unsaved changes, kept") << true << false;
        QTest::newRow("nothing unsaved, read again") << false << true;
    }
    void keptChangesFollowAReadingAgain()
    {
        QFETCH(bool, unsaved);
        QFETCH(bool, readAgain);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        DocumentRecovery &recovery = editor->recovery();
        const QString kept = recovery.fileFor(file);
        const auto change = [&editor, &recovery] {
            changeDescription(editor, 2);
            recovery.keepNow();
        };
        if (unsaved) {
            change();
            QVERIFY(QFile::exists(kept));
        }
        MessageSeam::queueAnswer(readAgain ? MessageButton::Yes : MessageButton::No);
        QVERIFY(changeFile(QStringLiteral("write"), file));
        QTRY_VERIFY_WITH_TIMEOUT(MessageSeam::pendingAnswers() == 0, Bound);
        QCOMPARE(QFile::exists(kept), unsaved && !readAgain);

        change();
        const std::optional<RecoveryRecord> record = RecoveryRecord::fromText(TestSupport::readFile(kept));
        QVERIFY(record);
        const std::optional<RecoveryRecord::Base> now = RecoveryRecord::Base::of(file, true);
        QVERIFY(now);
        QCOMPARE(record->base.sameAs(*now), readAgain);
    }

    // A change kept out of the window (No) is still another program's: once the
    // window reads the file (Read Only, the changes not saved), the history made
    // on the file as it was starts again, and the status line says why.
    void aChangeWrittenOverIsNoBaseForTheHistory()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        changeDescription(editor, 2);
        MessageSeam::queueAnswer(MessageButton::No);
        QVERIFY(changeFile(QStringLiteral("write"), file));
        QTRY_VERIFY_WITH_TIMEOUT(MessageSeam::pendingAnswers() == 0, Bound);

        MessageSeam::queueAnswer(MessageButton::No);   // do not save
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(editor.framework().document().isReadOnly());
        QCOMPARE(editor.rows(), ReplacementRows);
        QVERIFY(statusText(editor).startsWith(QFileInfo(file).fileName() + ChangedElsewhere));
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!editor.framework().document().isReadOnly());
        QVERIFY(!editor->control<QAction>("MenuUndo")->isEnabled());
        QVERIFY(!editor->control<QAction>("MenuRedo")->isEnabled());
        QCOMPARE(TestSupport::readFile(file), Replacement);
    }

    // Editable, the file removed by another program is told; the window keeps
    // what it shows, and the next save writes the file again.
    void editableTellsARemovedFile()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(changeFile(QStringLiteral("remove"), file));
        QTRY_VERIFY_WITH_TIMEOUT(MessageSeam::pendingAnswers() == 0, Bound);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + file
                             + " has been removed by another program. The window keeps what it shows; the "
                               "next save writes the file again."});
        QCOMPARE(editor.rows(), FixtureRows);
        QVERIFY(statusText(editor).startsWith(file + Removed));
        // The save asks once more, as it does about a file that changed since it
        // was read, and writes it again.
        MessageSeam::queueAnswer(MessageButton::Yes);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.savedNames(), (QStringList{"Channel1", "Line", "Radio", "Net"}));
    }

    // What leaves the file's bytes as the window last read or wrote them is no
    // change: the window's own save, a file touched, the same bytes written again.
    void sameBytesAskNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("own save") << "save";
        QTest::newRow("touched") << "touch";
        QTest::newRow("same bytes written again") << "same";
    }
    void sameBytesAskNothing()
    {
        QFETCH(QString, how);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        const QString restingText = statusText(editor);
        if (how == QLatin1String("save")) {
            changeDescription(editor, 2);
            editor.press(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(editor.savedChannel("Line").contains("Description=Dial-up line!"));
        } else if (how == QLatin1String("touch")) {
            QVERIFY(run(QStringLiteral("touch"), {"-d", "2001-02-03 04:05:06", file}));
        } else {
            QVERIFY(run(QStringLiteral("sh"),
                        {"-c", "b=$(cat \"$1\"; echo x); printf %s \"${b%x}\" > \"$1\"", "sh", file}));
        }
        // The change's notifications are still to come: the first look after them
        // is theirs.
        QSignalSpy settled(&watchOf(editor), &DocumentFileWatch::settled);
        QTRY_VERIFY_WITH_TIMEOUT(settled.count() > 0, Bound);
        QVERIFY(MessageSeam::shown().isEmpty());
        QCOMPARE(statusText(editor), restingText);
        // The watch still follows the file: a change of its bytes is asked about.
        MessageSeam::queueAnswer(MessageButton::No);
        QVERIFY(changeFile(QStringLiteral("write"), file));
        QTRY_COMPARE_WITH_TIMEOUT(MessageSeam::shown(), QStringList{changedQuestion(file)}, Bound);
    }

    // While another program's save is under way (its journal beside the file,
    // the lock held), the file is in the middle of that rewrite and is not read;
    // it is read once the save is done. A save whose program died half-way is
    // finished by the reading, once its journal has stood for as long as a
    // reading waits for one, and that is said.
    void aSaveUnderWayIsReadOnceItIsDone_data()
    {
        QTest::addColumn<bool>("dies");
        QTest::newRow("the save finishes") << false;
        QTest::newRow("the saving program dies") << true;
    }
    void aSaveUnderWayIsReadOnceItIsDone()
    {
        QFETCH(bool, dies);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(startReadOnly(editor));
        const QString file = editor.configFile();
        QSignalSpy settled(&watchOf(editor), &DocumentFileWatch::settled);
        TestSupport::SaveInProgress save(file, TestSupport::readFile(file), Replacement);
        QVERIFY(save.isMade());
        QTRY_VERIFY_WITH_TIMEOUT(settled.count() > 0, Bound);
        QCOMPARE(editor.rows(), FixtureRows);
        if (dies) {
            QVERIFY(save.die());
            MessageSeam::queueAnswer(MessageButton::Ok);
        } else {
            QVERIFY(save.finish());
        }
        QTRY_COMPARE_WITH_TIMEOUT(editor.rows(), ReplacementRows, Bound);
        QCOMPARE(TestSupport::readFile(file), Replacement);
        QVERIFY(!QFileInfo::exists(RewriteJournal::pathFor(file)));
        QCOMPARE(MessageSeam::shown(),
                 dies ? QStringList{"The file " + file
                                    + " was left incomplete by a save that was interrupted. The save has "
                                      "now been completed from its journal: the file holds what was being "
                                      "saved."}
                      : QStringList{});
        QVERIFY(editor.framework().document().isReadOnly());
    }

    // A change met while a menu is open (or a command's question or dialog is
    // shown) is followed once it has closed.
    void changeWaitsForAnOpenMenu()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(startReadOnly(editor));
        QSignalSpy settled(&watchOf(editor), &DocumentFileWatch::settled);
        QMenu menu(editor.window.get());
        menu.addAction(QStringLiteral("Open"));
        menu.popup(editor->mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
        QVERIFY(changeFile(QStringLiteral("rename"), editor.configFile()));
        QTRY_VERIFY_WITH_TIMEOUT(settled.count() > 1, Bound);
        QCOMPARE(editor.rows(), FixtureRows);
        menu.close();
        QTRY_COMPARE_WITH_TIMEOUT(editor.rows(), ReplacementRows, Bound);
    }
};

QTEST_MAIN(TestFollowFile)
#include "tst_followfile.moc"
