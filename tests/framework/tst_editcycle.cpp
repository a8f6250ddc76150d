// The edit cycle: Enter in each mode, the name check for new and renamed
// objects, the capacity, and the question that protects a pending edit.
#include "FrameworkFixture.h"

#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/document/Document.h"
#include "framework/editing/EditMode.h"
#include "framework/editing/ToolHooks.h"
#include "model/ObjectList.h"
#include "model/ObjectRecord.h"

#include <QTest>

using Rows = QList<int>;

namespace {

// The editor puts this name into its captions and messages and adds "s" or "(s)" for several, so
// the expected texts are built the same way.
const QString Kind = QStringLiteral("Communication Channel");

// The objects get the ports Com1, Com2 and so on in the order of their names, and one common rate.
// As each port is different, a test can tell which object a value came from after objects were
// added or renamed.
QList<ObjectRecord> ports(const QStringList &names)
{
    QList<ObjectRecord> records;
    // Raised before use, so the first object gets Com1 and the number equals the object's place in
    // the list.
    int n = 0;
    for (const QString &name : names)
        records << TestTool::record(name, {"*WinPort", "", QStringLiteral("Com%1").arg(++n), "9600"});
    return records;
}

// The port is the third text given to the record and the rate the fourth; as attributes they are
// numbers 1 and 2.
constexpr int PortField = ObjectRecord::attributeField(1);
constexpr int RateField = ObjectRecord::attributeField(2);

QString name(const FrameworkFixture &f, int i)
{
    return f.editor.objects()[i][ObjectRecord::Name];
}

}   // namespace

