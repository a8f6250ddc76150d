#pragma once
// The attribute grid, CtrlAttrSpread: a two-column table in the attribute pane
// with one row per attribute of the shown object type, the attribute's title on
// the left and its value on the right. The grid knows no object types: rows,
// titles, defaults, choice lists and help texts all come from the TypeCatalogue.
//
// The grid moves values between its value cells and the framework's PaneRecord
// (attribute row r is pane field r + 3), shows unset values as grey
// "(Default: ...)" placeholders, offers help texts as tips over the titles,
// restricts typing in list-only attributes, and reports the user's edits with
// fieldChanged(). It never calls the framework: the framework hands it its
// records once (SpreadSetUp) and listens to the signal.
//
// Value cells stay in edit mode: each is a QLineEdit, or an editable QComboBox
// when the attribute has a choice list. Rows and columns in this interface are
// counted from 1, as in the catalogue.
//
// Field operations (ShowFieldValue, ReadFieldValue) take any pane control: the
// grid itself (meaning its active value cell), one of its value cells, or a
// text field of the pane (see PaneFieldText.h).

#include "attributegrid/ListOnlyKeyFilter.h"
#include "attributegrid/PaneFieldText.h"
#include "attributegrid/PlaceholderKeyFilter.h"
#include "model/ObjectList.h"
#include "model/ObjectRecord.h"
#include "model/TypeCatalogue.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <functional>

class DescriptionArea;
class QLineEdit;
class QMenu;

// What the grid reads and writes; the framework owns all of it and keeps it
// alive as long as the grid.
struct SpreadBinding {
    PaneRecord *pane = nullptr;
    const TypeCatalogue *catalogue = nullptr;
    const ObjectList *objects = nullptr;
    // SelectedCount: with nothing selected an unset value shows no placeholder.
    // Unset: counts as one selected object.
    std::function<int()> selectedCount;
    // True while the edit cycle is in its Filling mode: edits are then neither
    // reported nor recoloured. Unset: never filling.
    std::function<bool()> filling;
    // TitleColumn and ValueColumn (1 and 2, either way round); 0 keeps the default.
    int titleColumn = 0;
    int valueColumn = 0;
    // What values an attribute takes (its default, the range of its number or its
    // choices), told after its meaning; for a catalogue type and an attribute
    // slot. Unset: nothing more is told.
    std::function<QString(int typeIndex, int slot)> valuesText;
    // The description area after the grid: Tab out of the last value cell goes to
    // it, and from it on to the control after it in the window's tab chain;
    // Shift+F1 in any value cell goes to it. Unset: Tab goes straight to the
    // control after the grid.
    QPointer<DescriptionArea> descriptionArea;
};

// The labelled-line print routine: prints one line under its skip rules.
using PrintFieldFunction = std::function<void(const QString &label, const QString &value)>;

class AttributeGrid : public QTableWidget {
    Q_OBJECT
public:
    // Typing limit of a value cell.
    static constexpr int MaxCellLength = 250;
    // Pause before a help text tip is shown, in milliseconds.
    static constexpr int TipDelay = 200;

    // The grid, named "CtrlAttrSpread". It shows nothing until SpreadSetUp.
    explicit AttributeGrid(QWidget *parent = nullptr);

    // ---- Operations -----------------------------------------------------------
    // One-time configuration: keeps the binding, sets the columns, colours and
    // behaviour; the grid has two columns and no rows (shown type 0).
    void SpreadSetUp(const SpreadBinding &binding);
    // Rebuilds the rows for catalogue type `typeIndex` (0: no rows) unless that
    // type is already shown; then rows, values and column widths stay.
    void SpreadShowType(int typeIndex);
    // Shows pane fields 4.. in the value cells of the shown type.
    void SpreadShowValues();
    // Type change: shows type `typeIndex`, empties every attribute field of the
    // pane for it and shows each cell at its default.
    void SpreadClearValues(int typeIndex);
    // Copies the value cells back into the pane; with no type shown, fields 4..9
    // become "..." (each object keeps its own values).
    void SpreadReadValues();
    // Focus into the grid with row `row`'s value cell active and its text selected.
    void SpreadFocusRow(int row);
    // Hands title-or-key and value of each attribute of type `typeIndex`, for
    // object `objectIndex` of the object list, to `printField`.
    void SpreadPrintAttributes(int objectIndex, int typeIndex, const PrintFieldFunction &printField) const;

