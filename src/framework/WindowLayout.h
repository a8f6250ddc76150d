#pragma once
// The main window's size and layout: the design size and the grid's bottom margin
// recorded at start-up, the saved size restored (it only ever enlarges the
// window), and on every resize the size saved and the object list, the attribute
// pane and the grid stretched to the window. Nothing else moves: the list keeps
// its left edge and top, the pane its width and top, the grid its width.
//
// Sizes are saved in twips, as the window's size without the window manager's
// frame, which is not known before the window is shown.

class ObjectEditor;
class QWidget;

class WindowLayout {
public:
    explicit WindowLayout(ObjectEditor &editor) : m_editor(editor) { }

    // Records the design size and the grid's bottom margin; once per run, before
    // the saved size is applied.
    void recordDesignSize();
    // A saved size larger than the design enlarges the window (up to the
    // screen's available area); then the four options are read.
    void RestoreWindowAndOptions();
    // On every resize and state change of the main window: a minimised window
    // hides the help and stops; otherwise the size is saved (never below the
    // design) and the list, pane and grid are stretched to the window.
    void LayoutWindow();

    int designWidth() const { return m_designWidth; }   // twips; 0 until recorded
    int designHeight() const { return m_designHeight; }   // twips; 0 until recorded

private:
    QWidget *window() const;
    QWidget *clientArea() const;
    QWidget *attributePane() const;
    bool sizable() const;
    void saveSize();

    ObjectEditor &m_editor;
    int m_designWidth = 0;
    int m_designHeight = 0;
    // Pixels between the grid's bottom and the client area's bottom at design
    // size, the grid's top taken as its position inside the pane.
    int m_gridBottomMargin = 0;
    bool m_restoringSize = false;
    // A failed write of the size has been said in this run.
    bool m_sizeFailureTold = false;
};
