#pragma once
// The main window's size and layout: the design size and the grid's bottom margin
// recorded at start-up, the window kept at least at its design size, the saved
// size restored (it only ever enlarges the window), and on every resize the
// object list, the attribute pane and the grid stretched to the window. Width
// beyond the design size goes to the list up to what its longest name needs, the rest
// to the pane, whose fields and grid reach to its right side. Nothing else
// moves: the list keeps its left edge and top, the pane its top. The grid and the
// description area under it share the height the window has beyond its design
// size by what they hold: first each grows towards what it needs (the grid every
// row of its largest type, the area every line of its longest text), in
// proportion to what each still lacks, and what is left over beyond both needs is
// shared in proportion to them.
//
// The size is saved once the window has stopped changing size (SizeSettleMs
// after the last resize, so a drag of the window's edge writes once, not at each
// step, and the size survives a crash after that) and at the program's end; it
// is written only when it differs from what the next start would make of the
// settings, so a start and an unchanged window write nothing.
//
// Sizes are saved in twips, as the window's size without the window manager's
// frame, which is not known before the window is shown.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QTimer>

class AttributeGrid;
class DescriptionArea;
class HelpCommands;
class QListWidget;
class QWidget;
class ToolSettings;
struct EditorOptions;

class WindowLayout {
public:
    // The window's controls that the layout stretches with the main window.
    struct Controls {
        const QPointer<QWidget> &mainWindow;
        const QPointer<QListWidget> &objList;
        const QPointer<AttributeGrid> &attrSpread;
        const QPointer<DescriptionArea> &attrHelp;
    };

    // How long the window's size has to stay the same before it is saved.
    static constexpr int SizeSettleMs = 500;

    // Lays out the controls' window; reads the options into `options`; hides the
    // help of `help` while the window is minimised.
    WindowLayout(Controls controls, EditorOptions &options, HelpCommands &help);

    // Records the design size and the grid's bottom margin; once per run, before
    // the saved size is applied.
    void recordDesignSize();
    // A saved size in `saved`, the tool's settings as read at start-up, larger
    // than the design size enlarges the window (up to the screen's available area);
    // then the four options are read, the first three from `saved`.
    void RestoreWindowAndOptions(const ToolSettings &saved);
    // On every resize and state change of the main window: a minimised window
    // hides the help and stops; otherwise the size is due to be saved (never
    // below the design size) once it settles, and the list, pane and grid are
    // stretched to the window.
    void LayoutWindow();
    // Saves a size that is still waiting to settle; at the program's end.
    void saveSettledSize();
    // A size is waiting to settle before it is saved.
    bool sizeSavePending() const { return m_sizeTimer.isActive(); }

    int designWidth() const { return m_designWidth; }   // twips; 0 until recorded
    int designHeight() const { return m_designHeight; }   // twips; 0 until recorded

private:
    QWidget *window() const;
    QWidget *clientArea() const;
    QWidget *attributePane() const;
    bool sizable() const;
    int listWidthWanted() const;
    // The heights of the grid and the description area in `room`, the height
    // they share.
    QPair<int, int> gridAndAreaHeights(int room) const;
    // The size to save, in twips: the window's, never below the design size.
    QSize sizeToSave() const;
    void saveSize();

    Controls m_controls;
    EditorOptions &m_options;
    HelpCommands &m_help;
    int m_designWidth = 0;
    int m_designHeight = 0;
    // Pixels between the grid's bottom and the client area's bottom at design
    // size, the grid's top taken as its position inside the pane.
    int m_gridBottomMargin = 0;
    // The grid's and the description area's heights, and the area's distance
    // below the grid, at design size, in pixels.
    int m_gridHeight = 0;
    int m_helpHeight = 0;
    int m_helpGap = 0;
    // At design size, in pixels: the list's and the pane's widths, and the width
    // of each control of the pane that reaches to the pane's right side; a wider
    // pane widens them by as much.
    int m_designListWidth = 0;
    int m_designPaneWidth = 0;
    QList<QPair<QPointer<QWidget>, int>> m_paneWideners;
    bool m_restoringSize = false;
    // The size, in twips, that the settings give the window at the next start:
    // what the start made of them, then what was last written.
    QSize m_savedSize;
    QTimer m_sizeTimer;
    // A failed write of the size has been said in this run.
    bool m_sizeFailureTold = false;
};
