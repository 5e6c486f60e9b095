#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The item texts of a host list value.
class IHostListItems : public FUnknown {
public:
    static constexpr FUID iid { 0xD96D547F, 0xA0C44C71, 0xB6293249, 0x0B911ACD };

    // The slot of a host operation that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    // items is a list of texts ended by a null one; the host copies them.
    virtual tresult setItems(const char16* const* items) = 0;

protected:
    ~IHostListItems() = default;
};

} // namespace Quillmark