    // Shows pane field `field` (0..9) in `control`: the field's text in window text
    // colour, or the grey placeholder of `defaultValue` when the field is empty,
    // a default exists and at least one object is selected.
    void ShowFieldValue(int field, QWidget *control, const QString &defaultValue);
    // Reads `control`'s text into pane field `field`; a placeholder reads as empty.
    void ReadFieldValue(int field, QWidget *control);
    // Replaces each "..." among pane fields 1..9 by object `objectIndex`'s own value.
    void ResolveMixedValues(int objectIndex);

    // ---- Notification handlers -----------------------------------------------
    // The grid wires these to its own events; they are public so that a caller
    // can drive them without synthesising events.
    //
    // The grid got the focus: the active cell moves into the value column of the
    // active row (row 1 when there is none) and that cell takes the focus. Tab
    // into the grid starts at row 1, Shift+Tab into it at the last row, so that
    // both keys walk the cells of one cycle through the window.
    void spreadFocusReceived(Qt::FocusReason reason = Qt::OtherFocusReason);
    // The description area got the focus: by Shift+Tab from the control after
    // it, the last row becomes the active one (and the one described), where
    // Shift+Tab goes on into the grid.
    void descriptionAreaFocused(Qt::FocusReason reason);
    // A value cell entered edit mode: its text becomes the edit start text.
    void spreadEditModeChanged(int row);
    // A key was released in the active cell: a text that differs from the edit
    // start text reports a change.
    void spreadKeyUp();
    // An entry was picked from a value cell's list: reports a change.
    void spreadDropDownChanged(int row);
    // Tip over cell (column, row): the help text (lines joined by "\n") of a title
    // cell; false (no tip) over value cells and for attributes without help.
    bool spreadTextTip(int column, int row, QString &tipText) const;
    // The help text of row `row`'s attribute, lines joined by "\n"; empty for a
    // row that does not exist or an attribute without help. The tips over the
    // titles show it.
    QString rowHelpText(int row) const;
    // What the window's description area shows of row `row`, and a screen reader
    // reads as the value cell's description: the rule its value breaks when it
    // is marked (setValueProblem), the help text, then the values the attribute
    // takes (SpreadBinding::valuesText), each on lines of their own; empty for a
    // row that does not exist.
    QString cellDescription(int row) const;
    // Every description of an attribute of the catalogue's types that the window's
    // description area can show, as cellDescription tells it of a value that is
    // not marked.
    QStringList descriptionTexts() const;
    // Tab left the last value cell (forward) or Shift+Tab the first: forward, the
    // description area takes the focus, describing the row left; Tab out of the
    // area, or forward without one, and backward, row 1 or the last row becomes
    // active and the focus moves to the next or the previous control of the
    // window's tab chain, as Tab and Shift+Tab move it between the others.
    void spreadAdvanceOut(bool forward);

    // Reset to Default: row `row`'s value cell goes back to its grey default
    // placeholder (empty where the attribute has no default), as an edit of the
    // user's; nothing happens while the cell shows no value of its own.
    void resetToDefault(int row);
    // The value cell of row `row` shows a value of its own (or the mixed-value
    // marker), which Reset to Default can take back.
    bool valueIsSet(int row) const;
    // The context menu of row `row`'s value cell: the text field's own commands
    // and Reset to Default (Ctrl+Del). The caller owns it.
    QMenu *valueCellMenu(int row);
    // "Reset to Default": the command's menu item, and the change it reports.
    static QString resetToDefaultName();

    // ---- Values that break their rule ----
    // Marks the value cell of row `row` as holding a value that breaks its rule,
    // `rule` saying which; an empty `rule` takes the mark away. The mark is an
    // icon at the cell's end in a red made from the palette (problemMarkColour),
    // with the rule as its tip; the rule heads the row's description, and so the
    // value cell's accessible description. The marks go with the rows.
    void setValueProblem(int row, const QString &rule);
    // The rule that row `row`'s value breaks; empty when it is not marked.
    QString valueProblem(int row) const;

