#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Read access to one skin element for a plug-in that makes a view for it. Texts answered
// live until the next call on the same object.
class IUIElementAccess : public FUnknown {
public:
    static constexpr FUID iid { 0xA06AB933, 0xE27C4279, 0xA90D7BCB, 0x0CB10074 };

    virtual const char16* getName() = 0;
    virtual const char16* getTitle() = 0;
    virtual const char16* getTip() = 0;
    // The attribute's text; empty when the element has no such attribute.
    virtual const char16* getAttribute(const char8* name) = 0;
    virtual int32 getIntAttribute(const char8* name, int32 defaultValue) = 0;
    // Over every property child.
    virtual int32 countProperties() = 0;
    virtual const char8* getPropertyNameAt(int32 index) = 0;
    virtual const char8* getPropertyValueAt(int32 index) = 0;
    // Null when there is no property of that name.
    virtual const char8* getPropertyValue(const char8* name) = 0;
    // The decimal value; defaultValue when the property is missing.
    virtual int32 getPropertyInt(const char8* name, int32 defaultValue) = 0;
    // True for "true" or the integer 1; defaultValue when the property is missing.
    virtual bool getPropertyBool(const char8* name, bool defaultValue) = 0;

protected:
    ~IUIElementAccess() = default;
};

} // namespace Quillmark
