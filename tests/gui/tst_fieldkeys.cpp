// Keys in the pane's fields on the real window: Ctrl+A selects a field's text and
// never every channel, and the arrow keys walk the grid's rows without changing
// a drop-down cell's value.
#include "GuiEditor.h"

#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"
#include "desktop/FocusHelpers.h"
#include "desktop/messages/MessageSeam.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using Gui::Editor;

namespace {

const QString Fixture = QStringLiteral("GuiEdit.Ini");
// What the fixture holds for the channels that a test leaves alone. The entries are in saved
// order, as the lists are compared item by item. Line has no BitRate, so a stray write to it would
// show as an extra entry.
const QStringList Line{"Type=*WinPort", "Description=Dial-up line", "Port=Com2"};
const QStringList Radio{"Type=*WinPort", "Port=Com3", "BitRate=4800"};
const QStringList Net{"Type=*TCP/IP", "Host=10.0.0.1"};

AttributeGrid *grid(Editor &editor)
{
    return editor->control<AttributeGrid>("CtrlAttrSpread");
}

// The text field of a pane field or of a grid row's value cell.
QWidget *field(Editor &editor, const QString &name)
{
    // A name such as row 2 gives the number after the blank, here value cell 2 of the grid. Other
    // names are looked up as object names, which gives null if there is no such widget; the caller
    // checks for that.
    if (name.startsWith(QLatin1String("row ")))
        return AttributeGrid::cellEditor(grid(editor)->valueCell(name.mid(4).toInt()));
    return editor->findChild<QWidget *>(name);
}

}   // namespace

// Checks that a key acts on the widget that has the focus. The tests that edit press Enter and
// Ctrl+S and compare the saved channels, so an edit that spread to other channels shows up there.
// No answers are queued here, as no message box is expected.
class TestFieldKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void ctrlAInAFieldChangesTheShownChannelOnly_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("description") << "CtrlAttrDescription"
                                     << "Spare line"
                                     << QStringList{"Type=*WinPort", "Description=Spare line", "Port=Com1",
                                                    "BitRate=19200"};
        QTest::newRow("grid list cell")
            << "row 2"
            << "9600"
            << QStringList{"Type=*WinPort", "Description=Boiler house", "Port=Com1", "BitRate=9600"};
        // The fixture has no MessageTimeOut for Channel1, so this row also covers an entry that is
        // added rather than replaced; it comes after the existing ones.
        QTest::newRow("grid text cell") << "row 4"
                                        << "500"
                                        << QStringList{"Type=*WinPort", "Description=Boiler house",
                                                       "Port=Com1", "BitRate=19200", "MessageTimeOut=500"};
    }
    void ctrlAInAFieldChangesTheShownChannelOnly()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QStringList, saved);
        Editor editor(Fixture);
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        QWidget *target = field(editor, fieldName);
        QVERIFY(target);
        // A click puts the caret into the text; Ctrl+A then takes the whole text.
        editor.typeInto(target, QString());
        editor.press(Qt::Key_A, Qt::ControlModifier);
        // If the key went to the list, rows 1 to 4 would be selected here and the typed value
        // would go to several channels.
        QCOMPARE(editor.selectedRows(), QList<int>{1});
        QCOMPARE(selText(target), fieldText(target));
        // Typing goes to whatever has the focus, not to the target by name, so the next check
        // fails if Ctrl+A moved the focus away.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(fieldText(target), typed);
        editor.press(Qt::Key_Return);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(MessageSeam::shown().isEmpty(), qPrintable(MessageSeam::shown().join('\n')));
        QCOMPARE(editor.savedChannel("Channel1"), saved);
        QCOMPARE(editor.savedChannel("Line"), Line);
        QCOMPARE(editor.savedChannel("Radio"), Radio);
        QCOMPARE(editor.savedChannel("Net"), Net);
    }

    // Typing a new name over the whole name selected by Ctrl+A renames the one
    // channel, without the question for a selection of several.
    void ctrlAInTheNameFieldRenamesOneChannel()
    {
        Editor editor(Fixture);
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        editor.press(Qt::Key_R, Qt::ControlModifier);
        // Ctrl+R has already selected the name. End drops that selection, so that it is Ctrl+A
        // that has to select the name again.
        editor.press(Qt::Key_End);
        editor.press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor.selectedRows(), QList<int>{2});
        QTest::keyClicks(QApplication::focusWidget(), "DialOut");
        editor.press(Qt::Key_Return);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(MessageSeam::shown().isEmpty(), qPrintable(MessageSeam::shown().join('\n')));
        QCOMPARE(editor.savedNames(), (QStringList{"Channel1", "DialOut", "Radio", "Net"}));
        QCOMPARE(editor.savedChannel("DialOut"), Line);
    }

    void ctrlAInTheListSelectsEveryChannel()
    {
        Editor editor(Fixture);
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        editor.press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor.selectedRows(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(fieldText(editor->control<QWidget>("CtrlAttrDescription")), MixedValue);
    }

    // Walking the grid by keyboard reads the values and changes none; the open
    // list chooses with the same keys.
    void downInADropDownCellMovesAndKeepsTheValue()
    {
        Editor editor(Fixture);
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        grid(editor)->SpreadFocusRow(1);
        auto *port = qobject_cast<QComboBox *>(grid(editor)->valueCell(1));
        QVERIFY(port);
        // A combo box left to itself would take Down as a change to its next entry. Here the key
        // must move from row 1 to row 2 and Up back again, with Com2 still in the cell and the
        // mode still New.
        editor.press(Qt::Key_Down);
        QCOMPARE(grid(editor)->activeRow(), 2);
        editor.press(Qt::Key_Up);
        QCOMPARE(grid(editor)->activeRow(), 1);
        QCOMPARE(fieldText(port), QString("Com2"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("New"));

        editor.press(Qt::Key_Down, Qt::AltModifier);
        // The list may open and close with a delay, so its visibility is polled instead of checked
        // once.
        QTRY_VERIFY(port->view()->isVisible());
        // While the list is open, its view takes the keys. One Down goes from Com2 to Com3 and
        // Return accepts it, which counts as an edit.
        QTest::keyClick(port->view(), Qt::Key_Down);
        QTest::keyClick(port->view(), Qt::Key_Return);
        QTRY_VERIFY(!port->view()->isVisible());
        QCOMPARE(fieldText(port), QString("Com3"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Change"));
        editor.press(Qt::Key_Return);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.savedChannel("Line"),
                 (QStringList{"Type=*WinPort", "Description=Dial-up line", "Port=Com3"}));
    }
};

QTEST_MAIN(TestFieldKeys)
#include "tst_fieldkeys.moc"
