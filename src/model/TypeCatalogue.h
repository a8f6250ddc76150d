#pragma once
// The object types a tool offers: per type its name, key and attributes, per
// attribute its key, title, default, choice list and help text.

#include <QString>
#include <array>

// One attribute of an object type.
struct AttrDef {
    QString key;
    QString title;   // empty: the key is shown
    QString defaultValue;
    QString choiceList;   // entries separated by Tab, the last "(Default: ...)"; or empty
    QString helpText;   // lines separated by CR LF
    bool listOnly = false;

    const QString &shownTitle() const { return title.isEmpty() ? key : title; }
};

// One object type.
struct TypeDef {
    static constexpr int MaxAttributes = 6;
    int attributeCount = 0;
    QString displayName;
    QString key;
    std::array<AttrDef, MaxAttributes + 1> attr;   // slots 1..6
};

// Index 0 is the unknown type, 1..Count the types offered.
struct TypeCatalogue {
    static constexpr int Count = 3;
    std::array<TypeDef, Count + 1> type;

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
