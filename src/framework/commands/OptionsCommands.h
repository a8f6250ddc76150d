#pragma once
// The Options command of the Tools menu: the options dialog beside the main
// window. The options take effect at once: every command that depends on one
// reads it when it acts.

struct EditorOptions;
struct FrameworkControls;

class OptionsCommands {
public:
    // The dialog edits `options`, beside the controls' main window.
    OptionsCommands(EditorOptions &options, const FrameworkControls &controls)
        : m_options(options), m_controls(controls)
    {
    }

    void OptionsCommand();

private:
    EditorOptions &m_options;
    const FrameworkControls &m_controls;
};
