// The description area: whole lines at any height, and scrolled from the keyboard.
#include "attributegrid/DescriptionArea.h"

#include "attributegrid/AttributeGrid.h"
#include "desktop/Twips.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Between the frame and the text, on every side.
constexpr int TextMarginTwips = 60;
// The text edit takes a line for shown, and needs no scrolling for it, when the
// line ends at least a pixel above the bottom of the text's room.
constexpr int ShownLineSlack = 1;

// The keys that scroll the text, alone or, where said, with Ctrl.
struct ScrollKey {
    int key;
    bool alsoWithCtrl;
    QAbstractSlider::SliderAction action;
};
constexpr ScrollKey ScrollKeys[] = {
    {Qt::Key_Up, false, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Down, false, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_PageUp, false, QAbstractSlider::SliderPageStepSub},
    {Qt::Key_PageDown, false, QAbstractSlider::SliderPageStepAdd},
    {Qt::Key_Home, true, QAbstractSlider::SliderToMinimum},
    {Qt::Key_End, true, QAbstractSlider::SliderToMaximum},
};

}   // namespace

DescriptionArea::DescriptionArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // The keys scroll the text rather than move a caret through it; the mouse
    // still selects, to copy a text.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The lines wrap at the area's width: there is nothing to scroll sideways to
    // (the text edit would offer a bar for the width of an earlier, wider layout).
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lines start at the top edge of the text's room, at every scroll step;
    // the room around the text is the viewport's margins (fitWholeLines).
    document()->setDocumentMargin(0);
    fitWholeLines();
}

void DescriptionArea::setGrid(AttributeGrid *grid)
{
    m_grid = grid;
}

void DescriptionArea::showText(const QString &text)
{
    if (toPlainText() != text)
        setPlainText(text);
}

int DescriptionArea::lineHeight() const
{
    // A line as the text's layout makes it: its leading included.
    QTextLayout layout(QStringLiteral("X"), document()->defaultFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1000);
    layout.endLayout();
    return int(std::ceil(line.height()));
}

int DescriptionArea::padding() const
{
    return twipsToPixels(TextMarginTwips);
}

int DescriptionArea::heightForLines(int lines) const
{
    return lines * lineHeight() + ShownLineSlack + 2 * padding() + 2 * frameWidth();
}

int DescriptionArea::linesNeeded(const QStringList &texts) const
{
    // Measured beside the scroll bar: a bar still shown from a lower area goes
    // once the area has the height, and the text, wider then, takes no more.
    const qreal width = contentsRect().width() - 2 * padding() - verticalScrollBar()->sizeHint().width();
    if (width <= 0)
        return 0;
    const QFont font = document()->defaultFont();
    const QTextOption option = document()->defaultTextOption();
    int most = 0;
    for (const QString &text : texts) {
        int lines = 0;
        // The area lays out each paragraph on its own, as here.
        for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            lines += std::max(layout.lineCount(), 1);
        }
        most = std::max(most, lines);
    }
    return most;
}

// The text's room is as high as the whole lines that fit, with the slack the
// text edit wants below the last; the rest goes to the bottom margin.
void DescriptionArea::fitWholeLines()
{
    const int line = lineHeight();
    const int room = std::max(contentsRect().height() - 2 * padding(), 0);
    const int spare = line > 0 && room >= line + ShownLineSlack ? (room - ShownLineSlack) % line : 0;
    const int margin = padding();
    const QMargins wanted(margin, margin, margin, margin + spare);
    if (viewportMargins() != wanted)
        setViewportMargins(wanted);
}

void DescriptionArea::resizeEvent(QResizeEvent *event)
{
    fitWholeLines();
    QPlainTextEdit::resizeEvent(event);
}

void DescriptionArea::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitWholeLines();
}

void DescriptionArea::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const auto scroll = std::find_if(std::cbegin(ScrollKeys), std::cend(ScrollKeys), [&](const ScrollKey &k) {
        return k.key == event->key()
               && (modifiers == Qt::NoModifier || (k.alsoWithCtrl && modifiers == Qt::ControlModifier));
    });
    if (scroll == std::cend(ScrollKeys)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    verticalScrollBar()->triggerAction(scroll->action);
    event->accept();
}

void DescriptionArea::focusInEvent(QFocusEvent *event)
{
    if (AttributeGrid *grid = m_grid)
        grid->descriptionAreaFocused(event->reason());
    QPlainTextEdit::focusInEvent(event);
}

bool DescriptionArea::focusNextPrevChild(bool next)
{
    AttributeGrid *grid = m_grid;
    if (!grid || !grid->isEnabled() || !grid->isVisibleTo(window()))
        return QPlainTextEdit::focusNextPrevChild(next);
    if (next)
        grid->spreadAdvanceOut(true);
    else if (grid->shownRows() > 0)
        grid->SpreadFocusRow(std::max(grid->activeRow(), 1));
    else
        return QPlainTextEdit::focusNextPrevChild(next);
    return true;
}
