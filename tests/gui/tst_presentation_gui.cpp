// The real main window showing channels: the list, single and mixed selections in
// the pane, the attribute grid's rows, placeholders and tips, the list-only keys,
// Tab out of the grid, the selection commands' shortcuts, and typing into the grid
// turning Enter into Change without losing what was typed.
#include "attributegrid/PaneFieldText.h"
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "desktop/KeyCodes.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/window/MainWindow.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <memory>

namespace {

// Rows of the fixture: 0 empty, then the channels in file order.
enum Row { Empty = 0, PlantRoom = 1, ModemLine = 2, Office = 3, Service = 4, Legacy = 5 };

// A main window with its channel tool, opened on a seeded configuration. The members are built in
// the order they are declared: the folders come first, and the tool comes after the window because
// its initializer asks the window for its access. Changing the order would have the tool reach
// through a window that does not exist yet.
struct Editor {
    TestSupport::Folders folders;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    std::unique_ptr<ChannelTool> tool = std::make_unique<ChannelTool>(window->toolAccess());

    // The file must lie in the folder and the tool must be bound to the window before the load,
    // since the tests expect the fixture's channels in the list and the first of them straight
    // after construction.
    Editor()
    {
        folders.seedWin(QStringLiteral("GuiPresentation.Ini"));
        bindWindow(*tool, *window);
        window->load(QString());
    }
    // The tool goes before the window it got its access from. The folders, a member, are destroyed
    // only after this body, so they outlast the window that works on them.
    ~Editor()
    {
        tool.reset();
        window.reset();
    }
    // Lets a test write `editor->control<...>()` for the window's own members, while
    // `editor.select()` with a dot reaches the helpers of this struct.
    MainWindow *operator->() { return window.get(); }
    // The editor behind the window, to read; what the tool works with, to change.
    const ObjectEditor &framework() const { return window->editor(); }
    ToolAccess access() { return window->toolAccess(); }
    // Returns true only once the window is active. Focus moves to a widget only in an active
    // window, so tests that check the focus or send keys must verify this result before they go
    // on.
    bool show()
    {
        window->move(0, 0);
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    // Clicks the rows as a user does: the first alone, the others with Ctrl.
    void select(const QList<int> &rows)
    {
        QListWidget *list = window->control<ObjectListBox>("CtrlObjList");
        // Starts without a modifier on each call, so a later `select` replaces what an earlier one
        // chose instead of adding to it. The order of the rows is the order of the clicks, which
        // decides the focus row and whose spelling is shown.
        Qt::KeyboardModifiers held;
        for (int row : rows) {
            // The click goes to the viewport because `visualItemRect` gives its rectangle in the
            // viewport's coordinates, not in those of the list widget.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, held,
                              list->visualItemRect(list->item(row)).center());
            held = Qt::ControlModifier;
        }
    }
    // With no current item a combo box displays its placeholder and `currentText` is empty, so the
    // placeholder is read in that case to get what the user sees.
    QString typeText() const
    {
        const QComboBox *types = window->control<QComboBox>("CtrlAttrType");
        return types->currentIndex() < 0 ? types->placeholderText() : types->currentText();
    }
    // Grid rows count from 1 here, as in `SpreadFocusRow` and `activeRow`: for PlantRoom,
    // `cell(1)` holds "Com1" and `cell(3)` the flow control.
    QWidget *cell(int row) const { return window->control<AttributeGrid>("CtrlAttrSpread")->valueCell(row); }
    // Entry i of the result belongs to grid row i + 1. When no rows are shown, as for channels of
    // different types, the loop does not run and the list is empty.
    QStringList cellTexts() const
    {
        QStringList texts;
        for (int row = 1; row <= window->control<AttributeGrid>("CtrlAttrSpread")->shownRows(); ++row)
            texts << fieldText(cell(row));
        return texts;
    }
    // Unlike `cellTexts`, this counts rows from 0 and goes by `rowCount`, so a row left over from
    // a longer type would turn up here: the network type must give two titles, not six.
    // `titleColumn` counts from 1, hence the minus one for `item`.
    QStringList titles() const
    {
        QStringList texts;
        AttributeGrid *grid = window->control<AttributeGrid>("CtrlAttrSpread");
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->item(row, grid->titleColumn() - 1)->text();
        return texts;
    }
    // Reads the selection from the editor and not from the list widget. Row 0 is the empty row and
    // the channels follow it, so the loop runs up to and including the count: rows 0 to 5 for five
    // channels. The result is ascending, whatever the order of the clicks.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (int row = 0; row <= window->editor().objects().count; ++row)
            if (window->editor().selection().isSelected(row))
                rows << row;
        return rows;
    }
    // Reads the stored record, not the pane, so a test sees what Enter has written and not what is
    // merely typed. The object number is the same as the list row.
    const QString &field(int object, int field) { return framework().objects()[object][field]; }
};

