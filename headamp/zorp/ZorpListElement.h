#pragma once

namespace ZORP {

// One link of a ZorpList: the next element and the record it holds. Elements come from the
// list's own array; an element of the free chain holds no record.
template<typename T>
struct ZorpListElement {
    virtual ~ZorpListElement() = default;

    ZorpListElement* next { nullptr };
    T* record { nullptr };
};

} // namespace ZORP
