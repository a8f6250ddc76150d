#pragma once
// The Help menu: the help file in the editor's help viewer (F1), the About and
// Revisions boxes; and the help viewer's part in the start-up (the help opens by
// itself while its date has passed), at the end (the date of the next automatic
// help) and when the main window is minimised (the help is hidden).

#include <QPointer>
#include <QString>
#include <memory>

class HelpViewer;
class QWidget;
class ToolLink;
class ToolSettings;
struct ToolDescriptor;

class HelpCommands {
public:
    // The window's controls that the help commands use: the main window, the owner of
    // the boxes.
    struct Controls {
        const QPointer<QWidget> &mainWindow;
    };

    // The help file and the titles are the descriptor's; the Revisions box asks
    // the tool for its part of the text.
    HelpCommands(const ToolDescriptor &descriptor, Controls controls, const ToolLink &tool);
    ~HelpCommands();
    HelpCommands(const HelpCommands &) = delete;
    HelpCommands &operator=(const HelpCommands &) = delete;

    // Creates the help viewer; true when it exists afterwards.
    bool CreateHelpObject();
    // F1: shows the help file, creating the viewer with autoShow off when it does
    // not exist yet; an existing viewer keeps its autoShow.
    void HelpCommand();
    void AboutCommand();
    void RevisionsCommand();

    // "HelpDate" in `saved`, the tool's settings as read at start-up, has passed:
    // the help is due to open by itself at this start.
    bool helpDue(const ToolSettings &saved) const;
    // The automatic help at start-up: the viewer is created with autoShow on and
    // shows the help file. Nothing happens when the help file is not there.
    void showAutomaticHelp();
    // At the program's end: the next "HelpDate" from whether the viewer was
    // created and its autoShow; then the viewer is released.
    void recordHelpDate();
    // Hides the viewer when it exists (the main window was minimised).
    void hideHelp();

    // The viewer, or null while none has been created.
    HelpViewer *helpObject() const { return m_helpObject.get(); }
    // The help file's physical path; empty when the tool has no help.
    QString helpFile();

private:
    void ShowInfoBox(const QString &caption, const QString &text);

    const ToolDescriptor &m_descriptor;
    Controls m_controls;
    const ToolLink &m_tool;
    std::unique_ptr<HelpViewer> m_helpObject;
    QString m_helpFile;
    bool m_helpFileResolved = false;
};
