// The edit cycle on the real window with the channel layer: adding, changing and
// renaming channels with clicks and keys, the name questions, the capacity, the
// keep question when the user moves on, and edits in read-only mode.
#include "GuiEditor.h"

#include "attributegrid/PaneFieldText.h"
#include "core/FileHandle.h"
#include "desktop/KeyCodes.h"
#include "desktop/messages/MessageSeam.h"
#include "model/ObjectRecord.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Gui::Editor;

namespace {

const QString Kind = QStringLiteral("Communication Channel");
const QString KeepChange = QStringLiteral("Do you wish to keep the ongoing Change.");
const QString Full = QStringLiteral("Can not add more Communication Channels. "
                                    "The maximum number of Communication Channels is 100.");

// A configuration with channels Ch1 .. Ch<count>.
QByteArray channels(int count)
{
    QByteArray text = "[VEZuzi]\r\nDefault=Ch1\r\nAutoCheck=4\r\n";
    for (int i = 1; i <= count; ++i)
        text += "[Device]\r\nName=Ch" + QByteArray::number(i) + "\r\nType=*WinPort\r\nPort=Com1\r\n";
    return text;
}

// The bit rate cell of a serial channel: an editable list.
QLineEdit *bitRateCell(Editor &editor)
{
    // A cell that is no combo box gives null from the cast, and a combo box that is not editable
    // has no line edit, so the caller has to check the result before typing into it.
    auto *cell = qobject_cast<QComboBox *>(editor->control<AttributeGrid>("CtrlAttrSpread")->valueCell(2));
    return cell ? cell->lineEdit() : nullptr;
}

}   // namespace

