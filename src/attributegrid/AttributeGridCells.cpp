// The grid's rows and value cells: building them for a type, column widths,
// the active cell and focus, and the keys of a value cell.
#include "attributegrid/AttributeGrid.h"
#include "attributegrid/DescriptionArea.h"
#include "core/SharedTexts.h"
#include "desktop/FocusHelpers.h"
#include "desktop/KeyCodes.h"
#include "desktop/Twips.h"
#include "desktop/WidestText.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <memory>

namespace {

const char *const RowProperty = "zezSpreadRow";
constexpr int ColumnMarginTwips = 100;
// Above and below a row's text.
constexpr int RowPaddingTwips = 75;

// Title cells are static text in the button face colours of the palette.
class TitleCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = option->palette.brush(QPalette::Button);
        option->palette.setBrush(QPalette::Text, option->palette.brush(QPalette::ButtonText));
    }
};

// Up, Down, Page Up and Page Down without Ctrl, Alt or Shift: keys that walk the rows.
bool walksRows(const QKeyEvent &event)
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event.key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

}   // namespace

void AttributeGrid::setUpTitleCells()
{
    setItemDelegateForColumn(m_titleColumn, new TitleCellDelegate(this));
}

void AttributeGrid::buildRows(const TypeDef &type)
{
    // A focused cell is about to go: the grid holds the focus meanwhile and hands
    // it to the new active cell afterwards.
    const bool hadFocus = hasFocusWithin();
    m_building = true;
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    cancelTip();
    setRowCount(0);
    const int count = std::clamp(type.attributeCount, 0, TypeDef::MaxAttributes);
    setRowCount(count);
    for (int row = 1; row <= count; ++row) {
        const AttrDef &attr = type.attr[size_t(row)];
        auto title = new QTableWidgetItem(attr.shownTitle());
        title->setFlags(Qt::ItemIsEnabled);
        setItem(row - 1, m_titleColumn, title);
        auto value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled);
        setItem(row - 1, m_valueColumn, value);
        setCellWidget(row - 1, m_valueColumn, makeValueCell(attr, row));
    }
    m_building = false;
    fitWholeRows();
    scrollToTop();
    if (hadFocus)
        spreadFocusReceived();
}

QWidget *AttributeGrid::makeValueCell(const AttrDef &attr, int row)
{
    QWidget *cell = nullptr;
    if (!attr.choiceList.isEmpty()) {
        auto list = new QComboBox;
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);   // typed text never joins the list
        list->setCompleter(nullptr);
        list->setFrame(false);
        list->addItems(attr.choiceList.split(Tab, Qt::SkipEmptyParts));
        list->lineEdit()->setMaxLength(MaxCellLength);
        connect(list, &QComboBox::activated, this, [this, row] { spreadDropDownChanged(row); });
        connect(list->lineEdit(), &QLineEdit::textEdited, this, [this, row] { typedIntoCell(row); });
        // A click into the text part selects the text as a key does (see eventFilter).
        list->lineEdit()->setProperty(RowProperty, row);
        list->lineEdit()->installEventFilter(this);
        cell = list;
    } else {
        auto line = new QLineEdit;
        line->setFrame(false);
        line->setMaxLength(MaxCellLength);
        connect(line, &QLineEdit::textEdited, this, [this, row] { typedIntoCell(row); });
        cell = line;
    }
    // The grid takes Tab focus and hands it to the active cell; the cells are
    // left out of the window's tab chain.
    cell->setFocusPolicy(Qt::ClickFocus);
    cell->setProperty(RowProperty, row);
    cell->setAccessibleName(attr.shownTitle());
    cell->installEventFilter(this);
    // The table's model holds what the cell shows, so that a change of the text is
    // announced as a change of the cell.
    connect(cellEditor(cell), &QLineEdit::textChanged, this, [this, row](const QString &text) {
        if (QTableWidgetItem *value = item(row - 1, m_valueColumn))
            value->setData(Qt::AccessibleTextRole, text);
    });
    return cell;
}

QLineEdit *AttributeGrid::cellEditor(QWidget *cell)
{
    if (auto *list = qobject_cast<QComboBox *>(cell))
        return list->lineEdit();
    return qobject_cast<QLineEdit *>(cell);
}

