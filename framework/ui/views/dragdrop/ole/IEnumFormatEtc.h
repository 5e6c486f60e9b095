#pragma once

#include "base/core/object/FUnknown.h"
#include "ui/views/dragdrop/ole/OleTypes.h"

namespace Quillmark {

// Walks the formats that a data object offers.
class IEnumFormatEtc : public FUnknown {
public:
    static constexpr FUID iid { 0x00000103, 0x00000000, 0xC0000000, 0x00000046 };

    // Fills up to count records and advances past them; fetched (may be null) receives how
    // many. kResultOk when that is count, else kResultFalse.
    virtual tresult next(uint32 count, Ole::FormatEtc* formats, uint32* fetched) = 0;
    // kResultFalse when that passes the end, which is then the position.
    virtual tresult skip(uint32 count) = 0;
    virtual tresult reset() = 0;
    // A new enumerator at the same position, with one reference for the caller.
    virtual tresult clone(IEnumFormatEtc** enumerator) = 0;

protected:
    ~IEnumFormatEtc() = default;
};

} // namespace Quillmark