// Drives a fresh Editor in every test, mostly on the same fixture, whose list rows are 0 empty, 1
// Channel1 (the default, marked with a star), 2 Line, 3 Radio and 4 Net. The caption of
// ButtonEnter tells the edit mode: New when nothing is pending, else Add, Change or Rename.
// Answers to message boxes are queued before the action that raises the box, and the boxes shown
// are compared afterwards. A slot ending in _data feeds the slot of the same name, once for each
// row.
class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    // The record of shown boxes outlives a test, so it is emptied first; otherwise the exact
    // comparisons with shown() would include boxes from the test before.
    void init() { MessageSeam::clear(); }
    // An answer left in the queue means that an expected box did not come up, which fails the test
    // even if its other checks passed.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // The first Enter opens an Add with the shown channel as the pattern, the second stores it.
    // The name is left as it was, so the editor has to find a free one: Channel1 is taken and the
    // number goes up to Channel2.
    void enterTwiceCopiesTheShownChannelUnderTheNextFreeName()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->toolTip(), "Create a new " + Kind + " (Enter)");
        QVERIFY(!editor->control<QPushButton>("ButtonUndo")->isEnabled());

        editor.press(Qt::Key_Return);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Add"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->toolTip(),
                 "Confirm to add the new " + Kind + " (Enter)");
        QVERIFY(editor->control<QPushButton>("ButtonUndo")->isEnabled());
        QVERIFY(editor->control<QAction>("MenuUndo")->isEnabled());
        QVERIFY(editor->control<QComboBox>("CtrlAttrType")->isEnabled());
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(editor->control<QLineEdit>("CtrlAttrName")));
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->selectedText(), QString("Channel1"));
        QVERIFY(!editor.framework().document().isModified());

        editor.press(Qt::Key_Return);
        // The copy goes in right below its source, at row 2, and gets the selection. The star
        // stays with Channel1, so adding a copy does not move the default.
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Channel2", "Line", "Radio", "Net"}));
        QCOMPARE(editor.selectedRows(), QList<int>{2});
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), QString("Channel2"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        QVERIFY(!editor->control<QPushButton>("ButtonUndo")->isEnabled());
        QVERIFY(editor.framework().document().isModified());

        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor.framework().document().isModified());
        QCOMPARE(editor.savedNames(), (QStringList{"Channel1", "Channel2", "Line", "Radio", "Net"}));
        QCOMPARE(editor.savedChannel("Channel2"), editor.savedChannel("Channel1"));
        QCOMPARE(editor.savedChannel("Channel2"),
                 (QStringList{"Type=*WinPort", "Description=Boiler house", "Port=Com1", "BitRate=19200"}));
    }

    // In these rows the number of answers equals the number of boxes, since a box takes one
    // answer. Keep the two in step when adding a row: an answer too many is reported by cleanup.
    // An answer with the prefix text: goes to the name prompt, and nothing after the prefix stands
    // for a cancelled prompt.
    void nameTypedOnTheEmptyRowAddsAChannelFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("added");   // empty: nothing added
        QTest::addColumn<int>("boxes");   // question and prompt shown
        QTest::newRow("free name") << "Main" << QStringList{} << "Main" << 0;
        // Names are compared without regard to case, so channel1 collides with Channel1. The
        // proposal raises the number but keeps the typed case, which gives channel2.
        QTest::newRow("taken apart from case, Yes") << "channel1" << QStringList{"Yes"} << "channel2" << 1;
        QTest::newRow("No, then a name") << "channel1" << QStringList{"No", "text:Spare"} << "Spare" << 2;
        // The name given at the prompt is checked again. Line is taken and ends in no number, so a
        // 1 is appended, and the Yes accepts Line1.
        QTest::newRow("No, then the proposal taken too")
            << "channel1" << QStringList{"No", "text:Line", "Yes"} << "Line1" << 3;
        QTest::newRow("No, then cancelled") << "channel1" << QStringList{"No", "text:"} << "" << 2;
        QTest::newRow("Cancel") << "channel1" << QStringList{"Cancel"} << "" << 1;
    }
    void nameTypedOnTheEmptyRowAddsAChannelFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, answers);
        QFETCH(QString, added);
        QFETCH(int, boxes);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(0);
        editor.typeInto(editor->control<QLineEdit>("CtrlAttrName"), typed);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Add"));

        TestSupport::queueAnswers(answers);
        editor.press(Qt::Key_Return);
        const QStringList expectedBoxes{
            "The " + Kind + " channel1 already exists. Do you wish to use the name channel2 instead?",
            "Enter a new " + Kind + " name.\r\n\r\n(Original name: channel1)",
            "The " + Kind + " Line already exists. Do you wish to use the name Line1 instead?"};
        // The boxes come in the same order in each row, so a row expects the first few of them: 0
        // for a free name, 2 for No and then a name, 3 when the name from the prompt is taken too.
        QCOMPARE(MessageSeam::shown(), expectedBoxes.mid(0, boxes));
        const QStringList before{"", "* Channel1", "Line", "Radio", "Net"};
        if (added.isEmpty()) {
            QCOMPARE(editor.rows(), before);
            QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Add"));
            QVERIFY(!editor.framework().document().isModified());
            return;
        }
        QStringList after = before;
        // An add from the empty row goes in right below it, ahead of the default channel: Main
        // gives the rows empty, Main, * Channel1, Line, Radio, Net.
        after.insert(1, added);
        QCOMPARE(editor.rows(), after);
        QCOMPARE(editor.selectedRows(), QList<int>{1});
        QCOMPARE(editor.framework().objects()[1][ObjectRecord::Type], QString("*WinPort"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
    }

    void renameKeepsThePlace_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("defaultChannel");
        QTest::addColumn<bool>("typedOver");   // the old name erased in the field, no Ctrl+R
        // LINE equals Line when case is ignored. The channel's own old name must not count as
        // taken, or this rename would raise a question.
        QTest::newRow("letter case only")
            << 2 << "LINE" << QStringList{"", "* Channel1", "LINE", "Radio", "Net"} << "Channel1" << false;
        QTest::newRow("another name")
            << 3 << "Backup" << QStringList{"", "* Channel1", "Line", "Backup", "Net"} << "Channel1" << false;
        // The default is stored by name, so a rename has to carry it along; both the star and the
        // Default entry must then say Main.
        QTest::newRow("the default channel")
            << 1 << "Main" << QStringList{"", "* Main", "Line", "Radio", "Net"} << "Main" << false;
        QTest::newRow("typed over in the name field")
            << 3 << "Backup" << QStringList{"", "* Channel1", "Line", "Backup", "Net"} << "Channel1" << true;
    }
    void renameKeepsThePlace()
    {
        QFETCH(int, row);
        QFETCH(QString, newName);
        QFETCH(QStringList, rows);
        QFETCH(QString, defaultChannel);
        QFETCH(bool, typedOver);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(row);
        if (typedOver) {
            // The last argument is the number of old characters to erase before typing, 5 for
            // Radio. Without it the new name would be joined to the old one.
            editor.typeInto(editor->control<QLineEdit>("CtrlAttrName"), newName,
                            int(editor->control<QLineEdit>("CtrlAttrName")->text().size()));
        } else {
            editor.press(Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(editor->control<QLineEdit>("CtrlAttrName")));
            QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->selectedText(),
                     editor.framework().objects()[row][ObjectRecord::Name]);
            // The keys go straight to the field with no click first, since a click would drop the
            // selection that Ctrl+R made and the new name would no longer replace the whole old
            // one.
            QTest::keyClicks(editor->control<QLineEdit>("CtrlAttrName"), newName);
        }
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Rename"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->toolTip(),
                 "Confirm the new name and changes to the selected " + Kind + " (Enter)");
        editor.press(Qt::Key_Return);

        // No question for any of these.
        QVERIFY(MessageSeam::shown().isEmpty());
        QCOMPARE(editor.rows(), rows);
        QCOMPARE(editor.selectedRows(), QList<int>{row});
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        editor.press(Qt::Key_S, Qt::ControlModifier);
        // Turns the expected list rows into saved names: the empty row goes, and so does the star.
        // Looking at the first name is enough because the default channel comes first in each data
        // row.
        QStringList names = rows.mid(1);
        names.first().remove(QStringLiteral("* "));
        QCOMPARE(editor.savedNames(), names);
        QVERIFY(contentOf(editor.configFile()).contains("Default=" + defaultChannel));
    }

    // Unlike a change of case in a channel's own name, radio here belongs to another channel, the
    // Radio in row 3. The name has no number, so the proposal is radio1, in the typed case.
    void renameToANameInUseAsks()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(4);
        editor.press(Qt::Key_R, Qt::ControlModifier);
        QTest::keyClicks(editor->control<QLineEdit>("CtrlAttrName"), "radio");
        TestSupport::queueAnswers({"Yes"});
        editor.press(Qt::Key_Return);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The " + Kind
                             + " radio already exists. Do you wish to use the name radio1 instead?"});
        // The channel keeps its place at the end.
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Radio", "radio1"}));
    }

    void aNameTypedOverSeveralChannelsIsRefused()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        editor.clickRow(3, Qt::ControlModifier);
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), MixedValue);
        // Each change of the text says it again; the mode stays.
        TestSupport::queueAnswers({"Ok", "Ok"});
        // Two letters make two changes of the text, hence two queued answers and two boxes. Undo
        // stays disabled afterwards, which shows that the refused typing did not begin an edit.
        editor.typeInto(editor->control<QLineEdit>("CtrlAttrName"), "ab");
        const QString one = "Exactly one " + Kind + " must be selected.";
        QCOMPARE(MessageSeam::shown(), (QStringList{one, one}));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        QVERIFY(!editor->control<QPushButton>("ButtonUndo")->isEnabled());
    }

    void aFullListRefusesAddAndRename()
    {
        // The braces matter: with round brackets the line would declare a function instead of an
        // Editor. No fixture is named, so the test writes the configuration itself, and does so
        // before startShown loads it.
        Editor editor{QString()};
        QVERIFY(TestSupport::writeFile(editor.configFile(), channels(100)));
        QVERIFY(editor.startShown());
        QCOMPARE(editor.framework().objects().count, 100);
        editor.clickRow(5);

        // Enter twice: the copy of Ch5 is refused and the edit goes on.
        editor.press(Qt::Key_Return);
        TestSupport::queueAnswers({"Ok"});
        editor.press(Qt::Key_Return);
        QCOMPARE(MessageSeam::shown(), QStringList{Full});
        QCOMPARE(editor.framework().objects().count, 100);
        QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->count(), 101);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Add"));
        editor.press(Qt::Key_Escape);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));

        // A new name is refused as well.
        MessageSeam::clear();
        editor.press(Qt::Key_R, Qt::ControlModifier);
        QTest::keyClicks(editor->control<QLineEdit>("CtrlAttrName"), "Other");
        TestSupport::queueAnswers({"Ok"});
        editor.press(Qt::Key_Return);
        // A rename to an unused name meets the same limit as an add, although Ch5 would give up
        // its own place. The old name stays in the list and the Rename stays open, as the Add did
        // before.
        QCOMPARE(MessageSeam::shown(), QStringList{Full});
        QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->item(5)->text(), QString("Ch5"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Rename"));
        editor.press(Qt::Key_Escape);

        // Another spelling of the same name needs no room.
        MessageSeam::clear();
        editor.press(Qt::Key_R, Qt::ControlModifier);
        QTest::keyClicks(editor->control<QLineEdit>("CtrlAttrName"), "CH5");
        editor.press(Qt::Key_Return);
        QVERIFY(MessageSeam::shown().isEmpty());
        QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->item(5)->text(), QString("CH5"));
        QCOMPARE(editor.framework().objects().count, 100);
    }

    // Only the edited field may be written to a selection of several channels. Rows 1 to 3 are the
    // serial ones; their ports are Com1, Com2 and Com3, so the port cell shows the mixed value and
    // must leave the three stored ports alone.
    void bitRateOfThreeChannelsKeepsEachPort()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        editor.clickRow(3, Qt::ShiftModifier);
        QCOMPARE(editor.framework().selection().selectedCount(), 3);
        QCOMPARE(fieldText(editor->control<AttributeGrid>("CtrlAttrSpread")->valueCell(1)), MixedValue);
        QCOMPARE(fieldText(editor->control<AttributeGrid>("CtrlAttrSpread")->valueCell(2)), MixedValue);

        QLineEdit *bitRate = bitRateCell(editor);
        QVERIFY(bitRate);
        // The mixed value is real text in the cell, so its full length is erased first; otherwise
        // 38400 would be added to it.
        editor.typeInto(bitRate, "38400", int(MixedValue.size()));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Change"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->toolTip(),
                 "Confirm the changes to the selected " + Kind + "(s) (Enter)");

        editor.press(Qt::Key_Return);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        QCOMPARE(editor.selectedRows(), (QList<int>{1, 2, 3}));
        QCOMPARE(fieldText(editor->control<AttributeGrid>("CtrlAttrSpread")->valueCell(1)), MixedValue);
        QCOMPARE(fieldText(editor->control<AttributeGrid>("CtrlAttrSpread")->valueCell(2)), QString("38400"));
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.savedChannel("Channel1"),
                 (QStringList{"Type=*WinPort", "Description=Boiler house", "Port=Com1", "BitRate=38400"}));
        // Line had no BitRate entry before and gains one, while Radio must not gain a Description
        // although the other two have one. Net was outside the selection and stays as it was.
        QCOMPARE(editor.savedChannel("Line"),
                 (QStringList{"Type=*WinPort", "Description=Dial-up line", "Port=Com2", "BitRate=38400"}));
        QCOMPARE(editor.savedChannel("Radio"), (QStringList{"Type=*WinPort", "Port=Com3", "BitRate=38400"}));
        QCOMPARE(editor.savedChannel("Net"), (QStringList{"Type=*TCP/IP", "Host=10.0.0.1"}));
    }

    // Row 4 is the last channel, so with the option on there is no next one and the selection
    // stays at 4 rather than going round to the empty row.
    void changeMovesToTheNextChannelWhenAsked_data()
    {
        QTest::addColumn<bool>("selectNext");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("option off") << false << 2 << 2;
        QTest::newRow("option on") << true << 2 << 3;
        QTest::newRow("option on, last channel") << true << 4 << 4;
    }
    void changeMovesToTheNextChannelWhenAsked()
    {
        QFETCH(bool, selectNext);
        QFETCH(int, row);
        QFETCH(int, selectedAfter);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor->options().optionChangeSelNext = selectNext;
        editor.clickRow(row);
        const QString name = editor->control<QLineEdit>("CtrlAttrName")->text();
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "x");
        editor.press(Qt::Key_Return);
        QCOMPARE(editor.selectedRows(), QList<int>{selectedAfter});
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(),
                 editor.framework().objects()[selectedAfter][ObjectRecord::Name]);
        // The change belongs to the channel that was edited, not to the one selected afterwards.
        // For row 2 the text becomes Dial-up linex; Net has no description, so there it is x
        // alone.
        QVERIFY(editor.framework().objects()[row][ObjectRecord::Description].endsWith('x'));
        QCOMPARE(editor.framework().objects()[row][ObjectRecord::Name], name);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
    }

    // Yes and No both let the click go through and differ in what is stored. Cancel undoes the
    // move: row 2 stays selected and the edit stays open.
    void clickingAnotherChannelAsksToKeepTheChange_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");   // Line's description afterwards
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("mode");
        QTest::newRow("Yes") << "Yes"
                             << "Dial-up line!" << 3 << "New";
        QTest::newRow("No") << "No"
                            << "Dial-up line" << 3 << "New";
        QTest::newRow("Cancel") << "Cancel"
                                << "Dial-up line" << 2 << "Change";
    }
    void clickingAnotherChannelAsksToKeepTheChange()
    {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(int, selected);
        QFETCH(QString, mode);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
        TestSupport::queueAnswers({answer});
        editor.clickRow(3);
        QCOMPARE(MessageSeam::shown(), QStringList{KeepChange});
        QCOMPARE(editor.framework().objects()[2][ObjectRecord::Description], stored);
        QCOMPARE(editor.selectedRows(), QList<int>{selected});
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), mode);
        QCOMPARE(editor.framework().document().isModified(), answer == "Yes");
        // Cancel keeps the user's input in the pane; otherwise the clicked channel shows.
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(),
                 selected == 2 ? QString("Line") : QString("Radio"));
        if (answer == "Cancel")
            QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText(),
                     QString("Dial-up line!"));
    }

    void keepingAChangeLetsAWiderSelectionTakeEffect()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
        TestSupport::queueAnswers({"Yes"});
        editor.clickRow(4, Qt::ShiftModifier);
        QCOMPARE(editor.framework().objects()[2][ObjectRecord::Description], QString("Dial-up line!"));
        // Radio has no description of its own. An exclamation mark here would mean that the change
        // had gone to the new selection of rows 2 to 4 instead of to Line.
        QCOMPARE(editor.framework().objects()[3][ObjectRecord::Description], QString());
        QCOMPARE(editor.selectedRows(), (QList<int>{2, 3, 4}));
        QCOMPARE(editor.framework().selection().selectedCount(), 3);
    }

    // Escape takes the pane back to the stored text. The button and the menu action for undo
    // follow the same state, so both must be disabled again.
    void escapeDropsTheEdit()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
        QVERIFY(editor->control<QAction>("MenuUndo")->isEnabled());
        editor.press(Qt::Key_Escape);
        QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText(),
                 QString("Dial-up line"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        QVERIFY(!editor->control<QPushButton>("ButtonUndo")->isEnabled());
        QVERIFY(!editor->control<QAction>("MenuUndo")->isEnabled());
        QVERIFY(!editor.framework().document().isModified());
    }

    void readOnlyEditsAreDroppedWithoutAQuestion()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        // The test holds the file itself, and does so before startShown, so that the editor finds
        // it locked when it loads and goes into read-only mode.
        FileOpenResult held = TAVfileOpenReadLock(editor.configFile());
        QVERIFY(held.ok());
        QVERIFY(editor.startShown());
        QVERIFY(editor.framework().document().isReadOnly());
        editor.clickRow(2);

        // The notice comes once, at the first key.
        TestSupport::queueAnswers({"Ok"});
        // Three keys but one queued answer: a second notice would show up as an extra entry in
        // shown().
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "abc");
        QCOMPARE(MessageSeam::shown(), QStringList{"Changes made when in read-only mode can not be saved."});
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Change"));
        QVERIFY(!editor->control<QPushButton>("ButtonEnter")->isEnabled());
        QVERIFY(editor->control<QPushButton>("ButtonUndo")->isEnabled());
        editor.press(Qt::Key_Return);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Change"));

        // Another channel: no question, the edit is gone.
        editor.clickRow(3);
        QCOMPARE(MessageSeam::shown().size(), 1);
        QCOMPARE(editor.selectedRows(), QList<int>{3});
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        QCOMPARE(editor.framework().objects()[2][ObjectRecord::Description], QString("Dial-up line"));
        QVERIFY(!editor.framework().document().isModified());
    }
};

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