QWidget *AttributeGrid::valueCell(int row) const
{
    if (row < 1 || row > rowCount())
        return nullptr;
    return cellWidget(row - 1, m_valueColumn);
}

// Title column: the widest title + 100 twips; value column: the rest of the
// grid's width less another 100 twips.
void AttributeGrid::setColumnWidths()
{
    int widest = 0;
    for (int row = 0; row < rowCount(); ++row) {
        if (const QTableWidgetItem *title = item(row, m_titleColumn))
            widest = std::max(widest, fontMetrics().horizontalAdvance(title->text()));
    }
    setColumnWidth(m_titleColumn, widest + titleTextMargins() + twipsToPixels(ColumnMarginTwips));
    fitValueColumn();
}

// Beyond a value text's width, what a value cell takes for itself: a text cell
// the edit field's margins, a list cell also its button.
int AttributeGrid::valueCellChrome(bool list) const
{
    constexpr int Probe = 200;
    const int height = rowHeight();
    QStyleOptionFrame line;
    line.initFrom(this);
    line.lineWidth = 0;   // the cells have no frame of their own
    line.rect = QRect(0, 0, Probe, height);
    // An edit field keeps two pixels on either side of its text, and a pixel for
    // the caret after it.
    const int lineRoom =
        style()->subElementRect(QStyle::SE_LineEditContents, &line, nullptr).width() - 2 * 2 - 1;
    int chrome = Probe - lineRoom;
    if (list) {
        QStyleOptionComboBox box;
        box.initFrom(this);
        box.editable = true;
        box.frame = false;
        box.rect = QRect(0, 0, Probe, height);
        chrome += Probe
                  - style()
                        ->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, nullptr)
                        .width();
    }
    return chrome;
}

int AttributeGrid::requiredWidth() const
{
    // The types share many texts (port names, bit rates, default placeholders):
    // each distinct text counts once, a value with the wider of its cells'
    // room around it.
    QHash<QString, int> titles;
    QHash<QString, int> values;
    const int listChrome = valueCellChrome(true);
    const int lineChrome = valueCellChrome(false);
    for (int t = 1; t <= TypeCatalogue::Count; ++t) {
        const TypeDef *type = typeAt(t);
        if (!type)
            continue;
        for (int slot = 1; slot <= std::min(type->attributeCount, TypeDef::MaxAttributes); ++slot) {
            const AttrDef &attr = type->attr[size_t(slot)];
            titles.insert(attr.shownTitle(), 0);
            QStringList texts = attr.choiceList.split(Tab, Qt::SkipEmptyParts);
            if (!attr.defaultValue.isEmpty())
                texts << defaultPlaceholder(attr.defaultValue);
            const int chrome = attr.choiceList.isEmpty() ? lineChrome : listChrome;
            for (const QString &text : std::as_const(texts)) {
                int &room = values[text];
                room = std::max(room, chrome);
            }
        }
    }
    const auto entries = [](const QHash<QString, int> &texts) {
        std::vector<WidestText::Entry> list;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            list.push_back({it.key(), it.value()});
        return list;
    };
    const QFontMetrics metrics = fontMetrics();
    const auto measure = [&metrics](const QString &text) { return metrics.horizontalAdvance(text); };
    WidestText widest(font());
    const int widestTitle = std::max(0, widest.widest(entries(titles), measure));
    int widestValue = std::max(0, widest.widest(entries(values), measure));
    const int margin = twipsToPixels(ColumnMarginTwips);
    const int titleColumn = widestTitle + titleTextMargins() + margin;
    // A cell lies within its column's grid line; and text drawn at another device
    // pixel ratio may come out a pixel wider than it measures.
    constexpr int TextSlack = 2;
    widestValue += (showGrid() ? 1 : 0) + TextSlack;
    // The value column ends 100 twips short of the grid's edge, and never under
    // the scroll bar (see fitValueColumn).
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return titleColumn + widestValue + std::max(margin, 2 * frameWidth() + scrollBar);
}

