#pragma once
// The four user options and where the settings files keep them: the first three
// in the tool's section of its settings file, the fourth in the family's shared
// settings. They are read once at start-up and written by the options dialog;
// every command that depends on one reads it when it acts.

class ToolSettings;

struct EditorOptions {
    bool optionDelete = true;   // "OptionDelete": ask before deleting
    bool optionPrintDefault = false;   // "OptionPrintDefault": print fields without a value
    bool optionChangeSelNext = false;   // "OptionChangeSelNext": select the next object after a change
    bool optionMinimizeOnUse = true;   // "OptionMinimizeOnUse": minimise after starting a companion

    // The options as the settings hold them; a missing one has its default. The
    // first three from `own`, the tool's settings as already read.
    static EditorOptions read();
    static EditorOptions read(const ToolSettings &own);
    // Writes the options as the options dialog does: " 1" or " 0" each.
    void write() const;
};
