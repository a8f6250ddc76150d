#pragma once
// The plain records the framework owns and the tool reads and writes: objects,
// the pane, the tool's descriptor, the driver-wide settings and the type catalogue.

#include <QString>
#include <array>

// One configured object: ten text fields. 0 spare, 1 name, 2 type key,
// 3 description, 4..9 the values of attribute slots 1..6 (empty: not set).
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

// Objects occupy slots 1..count in file order; slot 0 stays empty.
struct ObjectList {
    static constexpr int Capacity = 100;
    std::array<ObjectRecord, Capacity + 1> slot;
    int count = 0;

    ObjectRecord &operator[](int i) { return slot.at(size_t(i)); }
    const ObjectRecord &operator[](int i) const { return slot.at(size_t(i)); }
};

// Constants the tool sets once at start-up.
struct ToolDescriptor {
    QString toolTitle;
    QString kindSingular;
    QString kindPlural;
    QString clipboardSection;
    QString documentKind;
    QString documentFile;        // logical path
    QString settingsFile;        // product settings file name
    QString helpFile;            // logical path
    int proposeDefaultNames = 0;
    bool toolPrintsObjects = false;
    int gridLabelColumn = 1;
    int gridValueColumn = 2;
    std::array<QString, 10> columnTitle;   // slots 1..9
};

// The driver-wide settings: keys, labels and values in slots 1..6.
struct DriverSettings {
    static constexpr int Count = 6;
    std::array<QString, Count + 1> key;
    std::array<QString, Count + 1> label;
    std::array<QString, Count + 1> value;
};

// One attribute of an object type.
struct AttrDef {
    QString key;
    QString title;      // empty: the key is shown
    QString defaultValue;
    QString choiceList; // entries separated by Tab, the last "(Default: ...)"; or empty
    QString helpText;   // lines separated by CR LF
    bool listOnly = false;

    const QString &shownTitle() const { return title.isEmpty() ? key : title; }
};

// One object type. Index 0 of the catalogue is the unknown type.
struct TypeDef {
    static constexpr int MaxAttributes = 6;
    int attributeCount = 0;
    QString displayName;
    QString key;
    std::array<AttrDef, MaxAttributes + 1> attr;   // slots 1..6
};

struct TypeCatalogue {
    static constexpr int Count = 3;
    std::array<TypeDef, Count + 1> type;   // 0 unknown, 1..3

    TypeDef &operator[](int i) { return type.at(size_t(i)); }
    const TypeDef &operator[](int i) const { return type.at(size_t(i)); }
};

// The catalogue index of a type key: types 1, 2, 3 compared in turn without
// regard to letter case and without trimming; 0 when none matches.
inline int LookupTypeIndex(const TypeCatalogue &catalogue, const QString &key)
{
    for (int i = 1; i <= TypeCatalogue::Count; ++i) {
        const QString &known = catalogue[i].key;
        if (!known.isEmpty() && key.compare(known, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}
