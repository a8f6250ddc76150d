#pragma once
// Start-up and shutdown of the editor: the order in which it comes up, how the
// window is placed and the document opened, the save question at a close request,
// the last steps before the process ends, and the start of companion programs.

#include "core/CommandLine.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

class Document;
class EditCycle;
class HelpCommands;
class QAction;
class QWidget;
class ToolLink;
class WindowLayout;
struct EditorOptions;
struct ToolDescriptor;

class EditorLifecycle {
public:
    // The window's controls that the start-up drives: the status line, hidden at
    // rest.
    struct Controls {
        const QPointer<QAction> &statusLine;
    };

    // Brings up and ends the editor of `mainWindow`: the tool's start, the window's
    // layout and the help at start-up and at the end, the document opened first
    // and asked about before a close.
    EditorLifecycle(Document &document, EditCycle &editCycle, WindowLayout &windowLayout, HelpCommands &help,
                    const ToolLink &tool, const ToolDescriptor &descriptor, const EditorOptions &options,
                    Controls controls, QWidget *mainWindow)
        : m_document(document),
          m_editCycle(editCycle),
          m_windowLayout(windowLayout),
          m_help(help),
          m_tool(tool),
          m_descriptor(descriptor),
          m_options(options),
          m_controls(controls),
          m_window(mainWindow)
    {
    }

    // The load of the main window: hourglass, InitFramework, the tool's InitTool,
    // StartEditor, default pointer.
    void startUp(const QString &commandLine);
    // Runs between InitTool and StartEditor: the window lays itself out for the
    // texts the tool has given it, before its design size is taken.
    void setDesignLayout(std::function<void()> layout) { m_designLayout = std::move(layout); }
    // Shared constants, registration with the library, the command line.
    void InitFramework(const QString &commandLine);
    // Placement, EditMode New, the option "D", the document, the help date.
    void StartEditor();
    // The answer to a request to close the main window: true keeps it open.
    bool CloseQuery();
    // Closes the main window; the close request and, unless it is cancelled, the
    // program's end follow.
    void ExitCommand();
    // The last steps when the main window unloads.
    void EndProgram();
    // Starts a program of the product on behalf of the tool after the save
    // question; the argument text gets " /W=" and the main window's id in
    // quotation marks. False when the save question was cancelled.
    bool StartCompanion(const QString &program, const QString &arguments);

    const CommandLine &commandLine() const { return m_commandLine; }
    // True once EndProgram has run: the main window is gone.
    bool ended() const { return m_ended; }
    // The help date had passed at start-up: the help is due to open by itself.
    bool helpDueAtStart() const { return m_helpDueAtStart; }

private:
    void placeAtRandom(QWidget *window);
    void raiseCallingWindow();

    Document &m_document;
    EditCycle &m_editCycle;
    WindowLayout &m_windowLayout;
    HelpCommands &m_help;
    const ToolLink &m_tool;
    const ToolDescriptor &m_descriptor;
    const EditorOptions &m_options;
    Controls m_controls;
    QWidget *m_window;
    CommandLine m_commandLine;
    std::function<void()> m_designLayout;
    bool m_helpDueAtStart = false;
    bool m_ended = false;
};
