// The checks of the pane before a channel is stored (ChannelValidation.h,
// ChannelCharacterCheck.h), told in the window: a refusal in a notice, a doubtful
// value in an OK/Cancel question, and the focus on the field it is about. The
// checks stop at the first refusal or declined question; the values checked
// before it keep their canonical forms. A control character is refused before
// anything is asked. Before Enter, as the values are typed, the same checks mark
// in the grid each value that breaks its rule.
#include "channels/ChannelTool.h"

#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"
#include "config/ChannelCharacterCheck.h"
#include "config/ChannelValidation.h"
#include "core/SharedTexts.h"
#include "desktop/FocusHelpers.h"
#include "desktop/messages/MessageBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

bool ChannelTool::ValidatePane(int /*index*/)
{
    PaneRecord &pane = m_editor.pane;
    m_refusedRow = 0;
    const QList<ChannelFinding> refused = controlCharacterFields(pane, m_editor.catalogue);
    if (!refused.isEmpty())
        return askAbout(refused.first());
    const ChannelCheck check = checkChannel(pane, m_editor.catalogue);
    for (const ChannelFinding &finding : check.findings) {
        check.applyUpTo(pane, finding.field);
        if (!askAbout(finding))
            return false;
    }
    check.apply(pane);
    // A pasted channel's characters were asked about for the whole paste.
    if (m_pasting)
        storeAcceptedTexts();
    return true;
}

namespace {

// A message about one of several channels, after the channel's name.
QString aboutChannel(const QString &channel, const QString &message)
{
    return channel.isEmpty() ? message : channel + QStringLiteral(": ") + message;
}

}   // namespace

bool ChannelTool::askAbout(const ChannelFinding &finding)
{
    // While objects are pasted or duplicated, the user is told which one it is.
    const QString message =
        m_pasting ? aboutChannel(m_editor.pane[ObjectRecord::Name], finding.message) : finding.message;
    if (!finding.mayAccept) {
        MsgNotice(message);
        focusField(finding.field);
        return false;
    }
    // The name is selected while its question is asked; a grid row only when the
    // user goes back to it.
    if (finding.field == ObjectRecord::Name) {
        FocusSelectAll(m_controls.attrName);
        return MsgOkCancelDefCancel(message);
    }
    if (MsgOkCancelDefCancel(message))
        return true;
    focusField(finding.field);
    return false;
}

void ChannelTool::focusField(int field)
{
    if (field == ObjectRecord::Name)
        FocusSelectAll(m_controls.attrName);
    else if (field == ObjectRecord::Description)
        FocusSelectAll(m_controls.attrDescription);
    else
        focusRefusedRow(ObjectRecord::attributeSlot(field));
}

bool ChannelTool::checkFileCharacters(int index)
{
    PaneRecord &pane = m_editor.pane;
    // Only what the change touches is asked about: a field of a stored channel
    // that keeps its text is written as it was read.
    const ObjectRecord *before = index > 0 ? &m_editor.objects[index] : nullptr;
    for (const ChannelFinding &finding :
         unencodableFields(pane, m_editor.catalogue, m_file.encoding(), before)) {
        QString &text = pane[finding.field];
        if (!m_acceptedTexts.contains(text)) {
            if (!MsgOkCancelDefCancel(finding.message)) {
                focusField(finding.field);
                return false;
            }
            // The same text of the next channel of a selection is not asked again.
            m_acceptedTexts.insert(text);
        }
        text = acceptedText(text, m_file.encoding());
    }
    return true;
}

void ChannelTool::storeAcceptedTexts()
{
    PaneRecord &pane = m_editor.pane;
    for (const ChannelFinding &finding : unencodableFields(pane, m_editor.catalogue, m_file.encoding())) {
        QString &text = pane[finding.field];
        if (m_acceptedTexts.contains(text))
            text = acceptedText(text, m_file.encoding());
    }
}

bool ChannelTool::checkPastedObjects(const QList<ObjectRecord> &objects)
{
    QStringList questions;
    QSet<QString> texts;
    for (const ObjectRecord &object : objects) {
        const QList<ChannelFinding> refused = controlCharacterFields(object, m_editor.catalogue);
        if (!refused.isEmpty()) {
            MsgNotice(aboutChannel(object[ObjectRecord::Name], refused.first().message));
            return false;
        }
        for (const ChannelFinding &finding :
             unencodableFields(object, m_editor.catalogue, m_file.encoding())) {
            if (!questions.contains(finding.message))
                questions << finding.message;
            texts << object[finding.field];
        }
    }
    if (!questions.isEmpty() && !MsgOkCancelDefCancel(questions.join(CrLf)))
        return false;
    // Each pasted channel is stored with the texts as accepted (ValidatePane).
    m_acceptedTexts.unite(texts);
    return true;
}

void ChannelTool::markBrokenValues()
{
    AttributeGrid *grid = m_controls.attrSpread;
    if (!grid || grid->shownRows() == 0)
        return;
    const TypeCatalogue &catalogue = m_editor.catalogue;
    ObjectRecord typed;
    typed[ObjectRecord::Type] = typeDef(catalogue, ChannelType(grid->shownType())).key;
    for (int row = 1; row <= grid->shownRows(); ++row) {
        // A default, and the marker of values that the selected channels do not
        // share, hold no value to check.
        const QString text = fieldText(grid->valueCell(row));
        typed.attribute(row) = isDefaultPlaceholder(text) || text == MixedValue ? QString() : text;
    }
    const QList<ChannelFinding> findings = checkChannel(typed, catalogue).findings;
    for (int row = 1; row <= grid->shownRows(); ++row) {
        const auto broken = std::find_if(findings.cbegin(), findings.cend(),
                                         [row](const ChannelFinding &f) { return f.attributeSlot() == row; });
        grid->setValueProblem(row, broken != findings.cend() ? broken->message : QString());
    }
}

void ChannelTool::attributeEdited()
{
    markBrokenValues();
    showAttributeHelp();
}
