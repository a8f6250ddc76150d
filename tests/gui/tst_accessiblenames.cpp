// What a screen reader hears of the real window, read through Qt's accessibility
// interface: the type field keeps its label's name whatever it shows, the default
// channel's row says so, and the grid's columns are named.
#include "GuiEditor.h"

#include "attributegrid/AttributeGrid.h"
#include "desktop/messages/MessageSeam.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>

using Gui::Editor;

namespace {

// The descriptions of the object list's rows, from the first channel on.
QStringList rowDescriptions(Editor &editor)
{
    QAccessibleInterface *list =
        QAccessible::queryAccessibleInterface(editor->control<ObjectListBox>("CtrlObjList"));
    QStringList result;
    if (!list || !list->tableInterface())
        return {"no table"};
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
        QVERIFY(
            type->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }

    void defaultChannelRowSaysSo()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        QCOMPARE(editor.rows(), (QStringList{"", "* Plant Room", "Modem Line", "TCP/IP"}));
        QCOMPARE(rowDescriptions(editor), (QStringList{"default channel", "", ""}));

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
        QCOMPARE(grid->tableInterface()->columnDescription(0), QString("Attribute"));
        QCOMPARE(grid->tableInterface()->columnDescription(1), QString("Value"));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
