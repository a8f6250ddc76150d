// Values that break their rule: the mark at the end of the value cell, in a red
// made from the palette, and the rule where the row's description tells it.
#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

const QString MarkName = QStringLiteral("ValueProblemMark");

QAction *markOf(const QLineEdit *editor)
{
    return editor ? editor->findChild<QAction *>(MarkName, Qt::FindDirectChildrenOnly) : nullptr;
}

// A disc of `mark` with an exclamation mark of `base` in it, `size` pixels
// square at the device pixel ratio `ratio`.
QIcon markIcon(const QColor &mark, const QColor &base, int size, qreal ratio)
{
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    painter.setBrush(base);
    const qreal stroke = size / 7.0;
    const qreal left = (size - stroke) / 2;
    painter.drawRect(QRectF(left, size * 0.2, stroke, size * 0.42));
    painter.drawRect(QRectF(left, size * 0.7, stroke, stroke));
    return QIcon(pixmap);
}

}   // namespace

QString AttributeGrid::valueProblem(int row) const
{
    const QAction *mark = markOf(cellEditor(valueCell(row)));
    return mark ? mark->toolTip() : QString();
}

void AttributeGrid::setValueProblem(int row, const QString &rule)
{
    QLineEdit *editor = cellEditor(valueCell(row));
    if (!editor || valueProblem(row) == rule)
        return;
    QAction *mark = markOf(editor);
    if (rule.isEmpty()) {
        delete mark;
    } else {
        if (!mark) {
            mark = new QAction(editor);
            mark->setObjectName(MarkName);
            editor->addAction(mark, QLineEdit::TrailingPosition);
        }
        mark->setToolTip(rule);
        drawProblemMark(row);
    }
    tellProblemChanged(row);
}

void AttributeGrid::drawProblemMark(int row)
{
    QLineEdit *editor = cellEditor(valueCell(row));
    QAction *mark = markOf(editor);
    if (!mark)
        return;
    const QPalette &palette = editor->palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor colour = problemMarkColour(palette.color(QPalette::Text), base);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, editor);
    mark->setIcon(markIcon(colour, base, size, editor->devicePixelRatioF()));
}

// A screen reader hears that the value cell's description changed.
void AttributeGrid::tellProblemChanged(int row)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *table = grid ? grid->tableInterface() : nullptr;
    if (QAccessibleInterface *cell = table ? table->cellAt(row - 1, m_valueColumn) : nullptr) {
        QAccessibleEvent described(cell, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
}
