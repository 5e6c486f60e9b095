#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A text holder that takes and gives 8-bit or UTF-16 text.
class IString : public FUnknown {
public:
    static constexpr FUID iid { 0xF99DB7A3, 0x0FC14821, 0x800B0CF9, 0x8E348EDF };

    // The receiver copies the text.
    virtual void setText8(const char8* text) = 0;
    virtual void setText16(const char16* text) = 0;
    // The text in the asked width, valid while the receiver is unchanged.
    virtual const char8* getText8() = 0;
    virtual const char16* getText16() = 0;
    // Hands over a terminated buffer of the given width; whether the receiver copies or
    // adopts it is the receiver's documented choice.
    virtual void take(void* buffer, bool wide) = 0;
    virtual bool isWideString() const = 0;

protected:
    ~IString() = default;
};

} // namespace Quillmark