// The room a cell keeps on either side of its text; a title column narrower
// than its text plus these would cut the widest title short.
int AttributeGrid::titleTextMargins() const
{
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

// One line of text in the grid's font, with room for a value cell's edit field.
int AttributeGrid::rowHeight() const
{
    return fontMetrics().height() + twipsToPixels(RowPaddingTwips);
}

void AttributeGrid::fitValueColumn()
{
    const int title = columnWidth(m_titleColumn);
    const int rest = width() - title - twipsToPixels(ColumnMarginTwips);
    // Never under the vertical scroll bar, where the cell's list button would hide.
    setColumnWidth(m_valueColumn, std::max(std::min(rest, viewport()->width() - title), 0));
}

// The window lays the grid out anew when it is resized; the value column follows
// the grid's width, the title column keeps its width.
void AttributeGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    fitWholeRows();
    fitValueColumn();
}

// When the rows do not all fit, the rows area ends at the last row that fits
// whole; the strip below it stays empty. Scrolling goes a row at a time, so no
// row is ever shown in part.
void AttributeGrid::fitWholeRows()
{
    const int room = contentsRect().height();
    const int row = rowHeight();
    const int spare = (row > 0 && rowCount() * row > room) ? room % row : 0;
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
}

int AttributeGrid::wholeRowsShown() const
{
    const int row = rowHeight();
    return row > 0 ? std::min(rowCount(), viewport()->height() / row) : 0;
}

int AttributeGrid::neededHeight() const
{
    int rows = 0;
    for (int t = 1; t <= TypeCatalogue::Count; ++t)
        if (const TypeDef *type = typeAt(t))
            rows = std::max(rows, std::min(type->attributeCount, TypeDef::MaxAttributes));
    // No headers and no horizontal scroll bar: the rows and the frame.
    return rows * rowHeight() + 2 * frameWidth();
}

void AttributeGrid::showFromFirstRow()
{
    // Only a grid that holds the focus moves it to row 1. Any other starts at
    // row 1 when it gets the focus (spreadFocusReceived).
    if (hasFocusWithin())
        activateRow(1, Qt::OtherFocusReason);
    else
        setCurrentIndex(QModelIndex());
    scrollToTop();
}

bool AttributeGrid::hasFocusWithin() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void AttributeGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    spreadFocusReceived(event->reason());
}

void AttributeGrid::spreadFocusReceived(Qt::FocusReason reason)
{
    if (m_building || rowCount() == 0)
        return;
    int row = std::max(activeRow(), 1);
    if (reason == Qt::TabFocusReason)
        row = 1;
    else if (reason == Qt::BacktabFocusReason)
        row = rowCount();
    activateRow(row, reason);
}

void AttributeGrid::descriptionAreaFocused(Qt::FocusReason reason)
{
    if (reason == Qt::BacktabFocusReason && !m_building)
        setActiveRowQuietly(rowCount());
}

// Makes the value cell of `row` the active cell without moving the focus.
void AttributeGrid::setActiveRowQuietly(int row)
{
    if (row < 1 || row > rowCount())
        return;
    m_followFocus = false;
    setCurrentCell(row - 1, m_valueColumn);
    m_followFocus = true;
}

// The table view gives the cell widget of a new current cell the focus; a quiet
// change of the active row leaves the focus where it is.
bool AttributeGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == QAbstractItemView::CurrentChanged && !m_followFocus)
        return false;
    return QTableWidget::edit(index, trigger, event);
}

// Makes the value cell of `row` the active cell and, when the grid is visible,
// gives it the focus with its whole text selected (the cell enters edit mode).
void AttributeGrid::activateRow(int row, Qt::FocusReason reason)
{
    QWidget *cell = valueCell(row);
    if (!cell)
        return;
    setActiveRowQuietly(row);
    if (isVisible() && cell->isEnabled())
        cell->setFocus(reason);
    FocusSelectAll(cell);
    spreadEditModeChanged(row);
}

// The active cell stays in the value column; when the grid has the focus, a new
// active cell takes it (arrow keys and clicks move between rows).
void AttributeGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    if (m_building || !current.isValid())
        return;
    if (current.row() != previous.row())
        emit activeRowChanged();
    if (current.column() != m_valueColumn) {
        setCurrentCell(current.row(), m_valueColumn);
        return;
    }
    QWidget *cell = valueCell(current.row() + 1);
    if (m_followFocus && cell && hasFocusWithin() && !cell->hasFocus())
        activateRow(current.row() + 1, Qt::OtherFocusReason);
}

