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
// Typing that a text field (a line edit, a text edit, an editable drop-down list)
// can take back or do again with its own Undo and Redo, as in every text box;
// false for a read-only field and for a control without text.
bool typingToUndo(const QWidget *control);
bool typingToRedo(const QWidget *control);
// The field's own Undo and Redo of typing; nothing when it has none to act on.
void undoTyping(QWidget *control);
void redoTyping(QWidget *control);
