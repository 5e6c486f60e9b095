#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A value whose text can grow at its end without being replaced.
class ITextAppend : public FUnknown {
public:
    static constexpr FUID iid { 0x39775E18, 0x4AF34ED7, 0xAF85ADDF, 0x4C4739A4 };

    // Adds text (UTF-16, terminated) at the end; with scrollToEnd the editor that shows it
    // puts its caret after it.
    virtual void appendText(const char16* text, bool scrollToEnd) = 0;

protected:
    ~ITextAppend() = default;
};

} // namespace Quillmark
