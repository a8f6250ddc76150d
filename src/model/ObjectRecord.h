#pragma once
// One configured object, and the pane: the values shown in the attribute pane.

#include <QList>
#include <QString>
#include <array>
#include <limits>

// A line of an object's section in its file that no field holds: a parameter its
// type does not name (every parameter of a type the tool does not know), a
// second line of a key, a comment or a blank line. It is written back where it
// stood: before the line of the field `before`, or at the section's end.
struct UnmodeledLine {
    static constexpr int AtEnd = std::numeric_limits<int>::max();

    int before = AtEnd;
    bool isParameter = false;
    QString key;   // a parameter's key
    QString text;   // a parameter's value, or the whole line

    bool operator==(const UnmodeledLine &o) const
    {
        return before == o.before && isParameter == o.isParameter && key == o.key && text == o.text;
    }
};

// Ten text fields: 0 spare, 1 name, 2 type key, 3 description, 4..9 the values of
// attribute slots 1..6 (empty: not set). Beside them, what the object's section in
// the file held that no field holds, and which of the file's sections of its kind
// it was read from, so that a save writes them back where they stood. The pane
// shows the fields alone; whatever stores it into an object keeps the object's own.
struct ObjectRecord {
    static constexpr int FieldCount = 10;
    static constexpr int Name = 1;
    static constexpr int Type = 2;
    static constexpr int Description = 3;
    static constexpr int FirstAttribute = 4;
    static constexpr int AttributeSlots = FieldCount - FirstAttribute;

    std::array<QString, FieldCount> field;
    // The lines of its section that no field holds, in file order.
    QList<UnmodeledLine> unmodeled;
    // Its place (1, 2, ...) among the sections of its kind in the file it was read
    // from; 0 for an object that was not read (added or pasted).
    int origin = 0;

    QString &operator[](int i) { return field.at(size_t(i)); }
    const QString &operator[](int i) const { return field.at(size_t(i)); }
    bool operator==(const ObjectRecord &o) const
    {
        return field == o.field && unmodeled == o.unmodeled && origin == o.origin;
    }

    // The field that holds the value of attribute slot 1..6, and back: the slot
    // of a field, 0 for a field that holds no attribute.
    static constexpr int attributeField(int slot) { return FirstAttribute + slot - 1; }
    static constexpr int attributeSlot(int field)
    {
        return field >= FirstAttribute ? field - FirstAttribute + 1 : 0;
    }
    // The value of attribute slot 1..6.
    QString &attribute(int slot) { return field.at(size_t(attributeField(slot))); }
    const QString &attribute(int slot) const { return field.at(size_t(attributeField(slot))); }
};

// The values shown in the attribute pane; "..." marks a field in which the
// selected objects differ.
using PaneRecord = ObjectRecord;
inline const QString MixedValue = QStringLiteral("...");
