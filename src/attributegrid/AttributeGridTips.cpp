// Help texts: as tips over the title cells, shown after a short pause beside the
// mouse pointer, and with the values an attribute takes as the description of
// its value cell.
#include "attributegrid/AttributeGrid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QToolTip>
#include <algorithm>

namespace {

// An attribute's help text, one line per line.
QString helpTextOf(const AttrDef &attr)
{
    QString text = attr.helpText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}   // namespace

QString AttributeGrid::rowHelpText(int row) const
{
    const AttrDef *attr = attrOfRow(row);
    return attr ? helpTextOf(*attr) : QString();
}

QString AttributeGrid::cellDescription(int row) const
{
    if (!attrOfRow(row))
        return QString();
    return description(m_shownType, row, valueProblem(row));
}

QStringList AttributeGrid::descriptionTexts() const
{
    QStringList texts;
    for (int t = 1; t <= TypeCatalogue::Count; ++t)
        if (const TypeDef *type = typeAt(t))
            for (int slot = 1; slot <= std::min(type->attributeCount, TypeDef::MaxAttributes); ++slot)
                texts << description(t, slot, QString());
    return texts;
}

// The rule broken, the help text and the values that attribute `slot` of type
// `typeIndex` takes, each on lines of their own.
QString AttributeGrid::description(int typeIndex, int slot, const QString &problem) const
{
    const TypeDef *type = typeAt(typeIndex);
    QStringList parts{problem, type ? helpTextOf(type->attr[size_t(slot)]) : QString()};
    if (m_binding.valuesText)
        parts << m_binding.valuesText(typeIndex, slot);
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

bool AttributeGrid::spreadTextTip(int column, int row, QString &tipText) const
{
    tipText = column == titleColumn() ? rowHelpText(row) : QString();
    return !tipText.isEmpty();
}

bool AttributeGrid::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The vertical scroll bar came or went: the value column follows.
        fitValueColumn();
        break;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        hoverAt(mouse->position().toPoint(), mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::ToolTip: {
        // The platform's own, later tip request: answer it at once.
        const auto *help = static_cast<QHelpEvent *>(event);
        hoverAt(help->pos(), help->globalPos());
        showPendingTip();
        // Returning here keeps the base class from answering the same request with a tip of its
        // own.
        return true;
    }
    case QEvent::Leave: cancelTip(); break;
    default: break;
    }
    return QTableWidget::viewportEvent(event);
}

void AttributeGrid::hoverAt(const QPoint &viewportPos, const QPoint &globalPos)
{
    // Stored even when the cell is unchanged, so the tip opens at the latest pointer position.
    m_tipGlobalPos = globalPos;
    const QModelIndex cell = indexAt(viewportPos);
    if (cell == m_tipCell)
        return;
    cancelTip();
    m_tipCell = cell;
    if (cell.isValid())
        m_tipTimer.start();
}

void AttributeGrid::cancelTip()
{
    m_tipTimer.stop();
    m_tipCell = QPersistentModelIndex();
    QToolTip::hideText();
}

void AttributeGrid::showPendingTip()
{
    m_tipTimer.stop();
    QString tip;
    // Model indexes count from 0, spreadTextTip from 1: model cell (0, 0) is asked for as column
    // 1, row 1.
    if (!m_tipCell.isValid() || !spreadTextTip(m_tipCell.column() + 1, m_tipCell.row() + 1, tip)) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(m_tipGlobalPos, tip, viewport(), visualRect(m_tipCell));
}
