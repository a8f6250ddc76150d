// Undo and Redo of changes on the real window: each kind of change taken back
// and done again, with the file saved at each point; the modified state that
// follows the history; Undo of typing and of a pending edit; read-only mode.
#include "GuiEditor.h"

#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"
#include "channels/LogModeDialog.h"
#include "desktop/messages/MessageSeam.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

using Gui::Editor;

namespace {

const QString SaveQuestion = QStringLiteral("Do you wish to save the current configuration ?");

// Reset to Default with Ctrl+Del in the value cell of grid row `row`, clicked into.
void resetValue(Editor &editor, int row)
{
    QWidget *cell = editor->control<AttributeGrid>("CtrlAttrSpread")->valueCell(row);
    QTest::mouseClick(AttributeGrid::cellEditor(cell), Qt::LeftButton);
    editor.press(Qt::Key_Delete, Qt::ControlModifier);
}

// One change made through the window, as a user makes it.
void makeChange(Editor &editor, const QString &change)
{
    if (change == "Delete") {
        editor->options().optionDelete = false;
        editor.clickRow(2);
        editor.press(Qt::Key_Delete);
    } else if (change == "Cut") {
        editor.clickRow(3);
        editor.press(Qt::Key_X, Qt::ControlModifier);
    } else if (change == "Paste") {
        QGuiApplication::clipboard()->setText(
            QStringLiteral("[Communication Device]\nName=Spare\nType=*WinPort\nPort=Com4\n"));
        editor.clickRow(2);
        editor.press(Qt::Key_V, Qt::ControlModifier);
    } else if (change == "Duplicate") {
        editor.clickRow(3);
        editor.press(Qt::Key_L, Qt::ControlModifier);
    } else if (change == "Rename") {
        editor.clickRow(3);
        editor.press(Qt::Key_R, Qt::ControlModifier);
        QTest::keyClicks(editor->control<QLineEdit>("CtrlAttrName"), QStringLiteral("Backup"));
        editor.press(Qt::Key_Return);
    } else if (change == "Change") {
        // The description of three channels at once.
        editor.clickRow(1);
        editor.clickRow(3, Qt::ShiftModifier);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QStringLiteral("Shared"),
                        int(MixedValue.size()));
        editor.press(Qt::Key_Return);
    } else if (change == "Add") {
        editor.clickRow(0);
        editor.press(Qt::Key_Return);
        QTest::keyClicks(editor->control<QLineEdit>("CtrlAttrName"), QStringLiteral("Spare"));
        editor.press(Qt::Key_Return);
    } else if (change == "Reset to Default") {
        // The bit rate back to its default, with the value cell's key.
        editor.clickRow(1);
        resetValue(editor, 2);
        editor.press(Qt::Key_Return);
    } else if (change == "Add from a Channel") {
        // Enter on a channel adds one with its values, under the name typed; a
        // copy of the channel before takes nothing else of it either.
        editor.clickRow(1);
        editor.press(Qt::Key_C, Qt::ControlModifier);
        editor.press(Qt::Key_Return);
        QTest::keyClicks(editor->control<QLineEdit>("CtrlAttrName"), QStringLiteral("Spare"));
        editor.press(Qt::Key_Return);
    } else if (change == "Set as Default") {
        editor.clickRow(3);
        QTest::mouseClick(editor->control<QPushButton>("ButtonSetAsDefault"), Qt::LeftButton);
    } else if (change == "Act as Server") {
        QCheckBox *box = editor->control<QCheckBox>("CtrlParaServer");
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    } else if (change == "Log Communication") {
        MessageSeam::queueDialog([](QDialog &dialog) {
            auto &form = static_cast<LogModeDialog &>(dialog);
            form.CtrlParaLogMode->setCurrentIndex(form.CtrlParaLogMode->currentIndex() == 0 ? 1 : 0);
            form.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
            return dialog.result();
        });
        editor.press(Qt::Key_T, Qt::ControlModifier);
    } else {
        QFAIL(qPrintable("no such change: " + change));
    }
}

