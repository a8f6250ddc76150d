// The document: the state after opening, closing and the read-only switch, the
// save command and the save question, and the history of changes across a new
// reading of the file.
#include "FrameworkFixture.h"

#include "desktop/ApplicationRegistration.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/document/Document.h"
#include "framework/editing/ToolHooks.h"
#include "framework/editing/UndoHistory.h"
#include "model/ObjectRecord.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Captions are built from this text: bare for an editable document, in parentheses for a read-only
// one, and followed by " - (untitled)" when none is open.
const QString Title = QStringLiteral("Zaderadododar Ezaz");
const QString SaveQuestion = QStringLiteral("Do you wish to save the current configuration ?");

// The object list changed in memory: one step of the history.
void editObject(FrameworkFixture &f, const QString &description = QStringLiteral("edited"))
{
    // The whole record is copied to the pane before one field is changed, so the stored object
    // differs from the old one in its description alone. Object 1 must exist.
    f.editor.toolAccess().pane = f.editor.toolAccess().objects[1];
    f.editor.toolAccess().pane[ObjectRecord::Description] = description;
    f.editor.objectOps().StoreObject(1);
}

// The file, as the tool reads it next, holds the objects in memory: they were
// saved.
void fileHoldsTheObjects(FrameworkFixture &f)
{
    // A new reading takes its objects from this list. Without refilling it, the reading would
    // bring back the records the fixture was built with, whose description is empty, and a test
    // could not tell a saved change from a lost one.
    f.tool.document.clear();
    // Objects are counted from 1 up to and including count; index 0 is not one of them.
    for (int i = 1; i <= f.editor.objects().count; ++i)
        f.tool.document << f.editor.objects()[i];
}

QString description(const FrameworkFixture &f)
{
    return f.editor.objects()[1][ObjectRecord::Description];
}

// The status line is compared with this whole text, and the tool tip with this text, a line break
// and the document's path.
const QString ChangedElsewhere = QStringLiteral(
    "Win:\\VEZuzi.Ini was changed by another program: earlier changes can no longer be undone.");

}   // namespace

