// A row that shows a text alone, unwrapped, is as large as its text in the
// list's font and style make it, wherever it lies; any other row is measured
// each time.
#include "framework/window/RememberedRowSizes.h"

#include <QWidget>

QSize RememberedRowSizes::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if ((option.features & QStyleOptionViewItem::WrapText) || index.data(Qt::SizeHintRole).isValid()
        || index.data(Qt::FontRole).isValid() || index.data(Qt::DecorationRole).isValid()
        || index.data(Qt::CheckStateRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QStyle *style = option.widget ? option.widget->style() : nullptr;
    if (style != m_style || option.font != m_font) {
        m_sizes.clear();
        m_style = style;
        m_font = option.font;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    auto found = m_sizes.constFind(text);
    if (found == m_sizes.constEnd())
        found = m_sizes.insert(text, QStyledItemDelegate::sizeHint(option, index));
    return *found;
}
