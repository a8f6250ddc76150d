// What assistive technology reads in the attribute grid, through Qt's
// accessibility interface on the real grid, and what a change announces.
#include "GridFixture.h"
#include "desktop/messages/MessageSeam.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QHeaderView>
#include <QSignalSpy>

using SpreadTest::Fixture;

namespace {

QAccessibleTableInterface *tableOf(AttributeGrid *grid)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
    return iface ? iface->tableInterface() : nullptr;
}

}   // namespace

class TestAttributeGridAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void theGridIsATableOfItsRows()
    {
        Fixture f;
        f.showValues(2, {"host", "80"});
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(f.grid);
        QVERIFY(grid);
        QCOMPARE(grid->role(), QAccessible::Table);
        QCOMPARE(grid->text(QAccessible::Name), QString("Attributes"));
        QAccessibleTableInterface *table = grid->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->rowDescription(1), QString("Port (IP port number)"));

        // Every cell is found again as the table's child, and its parent is the table.
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                QAccessibleInterface *cell = table->cellAt(row, column);
                QVERIFY(cell);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->parent(), grid);
                QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
                QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
                QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
            }
        }

        // Fewer rows after a change of type: the table follows.
        f.showValues(3, {""});
        QCOMPARE(table->rowCount(), 1);
        QVERIFY(!table->cellAt(1, 1));
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QString("Extra"));
    }

    // The columns are named for what they hold, whichever way round they stand,
    // while their headers stay hidden on screen.
    void columnsAreNamedAttributeAndValue_data()
    {
        QTest::addColumn<int>("titleColumn");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("titles first") << 1 << QStringList{"Attribute", "Value"};
        QTest::newRow("values first") << 2 << QStringList{"Value", "Attribute"};
    }
    void columnsAreNamedAttributeAndValue()
    {
        QFETCH(int, titleColumn);
        QFETCH(QStringList, names);
        Fixture f;
        SpreadBinding binding;
        binding.pane = &f.pane;
        binding.catalogue = &f.types;
        binding.objects = &f.objects;
        binding.titleColumn = titleColumn;
        binding.valueColumn = 3 - titleColumn;
        f.grid->SpreadSetUp(binding);
        f.showValues(2, {"host", "80"});
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(f.grid);
        QAccessibleTableInterface *table = tableOf(f.grid);
        QVERIFY(grid && table);
        for (int column = 0; column < 2; ++column) {
            QCOMPARE(table->columnDescription(column), names.at(column));
            // Row 0 of the children: the corner, then the column headers.
            QAccessibleInterface *header = grid->child(column + 1);
            QVERIFY(header);
            QCOMPARE(header->role(), QAccessible::ColumnHeader);
            QCOMPARE(header->text(QAccessible::Name), names.at(column));
        }
        QVERIFY(f.grid->horizontalHeader()->isHidden());
    }

    // A value cell is named after its attribute and reads as the user sees it:
    // its value, the grey placeholder of its default, or the mixed marker.
    void valueCellsReadWhatIsShown_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const QStringList serial{"Com2", "19200", "", "..."};
        QTest::newRow("a value in a list cell") << 1 << serial << 2 << "Bit rate (bps)"
                                                << "19200";
        QTest::newRow("a grey default in a list cell") << 1 << serial << 3 << "Flow control"
                                                       << "(Default: No)";
        QTest::newRow("mixed values") << 1 << serial << 4 << "Character time-out (ms)"
                                      << "...";
        QTest::newRow("an attribute without title") << 1 << serial << 1 << "Port"
                                                    << "Com2";
        QTest::newRow("a value in a text cell") << 2 << QStringList{"host", ""} << 1 << "Host (IP address)"
                                                << "host";
        QTest::newRow("a grey default in a text cell")
            << 2 << QStringList{"host", ""} << 2 << "Port (IP port number)"
            << "(Default: 26486)";
    }
    void valueCellsReadWhatIsShown()
    {
        QFETCH(int, type);
        QFETCH(QStringList, values);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, text);
        Fixture f;
        f.showValues(type, values);
        QAccessibleTableInterface *table = tableOf(f.grid);
        QVERIFY(table);
        QAccessibleInterface *cell = table->cellAt(row - 1, f.grid->valueColumn() - 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), name);
        QCOMPARE(cell->text(QAccessible::Value), text);
        QVERIFY(cell->state().editable);
        // The text as a screen reader reads a text field, character by character.
        QAccessibleTextInterface *characters = cell->textInterface();
        QVERIFY(characters);
        QCOMPARE(characters->text(0, characters->characterCount()), text);
        // The row is headed by the attribute's title cell.
        const QList<QAccessibleInterface *> headers = cell->tableCellInterface()->rowHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first(), table->cellAt(row - 1, f.grid->titleColumn() - 1));
        QCOMPARE(headers.first()->text(QAccessible::Name), name);
        QVERIFY(headers.first()->state().readOnly);
    }

    // Typing into a cell changes what it reads, and the table's model reports the
    // cell as changed, which the table view announces to assistive technology as
    // a change of that cell.
    void aTypedValueIsReadAndAnnounced()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(2, {"host", ""});
        QAccessibleTableInterface *table = tableOf(f.grid);
        QVERIFY(table);
        const int column = f.grid->valueColumn() - 1;
        QAccessibleInterface *cell = table->cellAt(1, column);
        QVERIFY(cell);
        f.grid->SpreadFocusRow(2);
        QVERIFY(cell->state().focused);

        QSignalSpy changed(f.grid->model(), &QAbstractItemModel::dataChanged);
        QTest::keyClicks(f.line(2), "8080");
        QCOMPARE(cell->text(QAccessible::Value), QString("8080"));
        const QModelIndex index = f.grid->model()->index(1, column);
        QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), QString("8080"));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toModelIndex(), index);
        QCOMPARE(changed.last().at(1).toModelIndex(), index);
        // A value shown by the program is announced as well.
        f.showValues(2, {"host", "99"});
        QCOMPARE(changed.last().at(0).toModelIndex(), index);
        QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), QString("99"));
    }
};

QTEST_MAIN(TestAttributeGridAccess)
#include "tst_attributegridaccess.moc"
