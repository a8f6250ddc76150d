// One Tab cycle through the real window, walked with real keys: Tab and
// Shift+Tab pass the same controls in opposite orders, every enabled and visible
// control that the mouse can focus among them once, the grid's value cells
// row after row; a second round forward passes them as the first did.
#include "GuiEditor.h"

#include "desktop/messages/MessageSeam.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using Gui::Editor;

namespace {

// Rows of the fixture's list: the empty first line, then the channels in file order.
enum Row { Empty = 0, PlantRoom = 1, Office = 3, Legacy = 5 };

// The state the window is put in before the walk.
enum class Setup { Select, Change, Add, ReadOnly };

}   // namespace

Q_DECLARE_METATYPE(Setup)

namespace {

// A focus stop as the walk records it: the control's object name, a value cell
// of the grid as the grid's name and the cell's row.
QString stopName(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *grid = qobject_cast<const AttributeGrid *>(w); grid && grid != widget) {
            for (int row = 1; row <= grid->shownRows(); ++row) {
                const QWidget *cell = grid->valueCell(row);
                if (cell == widget || cell->isAncestorOf(widget))
                    return grid->objectName() + QLatin1Char(':') + QString::number(row);
            }
        }
    }
    return widget->objectName();
}

// Presses Tab (or Shift+Tab) until the focus is back on `start`, recording
// where it goes; the start comes first. Stops after `bound` keys.
QStringList walk(Editor &editor, QWidget *start, bool forward, int bound = 60)
{
    QStringList stops{stopName(start)};
    for (int step = 0; step < bound; ++step) {
        if (forward)
            editor.press(Qt::Key_Tab);
        else
            editor.press(Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget *focus = QApplication::focusWidget();
        if (focus == start)
            return stops;
        stops << stopName(focus);
    }
    stops << QStringLiteral("(no way back after %1 keys)").arg(bound);
    return stops;
}

// What a user can focus with the mouse in the window as it is: every enabled
// and visible control that takes the focus on a click, by the name the walk
// records it under. A control whose focus goes to another one (a list cell's
// text part) counts as that one.
QStringList mouseControls(MainWindow &window)
{
    QStringList names;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::ClickFocus)
            || widget->focusProxy())
            continue;
        QWidget *owner = widget;
        while (owner->parentWidget() && owner->parentWidget()->focusProxy() == owner)
            owner = owner->parentWidget();
        const QString name = stopName(owner);
        // The grid itself hands the focus to its active cell when it has rows.
        const auto *grid = qobject_cast<AttributeGrid *>(owner);
        if ((!grid || grid->shownRows() == 0) && !names.contains(name))
            names << name;
    }
    names.sort();
    return names;
}

}   // namespace

