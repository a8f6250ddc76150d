#pragma once
// The Options command of the Tools menu: the options dialog beside the main
// window. The options take effect at once: every command that depends on one
// reads it when it acts.

class ObjectEditor;

class OptionsCommands {
public:
    explicit OptionsCommands(ObjectEditor &editor) : m_editor(editor) { }

    void OptionsCommand();

private:
    ObjectEditor &m_editor;
};
