// What a screen reader hears of the real window, read through Qt's accessibility
// interface: the type field keeps its label's name whatever it shows and reads
// what it shows as its value and its selected entry, the default channel's row
// says so, and the grid's columns are named.
#include "GuiEditor.h"

#include "attributegrid/AttributeGrid.h"
#include "desktop/messages/MessageSeam.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

using Gui::Editor;

namespace {

// Channels of every kind the type field shows: a type of its list, a type it
// shows but cannot give (the serial port driven directly), and an unknown type.
const QString EveryKindOfType = QStringLiteral("[VEZuzi]\r\nAutoCheck=4\r\n"
                                               "[Device]\r\nName=Plant Room\r\nType=*WinPort\r\n"
                                               "[Device]\r\nName=Office\r\nType=*TCP/IP\r\n"
                                               "[Device]\r\nName=Service\r\nType=*LocalPort\r\n"
                                               "[Device]\r\nName=Old Link\r\nType=*X25\r\n");
enum Row { PlantRoom = 1, Office = 2, Service = 3, OldLink = 4 };

bool startOnEveryKindOfType(Editor &editor)
{
    return TestSupport::writeFile(editor.configFile(), EveryKindOfType.toUtf8()) && editor.startShown();
}

// The names of the entries a screen reader finds selected in the field's list.
QStringList selectedEntries(QAccessibleInterface *field)
{
    QAccessibleInterface *entries = field->childCount() == 1 ? field->child(0) : nullptr;
    if (!entries)
        return {"no list"};
    QStringList names;
    for (int i = 0; i < entries->childCount(); ++i)
        if (entries->child(i)->state().selected)
            names << entries->child(i)->text(QAccessible::Name);
    return names;
}

// The descriptions of the object list's rows, from the first channel on.
QStringList rowDescriptions(Editor &editor)
{
    QAccessibleInterface *list =
        QAccessible::queryAccessibleInterface(editor->control<ObjectListBox>("CtrlObjList"));
    QStringList result;
    // A list without an accessible table gives the one entry "no table", so the caller's
    // comparison fails with that text in its output instead of following a null pointer.
    if (!list || !list->tableInterface())
        return {"no table"};
    // Row 0, the one with the empty text, is skipped, so entry 0 of the result belongs to list row
    // 1.
    for (int row = 1; row < list->tableInterface()->rowCount(); ++row)
        result << list->tableInterface()->cellAt(row, 0)->text(QAccessible::Description);
    return result;
}

}   // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void typeFieldKeepsItsLabelAsName_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        // Rows 1 and 3 hold channels of different types, so the field's value changes from one
        // data row to the other while the test expects the same name "Type:" for both.
        QTest::newRow("serial channel") << 1 << "Serial port";
        QTest::newRow("network channel") << 3 << "TCP/IP Network";
    }
    void typeFieldKeepsItsLabelAsName()
    {
        QFETCH(int, row);
        QFETCH(QString, value);
        Editor editor;
        QVERIFY(editor.startShown());
        editor.clickRow(row);
        QAccessibleInterface *type =
            QAccessible::queryAccessibleInterface(editor->control<QComboBox>("CtrlAttrType"));
        QVERIFY(type);
        QCOMPARE(type->role(), QAccessible::ComboBox);
        QCOMPARE(type->text(QAccessible::Name), QString("Type:"));
        QCOMPARE(type->text(QAccessible::Value), value);
        QVERIFY(type->actionInterface());
        // A combo box that offers the show-menu action can be opened through the accessibility
        // interface, without mouse or keys.
        QVERIFY(
            type->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }

    // The field in focus, as a screen reader finds it (the window's focus child):
    // its label, the type it shows and that type selected in its list, also
    // after the type is changed with the keyboard.
    void theFocusedTypeFieldReadsItsType()
    {
        Editor editor{QString()};
        QVERIFY(startOnEveryKindOfType(editor));
        editor.clickRow(PlantRoom);
        editor.press(Qt::Key_Return);   // a new channel: the type can be chosen
        editor.press(Qt::Key_Tab);
        auto *types = editor->control<QComboBox>("CtrlAttrType");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(types));

        const auto focused = [&] {
            QAccessibleInterface *window = QAccessible::queryAccessibleInterface(editor.window.get());
            return window ? window->focusChild() : nullptr;
        };
        QAccessibleInterface *field = focused();
        QVERIFY(field);
        QCOMPARE(field->object(), types);
        QVERIFY(field->state().focused);
        QCOMPARE(field->role(), QAccessible::ComboBox);
        QCOMPARE(field->text(QAccessible::Name), QString("Type:"));
        QCOMPARE(field->text(QAccessible::Value), QString("Serial port"));
        QCOMPARE(selectedEntries(field), QStringList{"Serial port"});

        editor.press(Qt::Key_Down);
        QCOMPARE(types->currentText(), QString("TCP/IP Network"));
        field = focused();
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), QString("Type:"));
        QCOMPARE(field->text(QAccessible::Value), QString("TCP/IP Network"));
        QCOMPARE(selectedEntries(field), QStringList{"TCP/IP Network"});
        editor.press(Qt::Key_Escape);
    }

    // Whatever the field shows is its value: an entry of its list, which is then
    // the selected entry, or another text, with no entry selected. Each case
    // follows another channel, so that what the field read before must not stay.
    void theTypeFieldReadsWhatItShows_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("unknown type")
            << int(PlantRoom) << QList<int>{OldLink} << "(Unknown: *X25)" << QStringList{};
        QTest::newRow("a type of the list after an unknown one")
            << int(OldLink) << QList<int>{PlantRoom} << "Serial port" << QStringList{"Serial port"};
        QTest::newRow("network after a serial port")
            << int(PlantRoom) << QList<int>{Office} << "TCP/IP Network" << QStringList{"TCP/IP Network"};
        QTest::newRow("a type that is not in the list")
            << int(Office) << QList<int>{Service} << "Serial port (Hardware directly)" << QStringList{};
        QTest::newRow("channels of two types")
            << int(Office) << QList<int>{PlantRoom, Office} << "..." << QStringList{};
    }
    void theTypeFieldReadsWhatItShows()
    {
        QFETCH(int, before);
        QFETCH(QList<int>, rows);
        QFETCH(QString, value);
        QFETCH(QStringList, selected);
        Editor editor{QString()};
        QVERIFY(startOnEveryKindOfType(editor));
        QAccessibleInterface *field =
            QAccessible::queryAccessibleInterface(editor->control<QComboBox>("CtrlAttrType"));
        QVERIFY(field);
        editor.clickRow(before);
        QVERIFY(!field->text(QAccessible::Value).isEmpty());
        QVERIFY(!selectedEntries(field).contains("no list"));

        editor.clickRow(rows.first());
        for (int row : rows.mid(1))
            editor.clickRow(row, Qt::ControlModifier);
        QCOMPARE(field->text(QAccessible::Name), QString("Type:"));
        QCOMPARE(field->text(QAccessible::Value), value);
        QCOMPARE(selectedEntries(field), selected);
    }

    void defaultChannelRowSaysSo()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        QCOMPARE(editor.rows(), (QStringList{"", "* Plant Room", "Modem Line", "TCP/IP"}));
        // Three descriptions stand against four rows: "default channel" at index 0 is list row 1,
        // the one marked with "* ".
        QCOMPARE(rowDescriptions(editor), (QStringList{"default channel", "", ""}));

        // The button works on the selected channel, so the row is clicked first. Mark and
        // description must then move together, from Plant Room to Modem Line, and the old
        // default's description must be empty again.
        editor.clickRow(2);
        QTest::mouseClick(editor->control<QPushButton>("ButtonSetAsDefault"), Qt::LeftButton);
        QCOMPARE(editor.rows(), (QStringList{"", "Plant Room", "* Modem Line", "TCP/IP"}));
        QCOMPARE(rowDescriptions(editor), (QStringList{"", "default channel", ""}));
    }

    void gridColumnsAreNamed()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        QAccessibleInterface *grid =
            QAccessible::queryAccessibleInterface(editor->control<AttributeGrid>("CtrlAttrSpread"));
        QVERIFY(grid && grid->tableInterface());
        // The accessible columns count from 0.
        QCOMPARE(grid->tableInterface()->columnDescription(0), QString("Attribute"));
        QCOMPARE(grid->tableInterface()->columnDescription(1), QString("Value"));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
