#pragma once
// The Options command of the Tools menu: the options dialog beside the main
// window. The options take effect at once: every command that depends on one
// reads it when it acts.

#include <QPointer>

class QWidget;
struct EditorOptions;

class OptionsCommands {
public:
    // The window's controls that the Options command uses: the main window, beside
    // which the dialog appears.
    struct Controls {
        const QPointer<QWidget> &mainWindow;
    };

    // The dialog edits `options`, beside the controls' main window.
    OptionsCommands(EditorOptions &options, Controls controls) : m_options(options), m_controls(controls) { }

    void OptionsCommand();

private:
    EditorOptions &m_options;
    Controls m_controls;
};