    // Another object is shown: the rows are scrolled to the top, as after a change
    // of type, and row 1 is the next active row (at once when the grid has the
    // focus); the focus stays where it is.
    void showFromFirstRow();

    // ---- State ---------------------------------------------------------------
    // Catalogue index of the type whose rows are shown; 0 for none.
    int shownType() const { return m_shownType; }
    // Number of attribute rows shown.
    int shownRows() const { return rowCount(); }
    // Row (1..) of the active cell; 0 when there is none.
    int activeRow() const { return currentRow() + 1; }
    // The value cell of row `row` (1..): a QLineEdit or a QComboBox; null when
    // the row does not exist.
    QWidget *valueCell(int row) const;
    // The grid's width at which every title, and every value, choice and default
    // placeholder of every type in the catalogue, is shown whole.
    int requiredWidth() const;
    // Rows shown whole in the rows area.
    int wholeRowsShown() const;
    // The grid's height at which every row of the catalogue's type with the most
    // attributes is shown whole.
    int neededHeight() const;
    // The text field of a value cell: the cell itself, or a list cell's edit field.
    static QLineEdit *cellEditor(QWidget *cell);
    // The text of the cell that last entered edit mode.
    const QString &editStartText() const { return m_editStartText; }
    // Column numbers (1..) in use.
    int titleColumn() const { return m_titleColumn + 1; }
    int valueColumn() const { return m_valueColumn + 1; }

signals:
    // FieldChanged: the user edited a value cell (typed a key that changed its
    // text, picked a list entry, or reset it to its default). `control` is the
    // grid; the edited cell is its active cell and already has the window text
    // colour. `change` names a change that a command made (resetToDefaultName());
    // it is empty for typing and picking.
    void fieldChanged(QWidget *control, const QString &change);
    // Another row became the active one, or the rows were built anew.
    void activeRowChanged();
    // The user's edit of row `row`'s value (typed, picked or reset to its
    // default) is in its cell: the value can be checked as it now stands.
    void valueEdited(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    // Rows and cells (AttributeGridCells.cpp).
    void setUpTitleCells();
    void buildRows(const TypeDef &type);
    QWidget *makeValueCell(const AttrDef &attr, int row);
    void setColumnWidths();
    void fitValueColumn();
    void fitWholeRows();
    int titleTextMargins() const;
    int valueCellChrome(bool list) const;
    int rowHeight() const;
    void typedIntoCell(int row);
    bool cellKeyPress(int row, QWidget *cell, QKeyEvent *event);
    void setActiveRowQuietly(int row);
    void activateRow(int row, Qt::FocusReason reason);
    QWidget *tabNeighbour(const QWidget *from, bool forward) const;
    bool hasFocusWithin() const;

    // Marks (AttributeGridMarks.cpp). A mark is drawn again when its cell's
    // palette changes.
    void drawProblemMark(int row);
    void tellProblemChanged(int row);

    // Tips (AttributeGridTips.cpp).
    void hoverAt(const QPoint &viewportPos, const QPoint &globalPos);
    void cancelTip();
    void showPendingTip();

    // Helpers.
    QString description(int typeIndex, int slot, const QString &problem) const;
    const TypeDef *typeAt(int typeIndex) const;
    const AttrDef *attrOfRow(int row) const;
    int selectedCount() const;
    bool filling() const;
    void reportChange(QWidget *cell);
    void tellValueEdited(int row);

    SpreadBinding m_binding;
    int m_shownType = 0;
    int m_titleColumn = 0;   // Qt column numbers
    int m_valueColumn = 1;
    QString m_editStartText;
    bool m_building = false;   // rows are being rebuilt
    bool m_followFocus = true;   // a new active cell takes the focus
    bool m_typingReported = false;   // the key being typed has reported its change
    QPointer<QWidget> m_selectOnClick;   // a cell that a click is giving the focus

    QTimer m_tipTimer;
    QPersistentModelIndex m_tipCell;
    QPoint m_tipGlobalPos;
};
