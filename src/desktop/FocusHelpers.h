#pragma once
// The focus and text selection of a control.

class QString;
class QWidget;

// True when the control offers a text selection (line edits, text edits, editable
// combo boxes), also when nothing is selected.
bool HasSelText(const QWidget *control);
// The control's selected text (selText); empty when it has none or offers no
// selection. Paragraphs of a text edit are separated by LF.
QString selText(const QWidget *control);
// Replaces the control's selected text by `text`, or inserts it at the caret when
// nothing is selected, as typing does; nothing for a control without a selection.
void replaceSelText(QWidget *control, const QString &text);
// Focus into the control and select all its text; each step that the control
// refuses is skipped.
void FocusSelectAll(QWidget *control);
