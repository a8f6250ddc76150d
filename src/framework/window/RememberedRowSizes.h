#pragma once
// The object list's rows, drawn as by the standard delegate, with the size of a
// row of plain text remembered for its text: the window's layout measures the
// widest name and the list measures every row again when it lays itself out,
// and with a hundred rows each measurement lays the text out anew.

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>

class RememberedRowSizes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The sizes hold for one font and style; another one starts them afresh.
    mutable QHash<QString, QSize> m_sizes;
    mutable QFont m_font;
    mutable const QStyle *m_style = nullptr;
};
