#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

// A value that selects one of a list of texts. Texts compare exactly.
class IStringListValue : public FUnknown {
public:
    static constexpr FUID iid { 0xD96D547F, 0xA0C44C71, 0xB6293249, 0x0B911ACD };

    // Appends text and updates the range; true when the text was added.
    virtual bool addString(const char16* text) = 0;
    // addString for each text of a null-terminated array; a null array adds nothing.
    virtual void addStrings(const char16** texts) = 0;
    // Replaces the text at index; false for an index outside the list.
    virtual bool setString(int32 index, const char16* text) = 0;
    // Null for an index outside the list.
    virtual const char16* getString(int32 index) = 0;
    virtual void removeAll() = 0;
    virtual bool removeString(int32 index) = 0;
    virtual int32 countStrings() = 0;
    virtual bool hasString(const char16* text) = 0;

protected:
    ~IStringListValue() = default;
};

} // namespace Quillmark