// A function and not a stored pointer, because `QTRY_COMPARE` evaluates its expression again on
// each attempt and must see the focus of that moment.
QWidget *focused()
{
    return QApplication::focusWidget();
}

}   // namespace

// Each test builds its own Editor, so edits do not carry over from one to the next. What the tests
// share is the message seam, which is emptied before and checked after each one.
class TestPresentationGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // Runs after each data row, not just after each function. An answer that was queued but never
    // asked for fails the row that queued it and not a later one.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void listShowsEveryChannelWithTheDefaultMarkedInAnyLetterCase()
    {
        // The window is not shown here: the texts and the selection are read without sending any
        // mouse or key events, so no active window is needed.
        Editor editor;
        QStringList rows;
        for (int i = 0; i < editor->control<ObjectListBox>("CtrlObjList")->count(); ++i)
            rows << editor->control<ObjectListBox>("CtrlObjList")->item(i)->text();
        // Six rows for five channels, as row 0 is the empty one. The default channel carries its
        // mark in the row's text, so the mark is part of the comparison.
        QCOMPARE(rows, (QStringList{"", "PlantRoom", "ModemLine", "* Office", "Service", "Legacy"}));
        // After opening, the empty row is selected and the pane is empty.
        QCOMPARE(editor.selectedRows(), QList<int>{Empty});
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), QString());
        QCOMPARE(editor->control<AttributeGrid>("CtrlAttrSpread")->shownRows(), 0);
    }

    // `rows` is in click order, and `cells` holds the expected grid texts from row 1 on. An empty
    // `cells` means that the grid shows no rows.
    void selectionShowsNameTypeDescriptionAndAttributes_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("cells");
        // A value streamed into a data row must have exactly the type of its column, so the marker
        // is turned into a QString once here.
        const QString mixed = MixedValue;
        QTest::newRow("serial port, hardware flow control")
            << QList<int>{PlantRoom} << "PlantRoom"
            << "Serial port"
            << "Boiler house"
            << QStringList{"Com1", "19200", "hardware", "(Default: 600)", "(Default: 0)", "(Default: 5000)"};
        // The same type as the row above, but without flow control: the default of the message
        // time-out is 100 here and 600 there.
        QTest::newRow("serial port, no flow control")
            << QList<int>{ModemLine} << "ModemLine"
            << "Serial port"
            << "BOILER HOUSE" << QStringList{"Com3",           "(Default: 9600)", "(Default: No)",
                                             "(Default: 100)", "(Default: 0)",    "(Default: 5000)"};
        // The record holds the key "*tcp/ip", and the pane still shows the type's full name and
        // its two attributes.
        QTest::newRow("network, type key in lower case")
            << QList<int>{Office} << "Office"
            << "TCP/IP Network"
            << "Office block" << QStringList{"192.168.1.2", "(Default: 26486)"};
        QTest::newRow("serial port driven directly")
            << QList<int>{Service} << "Service"
            << "Serial port (Hardware directly)"
            << "Service port" << QStringList{"Com2", "(Default: 9600)"};
        // With an unknown type there are no attributes to lay out, so the grid is empty, while
        // name and description are still shown and the key appears in the type field.
        QTest::newRow("unknown type") << QList<int>{Legacy} << "Legacy"
                                      << "(Unknown: *Modem)"
                                      << "Old modem" << QStringList{};
        // Descriptions that differ only in letter case take the first one's spelling;
        // the flow control is mixed, so the time-out shows the default without it.
        QTest::newRow("two serial ports")
            << QList<int>{PlantRoom, ModemLine} << mixed << "Serial port"
            << "Boiler house"
            << QStringList{mixed, mixed, mixed, "(Default: 100)", "(Default: 0)", "(Default: 5000)"};
        // The attributes belong to a type, so once the types differ the grid has no rows, instead
        // of a marker in each row.
        QTest::newRow("three channels of two types")
            << QList<int>{PlantRoom, ModemLine, Office} << mixed << mixed << mixed << QStringList{};
        QTest::newRow("serial port and network, picked bottom up")
            << QList<int>{Office, ModemLine} << mixed << mixed << mixed << QStringList{};
        QTest::newRow("empty row with two channels")
            << QList<int>{Empty, Office, Service} << mixed << mixed << mixed << QStringList{};
    }
    void selectionShowsNameTypeDescriptionAndAttributes()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, description);
        QFETCH(QStringList, cells);
        Editor editor;
        QVERIFY(editor.show());
        editor.select(rows);

        // The empty row can be clicked but does not count as a channel. For Empty, Office and
        // Service the editor must report 3 - 1 = 2.
        QCOMPARE(editor.framework().selection().selectedCount(), int(rows.size() - rows.count(Empty)));
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), name);
        QCOMPARE(editor.typeText(), type);
        // Showing a channel leaves the type locked. It opens for picking only after New, which
        // flowControlAndTypeFieldTakeNoTyping goes through.
        QVERIFY(!editor->control<QComboBox>("CtrlAttrType")->isEnabled());
        QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText(), description);
        QCOMPARE(editor.cellTexts(), cells);
        // Grey stands for a default that is not stored; stored values and the mixed marker are not
        // grey. For PlantRoom rows 1 to 3 must be normal and rows 4 to 6 grey. The grid row counts
        // from 1 and the list from 0.
        for (int row = 1; row <= cells.size(); ++row)
            QCOMPARE(fieldTextIsGrey(editor.cell(row)), cells.at(row - 1).startsWith("(Default"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
    }

    // `tipRow` counts from 1 like the grid's rows: 3 is "Flow control" for the serial port and 2
    // is the port number for the network.
    void eachTypeShowsItsTitlesAndHelpTips_data()
    {
        QTest::addColumn<int>("listRow");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("tipRow");
        QTest::addColumn<QString>("tip");
        QTest::newRow("serial port")
            << int(PlantRoom)
            << QStringList{"Port",
                           "Bit rate (bps)",
                           "Flow control",
                           "Message time-out (ms)",
                           "Character time-out (ms)",
                           "CTS time-out (ms)"}
            << 3
            << "Selects if handshaking with CTS shall be handled.\nThis might be required by some "
               "communication "
               "devices to wait for the communication direction to change (send/receive switch-over).";
        QTest::newRow("network") << int(Office) << QStringList{"Host (IP address)", "Port (IP port number)"}
                                 << 2
                                 << "The IP Port number to use.\nThis can be used to be able to communicate "
                                    "through fire walls.";
        QTest::newRow("serial port driven directly")
            << int(Service) << QStringList{"Port", "Bit rate (bps)"} << 1
            << "The port device to use for this communication channel.\nThe device names are defined in "
               "Windows.";
    }
    void eachTypeShowsItsTitlesAndHelpTips()
    {
        QFETCH(int, listRow);
        QFETCH(QStringList, titles);
        QFETCH(int, tipRow);
        QFETCH(QString, tip);
        Editor editor;
        QVERIFY(editor.show());
        editor.select({listRow});
        QCOMPARE(editor.titles(), titles);

        AttributeGrid *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        // Turned into the 0-based column that QTableWidget expects. The grid has two columns, so
        // `1 - titleColumn` further down names the other one, the value column.
        const int titleColumn = grid->titleColumn() - 1;
        // Every title is shown whole: its column is wider than its text.
        for (int row = 0; row < grid->rowCount(); ++row)
            QVERIFY(grid->fontMetrics().horizontalAdvance(grid->item(row, titleColumn)->text())
                    < grid->columnWidth(titleColumn));
        // The value column stays inside the visible area.
        QVERIFY(grid->columnWidth(0) + grid->columnWidth(1) <= grid->viewport()->width());

        QTest::mouseMove(grid->viewport(),
                         grid->visualRect(grid->model()->index(tipRow - 1, titleColumn)).center());
        // A tool tip comes up only after the mouse has rested for a moment, hence the wait. Moving
        // on to the value cell of the same row must then hide it, which shows that the tip belongs
        // to the title alone.
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
        QCOMPARE(QToolTip::text(), tip);
        QTest::mouseMove(grid->viewport(),
                         grid->visualRect(grid->model()->index(tipRow - 1, 1 - titleColumn)).center());
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void flowControlAndTypeFieldTakeNoTyping()
    {
        Editor editor;
        QVERIFY(editor.show());
        // This choice also shapes a later expectation: PlantRoom has hardware flow control, and
        // its message time-out default of 600 shows up again when the new channel gets the serial
        // port type.
        editor.select({PlantRoom});
        auto *flow = qobject_cast<QComboBox *>(editor.cell(3));
        QVERIFY(flow);
        editor->control<AttributeGrid>("CtrlAttrSpread")->SpreadFocusRow(3);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(flow));
        // A plain combo box jumps to an item that starts with the typed letters, so "No" could
        // change the value here. The field must stay as it is, and the button must still read New,
        // as nothing was edited.
        QTest::keyClicks(flow, "No1 ");
        QCOMPARE(fieldText(flow), QString("hardware"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));

        // (The message time-out's default is the one of the last serial port shown.)
        // A new channel from the one selected: the type field opens for picking,
        // letters still do nothing, the arrow keys pick, and a picked type starts
        // with its defaults.
        editor.select({Office});
        // The first press of New stores nothing. It turns the button to Add and keeps Office's
        // values in the pane as the start for the new channel.
        QTest::mouseClick(editor->control<QPushButton>("ButtonEnter"), Qt::LeftButton);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Add"));
        QComboBox *type = editor->control<QComboBox>("CtrlAttrType");
        QVERIFY(type->isEnabled());
        type->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget *>(type));
        QTest::keyClicks(type, "Serial");
        QCOMPARE(type->currentText(), QString("TCP/IP Network"));
        QCOMPARE(editor.cellTexts(), (QStringList{"192.168.1.2", "(Default: 26486)"}));
        QTest::keyClick(type, Qt::Key_Up);
        QCOMPARE(type->currentText(), QString("Serial port"));
        QCOMPARE(editor.cellTexts(), (QStringList{"(Default: Com1)", "(Default: 9600)", "(Default: No)",
                                                  "(Default: 600)", "(Default: 0)", "(Default: 5000)"}));
        QTest::keyClick(type, Qt::Key_Down);
        QCOMPARE(editor.titles(), (QStringList{"Host (IP address)", "Port (IP port number)"}));
        QCOMPARE(editor.cellTexts(), (QStringList{"(Default: No)", "(Default: 26486)"}));
        // The grey text is only display. The pane's own value behind it is empty, so a default is
        // not taken for something the user entered.
        QCOMPARE(editor.framework().pane().attribute(1), QString());
        QTest::mouseClick(editor->control<QPushButton>("ButtonUndo"), Qt::LeftButton);
    }

    // Tab out of the grid reaches the description area under it, describing the
    // row left, and goes on to the buttons after it, and the next Tab into the
    // grid starts at the top; Shift+Tab from the area goes back into the row it
    // describes.
    void tabLeavesTheGridThroughTheDescriptionAreaForTheButtons()
    {
        Editor editor;
        QVERIFY(editor.show());
        editor.select({Office});
        auto *area = editor->control<QPlainTextEdit>("CtrlAttrHelp");
        // The description field is the stop before the grid in the Tab order, so one Tab from here
        // enters the grid.
        editor->control<QPlainTextEdit>("CtrlAttrDescription")->setFocus();
        QTest::keyClick(editor->control<QPlainTextEdit>("CtrlAttrDescription"), Qt::Key_Tab);
        QTRY_COMPARE(focused(), editor.cell(1));
        QTest::keyClick(editor.cell(1), Qt::Key_Tab);
        QTRY_COMPARE(focused(), editor.cell(2));
        QTest::keyClick(editor.cell(2), Qt::Key_Tab);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(area));
        // The active row stays at 2 while the area has the focus. It tells which row the area
        // describes and where Shift+Tab has to return.
        QCOMPARE(editor->control<AttributeGrid>("CtrlAttrSpread")->activeRow(), 2);
        QVERIFY(area->toPlainText().startsWith(QStringLiteral("The IP Port number to use.")));
        // The area is read, not edited: nothing of it is selected.
        QVERIFY(!area->textCursor().hasSelection());
        // Qt reports Shift+Tab as its own key, Key_Backtab, with Shift held, so sending Key_Tab
        // with Shift would not be the same event.
        QTest::keyClick(area, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(focused(), editor.cell(2));
        QTest::keyClick(editor.cell(2), Qt::Key_Tab);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(area));
        QTest::keyClick(area, Qt::Key_Tab);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(editor->control<QPushButton>("ButtonEnter")));
        // Going on to the button sets the active row back to 1, while stepping back into the grid
        // had kept it at 2. That makes the next Tab into the grid start at the top.
        QCOMPARE(editor->control<AttributeGrid>("CtrlAttrSpread")->activeRow(), 1);

        editor->control<QPlainTextEdit>("CtrlAttrDescription")->setFocus();
        QTest::keyClick(editor->control<QPlainTextEdit>("CtrlAttrDescription"), Qt::Key_Tab);
        QTRY_COMPARE(focused(), editor.cell(1));
        QTest::keyClick(editor.cell(1), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(focused(),
                     static_cast<QWidget *>(editor->control<QPlainTextEdit>("CtrlAttrDescription")));
        // Leaving the grid backwards from row 1 puts the active row at 2, the last of Office's
        // rows, where leaving it forwards had put it at 1.
        QCOMPARE(editor->control<AttributeGrid>("CtrlAttrSpread")->activeRow(), 2);
        // Passing through is no edit: the selection stays and no change runs.
        QCOMPARE(editor.selectedRows(), QList<int>{Office});
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
    }

    // `key` holds a key and its modifiers combined in one int, which the test takes apart again
    // with `fromCombined`. `start` is clicked in order, so its last row is the focus row.
    void selectionShortcutsMoveTheSelection_data()
    {
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ctrl+A selects every channel, not the empty row")
            << QList<int>{ModemLine} << QKeyCombination(Qt::CTRL | Qt::Key_A).toCombined()
            << QList<int>{PlantRoom, ModemLine, Office, Service, Legacy} << QString(MixedValue);
        QTest::newRow("F8 moves to the next row")
            << QList<int>{ModemLine} << int(Qt::Key_F8) << QList<int>{Office} << "Office";
        QTest::newRow("F8 on the last row stays")
            << QList<int>{Legacy} << int(Qt::Key_F8) << QList<int>{Legacy} << "Legacy";
        // Service, row 4, was clicked last and has the focus. F8 moves that selection to row 5 and
        // leaves ModemLine, row 2, selected.
        QTest::newRow("F8 moves only the focus row's selection")
            << QList<int>{ModemLine, Service} << int(Qt::Key_F8) << QList<int>{ModemLine, Legacy}
            << QString(MixedValue);
        QTest::newRow("F7 from the first channel shows the empty row")
            << QList<int>{PlantRoom} << int(Qt::Key_F7) << QList<int>{Empty} << QString();
        QTest::newRow("F7 on the empty row does nothing")
            << QList<int>{Empty} << int(Qt::Key_F7) << QList<int>{Empty} << QString();
    }
    void selectionShortcutsMoveTheSelection()
    {
        QFETCH(QList<int>, start);
        QFETCH(int, key);
        QFETCH(QList<int>, selected);
        QFETCH(QString, name);
        Editor editor;
        QVERIFY(editor.show());
        editor.select(start);
        // Taken before the key is sent, since Ctrl+A has to select the channels without moving the
        // focus row. F7 and F8 may move it, so the comparison below is made for Ctrl+A only.
        const int focusRow = editor.framework().selection().focusRow();
        const QKeyCombination pressed = QKeyCombination::fromCombined(key);
        QTest::keyClick(editor->control<ObjectListBox>("CtrlObjList"), pressed.key(),
                        pressed.keyboardModifiers());
        QCOMPARE(editor.selectedRows(), selected);
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), name);
        if (pressed.key() == Qt::Key_A)
            QCOMPARE(editor.framework().selection().focusRow(), focusRow);
        // `selectedRows` has asked the editor. This asks the list widget about each row, so that
        // the highlight the user sees and the selection the commands work on cannot drift apart.
        for (int row = 0; row < editor->control<ObjectListBox>("CtrlObjList")->count(); ++row)
            QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->item(row)->isSelected(),
                     selected.contains(row));
    }

    // Enter goes to the button as soon as it is pressed: a value whose key has not
    // come up yet must already count as a change.
    void typingIntoTheGridMakesEnterChangeAndKeepsTheValue()
    {
        Editor editor;
        QVERIFY(editor.show());
        editor.select({Office});
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        editor->control<AttributeGrid>("CtrlAttrSpread")->SpreadFocusRow(2);
        QWidget *port = editor.cell(2);
        QTRY_COMPARE(focused(), port);
        // Only the press is sent; the release follows after Return. The 7 must replace the grey
        // default, count as a value and turn the button to Change before the key comes up.
        QTest::keyPress(port, Qt::Key_7);
        QCOMPARE(fieldText(port), QString("7"));
        QVERIFY(!fieldTextIsGrey(port));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Change"));
        QTest::keyClick(port, Qt::Key_Return);
        QTest::keyRelease(port, Qt::Key_7);

        QCOMPARE(editor.field(Office, ObjectRecord::attributeField(2)), QString("7"));
        QCOMPARE(editor.field(Office, ObjectRecord::attributeField(1)), QString("192.168.1.2"));
        QVERIFY(editor.framework().document().isModified());
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        // Still six rows: the Enter changed Office and did not add a channel.
        QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->count(), 6);
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    void typingOverTheMixedMarkerReplacesIt()
    {
        Editor editor;
        QVERIFY(editor.show());
        // The two channels have different types, so their grid is empty and the description is a
        // field that can be changed for both at once.
        editor.select({PlantRoom, Office});
        QPlainTextEdit *description = editor->control<QPlainTextEdit>("CtrlAttrDescription");
        QCOMPARE(description->toPlainText(), QString(MixedValue));
        description->setFocus();
        description->moveCursor(QTextCursor::End);
        // The cursor stands behind the marker, so ordinary typing would give the marker followed
        // by "Spare". The first key has to remove the marker as a whole.
        QTest::keyClicks(description, "Spare");
        QCOMPARE(description->toPlainText(), QString("Spare"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Change"));
        // In a plain text field Return would insert a line break. Here it has to act as the Change
        // button and write the new description to both channels.
        QTest::keyClick(description, Qt::Key_Return);
        // Each keeps its own name, type and attributes.
        QCOMPARE(editor.field(PlantRoom, ObjectRecord::Description), QString("Spare"));
        QCOMPARE(editor.field(Office, ObjectRecord::Description), QString("Spare"));
        QCOMPARE(editor.field(Office, ObjectRecord::Type), QString("*tcp/ip"));
        QCOMPARE(editor.field(Office, ObjectRecord::attributeField(1)), QString("192.168.1.2"));
        QCOMPARE(editor.field(PlantRoom, ObjectRecord::attributeField(3)), QString("hardware"));
        QCOMPARE(editor.field(PlantRoom, ObjectRecord::Name), QString("PlantRoom"));
    }

    // The file holds one line per value: a line break pasted into the description
    // is stored as the blank that a save would write anyway.
    void aLineBreakInTheDescriptionIsStoredAsABlank()
    {
        Editor editor;
        QVERIFY(editor.show());
        editor.select({Service});
        QPlainTextEdit *description = editor->control<QPlainTextEdit>("CtrlAttrDescription");
        description->setFocus();
        description->moveCursor(QTextCursor::End);
        // What a paste of two lines from the field's context menu does.
        description->insertPlainText("\nrack 2");
        // The field keeps the break while it is being edited. The blank comes in when Enter stores
        // the value, and the field then shows the stored text again.
        QCOMPARE(description->toPlainText(), QString("Service port\nrack 2"));
        QTest::keyClick(description, Qt::Key_Return);
        QCOMPARE(editor.field(Service, ObjectRecord::Description), QString("Service port rack 2"));
        QCOMPARE(description->toPlainText(), QString("Service port rack 2"));
    }

    // What a screen reader reads: the pane's fields by their labels, and each
    // value cell of the grid by its attribute's title, with the text it shows.
    void aScreenReaderReadsWhatIsShown_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("gridRow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const QList<int> plant{PlantRoom};
        const QList<int> both{PlantRoom, ModemLine};
        QTest::newRow("name field") << plant << "CtrlAttrName" << 0 << "Name:"
                                    << "PlantRoom";
        QTest::newRow("description field") << plant << "CtrlAttrDescription" << 0 << "Description:"
                                           << "Boiler house";
        QTest::newRow("a value") << plant << "CtrlAttrSpread" << 2 << "Bit rate (bps)"
                                 << "19200";
        QTest::newRow("a grey default") << plant << "CtrlAttrSpread" << 4 << "Message time-out (ms)"
                                        << "(Default: 600)";
        // The ports are Com1 and Com3, so the reader must get the marker as text, and still under
        // the title of the attribute.
        QTest::newRow("differing values") << both << "CtrlAttrSpread" << 1 << "Port"
                                          << "...";
        QTest::newRow("a default of two") << both << "CtrlAttrSpread" << 6 << "CTS time-out (ms)"
                                          << "(Default: 5000)";
    }
    void aScreenReaderReadsWhatIsShown()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, control);
        QFETCH(int, gridRow);
        QFETCH(QString, name);
        QFETCH(QString, text);
        Editor editor;
        QVERIFY(editor.show());
        editor.select(rows);
        // The control is looked up by its object name. If there is none, `findChild` gives null,
        // the query returns null as well and the check below fails instead of crashing.
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(editor->findChild<QWidget *>(control));
        QVERIFY(iface);
        if (gridRow > 0) {
            QVERIFY(iface->tableInterface());
            // From here on `iface` is the cell and not the grid. `cellAt` counts rows and columns
            // from 0, while the grid's own numbers start at 1.
            iface = iface->tableInterface()
                        ->cellAt(gridRow - 1,
                                 editor->control<AttributeGrid>("CtrlAttrSpread")->valueColumn() - 1);
            QVERIFY(iface);
        }
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Value), text);
    }

    // Another channel is shown from its first row, wherever the grid was
    // scrolled, and the focus stays in the list; a row is either whole or not
    // shown. The same channel shown again after Enter keeps its place.
    void anotherChannelIsShownFromItsFirstRow_data()
    {
        // The channels are selected one after the other, and the scroll position is checked after
        // each. The second case ends on the channel it began with, which must start at the top
        // again too.
        QTest::addColumn<QList<int>>("then");
        QTest::newRow("a channel of the same type") << QList<int>{ModemLine};
        QTest::newRow("a channel of another type, and back") << QList<int>{Office, PlantRoom};
    }
    void anotherChannelIsShownFromItsFirstRow()
    {
        QFETCH(QList<int>, then);
        Editor editor;
        QVERIFY(editor.show());
        editor.select({PlantRoom});
        AttributeGrid *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        QScrollBar *bar = grid->verticalScrollBar();
        // Six rows do not all fit at the design size; those shown are whole.
        QVERIFY(bar->maximum() > 0);
        // The remainder is 0 only if a whole number of rows fills the visible height. The height
        // of row 0 stands for that of the others.
        QCOMPARE(grid->viewport()->height() % grid->verticalHeader()->sectionSize(0), 0);
        // Scrolled to the end first, as the check for 0 below would prove nothing on a grid that
        // is already at the top.
        bar->setValue(bar->maximum());
        for (int row : then) {
            editor.select({row});
            QCOMPARE(bar->value(), 0);
            QCOMPARE(focused(), static_cast<QWidget *>(editor->control<ObjectListBox>("CtrlObjList")));
        }
        // Tab into the grid starts at the first row.
        editor->control<QPlainTextEdit>("CtrlAttrDescription")->setFocus();
        QTest::keyClick(editor->control<QPlainTextEdit>("CtrlAttrDescription"), Qt::Key_Tab);
        QTRY_COMPARE(focused(), editor.cell(1));
    }

    void theSameChannelAfterEnterKeepsItsPlace()
    {
        Editor editor;
        QVERIFY(editor.show());
        editor.select({ModemLine});
        AttributeGrid *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        // Row 6 lies below the visible part, so giving it the focus scrolls the grid. The wait
        // that follows makes sure there is a position to lose.
        grid->SpreadFocusRow(6);
        QTRY_VERIFY(grid->verticalScrollBar()->value() > 0);
        const int scrolled = grid->verticalScrollBar()->value();
        // The keys go to whichever widget has the focus, which is the editor of row 6, and their
        // text takes the place of the grey default.
        QTest::keyClicks(focused(), "6000");
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Change"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));
        QCOMPARE(editor.field(ModemLine, ObjectRecord::attributeField(6)), QString("6000"));
        // Enter shows the channel anew, but since it is the same one the grid must neither jump to
        // the top nor give up the focus in row 6.
        QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
        QCOMPARE(focused(), editor.cell(6));
    }
};

// Supplies `main` with a QApplication and runs the private slots of the class. The moc output is
// included after it because a class with Q_OBJECT defined in a source file needs its meta-object
// code compiled in that same file.
QTEST_MAIN(TestPresentationGui)
#include "tst_presentation_gui.moc"
