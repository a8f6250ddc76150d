// The attribute grid as assistive technology reads it: a table of attribute
// titles and values (see AttributeGridAccessible.h).
#include "attributegrid/AttributeGridAccessible.h"

#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>

namespace {

// One child of the grid's table: a title or value cell, a (hidden) row or column
// header, or the corner. Rows and columns count from 0 as in the table; a header
// has -1 for the other direction.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(AttributeGrid *grid, int row, int column) : m_grid(grid), m_row(row), m_column(column)
    {
    }

    bool isValid() const override
    {
        // Only the upper bounds are tested, so the -1 of a header passes. A cell handed out for
        // row 5 turns invalid once the grid shrinks to three rows, and valid again when the rows
        // return.
        return m_grid && m_row < m_grid->rowCount() && m_column < m_grid->columnCount();
    }
    // No QObject stands behind a cell, so Qt cannot drop its interface along with an object; the
    // table deletes it by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            // The row test comes first so that a title cell, a value cell and a row header share
            // one name; what remains is a column header or, with both numbers -1, the nameless
            // corner.
            if (m_row >= 0)
                return title();   // a title or value cell, or its row's header
            return m_column >= 0 ? m_grid->model()->headerData(m_column, Qt::Horizontal).toString()
                                 : QString();
        case QAccessible::Value: return isValueCell() ? fieldText(valueCell()) : QString();
        // What the attribute means and takes, as the window's description area shows it.
        case QAccessible::Description: return isValueCell() ? m_grid->cellDescription(m_row + 1) : QString();
        default: return {};
        }
    }
    // The value is typed into the cell's editor, as the user types it.
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid() || !isCell())
            return {};
        // Null for a cell with no place in the view.
        QRect r = m_grid->visualRect(m_grid->model()->index(m_row, m_column));
        if (r.isNull())
            return {};
        // visualRect() answers in viewport coordinates, while assistive technology expects screen
        // coordinates.
        return r.translated(m_grid->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override
    {
        if (m_row < 0 && m_column < 0)
            return QAccessible::Pane;
        if (m_row < 0)
            return QAccessible::ColumnHeader;
        if (m_column < 0)
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        if (!isCell()) {
            s.invisible = true;   // the grid has no visible headers
            return s;
        }
        // In screen coordinates, to compare with rect(). A row scrolled out of the viewport is
        // reported invisible, and so is a cell whose rect() is empty.
        const QRect shown(m_grid->viewport()->mapToGlobal(QPoint(0, 0)), m_grid->viewport()->size());
        s.invisible = !m_grid->isVisible() || !shown.intersects(rect());
        s.disabled = !m_grid->isEnabled();
        if (isValueCell()) {
            QWidget *cell = valueCell();
            s.focusable = true;
            s.editable = true;
            // In a list cell the editor is a widget of its own inside the cell, so both are asked;
            // in a text cell they are the same widget.
            s.focused =
                cell
                && (cell->hasFocus()
                    || (AttributeGrid::cellEditor(cell) && AttributeGrid::cellEditor(cell)->hasFocus()));
            // Independent of the focus: the active row stays marked while the focus is elsewhere.
            // currentRow() counts from 0, as m_row does.
            s.active = m_grid->currentRow() == m_row;
        } else {
            s.readOnly = true;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the exact base matters: the caller gets a void pointer, and the second base
        // lies at another address than the object itself.
        if (type == QAccessible::TableCellInterface && isCell())
            return static_cast<QAccessibleTableCellInterface *>(this);
        // A value cell's text is its editor's: read, caret and selection alike.
        if ((type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface)
            && isValueCell()) {
            // Without a value widget the editor is null, the query gives null too, and no text
            // interface is offered.
            if (QAccessibleInterface *editor =
                    QAccessible::queryAccessibleInterface(AttributeGrid::cellEditor(valueCell())))
                return editor->interface_cast(type);
        }
        return nullptr;
    }

    // ---- QAccessibleTableCellInterface ----
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    // A value cell's row is headed by its title.
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        QAccessibleInterface *grid = parent();
        QAccessibleTableInterface *table = grid ? grid->tableInterface() : nullptr;
        if (!isValueCell() || !table)
            return {};
        // Asked of the table rather than built here, so that the title is the same interface that
        // child() hands out.
        if (QAccessibleInterface *title = table->cellAt(m_row, m_grid->titleColumn() - 1))
            return {title};
        return {};
    }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool isCell() const { return m_row >= 0 && m_column >= 0; }
    // The grid's titleColumn() and valueColumn() count from 1, the table's columns from 0. Headers
    // are ruled out first.
    bool isValueCell() const { return isCell() && m_column == m_grid->valueColumn() - 1; }
    // The grid's valueCell() counts rows from 1.
    QWidget *valueCell() const { return m_grid->valueCell(m_row + 1); }
    QString title() const
    {
        const QTableWidgetItem *item = m_grid->item(m_row, m_grid->titleColumn() - 1);
        return item ? item->text() : QString();
    }

    // Becomes null when the grid is destroyed; isValid() then reports false.
    QPointer<AttributeGrid> m_grid;
    int m_row;
    int m_column;
};

}   // namespace

