#pragma once
// The four user options.

struct EditorOptions {
    bool optionDelete = true;
    bool optionPrintDefault = false;
    bool optionChangeSelNext = false;
    bool optionMinimizeOnUse = true;
};
