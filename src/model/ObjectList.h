#pragma once
// The objects of the open document, in file order.

#include "ObjectRecord.h"

#include <array>

// Objects occupy slots 1..count; slot 0 stays empty.
struct ObjectList {
    static constexpr int Capacity = 100;
    std::array<ObjectRecord, Capacity + 1> slot;
    int count = 0;

    ObjectRecord &operator[](int i) { return slot.at(size_t(i)); }
    const ObjectRecord &operator[](int i) const { return slot.at(size_t(i)); }
};