void AttributeGrid::spreadEditModeChanged(int row)
{
    if (QWidget *cell = valueCell(row))
        m_editStartText = fieldText(cell);
}

void AttributeGrid::spreadKeyUp()
{
    QWidget *cell = valueCell(activeRow());
    if (cell && fieldText(cell) != m_editStartText)
        reportChange(cell);
}

// The text of a cell changed under the user's typing. Key up reports it too, but
// a key still held when Enter is pressed has not come up yet; the change must be
// known before the Enter button acts on the pane.
void AttributeGrid::typedIntoCell(int row)
{
    if (row != activeRow())
        return;
    spreadKeyUp();
    // The key's own key up need not report the same change again.
    m_typingReported = true;
    tellValueEdited(row);
}

void AttributeGrid::spreadDropDownChanged(int row)
{
    if (QWidget *cell = valueCell(row)) {
        reportChange(cell);
        tellValueEdited(row);
    }
}

void AttributeGrid::reportChange(QWidget *cell)
{
    if (m_building || filling())
        return;
    // Typing turns the cell to the window text colour; a default that comes back
    // (the typing over it taken back) is grey again, as it reads back as unset.
    setFieldTextGrey(cell, isDefaultPlaceholder(fieldText(cell)));
    emit fieldChanged(this, QString());
}

// Every edit of a cell's text is told, also one that brings back the text the
// cell had when its edit began (no change of the pane, but a value that may
// break its rule no longer).
void AttributeGrid::tellValueEdited(int row)
{
    if (!m_building && !filling())
        emit valueEdited(row);
}

bool AttributeGrid::valueIsSet(int row) const
{
    const QWidget *cell = valueCell(row);
    if (!cell)
        return false;
    const QString text = fieldText(cell);
    return !text.isEmpty() && !isDefaultPlaceholder(text);
}

void AttributeGrid::resetToDefault(int row)
{
    QWidget *cell = valueCell(row);
    const AttrDef *attr = attrOfRow(row);
    if (!cell || !attr || !valueIsSet(row) || m_building || filling())
        return;
    // The edit is reported first: the edit cycle turns the cell back to the
    // window text colour, which the placeholder then greys again.
    emit fieldChanged(this, resetToDefaultName());
    const bool placeholder = !attr->defaultValue.isEmpty();
    setFieldText(cell, placeholder ? defaultPlaceholder(attr->defaultValue) : QString());
    setFieldTextGrey(cell, placeholder);
    if (row == activeRow())
        m_editStartText = fieldText(cell);
    tellValueEdited(row);
}

QMenu *AttributeGrid::valueCellMenu(int row)
{
    QLineEdit *editor = cellEditor(valueCell(row));
    QMenu *menu = editor ? editor->createStandardContextMenu() : new QMenu;
    menu->addSeparator();
    QAction *reset =
        menu->addAction(resetToDefaultName() + QLatin1Char('\t')
                        + QKeySequence(Qt::CTRL | Qt::Key_Delete).toString(QKeySequence::NativeText));
    reset->setObjectName(QStringLiteral("MenuResetToDefault"));
    reset->setEnabled(valueIsSet(row));
    connect(reset, &QAction::triggered, this, [this, row] { resetToDefault(row); });
    return menu;
}

QString AttributeGrid::resetToDefaultName()
{
    return tr("Reset to Default");
}

