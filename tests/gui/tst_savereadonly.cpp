// Saving and the read-only switch on the real window: Ctrl+S writes the file even
// without changes and asks about a pending edit first; Ctrl+Q switches between
// editable and read-only with the save question, and hands the file's lock on.
#include "GuiEditor.h"

#include "core/FileHandle.h"
#include "desktop/KeyCodes.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/document/DocumentRecovery.h"
#include "model/ObjectRecord.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

using Gui::Editor;

namespace {

// MessageSeam::shown() is compared with these texts as whole strings, so they have to match the
// editor's own wording to the character.
const QString SaveQuestion = QStringLiteral("Do you wish to save the current configuration ?");
const QString KeepChange = QStringLiteral("Do you wish to keep the ongoing Change.");

// True when another program could take the file's lock now.
bool lockFree(const QString &path)
{
    // The probe takes the lock itself when it is free. It gives it back as the result object goes
    // out of scope, so an Editor can still take the lock after this check. A file held elsewhere
    // opens as well, but with readOnly set.
    FileOpenResult probe = TAVfileOpenReadLock(path);
    return probe.ok() && !probe.readOnly;
}

// What the window shows of its document state; empty when it is consistent with
// the mode, otherwise what is wrong.
QString stateMismatch(Editor &editor, bool readOnly)
{
    // An editable document's title holds the mark of unsaved changes.
    const QString caption = readOnly ? "(" + Gui::Title + ")" : Gui::Title + "[*]";
    // QWidget::windowTitle() gives the title as it was set, with the "[*]" placeholder still in
    // it. The comparison therefore holds for an editable document with or without unsaved changes.
    if (editor->windowTitle() != caption)
        return "caption " + editor->windowTitle();
    if (editor->control<QAction>("MenuReadOnly")->isChecked() != readOnly)
        return QStringLiteral("check mark");
    // These are usable exactly while the document is editable, menu commands and window controls
    // alike.
    for (QObject *control :
         QList<QObject *>{editor->control<QAction>("MenuSave"), editor->control<QAction>("MenuDelete"),
                          editor->control<QAction>("MenuRename"),
                          editor->control<QCheckBox>("CtrlParaServer"),
                          editor->control<QPushButton>("ButtonEnter")}) {
        // QAction and QWidget each have an isEnabled() of their own and share only QObject as a
        // base, so the control is cast to whichever it is.
        const bool on = qobject_cast<QAction *>(control) ? qobject_cast<QAction *>(control)->isEnabled()
                                                         : qobject_cast<QWidget *>(control)->isEnabled();
        // Equal values are wrong in both modes: enabled (true) while read-only (true), or disabled
        // (false) while editable (false). The object's name is returned so that a failed
        // comparison tells which control it was.
        if (on == readOnly)
            return control->objectName();
    }
    return {};
}

}   // namespace