// The tests play the user: they select rows, write into the pane, report the change with
// FieldChanged or NameChanged and press Enter. Writing into the pane alone does not start an edit;
// the report does, and it decides the mode.
class TestEditCycle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    // This catches, for example, a rename that should have asked about a taken name but went
    // through without using its queued answer.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void enterButtonShowsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("undo");
        // The numbers are the values of EditMode. New is the one mode here with no edit under way,
        // so it has nothing to undo.
        QTest::newRow("new") << 1 << "New"
                             << "Create a new " + Kind + " (Enter)" << false;
        QTest::newRow("change") << 2 << "Change"
                                << "Confirm the changes to the selected " + Kind + "(s) (Enter)" << true;
        QTest::newRow("rename") << 3 << "Rename"
                                << "Confirm the new name and changes to the selected " + Kind + " (Enter)"
                                << true;
        QTest::newRow("add") << 4 << "Add"
                             << "Confirm to add the new " + Kind + " (Enter)" << true;
    }
    void enterButtonShowsTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(bool, undo);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.editor.editCycle().SetEditMode(EditMode(mode));
        QCOMPARE(f.enter->text(), caption);
        QCOMPARE(f.enter->toolTip(), toolTip);
        QVERIFY(f.enter->isEnabled());
        QCOMPARE(f.undo->isEnabled(), undo);
        QCOMPARE(f.menuUndo.isEnabled(), undo);
        // Filling the pane leaves the button as it was and disables Undo.
        f.editor.editCycle().SetEditMode(EditMode::Filling);
        // The pane is filled whenever another object is shown; keeping the caption spares the
        // button a change for that short time.
        QCOMPARE(f.enter->text(), caption);
        QVERIFY(!f.undo->isEnabled());
    }

    void enterTwiceAddsACopyAfterTheObject()
    {
        FrameworkFixture f(ports({"Channel1", "Main"}));
        f.select({1});
        // In New mode the first Enter stores nothing. It proposes a name for a copy of the
        // selected object and changes to Add, so the user can still alter it; the second Enter
        // puts it into the list.
        f.editor.editCycle().EnterCommand();
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Add);
        f.editor.editCycle().EnterCommand();
        // The copy goes directly after the selected row, 1, and so becomes object 2, while Main
        // moves on to 3. The proposed name counts on from Channel1.
        QCOMPARE(f.rows(), (QStringList{"", "Channel1", "Channel2", "Main"}));
        QCOMPARE(f.name->text(), QString("Channel2"));
        // The port is that of Channel1, which shows that the new object is a copy; Main has Com2.
        QCOMPARE(f.editor.objects()[2][PortField], QString("Com1"));
        QCOMPARE(f.listSelection(), Rows{2});
        QCOMPARE(f.flagged(), Rows{2});
        QVERIFY(f.editor.document().isModified());
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
        // The name is proposed at the first Enter, the other two events belong to the second.
        // ObjectsChanged comes last, when the list already holds the new object.
        QCOMPARE(f.tool.events, (QList<ToolEventCode>{ToolEventCode::ProposeName, ToolEventCode::Add,
                                                      ToolEventCode::ObjectsChanged}));
        // For a new object the tool gets 0 and not 2, the place the copy ends up in.
        QCOMPARE(f.tool.applied, Rows{0});
    }

    void typedNameOnTheEmptyRowGoesFirst()
    {
        FrameworkFixture f(ports({"Alpha", "Beta"}));
        f.select({0});
        f.editor.toolAccess().pane[ObjectRecord::Name] = "Main";
        // A name typed on the empty row leads straight to Add, so one Enter is enough here, where
        // a copy takes two.
        f.editor.editCycle().NameChanged();
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Add);
        f.editor.editCycle().EnterCommand();
        // The rule of placing a new object after the selected row holds for the empty row as well:
        // after row 0 comes place 1, ahead of Alpha.
        QCOMPARE(f.rows(), (QStringList{"", "Main", "Alpha", "Beta"}));
        QCOMPARE(f.flagged(), Rows{1});
        // The name was typed, so the tool is not asked for one that would overwrite it.
        QVERIFY(!f.tool.events.contains(ToolEventCode::ProposeName));
    }

    void nameConflict_data()
    {
        QTest::addColumn<QList<MessageButton>>("answers");   // buttons, then the prompt
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("mode");
        // Names are compared without regard to letter case, so "main" clashes with "Main". The
        // proposal keeps the typed spelling and adds a number.
        QTest::newRow("yes takes the proposal")
            << QList<MessageButton>{MessageButton::Yes} << QString() << QStringList{"", "main1", "Main"} << 1;
        QTest::newRow("no, then a free name")
            << QList<MessageButton>{MessageButton::No} << "Spare" << QStringList{"", "Spare", "Main"} << 1;
        // Leaving the prompt has the same effect as Cancel at the question: the list is unchanged
        // and the mode stays 4, Add, with the edit still pending.
        QTest::newRow("no, then cancel")
            << QList<MessageButton>{MessageButton::No} << "" << QStringList{"", "Main"} << 4;
        QTest::newRow("cancel") << QList<MessageButton>{MessageButton::Cancel} << QString()
                                << QStringList{"", "Main"} << 4;
    }
    void nameConflict()
    {
        QFETCH(QList<MessageButton>, answers);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(int, mode);
        FrameworkFixture f(ports({"Main"}));
        f.select({0});
        f.editor.toolAccess().pane[ObjectRecord::Name] = "main";
        f.editor.editCycle().NameChanged();
        for (MessageButton a : answers)
            MessageSeam::queueAnswer(a);
        // The prompt for another name appears only after No, so a text is queued in those rows
        // alone.
        if (answers.last() == MessageButton::No)
            MessageSeam::queueText(typed);
        f.editor.editCycle().EnterCommand();
        QCOMPARE(MessageSeam::shown().first(),
                 "The " + Kind + " main already exists. Do you wish to use the name main1 instead?");
        // The prompt is the second message, after the question, and repeats the name that was
        // refused.
        if (answers.last() == MessageButton::No)
            QCOMPARE(MessageSeam::shown().at(1),
                     "Enter a new " + Kind + " name.\r\n\r\n(Original name: main)");
        QCOMPARE(f.rows(), rows);
        QCOMPARE(int(f.editor.editCycle().mode()), mode);
        // The rows include the empty one: three rows mean the object was added, two mean that only
        // Main is there and the document is untouched.
        QCOMPARE(f.editor.document().isModified(), rows.size() > 2);
    }

    void renameInLetterCaseAsksNothing()
    {
        FrameworkFixture f(ports({"A", "B"}));
        f.select({1});
        // The sole object whose name matches "a" without regard to case is the one being renamed,
        // and an object does not clash with itself.
        f.editor.toolAccess().pane[ObjectRecord::Name] = "a";
        f.editor.editCycle().NameChanged();
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Rename);
        f.editor.editCycle().EnterCommand();
        QCOMPARE(f.rows(), (QStringList{"", "a", "B"}));
        QCOMPARE(f.editor.objects()[1][PortField], QString("Com1"));
        QCOMPARE(f.flagged(), Rows{1});
        // The two lists run side by side, so the position of the event finds its text. The tool is
        // given the old name; the new one is already in the list by the time of this check.
        QCOMPARE(f.tool.eventTexts.at(f.tool.events.indexOf(ToolEventCode::Rename)), QString("A"));
        QVERIFY(MessageSeam::shown().isEmpty());
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
    }

    void renameToAnotherObjectsNameAsks()
    {
        FrameworkFixture f(ports({"A", "B", "C"}));
        f.select({3});
        // The typed name matches object 2 while object 3 is selected, so here the match is a real
        // clash and a free name is proposed.
        f.editor.toolAccess().pane[ObjectRecord::Name] = "b";
        f.editor.editCycle().NameChanged();
        MessageSeam::queueAnswer(MessageButton::Yes);
        f.editor.editCycle().EnterCommand();
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The " + Kind + " b already exists. Do you wish to use the name b1 instead?"});
        QCOMPARE(f.rows(), (QStringList{"", "A", "B", "b1"}));
        // The renamed object keeps its place and its port: Com3 shows it is still the third one
        // and not a new copy.
        QCOMPARE(f.editor.objects()[3][PortField], QString("Com3"));
    }

    void fullListRefusesAddAndRename()
    {
        QStringList names;
        // The list is filled to its last place, Channel1 to Channel100, so that one more object
        // would exceed the capacity.
        for (int i = 1; i <= ObjectList::Capacity; ++i)
            names << QStringLiteral("Channel%1").arg(i);
        FrameworkFixture f(ports(names));
        const QString refusal = "Can not add more " + Kind + "s. The maximum number of " + Kind + "s is 100.";

        f.select({5});
        // The first Enter only changes to Add and is not refused; the capacity is checked at the
        // second, which would store the object.
        f.editor.editCycle().EnterCommand();
        MessageSeam::queueAnswer(MessageButton::Ok);
        f.editor.editCycle().EnterCommand();
        QCOMPARE(MessageSeam::shown(), QStringList{refusal});
        QCOMPARE(f.editor.objects().count, 100);
        // The refused object stays in the pane as a pending edit.
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Add);

        // The messages add up, so the first refusal is removed before the same text is expected a
        // second time.
        MessageSeam::clear();
        // The pending copy has to be dropped first. Otherwise the name typed next would belong to
        // the object being added, and the mode would not become Rename.
        f.editor.editCycle().UndoCommand();
        f.editor.toolAccess().pane[ObjectRecord::Name] = "Spare";
        f.editor.editCycle().NameChanged();
        MessageSeam::queueAnswer(MessageButton::Ok);
        f.editor.editCycle().EnterCommand();
        QCOMPARE(MessageSeam::shown(), QStringList{refusal});
        // The refusal comes before anything is stored, so the object still has its old name and
        // the document is unchanged.
        QCOMPARE(name(f, 5), QString("Channel5"));
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Rename);
        QVERIFY(!f.editor.document().isModified());
    }

    void changeKeepsEachObjectsOwnValueWhereMixed()
    {
        FrameworkFixture f(ports({"A", "B", "C", "D"}));
        // Object 3 is left out between the others, to show that a change goes to the selected
        // objects and not to the range they span.
        f.select({1, 2, 4});
        // The ports Com1, Com2 and Com4 differ, so the pane shows MixedValue in their place. On
        // storing, this value means that each object keeps its own.
        QCOMPARE(f.editor.pane()[PortField], MixedValue);
        f.editor.toolAccess().pane[RateField] = "19200";
        f.editor.editCycle().FieldChanged(nullptr);
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Change);
        f.editor.editCycle().EnterCommand();
        for (int i : {1, 2, 4})
            QCOMPARE(f.editor.objects()[i][RateField], QString("19200"));
        QCOMPARE(f.editor.objects()[3][RateField], QString("9600"));
        QCOMPARE(f.editor.objects()[1][PortField], QString("Com1"));
        QCOMPARE(f.editor.objects()[2][PortField], QString("Com2"));
        QCOMPARE(f.editor.objects()[4][PortField], QString("Com4"));
        QCOMPARE(f.flagged(), (Rows{1, 2, 4}));
        // The tool is told once for each of the three objects, not once for the whole command.
        QCOMPARE(f.tool.count(ToolEventCode::Change), 3);
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
        QVERIFY(f.list->updatesEnabled());
    }

    void changeStopsAtARefusedObject()
    {
        FrameworkFixture f(ports({"A", "B", "C"}));
        f.select({1, 2, 3});
        f.editor.toolAccess().pane[RateField] = "19200";
        f.editor.editCycle().FieldChanged(nullptr);
        // The tool will refuse the second of three objects, so there is one before it and one
        // after it to look at.
        f.tool.refuseApplyFor = 2;
        f.editor.editCycle().EnterCommand();
        // Objects are stored one by one and those already done are not taken back: object 1 has
        // the new rate, while 2 and 3 keep 9600.
        QCOMPARE(f.editor.objects()[1][RateField], QString("19200"));
        QCOMPARE(f.editor.objects()[2][RateField], QString("9600"));
        QCOMPARE(f.editor.objects()[3][RateField], QString("9600"));
        // The edit stays pending, so the values are still in the pane after the refusal.
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Change);
        QVERIFY(!f.tool.events.contains(ToolEventCode::ObjectsChanged));
        // The command must turn the painting of the list on again on this path too, or the list
        // would stay frozen after a refusal.
        QVERIFY(f.list->updatesEnabled());
    }

    void changeWithNothingSelectedIsRefused()
    {
        FrameworkFixture f(ports({"A"}));
        f.select({1});
        // The mode becomes Change while an object is still selected; the selection is emptied
        // afterwards, so it is Enter that has to notice.
        f.editor.editCycle().FieldChanged(nullptr);
        f.editor.selection().setSelectedCount(0);   // the pane shows an object no longer selected
        MessageSeam::queueAnswer(MessageButton::Ok);
        f.editor.editCycle().EnterCommand();
        QCOMPARE(MessageSeam::shown(), QStringList{"One or more " + Kind + "s must be selected."});
        QVERIFY(!f.editor.document().isModified());
    }

    void selectNextAtChange_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("after");
        QTest::newRow("option off") << false << 1 << 1;
        QTest::newRow("option on") << true << 1 << 2;
        // After the last object there is no next one; the selection stays on 3 and does not start
        // again at the top.
        QTest::newRow("option on, last object") << true << 3 << 3;
    }
    void selectNextAtChange()
    {
        QFETCH(bool, option);
        QFETCH(int, row);
        QFETCH(int, after);
        FrameworkFixture f(ports({"A", "B", "C"}));
        f.editor.options().optionChangeSelNext = option;
        f.select({row});
        f.editor.toolAccess().pane[RateField] = "300";
        f.editor.editCycle().FieldChanged(nullptr);
        f.editor.editCycle().EnterCommand();
        QCOMPARE(f.editor.objects()[row][RateField], QString("300"));
        QCOMPARE(f.listSelection(), Rows{after});
        // The pane follows the selection: with the option on and row 1 changed, it shows B and no
        // longer A.
        QCOMPARE(f.editor.pane()[ObjectRecord::Name], name(f, after));
    }

    void keepQuestionOnSelectionChange_data()
    {
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Rows>("selection");
        QTest::addColumn<int>("mode");
        // The edit is stored in object 1, the one it was made for, before the pane is filled with
        // the clicked object 3.
        QTest::newRow("yes stores, then shows the clicked one")
            << MessageButton::Yes << "300" << Rows{3} << 1;
        QTest::newRow("no drops the edit") << MessageButton::No << "9600" << Rows{3} << 1;
        QTest::newRow("cancel keeps edit and selection") << MessageButton::Cancel << "9600" << Rows{1} << 2;
    }
    void keepQuestionOnSelectionChange()
    {
        QFETCH(MessageButton, answer);
        QFETCH(QString, stored);
        QFETCH(Rows, selection);
        QFETCH(int, mode);
        FrameworkFixture f(ports({"A", "B", "C"}));
        f.select({1});
        f.editor.toolAccess().pane[RateField] = "300";
        f.editor.editCycle().FieldChanged(nullptr);
        MessageSeam::queueAnswer(answer);
        // The click would replace the contents of the pane, and with them the pending edit, so the
        // question comes before the selection moves.
        f.click({3}, 3);
        QCOMPARE(MessageSeam::shown(), QStringList{"Do you wish to keep the ongoing Change."});
        QCOMPARE(f.editor.objects()[1][RateField], stored);
        // After Cancel the list has to show row 1 again although row 3 was clicked, otherwise the
        // selection and the pane would show different objects.
        QCOMPARE(f.listSelection(), selection);
        QCOMPARE(f.flagged(), selection);
        QCOMPARE(int(f.editor.editCycle().mode()), mode);
        // In Change mode the pane still holds the typed 300. In New mode it shows C, whose rate is
        // 9600, even in the row where A was stored with 300.
        QCOMPARE(f.editor.pane()[RateField], mode == 2 ? QString("300") : QString("9600"));
        QCOMPARE(f.editor.pane()[ObjectRecord::Name], mode == 2 ? QString("A") : QString("C"));
    }

    void keptEditThatFailsStaysPending()
    {
        FrameworkFixture f(ports({"A", "B"}));
        f.select({1});
        f.editor.toolAccess().pane[RateField] = "300";
        f.editor.editCycle().FieldChanged(nullptr);
        f.tool.refuseApplyFor = 1;
        MessageSeam::queueAnswer(MessageButton::Yes);
        // The answer was Yes, but the tool refuses the object, so the click is turned down as with
        // Cancel: moving on would lose an edit the user wanted to keep.
        QVERIFY(!f.click({2}, 2));
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Change);
        QCOMPARE(f.listSelection(), Rows{1});
    }

    void readOnlyEditIsDroppedWithoutAQuestion()
    {
        FrameworkFixture f(ports({"A", "B"}));
        f.tool.lockedByOther = true;
        bool readOnly = false;
        // The document is opened again with the lock set, and the editor reports through the
        // second argument that it could only be read.
        f.editor.document().OpenDocument(FrameworkFixture::Document, readOnly);
        QVERIFY(readOnly);
        f.select({1});
        MessageSeam::queueAnswer(MessageButton::Ok);
        f.editor.toolAccess().pane[RateField] = "300";
        f.editor.editCycle().FieldChanged(f.name);
        // The second change must not show the message again. One Ok is queued, and the list of
        // messages has to hold a single entry.
        f.editor.editCycle().FieldChanged(f.name);
        QCOMPARE(MessageSeam::shown(), QStringList{"Changes made when in read-only mode can not be saved."});
        // Enter is off because the edit cannot be stored, but Undo stays on so that the user can
        // get the object's own values back.
        QVERIFY(!f.enter->isEnabled());
        QVERIFY(f.undo->isEnabled());
        QVERIFY(f.click({2}, 2));
        // The count is still 1 after the click: keeping the edit is impossible, so there is
        // nothing to ask and it is dropped.
        QCOMPARE(MessageSeam::shown().size(), 1);
        QCOMPARE(f.editor.objects()[1][RateField], QString("9600"));
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
    }

    void nameTypedWithSeveralSelectedIsRefused()
    {
        FrameworkFixture f(ports({"A", "B"}));
        f.select({1, 2});
        MessageSeam::queueAnswer(MessageButton::Ok);
        // A name belongs to one object, so with two selected the typed name is refused at once,
        // before Enter, and no edit begins.
        f.editor.editCycle().NameChanged();
        QCOMPARE(MessageSeam::shown(), QStringList{"Exactly one " + Kind + " must be selected."});
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
    }

    void undoDropsTheEdit()
    {
        FrameworkFixture f(ports({"A"}));
        f.select({1});
        f.editor.toolAccess().pane[RateField] = "300";
        f.editor.editCycle().FieldChanged(nullptr);
        // The pane is filled from the object again. The object never received the 300, so the
        // document does not count as modified.
        f.editor.editCycle().UndoCommand();
        QCOMPARE(f.editor.pane()[RateField], QString("9600"));
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
        QVERIFY(!f.undo->isEnabled());
        QVERIFY(!f.editor.document().isModified());
    }
};

QTEST_MAIN(TestEditCycle)
#include "tst_editcycle.moc"
