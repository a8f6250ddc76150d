// How the selection is shown in the pane and collected back from it, the type
// picked for a new channel, and the Set as default command. The grid does the
// attribute rows; without a grid (no window) only the pane's records are used.
#include "tool/ToolSub.h"

#include "framework/VEZezi.h"
#include "grid/VEZeziSpread.h"
#include "grid/VEZeziSpreadFields.h"
#include "lib/GenSub1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {
// Type 1's message time-out, whose default follows the flow control shown.
constexpr int SerialType = 1;
constexpr int HandshakeSlot = 3;
constexpr int MessageTimeOutSlot = 4;
} // namespace

void ToolSub::SetUpGrid()
{
    VEZeziSpread *grid = m_controls.attrSpread;
    if (!grid)
        return;
    SpreadBinding binding;
    binding.pane = &m_ezi.pane;
    binding.catalogue = &m_ezi.catalogue;
    binding.objects = &m_ezi.objects;
    binding.selectedCount = [this] { return m_ezi.selectedCount; };
    binding.filling = [this] { return m_ezi.editMode == EditMode::Filling; };
    binding.titleColumn = m_ezi.descriptor.gridLabelColumn;
    binding.valueColumn = m_ezi.descriptor.gridValueColumn;
    // Tab out of the grid goes on to the list, Shift+Tab back to the description.
    binding.advanceForward = m_controls.objList;
    binding.advanceBackward = m_controls.attrDescription;
    grid->SpreadSetUp(binding);
}

void ToolSub::FocusRow(int row)
{
    m_refusedRow = row;
    if (VEZeziSpread *grid = m_controls.attrSpread)
        grid->SpreadFocusRow(row);
}

void ToolSub::PrintAttributes(int index, int type)
{
    if (VEZeziSpread *grid = m_controls.attrSpread)
        grid->SpreadPrintAttributes(index, type, m_print);
}

// A pane text field shown as it is, without a placeholder.
void ToolSub::ShowTextField(int field, QWidget *control)
{
    if (!control)
        return;
    if (VEZeziSpread *grid = m_controls.attrSpread) {
        grid->ShowFieldValue(field, control, QString());
    } else {
        SetFieldText(control, m_ezi.pane[field]);
        SetFieldTextGrey(control, false);
    }
}

void ToolSub::ReadTextField(int field, QWidget *control)
{
    if (!control)
        return;
    if (VEZeziSpread *grid = m_controls.attrSpread) {
        grid->ReadFieldValue(field, control);
    } else {
        const QString text = FieldText(control);
        m_ezi.pane[field] = IsDefaultPlaceholder(text) ? QString() : text;
    }
}

// The type field shows an entry of its list, or any other text (an unknown or
// mixed type, a type that cannot be picked) as the list's placeholder.
void ToolSub::ShowTypeText(const QString &text)
{
    QComboBox *types = m_controls.attrType;
    if (!types)
        return;
    const QSignalBlocker quiet(types);
    const int entry = text.isEmpty() ? -1 : types->findText(text);
    types->setCurrentIndex(entry);
    types->setPlaceholderText(entry < 0 ? text : QString());
    // A text wider than the field (a long type name in a wide font) can still be
    // read in full over the field.
    QStyleOptionComboBox option;
    option.initFrom(types);
    const QRect room = types->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, types);
    types->setToolTip(types->fontMetrics().horizontalAdvance(text) > room.width() ? text : QString());
}

QString ToolSub::TypeText() const
{
    QComboBox *types = m_controls.attrType;
    if (!types)
        return QString();
    return types->currentIndex() < 0 ? types->placeholderText() : types->currentText();
}

void ToolSub::ShowObject()
{
    PaneRecord &pane = m_ezi.pane;
    ShowTextField(ObjectRecord::Name, m_controls.attrName);
    ShowTextField(ObjectRecord::Description, m_controls.attrDescription);

    const QString &key = pane[ObjectRecord::Type];
    const int type = LookupTypeIndex(m_ezi.catalogue, key);
    if (key.isEmpty() || key == MixedValue)
        ShowTypeText(key);
    else if (type != 0)
        ShowTypeText(m_ezi.catalogue[type].displayName);
    else
        ShowTypeText(QStringLiteral("(Unknown: ") + key + QLatin1Char(')'));
    if (m_controls.attrType)
        m_controls.attrType->setEnabled(false);

    VEZeziSpread *grid = m_controls.attrSpread;
    if (grid)
        grid->SpreadShowType(type);
    if (type == SerialType) {
        // The driver waits longer for an answer when it uses hardware flow control.
        const bool hardware = pane[ObjectRecord::FirstAttribute + HandshakeSlot - 1].compare(
                                  QStringLiteral("HardWare"), Qt::CaseInsensitive) == 0;
        m_ezi.catalogue[SerialType].attr[MessageTimeOutSlot].defaultValue =
            hardware ? QStringLiteral("600") : QStringLiteral("100");
    }
    if (grid)
        grid->SpreadShowValues();
}

bool ToolSub::ApplyPane(int index)
{
    ReadTextField(ObjectRecord::Name, m_controls.attrName);
    ReadTextField(ObjectRecord::Description, m_controls.attrDescription);
    // The description field wraps long texts over several lines, but the file keeps
    // one line per value: a line break pasted into it becomes a blank
    // now, so that the channel holds what a save will write.
    QString &description = m_ezi.pane[ObjectRecord::Description];
    description.replace(QLatin1String("\r\n"), QLatin1String(" "));
    description.replace(QLatin1Char('\r'), QLatin1Char(' '));
    description.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (VEZeziSpread *grid = m_controls.attrSpread) {
        const int shown = grid->shownType();
        m_ezi.pane[ObjectRecord::Type] = shown != 0 ? m_ezi.catalogue[shown].key : MixedValue;
        grid->SpreadReadValues();
        grid->ResolveMixedValues(index);
    }
    return ValidatePane(index);
}

void ToolSub::TypeChange(int entry)
{
    if (VEZeziSpread *grid = m_controls.attrSpread)
        grid->SpreadClearValues(entry);
}

void ToolSub::EnterStep()
{
    m_ezi.EnterCommand();
    if (m_ezi.editMode == EditMode::Add && m_controls.attrType)
        m_controls.attrType->setEnabled(true);
}

void ToolSub::SetAsDefault()
{
    if (m_ezi.CheckSelectionCount(2) != 1)
        return;
    int index = 1;
    while (index <= m_ezi.objects.count && !m_ezi.selectionFlags.at(size_t(index)))
        ++index;
    if (index > m_ezi.objects.count)
        return;
    m_ezi.settings.value[1] = m_ezi.objects[index][ObjectRecord::Name];
    m_ezi.modified = true;
    for (int row = 1; row <= m_ezi.objects.count; ++row)
        m_ezi.SetListRow(row, ObjectListText(row));
    FocusSelectAll(m_controls.objList);
}
