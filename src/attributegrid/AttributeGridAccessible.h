#pragma once
// What assistive technology reads in the attribute grid. The value cells are
// widgets laid over the table, so the table's own model holds no text for them;
// this interface reads the grid itself: each cell is named after its attribute's
// title, and a value cell's text is what the cell shows, its value or the grey
// "(Default: ...)" placeholder. The text of a value cell is that of its editor,
// so a screen reader reads and follows the editor's text as in any text field.
//
// The children are laid out as a table view's are (a corner, a column header row,
// and a row header at the start of every row, the headers hidden), so that the
// child numbers in the table view's own accessibility events name the same cells.

#include <QAccessibleWidget>
#include <QHash>

class AttributeGrid;

class AttributeGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AttributeGridAccessible(AttributeGrid *grid);
    ~AttributeGridAccessible() override;

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    // ---- QAccessibleInterface ----
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // ---- QAccessibleTableInterface ----
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells read the grid when asked, so a change of rows needs nothing here.
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    AttributeGrid *grid() const;

    // Interfaces handed out, by child number; they are the table's to delete.
    mutable QHash<int, QAccessible::Id> m_children;
};
