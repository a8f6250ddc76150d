#pragma once
// The focus and text selection of a control.

class QWidget;

// True when the control offers a text selection (line edits, text edits, editable
// combo boxes), also when nothing is selected.
bool HasSelText(const QWidget *control);
// Focus into the control and select all its text; each step that the control
// refuses is skipped.
void FocusSelectAll(QWidget *control);
