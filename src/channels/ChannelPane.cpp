// How the selection is shown in the pane and collected back from it, the type
// picked for a new channel, and the Set as default command. The grid does the
// attribute rows; without a grid (no window) only the pane's records are used.
#include "channels/ChannelTool.h"

#include "attributegrid/AttributeGrid.h"
#include "attributegrid/DescriptionArea.h"
#include "attributegrid/PaneFieldText.h"
#include "config/ChannelCatalogue.h"
#include "config/ChannelValidation.h"
#include "desktop/FocusHelpers.h"
#include "framework/editing/EditCycle.h"
#include "framework/editing/ObjectSelection.h"
#include "framework/editing/UndoHistory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

void ChannelTool::setUpGrid()
{
    AttributeGrid *grid = m_controls.attrSpread;
    if (!grid)
        return;
    SpreadBinding binding;
    binding.pane = &m_editor.pane;
    binding.catalogue = &m_editor.catalogue;
    binding.objects = &m_editor.objects;
    binding.selectedCount = [this] { return m_editor.selection.selectedCount(); };
    binding.filling = [this] { return m_editor.editCycle.mode() == EditMode::Filling; };
    binding.valuesText = [this](int type, int slot) {
        return attributeValuesText(m_editor.catalogue, ChannelType(type), slot);
    };
    binding.titleColumn = m_editor.descriptor.gridLabelColumn;
    binding.valueColumn = m_editor.descriptor.gridValueColumn;
    // Tab out of the grid goes to the description area under it and on through
    // the window's tab chain, Shift+Tab back to the control before the grid.
    binding.descriptionArea = m_controls.attrHelp;
    grid->SpreadSetUp(binding);
}

void ChannelTool::focusRefusedRow(int row)
{
    m_refusedRow = row;
    if (AttributeGrid *grid = m_controls.attrSpread)
        grid->SpreadFocusRow(row);
}

void ChannelTool::printAttributes(int index, int type)
{
    if (AttributeGrid *grid = m_controls.attrSpread)
        grid->SpreadPrintAttributes(index, type, m_print);
}

// A pane text field shown as it is, without a placeholder.
void ChannelTool::showTextField(int field, QWidget *control)
{
    if (!control)
        return;
    if (AttributeGrid *grid = m_controls.attrSpread) {
        grid->ShowFieldValue(field, control, QString());
    } else {
        setFieldText(control, m_editor.pane[field]);
        setFieldTextGrey(control, false);
    }
}

void ChannelTool::readTextField(int field, QWidget *control)
{
    if (!control)
        return;
    if (AttributeGrid *grid = m_controls.attrSpread) {
        grid->ReadFieldValue(field, control);
    } else {
        const QString text = fieldText(control);
        m_editor.pane[field] = isDefaultPlaceholder(text) ? QString() : text;
    }
}

// The type field shows an entry of its list, or any other text (an unknown or
// mixed type, a type that cannot be picked) as the list's placeholder.
void ChannelTool::showTypeText(const QString &text)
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
    const QRect room =
        types->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, types);
    types->setToolTip(types->fontMetrics().horizontalAdvance(text) > room.width() ? text : QString());
}

QString ChannelTool::typeText() const
{
    QComboBox *types = m_controls.attrType;
    if (!types)
        return QString();
    return types->currentIndex() < 0 ? types->placeholderText() : types->currentText();
}

