#pragma once
// The description area under the attribute grid, CtrlAttrHelp: read-only text
// that tells what the active row's attribute means. It shows whole lines only,
// at any height: the lines start at its top edge, it scrolls a line at a time,
// and the strip below the last whole line stays empty, so that no line is ever
// cut in half. A text longer than the area is read by scrolling, with the mouse
// wheel or the scroll bar, and from the keyboard: the area takes the focus with
// Tab from the grid's last value cell, or with Shift+F1 (What's This?) from any
// of them, and goes on describing the row left; there Up and Down scroll by a
// line, Page Up and Page Down by the lines shown, Home and End (also with Ctrl)
// to either end. Tab goes on to the control after it in the window's tab chain;
// Shift+Tab goes back into the row described, which is the grid's last row when
// Shift+Tab brought the focus into the area.

#include <QPlainTextEdit>
#include <QPointer>

class AttributeGrid;

class DescriptionArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DescriptionArea(QWidget *parent = nullptr);

    // The grid that the area describes. Unset, Tab and Shift+Tab follow the
    // window's tab chain.
    void setGrid(AttributeGrid *grid);

    // Shows `text` from its first line; a text shown already stays where it is
    // scrolled to.
    void showText(const QString &text);

    // The height of a line of text, in pixels.
    int lineHeight() const;
    // The area's height at which it shows `lines` lines whole, a text of no more
    // lines without scrolling.
    int heightForLines(int lines) const;
    // The lines that the longest of `texts` takes at the area's width, so that
    // at heightForLines of them it is shown whole and needs no scroll bar.
    int linesNeeded(const QStringList &texts) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Room around the text, inside the frame, in pixels.
    int padding() const;
    void fitWholeLines();

    QPointer<AttributeGrid> m_grid;
};