AttributeGridAccessible::AttributeGridAccessible(AttributeGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

AttributeGridAccessible::~AttributeGridAccessible()
{
    // Registered interfaces stay in Qt's cache until deleted by id.
    for (QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *AttributeGridAccessible::create(const QString &className, QObject *object)
{
    // The name and the widget test are what the static_cast rests on. Null leaves the object to
    // Qt's other factories.
    if (className == QLatin1String("AttributeGrid") && object && object->isWidgetType())
        return new AttributeGridAccessible(static_cast<AttributeGrid *>(object));
    return nullptr;
}

AttributeGrid *AttributeGridAccessible::grid() const
{
    return static_cast<AttributeGrid *>(widget());
}

// Child numbers as a table view with both headers counts them: row 0 holds the
// corner and the column headers, and each row starts with its row header.
int AttributeGridAccessible::childCount() const
{
    // With 3 rows and 2 columns: 4 * 3 = 12 children.
    return (grid()->rowCount() + 1) * (grid()->columnCount() + 1);
}

QAccessibleInterface *AttributeGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // One child number gives the same interface each time, which indexOfChild() relies on. Known
    // entries stay right as rows come and go, but only while the column count is unchanged, since
    // the number is built from it.
    if (const auto known = m_children.constFind(index); known != m_children.constEnd())
        return QAccessible::accessibleInterface(*known);
    const int stride = grid()->columnCount() + 1;
    // With 2 columns the stride is 3: index 7 gives row 7 / 3 - 1 = 1 and column 7 % 3 - 1 = 0;
    // index 2 gives row -1, column 1, a column header; index 0 is the corner.
    auto *cell = new GridCellAccessible(grid(), index / stride - 1, index % stride - 1);
    m_children.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int AttributeGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Finds only children that child() has already handed out, by comparing pointers; any other
    // interface gives -1.
    for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    }
    return -1;
}

QAccessibleInterface *AttributeGridAccessible::childAt(int x, int y) const
{
    // The point comes in screen coordinates. Below the last row the index is invalid; headers are
    // never hit, as only table cells are looked up.
    const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface *AttributeGridAccessible::focusChild() const
{
    const int row = grid()->activeRow();
    // Null for a row outside 1 to rowCount(), so an empty grid has no focus child.
    QWidget *cell = grid()->valueCell(row);
    if (!cell)
        return nullptr;
    const QWidget *editor = AttributeGrid::cellEditor(cell);
    if (!cell->hasFocus() && !(editor && editor->hasFocus()))
        return nullptr;
    // From the grid's count to the table's: active row 3 is table row 2.
    return cellAt(row - 1, grid()->valueColumn() - 1);
}

void *AttributeGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    // The base class answers for the interfaces any widget has.
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *AttributeGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // The inverse of the split in child(): with 2 columns, row 1, column 0 gives 2 * 3 + 0 + 1 =
    // 7. The added ones skip the header row and the row header.
    return child((row + 1) * (columnCount() + 1) + column + 1);
}

QString AttributeGridAccessible::columnDescription(int column) const
{
    return grid()->model()->headerData(column, Qt::Horizontal).toString();
}

QString AttributeGridAccessible::rowDescription(int row) const
{
    // The same text that names the row's cells; a row without a title item gives an empty string.
    const QTableWidgetItem *item = grid()->item(row, grid()->titleColumn() - 1);
    return item ? item->text() : QString();
}

int AttributeGridAccessible::columnCount() const
{
    return grid()->columnCount();
}

int AttributeGridAccessible::rowCount() const
{
    return grid()->rowCount();
}
