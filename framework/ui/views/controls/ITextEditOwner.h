#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UColor;
class UFont;

// What an inline editor asks of the text edit that opens it; the edit answers it from
// its queryInterface.
class ITextEditOwner : public FUnknown {
public:
    static constexpr FUID iid { 0x8C31F5A0, 0x4D2B4B17, 0x9E60A3C5, 0x12F7B84D };

    // Alignment flags of the text display.
    static constexpr uint32 kAlignLeft = 0x1;
    static constexpr uint32 kAlignRight = 0x2;

    virtual int32 getTextMargin() = 0;
    virtual uint32 getTextAlignment() = 0;
    virtual void getTextFont(UFont& font) = 0;
    virtual void getTextBackground(UColor& colour) = 0;
    virtual bool isEditorOpen() = 0;
    // The text in the editor changed.
    virtual void textChanged() = 0;
    // The editor draws its text masked (a password field); the text itself stays.
    virtual bool masksText() { return false; }

protected:
    ~ITextEditOwner() = default;
};

} // namespace Quillmark
