// The attribute grid under the keyboard and the mouse: list-only cells,
// placeholders cleared by typing, change reports, Tab out of the grid, the active
// cell, and help tips.
#include "GridFixture.h"
#include "attributegrid/ListOnlyKeyFilter.h"
#include "attributegrid/PaneFieldText.h"
#include "attributegrid/PlaceholderKeyFilter.h"
#include "desktop/KeyCodes.h"
#include "desktop/messages/MessageSeam.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolTip>

using SpreadTest::Fixture;

// Drives an attribute grid with simulated keys and mouse clicks and compares cell texts, active
// row, focus and the number of fieldChanged signals with what is expected. The first tests call
// the two list-only filter functions directly, without a widget. Most others build a Fixture of
// their own, show its window, fill the rows of a type with showValues, put the focus on a row and
// then act. Signal spies start either before the filling, to prove it silent, or after it, to
// count only the action under test. The two declarations let keys and modifiers travel through the
// test data columns.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Picks entry `entry` of a list cell with the mouse, through its pop-up list.
bool pickWithMouse(QComboBox *list, int entry)
{
    // The pop-up list is a top-level window of its own, so the wait below is for view->window(),
    // not for the window the cell sits in. Until that window is exposed, the entry's rectangle and
    // the click cannot be relied on; on a time-out the function returns false and the caller's
    // QVERIFY fails.
    list->showPopup();
    QAbstractItemView *view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    // visualRect answers in the coordinates of the viewport, which is why the click goes to the
    // viewport and not to the view itself. The entry counts from 0.
    const QPoint at = view->visualRect(view->model()->index(entry, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

}   // namespace

// The class has no fields: a test that needs a grid makes its own Fixture, so the tests can run
// singly with nothing left over from another. Qt Test runs each slot once for each row of the slot
// with the same name and the ending _data.
class TestAttributeGridInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void listOnlyKeyRules_data()
    {
        // The column "kept" says whether the key code survives the filter; a dropped key comes
        // back as 0.
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<ShiftState>("shiftState");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Tab") << int(KeyCode::Tab) << ShiftState() << true;
        QTest::newRow("Enter") << int(KeyCode::Return) << ShiftState() << true;
        QTest::newRow("Page Up") << int(KeyCode::PageUp) << ShiftState() << true;
        QTest::newRow("Down") << int(KeyCode::Down) << ShiftState(ShiftKey::Shift) << true;
        // Space and the code 45 in the next row lie just outside the kept navigation keys, one on
        // each side, so a range that is one too wide at either end fails here.
        QTest::newRow("Space, just below") << int(KeyCode::Space) << ShiftState() << false;
        QTest::newRow("Insert, just above") << 45 << ShiftState() << false;
        QTest::newRow("Backspace") << int(KeyCode::Back) << ShiftState() << false;
        QTest::newRow("Delete") << int(KeyCode::Delete) << ShiftState() << false;
        // Shift does not save a letter, while Ctrl in the next row does: only some modifiers turn
        // a typing key into a command.
        QTest::newRow("letter") << int(KeyCode::LetterA) << ShiftState(ShiftKey::Shift) << false;
        QTest::newRow("Ctrl+letter") << int(KeyCode::LetterA) << ShiftState(ShiftKey::Ctrl) << true;
        QTest::newRow("Alt+digit") << int(KeyCode::Digit0) << ShiftState(ShiftKey::Alt) << true;
        QTest::newRow("F4 opens the list") << int(KeyCode::F4) << ShiftState() << true;
        // F4 + 1 is the next code up and must be dropped, so the exception made for F4 may not
        // grow into a range of function keys.
        QTest::newRow("F5") << int(KeyCode::F4 + 1) << ShiftState() << false;
    }
    void listOnlyKeyRules()
    {
        QFETCH(int, keyCode);
        QFETCH(ShiftState, shiftState);
        QFETCH(bool, kept);
        // ListOnlyKeyDown changes its first argument in place, so the code is saved before the
        // call; for a kept key the two must be equal afterwards.
        const int before = keyCode;
        ListOnlyKeyDown(keyCode, shiftState);
        QCOMPARE(keyCode, kept ? before : 0);
    }

    void listOnlyCharacterRules()
    {
        // Runs every character code from 0 to 255 through the filter and collects those that do
        // not come back as 0. Code 0 itself can tell nothing, as it would be 0 either way.
        QList<int> kept;
        for (int character = 0; character < 256; ++character) {
            int c = character;
            ListOnlyKeyPress(c);
            if (c != 0)
                kept << c;
        }
        // The loop appends in rising order, so the whole list can be compared at once: one
        // character too many fails as surely as one missing.
        QCOMPARE(kept, (QList<int>{3, 9, 22, 24}));
    }

    // In a list-only cell only navigation keys and Ctrl or Alt combinations work.
    void listOnlyCellIgnoresTyping_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        // Every row expects "No", the value the cell starts with; the rows differ only in the key
        // that must leave it alone.
        QTest::newRow("letter") << Qt::Key_H << Qt::KeyboardModifiers() << "No";
        QTest::newRow("digit") << Qt::Key_1 << Qt::KeyboardModifiers() << "No";
        QTest::newRow("Backspace") << Qt::Key_Backspace << Qt::KeyboardModifiers() << "No";
        QTest::newRow("Delete") << Qt::Key_Delete << Qt::KeyboardModifiers() << "No";
        QTest::newRow("Ctrl+A types nothing")
            << Qt::Key_A << Qt::KeyboardModifiers(Qt::ControlModifier) << "No";
        // A plain combo box would step to its next entry on Down. In the grid the key moves to
        // another row instead, so the value must stay.
        QTest::newRow("Down leaves the value") << Qt::Key_Down << Qt::KeyboardModifiers() << "No";
        QTest::newRow("Page Down leaves the value") << Qt::Key_PageDown << Qt::KeyboardModifiers() << "No";
    }
    void listOnlyCellIgnoresTyping()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"", "", "No", ""});
        f.grid->SpreadFocusRow(3);
        // The key goes straight to the list in row 3, and that same row is read afterwards, even
        // if the key has moved the active row on.
        QTest::keyClick(f.list(3), key, modifiers);
        QCOMPARE(f.cellText(3), text);
    }

    // Up and Down walk the rows from any cell; a list cell keeps its value, and
    // the first and last rows stay where they are.
    void arrowsMoveBetweenRows_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Down from a list cell") << 1 << Qt::Key_Down << 2;
        QTest::newRow("Up from a list cell") << 2 << Qt::Key_Up << 1;
        QTest::newRow("Down from a list-only cell") << 3 << Qt::Key_Down << 4;
        QTest::newRow("Up from a text cell") << 4 << Qt::Key_Up << 3;
        // At either end "from" equals "to": the key neither wraps round to the other end nor
        // leaves the grid.
        QTest::newRow("Up in the first row") << 1 << Qt::Key_Up << 1;
        QTest::newRow("Down in the last row") << 4 << Qt::Key_Down << 4;
    }
    void arrowsMoveBetweenRows()
    {
        QFETCH(int, from);
        QFETCH(Qt::Key, key);
        QFETCH(int, to);
        Fixture f;
        QVERIFY(f.show());
        const QStringList values{"Com2", "19200", "No", "5"};
        f.showValues(1, values);
        f.grid->SpreadFocusRow(from);
        QSignalSpy changes(f.grid, &AttributeGrid::fieldChanged);
        // The key is sent to whichever widget has the focus, not to a named cell, so the test also
        // fails if SpreadFocusRow left the focus elsewhere.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(f.grid->activeRow(), to);
        QCOMPARE(QApplication::focusWidget(), f.grid->valueCell(to));
        for (int row = 1; row <= values.size(); ++row)
            QCOMPARE(f.cellText(row), values.at(row - 1));
        // Rows 1 and 2 are lists, where an arrow that reached the combo box could change the
        // entry; no signal and unchanged texts together rule that out.
        QCOMPARE(changes.count(), 0);
    }

    void keysOpenAListCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Row 3 is the list-only cell and row 2 a list that also takes typing; both ways of
        // opening must work in both.
        QTest::newRow("Alt+Down, list-only") << 3 << Qt::Key_Down << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("F4, list-only") << 3 << Qt::Key_F4 << Qt::KeyboardModifiers();
        QTest::newRow("Alt+Down, typed list") << 2 << Qt::Key_Down << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("F4, typed list") << 2 << Qt::Key_F4 << Qt::KeyboardModifiers();
    }
    // The open list takes the arrows: they choose an entry there.
    void keysOpenAListCell()
    {
        QFETCH(int, row);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"", "19200", "No", ""});
        f.grid->SpreadFocusRow(row);
        QComboBox *list = f.list(row);
        const QString before = f.cellText(row);
        // The spy starts after the row has been filled and focused, so the count at the end
        // belongs to the pick alone.
        QSignalSpy changes(f.grid, &AttributeGrid::fieldChanged);
        QTest::keyClick(list, key, modifiers);
        QTRY_VERIFY(list->view()->isVisible());
        // From here the keys go to the open list's view. Down moves the highlight there and Return
        // takes the entry, while the grid's active row must stay as it was.
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QTRY_VERIFY(!list->view()->isVisible());
        QCOMPARE(f.grid->activeRow(), row);
        // Only the fact of a change is checked, not which entry was reached; opening, moving and
        // accepting together must count as one report.
        QVERIFY(f.cellText(row) != before);
        QCOMPARE(changes.count(), 1);
    }

    // The same keys in a list that is not list-only do type.
    void otherListCellsTakeTyping()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"Com2", "", "No", ""});
        f.grid->SpreadFocusRow(1);
        QTest::keyClicks(f.list(1), "Com7");
        QCOMPARE(f.cellText(1), QString("Com7"));
        // Typed text stays in the edit field and is not added as an entry: the list still has its
        // four, numbered 0 to 3.
        QCOMPARE(f.list(1)->count(), 4);
    }

    void listOnlyFilterOnAnyList()
    {
        QComboBox type;
        // A combo box that is not editable selects its first entry as soon as entries are added,
        // so the test starts at index 0.
        type.addItems({"Serial port", "TCP/IP Network"});
        ListOnlyKeyFilter::install(&type);
        type.show();
        QVERIFY(QTest::qWaitForWindowExposed(&type));
        // Without the filter the combo box would search its entries by first letter, and T would
        // jump to "TCP/IP Network", index 1. Staying at 0 shows that the filter swallowed the key.
        QTest::keyClick(&type, Qt::Key_T);
        QCOMPARE(type.currentIndex(), 0);
        // Outside the grid there are no rows to walk, so Down keeps its usual meaning and steps to
        // the next entry.
        QTest::keyClick(&type, Qt::Key_Down);
        QCOMPARE(type.currentIndex(), 1);
    }

    void placeholderClearedByTyping_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
        // The same four cases run for a grid cell, a single-line field and a multi-line field, so
        // that all three treat a placeholder alike; the rows after the loop add cases for one kind
        // only.
        for (const QString kind : {"grid", "line", "plain"}) {
            const QByteArray k = kind.toLatin1();
            QTest::addRow("%s: digit replaces the placeholder", k.data())
                << kind << "(Default: 9600)" << Qt::Key_5 << none << "5";
            QTest::addRow("%s: digit replaces the mixed marker", k.data())
                << kind << "..." << Qt::Key_5 << none << "5";
            QTest::addRow("%s: Ctrl+C keeps it", k.data())
                << kind << "(Default: 9600)" << Qt::Key_C << ctrl << "(Default: 9600)";
            QTest::addRow("%s: Backspace empties it", k.data())
                << kind << "(Default: 9600)" << Qt::Key_Backspace << none << "";
        }
        QTest::newRow("grid: Delete empties it") << "grid"
                                                 << "(Default: 9600)" << Qt::Key_Delete << none << "";
        // Ctrl+7 counts as a key that clears, but it types no character, so the field ends up
        // empty rather than holding "7".
        QTest::newRow("line: Ctrl+digit empties it") << "line"
                                                     << "..." << Qt::Key_7 << ctrl << "";
        QTest::newRow("line: arrow keeps it")
            << "line"
            << "(Default: 9600)" << Qt::Key_Left << none << "(Default: 9600)";
        // The word in the placeholder is recognised whatever its case.
        QTest::newRow("line: lower case") << "line"
                                          << "(default: x)" << Qt::Key_1 << none << "1";
        // Without the colon and the closing bracket the text is an ordinary value: the digit is
        // added at the caret, and "(Default 9" becomes "(Default 91".
        QTest::newRow("line: not a placeholder") << "line"
                                                 << "(Default 9" << Qt::Key_1 << none << "(Default 91";
    }
    void placeholderClearedByTyping()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        Fixture f;
        QWidget *target = nullptr;
        // No filter is installed for the grid kind, so this case tests what the grid sets up for
        // its own cells. The other two kinds get the filter by hand below.
        if (kind == "grid") {
            f.showValues(2, {"", ""});
            target = f.grid->valueCell(2);
        } else {
            // The fixture's window is the parent and deletes the field together with itself.
            target = kind == "line" ? static_cast<QWidget *>(new QLineEdit(&f.window))
                                    : static_cast<QWidget *>(new QPlainTextEdit(&f.window));
            PlaceholderKeyFilter::install(target);
        }
        // The window is shown only after the field exists: a child added to a window already
        // visible stays hidden until it is shown itself, and could not take the focus.
        QVERIFY(f.show());
        // Text and grey colour are set by hand, so all three kinds start from the same state
        // whatever showValues put into the grid cell.
        setFieldText(target, shown);
        setFieldTextGrey(target, true);
        if (kind == "grid")
            f.grid->SpreadFocusRow(2);
        target->setFocus();
        // The caret position matters: with nothing selected, a Backspace at the end of an
        // unrecognised "(Default: 9600)" would only remove the bracket, and the expected empty
        // text would not come about.
        if (auto line = qobject_cast<QLineEdit *>(target))
            line->end(false);   // the caret after the text, nothing selected
        else if (auto plain = qobject_cast<QPlainTextEdit *>(target))
            plain->moveCursor(QTextCursor::End);
        QTest::keyClick(target, key, modifiers);
        QCOMPARE(fieldText(target), text);
        // Works out the expected colour from the length of the expected text: "" and "5" mean the
        // placeholder went, while "(Default: 9600)" with its 15 characters means it stayed grey. A
        // new row that types more than one character would need another test here.
        const bool cleared = text.size() <= 1;
        QCOMPARE(fieldTextIsGrey(target), !cleared);
    }

    void editsAreReported_data()
    {
        QTest::addColumn<bool>("filling");
        QTest::newRow("editing") << false;
        QTest::newRow("while filling") << true;
    }
    void editsAreReported()
    {
        QFETCH(bool, filling);
        Fixture f;
        QVERIFY(f.show());
        // This spy starts before the values are shown, so it would also catch a report sent by
        // showValues or SpreadClearValues.
        QSignalSpy changed(f.grid, &AttributeGrid::fieldChanged);
        f.showValues(1, {"", "", "", ""});
        // The order of the two calls matters: type 1 comes last because the rest of the test uses
        // its fourth row, and type 2 has only two.
        f.grid->SpreadClearValues(2);
        f.grid->SpreadClearValues(1);
        QCOMPARE(changed.count(), 0);   // showing values is no edit

        // With fillingMode on, the typed digit must still reach the cell; only the report is held
        // back.
        f.fillingMode = filling;
        f.grid->SpreadFocusRow(4);
        QTest::keyClick(f.line(4), Qt::Key_Left);
        QCOMPARE(changed.count(), 0);   // the text is as it was
        QTest::keyClick(f.line(4), Qt::Key_3);
        QCOMPARE(f.cellText(4), QString("3"));
        if (filling) {
            QCOMPARE(changed.count(), 0);
            return;
        }
        QCOMPARE(changed.count(), 1);
        // The signal carries the grid itself as a QWidget pointer, not the cell that was edited.
        QCOMPARE(changed.at(0).at(0).value<QWidget *>(), f.grid);

        // A pick from the list, without any key.
        QVERIFY(fieldTextIsGrey(f.grid->valueCell(2)));
        changed.clear();
        QVERIFY(pickWithMouse(f.list(2), 0));
        // Waits for the count instead of reading it at once, as the report may come only when the
        // event loop runs.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(f.cellText(2), QString("19200"));
        QVERIFY(!fieldTextIsGrey(f.grid->valueCell(2)));
    }

    // Picking the "(Default: ...)" entry resets the attribute to its default.
    void pickingTheDefaultEntryEmptiesTheValue()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"Com2", "", "", ""});
        QSignalSpy changed(f.grid, &AttributeGrid::fieldChanged);
        // Entry 3 is the last of the four, the one with the default.
        QVERIFY(pickWithMouse(f.list(1), 3));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(f.cellText(1), QString("(Default: Com1)"));
        // The cell shows the placeholder, but reading the values back must put an empty string
        // into the pane. Row 1 of the grid belongs to pane slot 4.
        f.grid->SpreadReadValues();
        QCOMPARE(f.pane[4], QString());
    }

    void tabMovesThroughTheRowsAndOut()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(2, {"host", "80"});
        f.description->setFocus();
        QTest::keyClick(f.description, Qt::Key_Tab);
        QTRY_VERIFY(f.grid->valueCell(1)->hasFocus());
        // Coming in by Tab selects the whole value, so typing replaces it.
        QCOMPARE(f.line(1)->selectedText(), QString("host"));

        QTest::keyClick(f.grid->valueCell(1), Qt::Key_Tab);
        QTRY_VERIFY(f.grid->valueCell(2)->hasFocus());
        QTest::keyClick(f.grid->valueCell(2), Qt::Key_Tab);
        QTRY_VERIFY(f.objList->hasFocus());
        // Leaving forwards from the last row sets the active row back to the first.
        QCOMPARE(f.grid->activeRow(), 1);

        f.grid->SpreadFocusRow(2);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        QTest::keyClick(f.grid->valueCell(2), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(f.grid->valueCell(1)->hasFocus());
        QTest::keyClick(f.grid->valueCell(1), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(f.description->hasFocus());
        // Leaving backwards sets the active row to the last one, the mirror image of leaving by
        // Tab. The next Tab into the grid must start at row 1 all the same.
        QCOMPARE(f.grid->activeRow(), 2);

        // Back in, whatever row was left active: Tab starts at the first row,
        // Shift+Tab from the control after the grid at the last one.
        QTest::keyClick(f.description, Qt::Key_Tab);
        QTRY_VERIFY(f.grid->valueCell(1)->hasFocus());
        QTest::keyClick(f.grid->valueCell(1), Qt::Key_Tab);
        QTRY_VERIFY(f.grid->valueCell(2)->hasFocus());
        QTest::keyClick(f.grid->valueCell(2), Qt::Key_Tab);
        QTRY_VERIFY(f.objList->hasFocus());
        // By now the Tab out of the grid has made row 1 active again, so arriving at row 2 shows
        // that the direction decides and not the row left active.
        QTest::keyClick(f.objList, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(f.grid->valueCell(2)->hasFocus());
    }

    // Passing through cells that show placeholders is no edit.
    void tabbingThroughTheCellsReportsNothing()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"", "", "", ""});
        QSignalSpy changed(f.grid, &AttributeGrid::fieldChanged);
        f.description->setFocus();
        // Five steps: one from the description into row 1, three on to row 4 and one out to the
        // object list. Each key goes to the widget that has the focus at that moment.
        for (int step = 0; step < 5; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(f.objList->hasFocus());
        QCOMPARE(changed.count(), 0);
        // The cells show grey placeholders, yet the four slots 4 to 7 must read back empty, so no
        // placeholder text gets into the stored values.
        f.grid->SpreadReadValues();
        QCOMPARE((QStringList{f.pane[4], f.pane[5], f.pane[6], f.pane[7]}), (QStringList{"", "", "", ""}));
    }

    void focusRowPutsTheRowsCellInEdit()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"Com2", "19200", "No", "15"});
        // The focus starts outside the grid, so SpreadFocusRow has to fetch it and not merely
        // change the active row.
        f.objList->setFocus();
        f.grid->SpreadFocusRow(4);
        QTRY_VERIFY(f.grid->valueCell(4)->hasFocus());
        QCOMPARE(f.grid->activeRow(), 4);
        // valueColumn() counts from 1 and Qt's currentColumn() from 0, hence the 1 taken off.
        QCOMPARE(f.grid->currentColumn(), f.grid->valueColumn() - 1);
        QCOMPARE(f.line(4)->selectedText(), QString("15"));
        QCOMPARE(f.grid->editStartText(), QString("15"));
    }

    // Another type shown while a cell has the focus: the focus stays in the grid,
    // and the lost cell reports nothing.
    void aNewTypeKeepsTheFocusInTheGrid()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"", "", "", ""});
        QSignalSpy changed(f.grid, &AttributeGrid::fieldChanged);
        f.grid->SpreadFocusRow(1);
        QTest::keyClicks(f.list(1), "Com3");
        // Typing "Com3" has already sent reports; they are dropped here so that a late one from
        // the vanishing cell would stand out.
        changed.clear();
        f.pane[4] = "host";
        f.showValues(2, {"host", ""});
        QTRY_VERIFY(f.grid->valueCell(1)->hasFocus());
        QCOMPARE(changed.count(), 0);
        // The starting text must be that of the new cell, with nothing of the "Com3" typed into
        // the old one.
        QCOMPARE(f.grid->editStartText(), QString("host"));
    }

    void clickOnATitleActivatesItsValueCell()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(2, {"host", "80"});
        // item() counts rows and columns from 0 and valueCell() from 1, so item(1, 0) is the title
        // belonging to valueCell(2).
        const QRect title = f.grid->visualItemRect(f.grid->item(1, 0));
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, title.center());
        QTRY_VERIFY(f.grid->valueCell(2)->hasFocus());
        QCOMPARE(f.grid->activeRow(), 2);
        QCOMPARE(f.grid->currentColumn(), 1);
    }

    // A click into a value cell selects its whole text, as a key does, so that
    // typing replaces the value rather than adding to it; a second click in the
    // cell then places the caret.
    void aClickSelectsTheWholeValue_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::newRow("list cell") << 1 << QStringList{"Com2", "19200", "", ""} << 2 << "19200"
                                   << "4800";
        QTest::newRow("text cell") << 2 << QStringList{"host", "26490"} << 2 << "26490"
                                   << "80";
        // The stored value is empty and the cell shows its grey default; the click must select
        // that text too, so "shown" differs from the value filled in.
        QTest::newRow("grey default") << 2 << QStringList{"host", ""} << 2 << "(Default: 26486)"
                                      << "80";
    }
    void aClickSelectsTheWholeValue()
    {
        QFETCH(int, type);
        QFETCH(QStringList, values);
        QFETCH(int, row);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        Fixture f;
        QVERIFY(f.show());
        f.showValues(type, values);
        // Takes the focus out of the grid first, so that the next click is the one that enters the
        // cell.
        f.objList->setFocus();
        QLineEdit *editor = AttributeGrid::cellEditor(f.grid->valueCell(row));
        // Between the text's second and third character (the text starts two
        // pixels into the frameless field).
        const QPoint between(2 + editor->fontMetrics().horizontalAdvance(shown.left(2)),
                             editor->height() / 2);
        // The click lands inside the text on purpose. If it only placed the caret, typing 4800
        // into "19200" would give "194800200"; with everything selected it gives "4800".
        QTest::mouseClick(editor, Qt::LeftButton, {}, between);
        QTRY_VERIFY(f.grid->valueCell(row)->hasFocus());
        QCOMPARE(f.grid->activeRow(), row);
        QCOMPARE(editor->selectedText(), shown);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(f.cellText(row), typed);

        // A click at the left edge of the cell that already has the focus drops the selection and
        // puts the caret at position 0.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(1, editor->height() / 2));
        QCOMPARE(editor->selectedText(), QString());
        QCOMPARE(editor->cursorPosition(), 0);
    }

    // The click that enters a list cell on its button opens the list.
    void aClickOnAListCellsButtonOpensTheList()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"Com2", "19200", "", ""});
        f.objList->setFocus();
        QComboBox *list = f.list(2);
        // The cell in its place in the row.
        QTRY_COMPARE(list->geometry().top(), f.grid->rowViewportPosition(1));
        // Four pixels in from the right edge is on the drop-down button and not on the edit field.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 4, list->height() / 2));
        QTRY_VERIFY(list->view()->isVisible());
        // Closes the list without a choice, so the value must be the one from before.
        list->hidePopup();
        QCOMPARE(f.cellText(2), QString("19200"));
    }

    void helpTips_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("tip");
        QTest::newRow("lines split at CR LF")
            << 1 << 1 << 1 << "The port device to use.\nThe device names are defined elsewhere.";
        QTest::newRow("one line") << 2 << 1 << 2 << "The IP Port number to use.";
        QTest::newRow("no help text") << 2 << 1 << 1 << "";
        // Columns and rows count from 1 here: column 1 holds the titles and column 2 the values.
        // Row 5 in the next case lies past the four rows of type 1.
        QTest::newRow("no tip over a value") << 1 << 2 << 1 << "";
        QTest::newRow("no such row") << 1 << 1 << 5 << "";
    }
    void helpTips()
    {
        QFETCH(int, type);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, tip);
        Fixture f;
        f.grid->SpreadShowType(type);
        // Starts with a text that must not survive: when there is no tip, spreadTextTip returns
        // false and also empties the string.
        QString text = "stale";
        QCOMPARE(f.grid->spreadTextTip(column, row, text), !tip.isEmpty());
        QCOMPARE(text, tip);
    }

    void hoveringATitleShowsItsHelp()
    {
        Fixture f;
        QVERIFY(f.show());
        f.grid->SpreadShowType(2);
        const QRect title = f.grid->visualItemRect(f.grid->item(1, 0));
        QTest::mouseMove(f.grid->viewport(), title.center());
        // Qt shows a tool tip only after the mouse has rested for a moment, so this wait has a
        // time limit of its own.
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
        QCOMPARE(QToolTip::text(), QString("The IP Port number to use."));

        // The first title of type 2 has no help text, so moving there has to take the old tip away
        // rather than replace it.
        const QRect other = f.grid->visualItemRect(f.grid->item(0, 0));
        QTest::mouseMove(f.grid->viewport(), other.center());
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output is included right below;
// without that the program would not link.
QTEST_MAIN(TestAttributeGridInput)
#include "tst_attributegridinput.moc"
