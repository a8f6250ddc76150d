#pragma once
// One configured object, and the pane: the values shown in the attribute pane.

#include <QString>
#include <array>

// Ten text fields: 0 spare, 1 name, 2 type key, 3 description, 4..9 the values of
// attribute slots 1..6 (empty: not set).
struct ObjectRecord {
    static constexpr int FieldCount = 10;
    static constexpr int Name = 1;
    static constexpr int Type = 2;
    static constexpr int Description = 3;
    static constexpr int FirstAttribute = 4;
    static constexpr int AttributeSlots = FieldCount - FirstAttribute;

    std::array<QString, FieldCount> field;

    QString &operator[](int i) { return field.at(size_t(i)); }
    const QString &operator[](int i) const { return field.at(size_t(i)); }
    bool operator==(const ObjectRecord &o) const { return field == o.field; }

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
