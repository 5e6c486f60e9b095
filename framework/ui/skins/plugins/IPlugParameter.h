#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The parameter face of a plug-in value object: editing, text and value changes that the
// plug-in records as parameter changes.
class IPlugParameter : public FUnknown {
public:
    static constexpr FUID iid { 0x2E61B9C2, 0xAB2F47C9, 0x9CFB458B, 0xDB6E4E1F };

    virtual tresult setEnabled(bool enabled) = 0;
    // begin 1 starts an edit, 0 ends it.
    virtual tresult edit(int32 begin) = 0;
    virtual bool isEditing() = 0;
    // With text null, length receives the text's length in characters; else length comes
    // in as the size of text in characters and receives the count written.
    virtual tresult getText(char16* text, int32* length) = 0;
    virtual tresult setValue(int32 value, int32 flags) = 0;
    virtual tresult setMinimum(int32 minimum) = 0;
    virtual tresult setMaximum(int32 maximum) = 0;
    virtual tresult setNormalized(double position, int32 flags) = 0;

protected:
    ~IPlugParameter() = default;
};

} // namespace Quillmark