// Each test builds its own fixture, so no editor state passes from one to the next. Answers to
// questions are queued before the command that asks, because the command does not return until its
// question is answered.
class TestDocument : public QObject {
    Q_OBJECT
private slots:
    // The messages are scripted before the first test, so that a question takes a queued answer
    // instead of waiting for a user.
    void initTestCase() { TestSupport::scriptMessages(); }
    // Runs after each test and each data row. An answer left in the queue means that an expected
    // question was never asked, which fails the row even where its own checks passed.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void statesSetCaptionAndCommands_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("documentCommands");
        QTest::addColumn<bool>("writeCommands");
        QTest::newRow("open, editable") << true << false << Title << true << true;
        // A read-only document keeps the commands that need a document, such as Print, and loses
        // those that write, such as Save and Rename. This row is the reason for two separate
        // columns.
        QTest::newRow("open, read-only") << true << true << "(" + Title + ")" << true << false;
        QTest::newRow("no document") << false << false << Title + " - (untitled)" << false << false;
    }
    void statesSetCaptionAndCommands()
    {
        QFETCH(bool, readable);
        QFETCH(bool, locked);
        QFETCH(QString, caption);
        QFETCH(bool, documentCommands);
        QFETCH(bool, writeCommands);
        FrameworkFixture f(FrameworkFixture::named({"A", "B"}), false);
        // How the tool will answer has to be set before OpenDocument, which does the reading.
        f.tool.readable = readable;
        f.tool.lockedByOther = locked;
        // A path is set first so that a failed opening has something to clear: the path must then
        // be MixedValue and not this one.
        f.editor.document().setPath(FrameworkFixture::Document);
        bool readOnly = false;
        QCOMPARE(f.editor.document().OpenDocument(FrameworkFixture::Document, readOnly), readable);
        // Qt shows the placeholder [*] as an asterisk while the window is marked modified and
        // hides it otherwise; windowTitle() returns it as it stands. It belongs to an editable
        // document alone, and the application title never carries it here.
        QCOMPARE(f.window.windowTitle(), writeCommands ? caption + "[*]" : caption);
        QCOMPARE(applicationTitle(), caption);
        // Having no document counts as read-only too: the last row has locked false and still
        // expects true.
        QCOMPARE(f.editor.document().isReadOnly(), !writeCommands);
        QCOMPARE(f.editor.document().path(), readable ? QString(FrameworkFixture::Document) : MixedValue);
        QCOMPARE(f.menuEdit.menuAction()->isEnabled(), documentCommands);
        QCOMPARE(f.menuTools.menuAction()->isEnabled(), documentCommands);
        QCOMPARE(f.menuReadOnly.isEnabled(), documentCommands);
        QCOMPARE(f.menuPrint.isEnabled(), documentCommands);
        QCOMPARE(f.menuReadOnly.isChecked(), !writeCommands);
        // The list needs one common pointer type to be looped over; each entry is cast back to
        // QAction to ask for its state.
        for (QObject *control : {static_cast<QObject *>(&f.menuSave), static_cast<QObject *>(&f.menuDelete),
                                 static_cast<QObject *>(&f.menuRename)})
            QCOMPARE(qobject_cast<QAction *>(control)->isEnabled(), writeCommands);
        QCOMPARE(f.setAsDefault->isEnabled(), writeCommands);
        QCOMPARE(f.enter->isEnabled(), writeCommands);
        // The list starts with an empty row, so two objects make three rows and no document leaves
        // one.
        QCOMPARE(f.rows().size(), readable ? 3 : 1);
        QCOMPARE(f.listSelection(), QList<int>{0});
        QVERIFY(!f.editor.document().isModified());
        // A failed opening must send exactly these events in this order. The extra parentheses
        // keep the commas within the braces from being taken as separators of macro arguments.
        if (!readable)
            QCOMPARE(f.tool.events, (QList<ToolEventCode>{ToolEventCode::Unload, ToolEventCode::Release,
                                                          ToolEventCode::Closed}));
    }

    void saveWritesEvenWithoutChanges_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("written");
        // Save is an order to write and not a question whether writing is needed, so an unchanged
        // document is written as well.
        QTest::newRow("nothing changed") << false << true;
        QTest::newRow("changed") << true << true;
        QTest::newRow("write fails") << true << false;
    }
    void saveWritesEvenWithoutChanges()
    {
        QFETCH(bool, changed);
        QFETCH(bool, written);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        if (changed)
            editObject(f);
        // The tool's answer to the Write event decides whether the save counts as done.
        f.tool.results[ToolEventCode::Write] = written ? ToolEventResult::Yes : ToolEventResult::No;
        f.editor.document().SaveCommand();
        QCOMPARE(f.tool.events, QList<ToolEventCode>{ToolEventCode::Write});
        QCOMPARE(f.tool.eventTexts, QStringList{FrameworkFixture::Document});
        // The modified mark goes away only when the write succeeds: changed and not written gives
        // true, the other two rows give false.
        QCOMPARE(f.editor.document().isModified(), changed && !written);
        // The command itself shows nothing, not even when the tool reports that the write failed.
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // A save asked for while the document is written (by a tool that lets events
    // run, or shows a question meanwhile) does not run inside it; after it, it does.
    void noSaveRunsInsideASave()
    {
        FrameworkFixture f(FrameworkFixture::named({"A", "B"}));
        int writes = 0;
        bool busyWhileWriting = false;
        // This function answers each event of the tool in place of the fixed results, which lets
        // the test act in the middle of a write.
        f.tool.answer = [&](ToolEventCode code) {
            // Other events are not counted, as the code is tested first. The inner save is tried
            // on the first write alone, so if it did get through, the calls would end at two
            // writes instead of going on without end.
            if (code == ToolEventCode::Write && ++writes == 1) {
                busyWhileWriting = f.editor.status().isBusy();
                f.editor.document().SaveCommand();
            }
            return ToolEventResult::Yes;
        };
        // The mark is set directly, without an edit, so that its removal by the save can be seen.
        f.editor.document().setModified(true);
        f.editor.document().SaveCommand();
        // The inner call came back without writing; had it run, the count would be 2.
        QCOMPARE(writes, 1);
        QVERIFY(busyWhileWriting);
        QVERIFY(!f.editor.status().isBusy());
        QVERIFY(!f.editor.document().isModified());
        // The refusal must end with the save that caused it: this call, made from outside, writes
        // again although nothing has changed since.
        f.editor.document().SaveCommand();
        QCOMPARE(writes, 2);
    }

    void saveIsRefusedWithoutAWritableDocument()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.editor.document().SetDocumentState(true, FrameworkFixture::Document);
        f.editor.document().SaveCommand();
        f.editor.document().SetDocumentState(true, QString());
        f.editor.document().SaveCommand();
        // The tool's events add up over both commands, so one check at the end covers the state
        // with a path and the state without one.
        QVERIFY(!f.tool.events.contains(ToolEventCode::Write));
    }

    void saveAsksAboutAPendingEditFirst()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.select({1});
        // The text is in the pane and the edit cycle knows of a change, but the object still holds
        // its old description: this is what makes the edit pending.
        f.editor.toolAccess().pane[ObjectRecord::Description] = "typed";
        f.editor.editCycle().FieldChanged(nullptr);
        MessageSeam::queueAnswer(MessageButton::Cancel);
        f.editor.document().SaveCommand();
        // Cancel gives up the save before the tool hears of it, and leaves the typed text in the
        // pane for the second try.
        QVERIFY(f.tool.events.isEmpty());
        MessageSeam::queueAnswer(MessageButton::Yes);
        f.editor.document().SaveCommand();
        QCOMPARE(f.editor.objects()[1][ObjectRecord::Description], QString("typed"));
        // Write has to be the last event: the edit is stored in the object first, otherwise the
        // file would miss the typed text.
        QCOMPARE(f.tool.events.last(), ToolEventCode::Write);
        QVERIFY(!f.editor.document().isModified());
    }

    void askToSave_data()
    {
        QTest::addColumn<bool>("changed");   // and so asked
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<SaveAnswer>("result");
        QTest::addColumn<bool>("stillModified");
        // Nothing is asked in this row, so its answer is neither queued nor used.
        QTest::newRow("nothing to save")
            << false << MessageButton::Ok << false << SaveAnswer::NothingToSave << false;
        QTest::newRow("yes, written") << true << MessageButton::Yes << true << SaveAnswer::Saved << false;
        // A failed write gives the same result as Cancel, so a caller that goes on only when not
        // told to stop will not drop the changes.
        QTest::newRow("yes, write fails") << true << MessageButton::Yes << false << SaveAnswer::Stop << true;
        // With No the document stays marked as modified: the question itself drops nothing and
        // leaves that to the caller.
        QTest::newRow("no") << true << MessageButton::No << false << SaveAnswer::NotSaved << true;
        QTest::newRow("cancel") << true << MessageButton::Cancel << false << SaveAnswer::Stop << true;
    }
    void askToSave()
    {
        QFETCH(bool, changed);
        QFETCH(MessageButton, answer);
        QFETCH(bool, written);
        QFETCH(SaveAnswer, result);
        QFETCH(bool, stillModified);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        if (changed)
            editObject(f);
        // An answer is queued only where a question is due; otherwise it would be left over and
        // cleanup would fail the row.
        if (changed)
            MessageSeam::queueAnswer(answer);
        f.tool.results[ToolEventCode::Write] = written ? ToolEventResult::Yes : ToolEventResult::No;
        QCOMPARE(f.editor.document().AskToSave(), result);
        QCOMPARE(MessageSeam::shown(), changed ? QStringList{SaveQuestion} : QStringList{});
        // The condition groups as (changed and answered Yes) ? 1 : 0. The row where the write
        // fails counts 1 as well, because the tool was asked to write.
        QCOMPARE(f.tool.count(ToolEventCode::Write), changed && answer == MessageButton::Yes ? 1 : 0);
        QCOMPARE(f.editor.document().isModified(), stillModified);
    }

    void readOnlyFromEditable_data()
    {
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("reread");
        QTest::addColumn<QString>("description");
        QTest::newRow("yes: written, objects kept") << MessageButton::Yes << true << false << "edited";
        // The tool's file never received the edit, so reading it again brings back the empty
        // description.
        QTest::newRow("no: read again, changes gone") << MessageButton::No << true << true << "";
        QTest::newRow("cancel: unchanged") << MessageButton::Cancel << false << false << "edited";
    }
    void readOnlyFromEditable()
    {
        QFETCH(MessageButton, answer);
        QFETCH(bool, readOnly);
        QFETCH(bool, reread);
        QFETCH(QString, description);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        editObject(f);
        // Building the fixture has already read the document, so the test compares the growth of
        // this counter and not its value.
        const int reads = f.tool.reads;
        MessageSeam::queueAnswer(answer);
        f.editor.document().ReadOnlyCommand();
        QCOMPARE(f.editor.document().isReadOnly(), readOnly);
        QCOMPARE(f.window.windowTitle(), readOnly ? "(" + Title + ")" : Title + "[*]");
        QCOMPARE(f.menuReadOnly.isChecked(), readOnly);
        QCOMPARE(f.menuSave.isEnabled(), !readOnly);
        QCOMPARE(f.tool.reads - reads, reread ? 1 : 0);
        // The new reading must itself ask for read-only access, since the user is leaving the
        // editable state.
        if (reread)
            QVERIFY(f.tool.lastReadAskedReadOnly);
        QCOMPARE(f.editor.objects()[1][ObjectRecord::Description], description);
        // Release comes with Yes, where the objects in memory are kept and the file is let go.
        // With No the file is read again instead, and Cancel leaves everything as it was.
        QCOMPARE(f.tool.count(ToolEventCode::Release), answer == MessageButton::Yes ? 1 : 0);
        QCOMPARE(f.editor.document().path(), QString(FrameworkFixture::Document));
    }

    void readOnlyWithoutChangesAsksNothing()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.editor.document().ReadOnlyCommand();
        QVERIFY(f.editor.document().isReadOnly());
        QVERIFY(MessageSeam::shown().isEmpty());
        // The one event is Release: with no changes there is nothing to write, and the objects in
        // memory need no new reading.
        QCOMPARE(f.tool.events, QList<ToolEventCode>{ToolEventCode::Release});
    }

    void readOnlyBackToEditable_data()
    {
        QTest::addColumn<bool>("stillLocked");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("caption");
        QTest::newRow("file released") << false << true << Title;
        QTest::newRow("file still held") << true << true << "(" + Title + ")";
        // If the file can no longer be read, the switch ends with no document open instead of
        // going on with the objects in memory.
        QTest::newRow("file gone") << false << false << Title + " - (untitled)";
    }
    void readOnlyBackToEditable()
    {
        QFETCH(bool, stillLocked);
        QFETCH(bool, readable);
        QFETCH(QString, caption);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.editor.document().ReadOnlyCommand();
        QVERIFY(f.editor.document().isReadOnly());
        // The tool's state changes between the two commands, as if it happened while the document
        // was read-only.
        f.tool.lockedByOther = stillLocked;
        f.tool.readable = readable;
        f.editor.document().ReadOnlyCommand();
        // The reading asks for write access in all three rows; that it was not granted shows only
        // in the resulting state.
        QVERIFY(!f.tool.lastReadAskedReadOnly);
        QCOMPARE(f.window.windowTitle(), caption == Title ? caption + "[*]" : caption);
        // Released gives false, still held gives true, and gone gives true because no document
        // counts as read-only.
        QCOMPARE(f.editor.document().isReadOnly(), stillLocked || !readable);
        QCOMPARE(f.enter->isEnabled(), readable && !stillLocked);
    }

    // Read Only and back reads the file again: the history goes on where the
    // file is the one it was built on, and starts again where another program
    // changed it, the status line saying why until the next change.
    void theHistoryOutlivesReadOnlyAndBack_data()
    {
        QTest::addColumn<bool>("savedByTheQuestion");   // else saved before Read Only
        QTest::addColumn<DocumentComparison>("found");   // by the read that makes it editable again
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("toldWhy");
        QTest::newRow("the same file") << false << DocumentComparison::Same << true << false;
        QTest::newRow("the same file, saved on the way") << true << DocumentComparison::Same << true << false;
        QTest::newRow("a file changed meanwhile") << false << DocumentComparison::Changed << false << true;
        // With nothing to compare, the history cannot be trusted and starts again, but the status
        // line does not claim that another program changed the file.
        QTest::newRow("nothing to compare with") << false << DocumentComparison::Unknown << false << false;
    }
    void theHistoryOutlivesReadOnlyAndBack()
    {
        QFETCH(bool, savedByTheQuestion);
        QFETCH(DocumentComparison, found);
        QFETCH(bool, kept);
        QFETCH(bool, toldWhy);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        UndoHistory &history = f.editor.history();
        // Two steps are made so that one undo lands on "first", which differs both from the saved
        // text and from the empty one at the start.
        editObject(f, "first");
        editObject(f, "second");
        // Both ways write "second" before the document becomes read-only. The answer must be
        // queued before the command, while an explicit save leaves nothing to ask about.
        if (savedByTheQuestion)
            MessageSeam::queueAnswer(MessageButton::Yes);
        else
            f.editor.document().SaveCommand();
        f.editor.document().ReadOnlyCommand();
        QVERIFY(f.editor.document().isReadOnly());
        QCOMPARE(MessageSeam::shown(), savedByTheQuestion ? QStringList{SaveQuestion} : QStringList{});
        // This has to come before the switch back, which reads the file; otherwise the description
        // would be empty whatever happened to the history.
        fileHoldsTheObjects(f);
        f.tool.comparison = found;
        f.editor.document().ReadOnlyCommand();
        QVERIFY(!f.editor.document().isReadOnly());
        QCOMPARE(description(f), QStringLiteral("second"));
        QVERIFY(!f.editor.document().isModified());
        QCOMPARE(history.canUndo(), kept);
        // The comparison is itself a yes or no, so this line also checks that the note is absent
        // in the rows that do not expect it.
        QCOMPARE(f.statusLine.text() == ChangedElsewhere, toldWhy);
        if (toldWhy)
            QCOMPARE(f.statusLine.toolTip(), ChangedElsewhere + "\n" + QString(FrameworkFixture::Document));
        else
            QCOMPARE(f.statusLine.text(), QString(FrameworkFixture::Document));
        if (kept) {
            history.undoFromMenu();
            QCOMPARE(description(f), QStringLiteral("first"));
            // Undoing after the save leads away from the saved state, so the document counts as
            // modified again.
            QVERIFY(f.editor.document().isModified());
        }
        // The next change ends the note.
        editObject(f, "third");
        QCOMPARE(f.statusLine.text(), QString(FrameworkFixture::Document) + "  -  Modified");
    }

    // No at the save question reads the file again, read-only: the history goes
    // back to the state last saved where the file is still that one, the changes
    // dropped from the document kept as steps to do again; a file changed
    // meanwhile, or a saved state that is no longer among the history's, starts
    // it again.
    void notSavingGoesBackToTheSavedState_data()
    {
        QTest::addColumn<DocumentComparison>("found");   // by the read-only read
        QTest::addColumn<bool>("pastTheSave");   // undone past the save, and changed anew
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same file") << DocumentComparison::Same << false << true;
        QTest::newRow("a file changed meanwhile") << DocumentComparison::Changed << false << false;
        QTest::newRow("the saved state gone") << DocumentComparison::Same << true << false;
    }
    void notSavingGoesBackToTheSavedState()
    {
        QFETCH(DocumentComparison, found);
        QFETCH(bool, pastTheSave);
        QFETCH(bool, kept);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        UndoHistory &history = f.editor.history();
        editObject(f, "saved");
        f.editor.document().SaveCommand();
        fileHoldsTheObjects(f);
        // The undo goes back before the save, and the edit that follows replaces the step that led
        // to "saved". The history then runs from the empty text to "unsaved" and no longer holds
        // what is in the file.
        if (pastTheSave)
            history.undo();
        editObject(f, "unsaved");
        f.tool.comparison = found;
        MessageSeam::queueAnswer(MessageButton::No);
        f.editor.document().ReadOnlyCommand();
        QVERIFY(f.editor.document().isReadOnly());
        // The text comes from the file, so it is the same in all rows; what differs is whether the
        // history can still be tied to it.
        QCOMPARE(description(f), QStringLiteral("saved"));
        QVERIFY(!f.editor.document().isModified());
        QCOMPARE(f.statusLine.text() == ChangedElsewhere, found == DocumentComparison::Changed);

        // The way back finds the file unchanged, so a history that is missing afterwards was lost
        // at the earlier read-only reading.
        f.tool.comparison = DocumentComparison::Same;
        f.editor.document().ReadOnlyCommand();
        QVERIFY(!f.editor.document().isReadOnly());
        // A kept history stands in its middle: the step to "saved" can be undone and the dropped
        // step to "unsaved" can be done again.
        QCOMPARE(history.canUndo(), kept);
        QCOMPARE(history.canRedo(), kept);
        QCOMPARE(f.statusLine.text(), QString(FrameworkFixture::Document));
        if (kept) {
            history.redoFromMenu();
            QCOMPARE(description(f), QStringLiteral("unsaved"));
            // After the redo the text is "unsaved"; the first undo leads to "saved" and the second
            // to the empty text of the start.
            history.undoFromMenu();
            history.undoFromMenu();
            QCOMPARE(description(f), QString());
        }
    }

    void readOnlyWithoutDocumentDoesNothing()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}), false);
        f.editor.document().CloseDocument();
        // Closing sends events of its own; they are cleared so that the check below sees those of
        // the command alone.
        f.tool.events.clear();
        const int reads = f.tool.reads;
        f.editor.document().ReadOnlyCommand();
        QCOMPARE(f.tool.reads, reads);
        QVERIFY(f.tool.events.isEmpty());
    }

    void closeAsksToSaveAndCancelKeepsTheDocument()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        editObject(f);
        MessageSeam::queueAnswer(MessageButton::Cancel);
        f.editor.document().CloseDocument();
        QCOMPARE(f.editor.objects().count, 1);
        QVERIFY(f.editor.document().isModified());
        // Cancel stops the closing before the tool is told anything, so the tool and the editor
        // agree that the document is still open.
        QVERIFY(f.tool.events.isEmpty());
        // The same changes are asked about again, since Cancel left them in place. No lets the
        // closing go on and drops them.
        MessageSeam::queueAnswer(MessageButton::No);
        f.editor.document().CloseDocument();
        QCOMPARE(f.editor.objects().count, 0);
        QVERIFY(!f.editor.document().isModified());
        QCOMPARE(f.editor.document().path(), MixedValue);
    }
};

// The test class is declared in this source file, so the code that moc generates for it has to be
// included after the class.
QTEST_MAIN(TestDocument)
#include "tst_document.moc"
