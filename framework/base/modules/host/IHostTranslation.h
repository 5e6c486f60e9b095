#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's translation of the texts of its own lists (such as "Not Connected").
class IHostTranslation : public FUnknown {
public:
    static constexpr FUID iid { 0xA1F45535, 0x0B424DE8, 0xB402B5F7, 0xE561F00C };

    // The UTF-16 translation of the English text, never null: text itself when the host
    // has none; the host keeps it.
    virtual const char16* translate(const char16* text) = 0;

protected:
    ~IHostTranslation() = default;
};

} // namespace Quillmark