class TestFocusCycle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void tabAndShiftTabWalkOneCycle_data()
    {
        QTest::addColumn<int>("row");   // the list's line selected
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("expected");   // the controls after the list, in Tab order
        const QStringList buttons{"ButtonEnter", "ButtonSetAsDefault", "ButtonRoutingTool", "CtrlParaServer"};
        const QStringList fields{"CtrlAttrName", "CtrlAttrDescription"};
        const QStringList serialRows{"CtrlAttrSpread:1", "CtrlAttrSpread:2", "CtrlAttrSpread:3",
                                     "CtrlAttrSpread:4", "CtrlAttrSpread:5", "CtrlAttrSpread:6"};
        QTest::newRow("a serial channel selected")
            << int(PlantRoom) << Setup::Select << fields + serialRows + QStringList{"CtrlAttrHelp"} + buttons;
        QTest::newRow("a network channel selected")
            << int(Office) << Setup::Select
            << fields + QStringList{"CtrlAttrSpread:1", "CtrlAttrSpread:2", "CtrlAttrHelp"} + buttons;
        QTest::newRow("the empty first line")
            << int(Empty) << Setup::Select
            << fields + QStringList{"CtrlAttrSpread", "CtrlAttrHelp"} + buttons;
        QTest::newRow("a channel of an unknown type")
            << int(Legacy) << Setup::Select
            << fields + QStringList{"CtrlAttrSpread", "CtrlAttrHelp"} + buttons;
        QTest::newRow("a change pending: Undo too")
            << int(Office) << Setup::Change
            << fields + QStringList{"CtrlAttrSpread:1",  "CtrlAttrSpread:2", "CtrlAttrHelp",
                                    "ButtonEnter",       "ButtonUndo",       "ButtonSetAsDefault",
                                    "ButtonRoutingTool", "CtrlParaServer"};
        QTest::newRow("a new channel: the type too")
            << int(Empty) << Setup::Add
            << QStringList{"CtrlAttrName",      "CtrlAttrType",  "CtrlAttrDescription", "CtrlAttrSpread",
                           "CtrlAttrHelp",      "ButtonEnter",   "ButtonUndo",          "ButtonSetAsDefault",
                           "ButtonRoutingTool", "CtrlParaServer"};
        QTest::newRow("read only: no Enter, Set as default or server")
            << int(Office) << Setup::ReadOnly
            << fields
                   + QStringList{"CtrlAttrSpread:1", "CtrlAttrSpread:2", "CtrlAttrHelp", "ButtonRoutingTool"};
    }
    void tabAndShiftTabWalkOneCycle()
    {
        QFETCH(int, row);
        QFETCH(Setup, setup);
        QFETCH(QStringList, expected);
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        if (setup == Setup::ReadOnly) {
            editor.press(Qt::Key_Q, Qt::ControlModifier);
            QTRY_VERIFY(editor->control<QAction>("MenuReadOnly")->isChecked());
        }
        editor.clickRow(row);
        auto *list = editor->control<ObjectListBox>("CtrlObjList");
        if (setup == Setup::Change) {
            editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QStringLiteral("2"));
            QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QStringLiteral("Change"));
        } else if (setup == Setup::Add) {
            editor.press(Qt::Key_Return);
            QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QStringLiteral("Add"));
            QVERIFY(editor->control<QComboBox>("CtrlAttrType")->isEnabled());
        }
        list->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        // Passing through is no edit: the edit cycle stays where it is.
        auto *enter = editor->control<QPushButton>("ButtonEnter");
        const QString mode = enter->text();

        const QStringList forward = walk(editor, list, true);
        QCOMPARE(forward, QStringList{"CtrlObjList"} + expected);
        QCOMPARE(enter->text(), mode);
        // Every control the mouse can use, and nothing else, once.
        QStringList once = forward;
        once.sort();
        QCOMPARE(once, mouseControls(*editor));

        // Shift+Tab passes the same controls the other way round.
        const QStringList backward = walk(editor, list, false);
        QStringList reversed{forward.first()};
        for (qsizetype i = forward.size() - 1; i > 0; --i)
            reversed << forward.at(i);
        QCOMPARE(backward, reversed);
        QCOMPARE(enter->text(), mode);
        // Forward again after the walk back: the same round.
        QCOMPARE(walk(editor, list, true), forward);
        QCOMPARE(enter->text(), mode);
        QCOMPARE(editor.selectedRows(), QList<int>{row});

        // Shift+Tab into the description area describes the row it goes on to.
        auto *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        auto *area = editor->control<QPlainTextEdit>("CtrlAttrHelp");
        QWidget *after = QApplication::focusWidget();
        while (stopName(after) != QLatin1String("CtrlAttrHelp")) {
            editor.press(Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(QApplication::focusWidget() != after);
            after = QApplication::focusWidget();
        }
        if (grid->shownRows() > 0) {
            QCOMPARE(area->toPlainText(), grid->cellDescription(grid->shownRows()));
            editor.press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), grid->valueCell(grid->shownRows()));
        }
        if (setup == Setup::Change || setup == Setup::Add)
            QTest::mouseClick(editor->control<QPushButton>("ButtonUndo"), Qt::LeftButton);
    }
};

QTEST_MAIN(TestFocusCycle)
#include "tst_focuscycle.moc"
