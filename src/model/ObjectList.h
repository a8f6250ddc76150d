#pragma once
// The objects of the open document, in file order.

#include "model/ObjectRecord.h"

#include <algorithm>
#include <array>

// Objects occupy slots 1..count; slot 0 stays empty.
struct ObjectList {
    static constexpr int Capacity = 100;
    std::array<ObjectRecord, Capacity + 1> slot;
    int count = 0;

    ObjectRecord &operator[](int i) { return slot.at(size_t(i)); }
    const ObjectRecord &operator[](int i) const { return slot.at(size_t(i)); }

    // The same objects in the same order; slots beyond the count do not matter.
    bool operator==(const ObjectList &o) const
    {
        return count == o.count && std::equal(slot.begin() + 1, slot.begin() + 1 + count, o.slot.begin() + 1);
    }
    bool operator!=(const ObjectList &o) const { return !(*this == o); }

    // Puts `record` at `position` (1..count+1); the objects from there move down one.
    void insert(int position, const ObjectRecord &record)
    {
        count += 1;
        for (int i = count - 1; i >= position; --i)
            (*this)[i + 1] = (*this)[i];
        (*this)[position] = record;
    }
    // Takes the object at `index` out; the objects after it move up one.
    void remove(int index)
    {
        for (int i = index; i < count; ++i)
            (*this)[i] = (*this)[i + 1];
        (*this)[count] = ObjectRecord();
        count -= 1;
    }
};
