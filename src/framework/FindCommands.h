#pragma once
// Find and Find Next of the Edit menu. Find asks for a search text and moves the
// selection to the next object that holds it in any of its fields; Find Next
// repeats the search after the focused object and goes on from the top. While a
// name is being typed (Rename, Add), Find instead selects every object whose name
// matches the typed name as a pattern. A search changes only the selection.

#include <QString>

class ObjectEditor;

class FindCommands {
public:
    explicit FindCommands(ObjectEditor &editor) : m_editor(editor) { }

    // The remembered search text: empty at start, kept for the program's life.
    const QString &findText() const { return m_findText; }

    void FindCommand();
    void FindNextCommand();

private:
    // Selects every object whose name matches the name field as a pattern.
    void selectByName();
    // The first object from `first` to the last that holds the pattern in one of
    // its fields as stored; 0 when none does.
    int firstMatch(int first, const QString &pattern) const;

    ObjectEditor &m_editor;
    QString m_findText;
};