QByteArray saved(Editor &editor)
{
    // Saving is more than a way to get at the bytes: it also makes the present point of the
    // history the saved one, from which isModified() is judged. Where a test calls it changes what
    // the following checks may expect.
    editor.press(Qt::Key_S, Qt::ControlModifier);
    return TestSupport::readFile(editor.configFile());
}

QAction *menuItem(Editor &editor, const char *name)
{
    return editor->control<QAction>(name);
}

}   // namespace

class TestUndoGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // A leftover answer shows that a question the test counted on did not come up.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // Each change is one step: Undo puts the channels, their order, the selection
    // and the settings back as they were, Redo makes the change again, and the
    // file saved at each point is the one saved there before. In a file that holds
    // what the editor does not model, every save keeps that where it stood.
    void eachChangeIsUndoneAndRedone_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("selectedBefore");   // as the command found it
        for (const QString &fixture : {QStringLiteral("GuiEdit.Ini"), KeptFixture::Name}) {
            const auto row = [&fixture](const QString &change, const QList<int> &selected) {
                QTest::addRow("%s, %s", qPrintable(change), qPrintable(fixture))
                    << fixture << change << selected;
            };
            row("Delete", {2});
            row("Cut", {3});
            row("Paste", {2});
            row("Duplicate", {3});
            row("Rename", {3});
            row("Change", {1, 2, 3});
            row("Add", {0});
            row("Add from a Channel", {1});
            row("Reset to Default", {1});
            row("Set as Default", {3});
            row("Act as Server", {1});
            row("Log Communication", {1});
        }
    }
    void eachChangeIsUndoneAndRedone()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, change);
        QFETCH(QList<int>, selectedBefore);
        Editor editor(fixture);
        const bool kept = fixture == KeptFixture::Name;
        const QPair<QString, QString> renamed =
            change == "Rename" ? qMakePair(QStringLiteral("Backup"), QStringLiteral("Radio"))
                               : QPair<QString, QString>();
        // The step an Enter on a channel leaves is an Add.
        const QString step = change == "Add from a Channel" ? QStringLiteral("Add") : change;
        const QByteArray original = TestSupport::readFile(editor.configFile());
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        const QByteArray before = saved(editor);
        if (kept)
            QCOMPARE(before, original);
        const QStringList rowsBefore = editor.rows();
        const Qt::CheckState serverBefore = editor->control<QCheckBox>("CtrlParaServer")->checkState();
        QVERIFY(!menuItem(editor, "MenuUndo")->isEnabled());
        QVERIFY(!menuItem(editor, "MenuRedo")->isEnabled());

        makeChange(editor, change);
        // The one dialog of these changes is the log mode's own.
        const QStringList shown = change == "Log Communication" ? QStringList{change} : QStringList{};
        QCOMPARE(MessageSeam::shown(), shown);
        QVERIFY(editor.framework().document().isModified());
        QCOMPARE(menuItem(editor, "MenuUndo")->text(), "&Undo " + step);
        const QStringList rowsAfter = editor.rows();
        const QList<int> selectedAfter = editor.selectedRows();
        const Qt::CheckState serverAfter = editor->control<QCheckBox>("CtrlParaServer")->checkState();
        const QByteArray after = saved(editor);
        QVERIFY(after != before);
        QVERIFY(!editor.framework().document().isModified());
        if (kept)
            QCOMPARE(KeptFixture::misplaced(editor.configFile(), renamed), QStringList());

        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.rows(), rowsBefore);
        QCOMPARE(editor.selectedRows(), selectedBefore);
        QCOMPARE(editor->control<QCheckBox>("CtrlParaServer")->checkState(), serverBefore);
        // The pane shows the selection put back.
        if (selectedBefore.size() == 1 && selectedBefore.first() > 0)
            QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(),
                     editor.framework().objects()[selectedBefore.first()][ObjectRecord::Name]);
        QVERIFY(editor.framework().document().isModified());
        QVERIFY(!menuItem(editor, "MenuUndo")->isEnabled());
        QCOMPARE(menuItem(editor, "MenuRedo")->text(), "&Redo " + step);
        QCOMPARE(saved(editor), before);

        editor.press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.rows(), rowsAfter);
        QCOMPARE(editor.selectedRows(), selectedAfter);
        QCOMPARE(editor->control<QCheckBox>("CtrlParaServer")->checkState(), serverAfter);
        QVERIFY(editor.framework().document().isModified());
        QCOMPARE(saved(editor), after);
        QCOMPARE(MessageSeam::shown(), shown);
        if (kept)
            QCOMPARE(KeptFixture::misplaced(editor.configFile(), renamed), QStringList());
    }

    // A change is named after its edits: one that Reset to Default alone made is
    // that step; typing beside it makes it a Change.
    void aChangeIsNamedAfterItsEdits_data()
    {
        QTest::addColumn<QStringList>("edits");   // "reset <row>" or "type"
        QTest::addColumn<QString>("step");
        QTest::newRow("one reset") << QStringList{"reset 2"} << "Reset to Default";
        QTest::newRow("two resets") << QStringList{"reset 2", "reset 1"} << "Reset to Default";
        QTest::newRow("a reset, then typing") << QStringList{"reset 2", "type"} << "Change";
        QTest::newRow("typing, then a reset") << QStringList{"type", "reset 1"} << "Change";
        QTest::newRow("typing alone") << QStringList{"type"} << "Change";
    }
    void aChangeIsNamedAfterItsEdits()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, step);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QByteArray before = saved(editor);
        editor.clickRow(1);
        for (const QString &edit : std::as_const(edits)) {
            if (edit == "type")
                editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"),
                                QStringLiteral(" two"));
            else
                resetValue(editor, edit.section(QLatin1Char(' '), 1).toInt());
        }
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QStringLiteral("Change"));
        editor.press(Qt::Key_Return);
        QCOMPARE(menuItem(editor, "MenuUndo")->text(), "&Undo " + step);
        QVERIFY(saved(editor) != before);
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(menuItem(editor, "MenuRedo")->text(), "&Redo " + step);
        QCOMPARE(saved(editor), before);
        // The next change is named after its own edits.
        editor.clickRow(1);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QStringLiteral(" three"));
        editor.press(Qt::Key_Return);
        QCOMPARE(menuItem(editor, "MenuUndo")->text(), QStringLiteral("&Undo Change"));
        QCOMPARE(MessageSeam::shown(), QStringList{});
    }

    // Redo answers to both of its keys.
    void redoKeys_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    }
    void redoKeys()
    {
        QFETCH(QKeyCombination, key);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        makeChange(editor, QStringLiteral("Delete"));
        const QStringList deleted = editor.rows();
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Radio", "Net"}));
        editor.press(key.key(), key.keyboardModifiers());
        QCOMPARE(editor.rows(), deleted);
        // The comparison above shows that Redo repeats the result of the deletion; this one shows
        // that the result was right, with "Line" gone.
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Radio", "Net"}));
    }

    // Several steps back through a save: the history outlives it, and the
    // document is modified wherever the history stands but where it was saved.
    void historySurvivesASave()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        // Three states follow: the original, the renamed and the one with a deletion. The first
        // two are saved, and their bytes are kept for comparison on the way back.
        const QByteArray original = saved(editor);
        makeChange(editor, QStringLiteral("Rename"));
        const QByteArray renamed = saved(editor);
        makeChange(editor, QStringLiteral("Delete"));
        QVERIFY(editor.framework().document().isModified());
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        // One step back from the deletion is the renamed state, which is the one saved last, so
        // nothing is left to save.
        QVERIFY(!editor.framework().document().isModified());
        QCOMPARE(menuItem(editor, "MenuUndo")->text(), QStringLiteral("&Undo Rename"));
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor.framework().document().isModified());
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Radio", "Net"}));
        // Saving in the middle of the history must not cut off the steps ahead: the Redo after it
        // still finds the renaming.
        QCOMPARE(saved(editor), original);
        editor.press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(saved(editor), renamed);
        // A new change drops the step that could have been done again.
        makeChange(editor, QStringLiteral("Act as Server"));
        // After Redo of the renaming, the deletion was still there to be done again. The new
        // change takes its place, so Redo has nothing left.
        QVERIFY(!menuItem(editor, "MenuRedo")->isEnabled());
        QCOMPARE(menuItem(editor, "MenuUndo")->text(), QStringLiteral("&Undo Act as Server"));
    }

    // Undone back to the state saved, the document needs no save question.
    void undoBackToTheSavedStateAsksNothingAtTheEnd_data()
    {
        QTest::addColumn<int>("undos");
        QTest::addColumn<bool>("asked");
        QTest::newRow("all undone") << 2 << false;
        QTest::newRow("one left") << 1 << true;
    }
    void undoBackToTheSavedStateAsksNothingAtTheEnd()
    {
        QFETCH(int, undos);
        QFETCH(bool, asked);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        makeChange(editor, QStringLiteral("Delete"));
        // Row 3 is "Net" by now, as the deletion of "Line" has moved the rows after it up by one.
        makeChange(editor, QStringLiteral("Set as Default"));
        for (int i = 0; i < undos; ++i)
            editor.press(Qt::Key_Z, Qt::ControlModifier);
        // An answer is queued only where a question is due; otherwise it would be left over and
        // cleanup() would fail.
        if (asked)
            MessageSeam::queueAnswer(MessageButton::No);
        editor->close();
        QCOMPARE(MessageSeam::shown(), asked ? QStringList{SaveQuestion} : QStringList{});
        // The window closes in both cases: with nothing to save at once, and with one change left
        // after the answer "No".
        QVERIFY(editor->lifecycle().ended());
    }

    // Ctrl+Z takes back what is nearest, and the Edit menu names it first: the
    // typing in the focused field, as every text box does (Ctrl+Y and
    // Ctrl+Shift+Z do it again there); else the edit in progress, dropped whole;
    // else the last change. Each row types into a field of Channel1 after a
    // Delete (or not at all), the focus perhaps moving on to the grid by Tab.
    void ctrlZTakesBackWhatIsNearest_data()
    {
        QTest::addColumn<QString>("field");   // where the typing goes; empty: nowhere
        QTest::addColumn<bool>("moveOn");   // Tab to the grid after typing
        QTest::addColumn<QString>("menu");   // Edit > Undo before Ctrl+Z
        QTest::addColumn<QString>("enter");   // ButtonEnter after Ctrl+Z
        QTest::addColumn<QString>("menuAfter");   // Edit > Undo after Ctrl+Z
        QTest::addColumn<QKeyCombination>("redoKey");
        const QKeyCombination ctrlY(Qt::ControlModifier, Qt::Key_Y);
        const QKeyCombination ctrlShiftZ(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        QTest::newRow("typing in the name") << "CtrlAttrName" << false << "&Undo Typing"
                                            << "Rename"
                                            << "D&iscard Changes" << ctrlY;
        QTest::newRow("typing in the description") << "CtrlAttrDescription" << false << "&Undo Typing"
                                                   << "Change"
                                                   << "D&iscard Changes" << ctrlShiftZ;
        QTest::newRow("typing in a value cell") << "row 2" << false << "&Undo Typing"
                                                << "Change"
                                                << "D&iscard Changes" << ctrlY;
        QTest::newRow("typing over a grey default") << "row 4" << false << "&Undo Typing"
                                                    << "Change"
                                                    << "D&iscard Changes" << ctrlShiftZ;
        QTest::newRow("an edit, nothing typed in the field")
            << "CtrlAttrDescription" << true << "D&iscard Changes"
            << "New"
            << "&Undo Delete" << ctrlY;
        QTest::newRow("no edit") << "" << false << "&Undo Delete"
                                 << "New"
                                 << "&Undo" << ctrlY;
    }
    void ctrlZTakesBackWhatIsNearest()
    {
        QFETCH(QString, field);
        QFETCH(bool, moveOn);
        QFETCH(QString, menu);
        QFETCH(QString, enter);
        QFETCH(QString, menuAfter);
        QFETCH(QKeyCombination, redoKey);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        makeChange(editor, QStringLiteral("Delete"));
        const QStringList deleted{"", "* Channel1", "Radio", "Net"};
        editor.clickRow(1);
        auto *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        QWidget *target = field.startsWith("row ") ? grid->valueCell(field.mid(4).toInt())
                          : field.isEmpty()        ? nullptr
                                                   : editor->findChild<QWidget *>(field);
        QVERIFY(field.isEmpty() || target);
        const QString before = target ? fieldText(target) : QString();
        const bool greyBefore = target && fieldTextIsGrey(target);
        QString typed;
        if (target) {
            // A value cell is typed into through its text field, as a click reaches it.
            editor.typeInto(field.startsWith("row ") ? AttributeGrid::cellEditor(target) : target,
                            QStringLiteral("0"));
            typed = fieldText(target);
            QVERIFY(typed != before);
        }
        if (moveOn)
            editor.press(Qt::Key_Tab);
        QAction *undo = menuItem(editor, "MenuUndo");
        QCOMPARE(undo->text(), menu);
        QVERIFY(undo->isEnabled());
        // The menu, opened, says the same.
        editor->control<QMenu>("MenuEdit")->popup(editor->mapToGlobal(QPoint(10, 10)));
        QCOMPARE(undo->text(), menu);
        editor->control<QMenu>("MenuEdit")->hide();

        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), enter);
        QCOMPARE(undo->text(), menuAfter);
        if (target) {
            // The field is as before the typing, its grey default grey again, and
            // the channel is as it was, with or without the edit still pending.
            QCOMPARE(fieldText(target), before);
            QCOMPARE(fieldTextIsGrey(target), greyBefore);
            QCOMPARE(editor.rows(), deleted);
        } else {
            QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Radio", "Net"}));
        }
        QCOMPARE(editor.framework().objects()[1][ObjectRecord::Description], QStringLiteral("Boiler house"));
        if (moveOn)
            QCOMPARE(fieldText(target), QStringLiteral("Boiler house"));

        // Redo does again what Undo took back: the typing, or the change.
        editor.press(redoKey.key(), redoKey.keyboardModifiers());
        if (target && !moveOn) {
            QCOMPARE(fieldText(target), typed);
            QCOMPARE(undo->text(), menu);
            QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), enter);
        } else if (!target) {
            QCOMPARE(editor.rows(), deleted);
        }
        QCOMPARE(MessageSeam::shown(), QStringList{});
    }

    // Esc and the Undo button drop the whole edit, typing and all, as before.
    void escAndTheUndoButtonDropTheWholeEdit_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("Esc") << false;
        QTest::newRow("Undo button") << true;
    }
    void escAndTheUndoButtonDropTheWholeEdit()
    {
        QFETCH(bool, button);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        editor.typeInto(editor->control<QLineEdit>("CtrlAttrName"), QStringLiteral("X"));
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QStringLiteral(" two"));
        QCOMPARE(menuItem(editor, "MenuUndo")->text(), QStringLiteral("&Undo Typing"));
        if (button)
            QTest::mouseClick(editor->control<QPushButton>("ButtonUndo"), Qt::LeftButton);
        else
            editor.press(Qt::Key_Escape);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QStringLiteral("New"));
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), QStringLiteral("Channel1"));
        QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText(),
                 QStringLiteral("Boiler house"));
        QVERIFY(!menuItem(editor, "MenuUndo")->isEnabled());
        QVERIFY(!editor.framework().document().isModified());
    }

    // An edit kept on the way into another command is a step of its own.
    void anEditKeptOnTheWayIntoADuplicateIsAStepOfItsOwn()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QStringLiteral(" two"));
        TestSupport::queueAnswers({"Yes"});
        editor.press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{"Do you wish to keep the ongoing Change."});
        // The five rows and the duplicate. The answer "Yes" stored the edit first, so the history
        // now holds "Change" and then "Duplicate".
        QCOMPARE(editor.rows().size(), 6);
        QCOMPARE(menuItem(editor, "MenuUndo")->text(), QStringLiteral("&Undo Duplicate"));
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Radio", "Net"}));
        // The first Undo removes the duplicate alone; the edit kept on the way has to survive it.
        QCOMPARE(editor.framework().objects()[1][ObjectRecord::Description],
                 QStringLiteral("Boiler house two"));
        QCOMPARE(menuItem(editor, "MenuUndo")->text(), QStringLiteral("&Undo Change"));
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.framework().objects()[1][ObjectRecord::Description], QStringLiteral("Boiler house"));
        // Nothing was saved in this test, so the state as opened is the unmodified one, and both
        // steps back lead to it.
        QVERIFY(!editor.framework().document().isModified());
    }

    // The caption carries an asterisk while there is anything to save; the
    // caption by which another instance finds this one stays as it is.
    void captionMarksUnsavedChanges()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        // The title is read from the QWindow because that is the caption as displayed, with "[*]"
        // already turned into an asterisk or into nothing. QWidget::windowTitle() would return the
        // placeholder.
        QWindow *window = editor->windowHandle();
        QCOMPARE(window->title(), Gui::Title);
        makeChange(editor, QStringLiteral("Delete"));
        QCOMPARE(window->title(), Gui::Title + "*");
        QCOMPARE(editor.framework().document().instanceCaption(), Gui::Title);
        saved(editor);
        QCOMPARE(window->title(), Gui::Title);
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->title(), Gui::Title + "*");
        // Redo comes back to the point that was saved, so the asterisk goes. The mark follows the
        // place in the history, not the fact that a key was pressed.
        editor.press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(window->title(), Gui::Title);
        // Leaves the document modified, so that the switch to read-only has to ask the save
        // question.
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->title(), Gui::Title + "*");
        // Read-only mode: parentheses, and no asterisk.
        MessageSeam::queueAnswer(MessageButton::No);
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{SaveQuestion});
        QCOMPARE(window->title(), "(" + Gui::Title + ")");
        QCOMPARE(editor.framework().document().instanceCaption(), "(" + Gui::Title + ")");
    }

    // Read Only and back keeps the history while the file read again is the one
    // it was built on, whatever was done to the file meanwhile that left its
    // bytes as they were; a file another program changed starts it again, and
    // the status line says why until the next change. No at the save question
    // goes back to the state saved, the change dropped kept for Redo.
    void theHistoryOutlivesReadOnlyAndBack_data()
    {
        QTest::addColumn<QString>("meanwhile");   // done to the file while read-only
        QTest::addColumn<bool>("saved");   // the last change saved before Read Only
        QTest::addColumn<bool>("kept");
        QTest::newRow("left alone") << "" << true << true;
        QTest::newRow("written again, the same bytes") << "rewrite" << true << true;
        QTest::newRow("changed by another program") << "append" << true << false;
        QTest::newRow("not saved: back to the state saved") << "" << false << true;
        QTest::newRow("not saved, changed by another program") << "append" << false << false;
    }
    void theHistoryOutlivesReadOnlyAndBack()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, saved);
        QFETCH(bool, kept);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        makeChange(editor, QStringLiteral("Delete"));
        editor.press(Qt::Key_S, Qt::ControlModifier);
        makeChange(editor, QStringLiteral("Set as Default"));
        if (saved) {
            editor.press(Qt::Key_S, Qt::ControlModifier);
        } else {
            MessageSeam::queueAnswer(MessageButton::No);
        }
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(editor.framework().document().isReadOnly());
        QCOMPARE(MessageSeam::shown(), saved ? QStringList{} : QStringList{SaveQuestion});
        // Another program at the file, as a script would be.
        const QString script =
            meanwhile == "append"
                ? QStringLiteral("printf '[Device]\r\nName=Spare\r\nType=*WinPort\r\n' >> \"$0\"")
                : QStringLiteral("cp \"$0\" \"$0.new\" && cat \"$0.new\" > \"$0\" && rm \"$0.new\"");
        if (!meanwhile.isEmpty())
            QCOMPARE(QProcess::execute(QStringLiteral("sh"),
                                       {QStringLiteral("-c"), script, editor.configFile()}),
                     0);
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!editor.framework().document().isReadOnly());
        QCOMPARE(editor.rows().contains("Spare"), meanwhile == "append");

        QAction *undo = menuItem(editor, "MenuUndo");
        QAction *redo = menuItem(editor, "MenuRedo");
        QAction *line = editor->control<QAction>("CtrlStatusLine");
        QVERIFY(!editor.framework().document().isModified());
        if (kept) {
            QCOMPARE(line->toolTip(), editor.configFile());
            QCOMPARE(undo->text(),
                     saved ? QStringLiteral("&Undo Set as Default") : QStringLiteral("&Undo Delete"));
            QCOMPARE(redo->text(), saved ? QStringLiteral("&Redo") : QStringLiteral("&Redo Set as Default"));
            editor.press(Qt::Key_Z, Qt::ControlModifier);
            editor.press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Radio", "Net"}));
            QVERIFY(editor.framework().document().isModified());
        } else {
            QVERIFY(!undo->isEnabled());
            QVERIFY(!redo->isEnabled());
            const QString why =
                QStringLiteral("VEZuzi.Ini was changed by another program: earlier changes can no "
                               "longer be undone.");
            // Said briefly at the design size, whole in the tool tip.
            QCOMPARE(line->text(), QStringLiteral("File changed: Undo starts again"));
            QCOMPARE(line->toolTip(), why + "\n" + editor.configFile());
            makeChange(editor, QStringLiteral("Act as Server"));
            QCOMPARE(line->toolTip(), editor.configFile() + "  -  Modified");
        }
    }

    // Read-only mode disables both; the history is there again when it ends.
    void readOnlyDisablesUndoAndRedo()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        makeChange(editor, QStringLiteral("Delete"));
        makeChange(editor, QStringLiteral("Set as Default"));
        // Two changes and one Undo leave a step in each direction, so both items are enabled
        // before the switch and their being disabled after it means something.
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        // Saved at this point, the document is unmodified and Ctrl+Q raises no question, which the
        // last check relies on.
        saved(editor);
        QVERIFY(menuItem(editor, "MenuUndo")->isEnabled());
        QVERIFY(menuItem(editor, "MenuRedo")->isEnabled());
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(editor.framework().document().isReadOnly());
        QVERIFY(!menuItem(editor, "MenuUndo")->isEnabled());
        QVERIFY(!menuItem(editor, "MenuRedo")->isEnabled());
        const QStringList rows = editor.rows();
        editor.clickRow(1);
        // The keys are tried as well as the items' state: neither may change the rows while the
        // document is read-only.
        editor.press(Qt::Key_Z, Qt::ControlModifier);
        editor.press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.rows(), rows);
        QCOMPARE(MessageSeam::shown(), QStringList{});
    }
};

QTEST_MAIN(TestUndoGui)
#include "tst_undo.moc"
