// The attribute grid's set-up and the operations that move values between the
// grid, the pane record and the object list.
#include "attributegrid/AttributeGrid.h"
#include "attributegrid/AttributeGridAccessible.h"
#include "attributegrid/DescriptionArea.h"
#include "desktop/FocusHelpers.h"

#include <QHeaderView>
#include <QScrollBar>

AttributeGrid::AttributeGrid(QWidget *parent) : QTableWidget(parent)
{
    // Screen readers read the cells through an interface of the grid's own. It
    // is in place before anything (a name given below) asks for the grid's.
    static const bool accessibleFactory = [] {
        QAccessible::installFactory(AttributeGridAccessible::create);
        return true;
    }();
    Q_UNUSED(accessibleFactory);
    setObjectName(QStringLiteral("CtrlAttrSpread"));
    setAccessibleName(QStringLiteral("Attributes"));
    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(TipDelay);
    connect(&m_tipTimer, &QTimer::timeout, this, &AttributeGrid::showPendingTip);
    // Keeps the title column in place (see SpreadSetUp).
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0)
            horizontalScrollBar()->setValue(0);
    });
}

void AttributeGrid::SpreadSetUp(const SpreadBinding &binding)
{
    m_binding = binding;
    if (DescriptionArea *area = binding.descriptionArea)
        area->setGrid(this);
    const bool defaultOrder = binding.titleColumn == 0 && binding.valueColumn == 0;
    const bool swapped = binding.titleColumn == 2 && binding.valueColumn == 1;
    m_titleColumn = (defaultOrder || !swapped) ? 0 : 1;
    m_valueColumn = 1 - m_titleColumn;

    setUpdatesEnabled(false);
    viewport()->setCursor(Qt::ArrowCursor);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setTabKeyNavigation(false);   // Tab is handled per value cell
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(rowHeight());
    verticalHeader()->setDefaultSectionSize(rowHeight());
    horizontalHeader()->hide();
    setColumnCount(2);
    // The hidden column headers still name the columns for a screen reader.
    setHorizontalHeaderItem(m_titleColumn, new QTableWidgetItem(tr("Attribute")));
    setHorizontalHeaderItem(m_valueColumn, new QTableWidgetItem(tr("Value")));
    setUpTitleCells();
    setRowCount(0);
    m_shownType = 0;
    setWordWrap(false);
    // The title column is frozen: with two columns, and the value column sized to
    // what the title column leaves, the grid never needs to scroll sideways, so
    // it never does, and the titles stay in place. Rows scroll vertically, with
    // a scroll bar only when they do not fit.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The area below the last row in the button face colour.
    viewport()->setBackgroundRole(QPalette::Button);
    viewport()->setMouseTracking(true);
    setColumnWidths();
    setUpdatesEnabled(true);
}

void AttributeGrid::SpreadShowType(int typeIndex)
{
    if (!typeAt(typeIndex))
        typeIndex = 0;
    if (typeIndex == m_shownType)
        return;
    m_shownType = typeIndex;
    setUpdatesEnabled(false);
    buildRows(*typeAt(typeIndex));
    setColumnWidths();
    setUpdatesEnabled(true);
}

void AttributeGrid::SpreadShowValues()
{
    const TypeDef *type = typeAt(m_shownType);
    if (!type || !m_binding.pane)
        return;
    for (int row = 1; row <= rowCount(); ++row)
        ShowFieldValue(ObjectRecord::attributeField(row), valueCell(row),
                       type->attr[size_t(row)].defaultValue);
    if (hasFocusWithin())
        activateRow(activeRow(), Qt::OtherFocusReason);
}

void AttributeGrid::SpreadClearValues(int typeIndex)
{
    SpreadShowType(typeIndex);
    const TypeDef *type = typeAt(m_shownType);
    if (!type || !m_binding.pane)
        return;
    for (int row = 1; row <= rowCount(); ++row) {
        const int field = ObjectRecord::attributeField(row);
        (*m_binding.pane)[field].clear();
        ShowFieldValue(field, valueCell(row), type->attr[size_t(row)].defaultValue);
    }
}

void AttributeGrid::SpreadReadValues()
{
    if (!m_binding.pane)
        return;
    if (m_shownType == 0) {
        for (int slot = 1; slot <= ObjectRecord::AttributeSlots; ++slot)
            m_binding.pane->attribute(slot) = MixedValue;
        return;
    }
    for (int row = 1; row <= rowCount(); ++row)
        ReadFieldValue(ObjectRecord::attributeField(row), valueCell(row));
}

void AttributeGrid::SpreadFocusRow(int row)
{
    setActiveRowQuietly(row);
    FocusSelectAll(this);
    if (row >= 1 && row <= rowCount())
        activateRow(row, Qt::OtherFocusReason);
}

void AttributeGrid::SpreadPrintAttributes(int objectIndex, int typeIndex,
                                          const PrintFieldFunction &printField) const
{
    const TypeDef *type = typeAt(typeIndex);
    if (!type || !m_binding.objects || !printField || objectIndex < 0 || objectIndex > ObjectList::Capacity)
        return;
    const ObjectRecord &object = (*m_binding.objects)[objectIndex];
    const int count = std::min(type->attributeCount, TypeDef::MaxAttributes);
    for (int slot = 1; slot <= count; ++slot)
        printField(type->attr[size_t(slot)].shownTitle(), object.attribute(slot));
}

void AttributeGrid::ShowFieldValue(int field, QWidget *control, const QString &defaultValue)
{
    if (!m_binding.pane || field < 0 || field >= ObjectRecord::FieldCount || !control)
        return;
    const QString &value = (*m_binding.pane)[field];
    const bool plain = !value.isEmpty() || defaultValue.isEmpty() || selectedCount() == 0;
    setFieldTextGrey(control, !plain);
    setFieldText(control, plain ? value : defaultPlaceholder(defaultValue));
}

void AttributeGrid::ReadFieldValue(int field, QWidget *control)
{
    if (!m_binding.pane || field < 0 || field >= ObjectRecord::FieldCount || !control)
        return;
    const QString text = fieldText(control);
    (*m_binding.pane)[field] = isDefaultPlaceholder(text) ? QString() : text;
}

void AttributeGrid::ResolveMixedValues(int objectIndex)
{
    if (!m_binding.pane || !m_binding.objects || objectIndex < 0 || objectIndex > ObjectList::Capacity)
        return;
    const ObjectRecord &object = (*m_binding.objects)[objectIndex];
    for (int field = 1; field < ObjectRecord::FieldCount; ++field) {
        if ((*m_binding.pane)[field] == MixedValue)
            (*m_binding.pane)[field] = object[field];
    }
}

const TypeDef *AttributeGrid::typeAt(int typeIndex) const
{
    if (!m_binding.catalogue || typeIndex < 0 || typeIndex > TypeCatalogue::Count)
        return nullptr;
    return &(*m_binding.catalogue)[typeIndex];
}

const AttrDef *AttributeGrid::attrOfRow(int row) const
{
    const TypeDef *type = typeAt(m_shownType);
    if (!type || row < 1 || row > rowCount() || row > TypeDef::MaxAttributes)
        return nullptr;
    return &type->attr[size_t(row)];
}

int AttributeGrid::selectedCount() const
{
    return m_binding.selectedCount ? m_binding.selectedCount() : 1;
}

bool AttributeGrid::filling() const
{
    return m_binding.filling && m_binding.filling();
}
