#pragma once
// The document's own settings beside its objects: keys, labels and values in
// slots 1..6, filled by the tool.

#include <QString>
#include <array>

struct DriverSettings {
    static constexpr int Count = 6;
    std::array<QString, Count + 1> key;
    std::array<QString, Count + 1> label;
    std::array<QString, Count + 1> value;
};
