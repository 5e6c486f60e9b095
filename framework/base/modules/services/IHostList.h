#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A list of interface pointers handed across module boundaries; the list holds one
// reference per entry. The class id that makes a new list is this interface's id.
class IHostList : public FUnknown {
public:
    static constexpr FUID iid { 0x8E8562D8, 0x67F54576, 0x817561CF, 0xC2B134E3 };

    virtual int32 getCount() = 0;
    // The entry at index (no reference added), or null outside the list.
    virtual FUnknown* getAt(int32 index) = 0;
    // Appends the object with a reference of its own; null is ignored. An object may be in
    // the list more than once.
    virtual void add(FUnknown* object) = 0;
    // Removes the first entry of the object and releases the list's reference to it;
    // an absent object or null changes nothing.
    virtual void remove(FUnknown* object) = 0;

protected:
    ~IHostList() = default;
};

} // namespace Quillmark
