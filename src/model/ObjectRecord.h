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

    std::array<QString, FieldCount> field;

    QString &operator[](int i) { return field.at(size_t(i)); }
    const QString &operator[](int i) const { return field.at(size_t(i)); }
    bool operator==(const ObjectRecord &o) const { return field == o.field; }
};

// The values shown in the attribute pane; "..." marks a field in which the
// selected objects differ.
using PaneRecord = ObjectRecord;
inline const QString MixedValue = QStringLiteral("...");