class TestSaveReadOnly : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // An answer left in the queue means that an expected question was never asked, which fails the
    // test even if all its own checks passed.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void ctrlSWritesTheFile_data()
    {
        QTest::addColumn<QString>("pending");   // answer to the keep question; empty: no edit
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("description");   // Line's description in the file
        QTest::newRow("nothing changed") << "" << true << "Dial-up line";
        QTest::newRow("pending change, Yes") << "Yes" << true << "Dial-up line!";
        // "No" drops the edit but not the save: the file is still written, with the old
        // description. Only "Cancel" stops the command.
        QTest::newRow("pending change, No") << "No" << true << "Dial-up line";
        QTest::newRow("pending change, Cancel") << "Cancel" << false << "Dial-up line";
    }
    void ctrlSWritesTheFile()
    {
        QFETCH(QString, pending);
        QFETCH(bool, written);
        QFETCH(QString, description);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        const QByteArray seeded = TestSupport::readFile(editor.configFile());
        // The check for "\r\n" below proves that the file was written only if there was none to
        // begin with. With nothing changed, the line ends are what makes the file differ from the
        // seeded one.
        QVERIFY(!seeded.contains('\r'));
        QVERIFY(editor.startShown());
        if (!pending.isEmpty()) {
            editor.clickRow(2);
            // No Return follows, so the edit stays pending and Ctrl+S has to ask about it.
            editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
            TestSupport::queueAnswers({pending});
        }
        editor.press(Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(MessageSeam::shown(), pending.isEmpty() ? QStringList{} : QStringList{KeepChange});
        // A written file has the driver's line ends, whatever it had before.
        const QByteArray now = TestSupport::readFile(editor.configFile());
        QCOMPARE(now != seeded, written);
        QCOMPARE(now.contains("\r\n"), written);
        QVERIFY(contentOf(editor.configFile()).contains("Description=" + description));
        // This holds after "Cancel" too: a pending edit does not count as a modification until it
        // is confirmed.
        QCOMPARE(editor.framework().document().isModified(), false);
        // The button reads "Change" while an edit is pending and "New" otherwise, so "Cancel" has
        // to leave the edit open.
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(),
                 pending == "Cancel" ? QString("Change") : QString("New"));
        // The file stays this editor's.
        QVERIFY(!lockFree(editor.configFile()));
    }

    void readOnlyFromEditable_data()
    {
        QTest::addColumn<QString>("edit");   // "", "stored" (confirmed), "pending" (not confirmed)
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("inFile");   // the change reached the file
        QTest::addColumn<bool>("inMemory");   // the change is still shown
        const QStringList save{SaveQuestion};
        QTest::newRow("nothing to save") << "" << QStringList{} << QStringList{} << true << false << false;
        QTest::newRow("saved") << "stored" << QStringList{"Yes"} << save << true << true << true;
        // "No" gives up the change in memory as well: read-only, the window shows what the file
        // holds.
        QTest::newRow("not saved") << "stored" << QStringList{"No"} << save << true << false << false;
        QTest::newRow("cancelled") << "stored" << QStringList{"Cancel"} << save << false << false << true;
        QTest::newRow("pending edit cancelled")
            << "pending" << QStringList{"Cancel"} << QStringList{KeepChange} << false << false << true;
        // The answers are used in the order they were queued. The first "Yes" keeps the edit,
        // which makes the document modified and so brings up the save question for the second.
        QTest::newRow("pending edit kept and saved")
            << "pending" << QStringList{"Yes", "Yes"} << QStringList{KeepChange, SaveQuestion} << true << true
            << true;
    }
    void readOnlyFromEditable()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, readOnly);
        QFETCH(bool, inFile);
        QFETCH(bool, inMemory);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        QCOMPARE(stateMismatch(editor, false), QString());
        if (!edit.isEmpty()) {
            editor.clickRow(2);
            editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
            // Return confirms the edit and moves it into the channel's record. Without it the edit
            // is only pending, and Ctrl+Q asks the keep question first.
            if (edit == "stored")
                editor.press(Qt::Key_Return);
        }
        TestSupport::queueAnswers(answers);
        editor.press(Qt::Key_Q, Qt::ControlModifier);

        QCOMPARE(MessageSeam::shown(), asked);
        QCOMPARE(stateMismatch(editor, readOnly), QString());
        QCOMPARE(editor.framework().document().isReadOnly(), readOnly);
        QCOMPARE(TestSupport::readFile(editor.configFile()).contains("Dial-up line!"), inFile);
        // The change is looked for in two places, because a cancelled switch leaves an unconfirmed
        // edit in the text box, not yet stored in the record. Records count from 1, so index 2 is
        // "Line", the same as its row.
        const bool shown =
            editor.framework().objects()[2][ObjectRecord::Description] == "Dial-up line!"
            || editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText() == "Dial-up line!";
        QCOMPARE(shown, inMemory);
        // Read-only, the editor lets go of the file; editable, it keeps it.
        QCOMPARE(lockFree(editor.configFile()), readOnly);
        if (!readOnly)
            return;

        // And back: the file is read again, editable.
        MessageSeam::clear();
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(MessageSeam::shown().isEmpty());
        QCOMPARE(stateMismatch(editor, false), QString());
        // After reading again only the file counts: the "saved" row finds "Dial-up line!", the
        // "not saved" row the old text.
        QCOMPARE(editor.framework().objects()[2][ObjectRecord::Description] == "Dial-up line!", inFile);
        QVERIFY(!editor.framework().document().isModified());
        QVERIFY(!lockFree(editor.configFile()));
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Radio", "Net"}));
    }

    // No at the save question drops the changes and reads the file again,
    // read-only. When that reading fails, the objects are gone with it: the
    // document closes without asking again whether to save, nothing is written
    // at the file's name (an emptied list in place of the channels), and the
    // changes kept for a crash go as the changes do.
    void readOnlyWhenTheFileCanNoLongerBeRead_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("removed") << "removed";
        QTest::newRow("a folder in its place") << "folder";
    }
    void readOnlyWhenTheFileCanNoLongerBeRead()
    {
        QFETCH(QString, how);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        editor.clickRow(2);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
        editor.press(Qt::Key_Return);
        editor->recovery().keepNow();
        const QString recovery = editor->recovery().fileFor(file);
        QVERIFY(QFile::exists(recovery));

        QVERIFY(QFile::remove(file));
        if (how == "folder")
            QVERIFY(QDir().mkdir(file));
        // Yes at a second save question would write what is left in the window.
        TestSupport::queueAnswers({"No", "Ok", "Yes"});
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        const QStringList shown = MessageSeam::shown();
        const int unused = MessageSeam::pendingAnswers();
        MessageSeam::clear();

        QCOMPARE(unused, 1);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.first(), SaveQuestion);
        QVERIFY2(shown.at(1).startsWith("Can not open the file " + file + ": "), qPrintable(shown.at(1)));
        QCOMPARE(editor->windowTitle(), Gui::Title + " - (untitled)");
        QCOMPARE(editor.framework().document().path(), MixedValue);
        QVERIFY(!editor.framework().document().isModified());
        QVERIFY(!QFileInfo(file).isFile());
        QVERIFY(!QFile::exists(recovery));
    }

    void readOnlyStaysWhileAnotherProgramHoldsTheFile()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        // The lock has to be taken before the editor starts, so that the editor finds the file in
        // use. The pointer lets the test release it midway with reset().
        auto held = std::make_unique<FileOpenResult>(TAVfileOpenReadLock(editor.configFile()));
        QVERIFY(held->ok() && !held->readOnly);
        QVERIFY(editor.startShown());
        QCOMPARE(stateMismatch(editor, true), QString());

        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(stateMismatch(editor, true), QString());
        // The refused switch keeps the channels loaded. The count is 4 although the list has five
        // rows, as the empty first row is no channel.
        QCOMPARE(editor.framework().objects().count, 4);

        // The other program lets go: the next Read Only makes the document editable.
        held.reset();
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(stateMismatch(editor, false), QString());
        QVERIFY(!lockFree(editor.configFile()));
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    void noDocumentLeavesReadOnlyAndSaveAlone()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown(QStringLiteral("/D=\" \"")));
        const QByteArray before = TestSupport::readFile(editor.configFile());
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        editor.access().document.ReadOnlyCommand();
        editor.access().document.SaveCommand();
        QCOMPARE(editor->windowTitle(), Gui::Title + " - (untitled)");
        QCOMPARE(editor.framework().document().path(), MixedValue);
        QCOMPARE(TestSupport::readFile(editor.configFile()), before);
        QVERIFY(lockFree(editor.configFile()));
    }
};

QTEST_MAIN(TestSaveReadOnly)
#include "tst_savereadonly.moc"
