#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// An object with the name a search matches and a second text.
class IObjectDescription : public FUnknown {
public:
    static constexpr FUID iid { 0xEFBC3501, 0xF61F4C7B, 0xB1A518C4, 0x7BACC952 };

    // The described object, no reference added; may be null.
    virtual FUnknown* getObject() = 0;
    virtual const char16* getName() = 0;
    virtual const char16* getSecondText() = 0;
};

} // namespace Quillmark