bool AttributeGrid::eventFilter(QObject *watched, QEvent *event)
{
    const int row = watched->property(RowProperty).toInt();
    QWidget *cell = valueCell(row);
    if (!cell || (watched != cell && watched != cellEditor(cell)))
        return QTableWidget::eventFilter(watched, event);
    // The mark of a value that breaks its rule follows the palette.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        && watched == cellEditor(cell))
        drawProblemMark(row);
    // The text part of a list cell sees only the mouse; the cell sees the rest.
    if (watched != cell && event->type() != QEvent::MouseButtonPress
        && event->type() != QEvent::MouseButtonDblClick && event->type() != QEvent::ContextMenu)
        return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ContextMenu: {
        const std::unique_ptr<QMenu> menu(valueCellMenu(row));
        menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    case QEvent::KeyPress:
        if (cellKeyPress(row, cell, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::KeyRelease:
        // A key that took the active row elsewhere (Tab, Shift+Tab) comes up in
        // the cell it left: the edit start text is not that cell's.
        if (!m_typingReported && row == activeRow())
            spreadKeyUp();
        m_typingReported = false;
        break;
    case QEvent::FocusIn: {
        const bool handled = QTableWidget::eventFilter(watched, event);   // makes the cell active
        // A click would put the caret where the pointer is: the click that brought
        // the focus selects the whole text instead, as a key does.
        const bool byMouse = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        m_selectOnClick = byMouse ? cell : nullptr;
        FocusSelectAll(cell);
        spreadEditModeChanged(row);
        return handled;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // (A press on a list cell's button opens its list as usual.)
        if (m_selectOnClick == cell && watched == cellEditor(cell)
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_selectOnClick = nullptr;
            FocusSelectAll(cell);
            return true;
        }
        m_selectOnClick = nullptr;
        break;
    case QEvent::Enter: cancelTip(); break;
    default: break;
    }
    return QTableWidget::eventFilter(watched, event);
}

// Key down and key press of a value cell. True when the key is used up here.
bool AttributeGrid::cellKeyPress(int row, QWidget *cell, QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool forward = event->key() == Qt::Key_Tab && !modifiers.testFlag(Qt::ShiftModifier);
        const int next = forward ? row + 1 : row - 1;
        if (next >= 1 && next <= rowCount())
            activateRow(next, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        else
            spreadAdvanceOut(forward);
        return true;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        resetToDefault(row);
        return true;
    }
    // What's This? (Shift+F1): the description of the row, to read it whole.
    if (DescriptionArea *area = m_binding.descriptionArea; area && event->matches(QKeySequence::WhatsThis)) {
        area->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // In a list cell Up and Down (and the page keys) walk the rows, as they do in a
    // text cell, and leave the value alone; Alt+Down and F4 open the list, and in
    // the open list the arrows choose.
    if (qobject_cast<QComboBox *>(cell) && walksRows(*event)) {
        keyPressEvent(event);   // the table moves its active cell, as for a text cell
        return true;
    }
    int keyCode = designKeyCode(event->key(), modifiers);
    const ShiftState shiftState = designShiftState(modifiers);
    const AttrDef *attr = attrOfRow(row);
    const bool listOnly = attr && attr->listOnly;
    if (listOnly) {
        ListOnlyKeyDown(keyCode, shiftState);
        if (keyCode == KeyCode::None)
            return true;
    }
    ClearPlaceholderOnKey(cell, keyCode, shiftState);
    if (listOnly) {
        if (auto character = typedCharacter(*event)) {
            int kept = *character;
            ListOnlyKeyPress(kept);
            if (kept == 0)
                return true;
        }
    }
    return false;
}

void AttributeGrid::spreadAdvanceOut(bool forward)
{
    const auto usable = [this](const QWidget *control) {
        return control && control->isEnabled() && control->isVisibleTo(window());
    };
    // The description area is read, not edited: it takes the focus as it is.
    DescriptionArea *area = m_binding.descriptionArea;
    const bool fromArea = area && area->hasFocus();
    if (forward && usable(area) && !fromArea) {
        area->setFocus(Qt::TabFocusReason);
        return;
    }
    const int row = forward ? 1 : rowCount();
    setActiveRowQuietly(row);
    QWidget *target = tabNeighbour(fromArea ? static_cast<QWidget *>(area) : this, forward);
    if (target)
        FocusSelectAll(target);
    else
        activateRow(row, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// The next (or previous) control after (or before) `from`, outside the grid and
// not `from` itself, that takes Tab focus in the window's tab chain; null when
// there is none.
QWidget *AttributeGrid::tabNeighbour(const QWidget *from, bool forward) const
{
    QWidget *candidate = const_cast<QWidget *>(from);
    for (;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == from)
            return nullptr;
        if (candidate == this || isAncestorOf(candidate) || candidate->focusProxy())
            continue;
        if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isEnabled()
            && candidate->isVisibleTo(window()) && candidate->window() == window())
            return candidate;
    }
}