void ChannelTool::ShowObject()
{
    PaneRecord &pane = m_editor.pane;
    showTextField(ObjectRecord::Name, m_controls.attrName);
    showTextField(ObjectRecord::Description, m_controls.attrDescription);

    const QString &key = pane[ObjectRecord::Type];
    const ChannelType type = channelTypeOf(m_editor.catalogue, key);
    if (key.isEmpty() || key == MixedValue)
        showTypeText(key);
    else if (type != ChannelType::Unknown)
        showTypeText(typeDef(m_editor.catalogue, type).displayName);
    else
        showTypeText(QStringLiteral("(Unknown: ") + key + QLatin1Char(')'));
    if (m_controls.attrType)
        m_controls.attrType->setEnabled(false);

    AttributeGrid *grid = m_controls.attrSpread;
    if (grid)
        grid->SpreadShowType(int(type));
    // Another channel starts at its first row, wherever the last one was scrolled.
    QString shown;
    for (int row = 1; row <= m_editor.objects.count; ++row) {
        if (m_editor.selection.isSelected(row))
            shown += m_editor.objects[row][ObjectRecord::Name] + QLatin1Char('\n');
    }
    if (grid && shown != m_shownChannels)
        grid->showFromFirstRow();
    m_shownChannels = shown;
    // The serial port's message time-out shows the default that its flow control gives.
    if (type == ChannelType::SerialPort)
        typeDef(m_editor.catalogue, ChannelType::SerialPort).attr[SerialSlot::MessageTimeOut].defaultValue =
            messageTimeOutDefault(pane.attribute(SerialSlot::Handshake));
    if (grid)
        grid->SpreadShowValues();
    markBrokenValues();
    showAttributeHelp();
}

bool ChannelTool::ApplyPane(int index)
{
    // What the pane does not show stays with the object it is stored into: the
    // lines of its section that no field holds, and its place in the file. A new
    // object (index 0) has none, whichever object the pane showed before.
    const ObjectRecord &stored = m_editor.objects[index];
    m_editor.pane.unmodeled = stored.unmodeled;
    m_editor.pane.origin = stored.origin;
    readTextField(ObjectRecord::Name, m_controls.attrName);
    readTextField(ObjectRecord::Description, m_controls.attrDescription);
    // The description field wraps long texts over several lines, but the file keeps
    // one line per value: a line break pasted into it becomes a blank
    // now, so that the channel holds what a save will write.
    QString &description = m_editor.pane[ObjectRecord::Description];
    description.replace(QLatin1String("\r\n"), QLatin1String(" "));
    description.replace(QLatin1Char('\r'), QLatin1Char(' '));
    description.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (AttributeGrid *grid = m_controls.attrSpread) {
        const ChannelType shown = ChannelType(grid->shownType());
        m_editor.pane[ObjectRecord::Type] =
            shown != ChannelType::Unknown ? typeDef(m_editor.catalogue, shown).key : MixedValue;
        grid->SpreadReadValues();
        grid->ResolveMixedValues(index);
    }
    return ValidatePane(index) && checkFileCharacters(index);
}

void ChannelTool::typeChange(int entry)
{
    if (AttributeGrid *grid = m_controls.attrSpread)
        grid->SpreadClearValues(entry);
    markBrokenValues();
    showAttributeHelp();
}

QString ChannelTool::attributeHelp() const
{
    const AttributeGrid *grid = m_controls.attrSpread;
    if (grid && grid->shownType() != 0)
        return grid->cellDescription(qMax(grid->activeRow(), 1));
    const QString &key = m_editor.pane[ObjectRecord::Type];
    if (key.isEmpty() || key == MixedValue || channelTypeOf(m_editor.catalogue, key) != ChannelType::Unknown)
        return QString();
    return QStringLiteral("The channel type \"") + key
           + QStringLiteral("\" that the file holds for this channel is unknown: its settings can not be "
                            "shown or changed here; they are kept as they are.");
}

void ChannelTool::showAttributeHelp()
{
    if (DescriptionArea *area = m_controls.attrHelp)
        area->showText(attributeHelp());
}

void ChannelTool::enterStep()
{
    m_editor.editCycle.EnterCommand();
    if (m_editor.editCycle.mode() == EditMode::Add && m_controls.attrType)
        m_controls.attrType->setEnabled(true);
}

void ChannelTool::setAsDefault()
{
    if (m_editor.editCycle.CheckSelectionCount(SelectionCheck::ExactlyOne) != 1)
        return;
    int index = 1;
    while (index <= m_editor.objects.count && !m_editor.selection.isSelected(index))
        ++index;
    if (index > m_editor.objects.count)
        return;
    UndoHistory::Step step(m_editor.history, QStringLiteral("Set as Default"));
    settingValue(m_editor.settings, DriverSetting::DefaultChannel) =
        m_editor.objects[index][ObjectRecord::Name];
    for (int row = 1; row <= m_editor.objects.count; ++row)
        m_editor.selection.setListRow(row, ObjectListText(row));
    FocusSelectAll(m_controls.objList);
}
