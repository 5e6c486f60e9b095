#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IObjectDescription;

// The objects a string matcher searches, in order. Made by createObjectDescriptionList.
class IObjectDescriptionList : public FUnknown {
public:
    static constexpr FUID iid { 0xCC440AC5, 0xF1DE450F, 0xAC421669, 0xB21DCC07 };

    // Appends a description of object (a reference held when it is not null) with copies
    // of the texts (null for none).
    virtual bool add(FUnknown* object, const char16* name, const char16* secondText) = 0;
    virtual void removeAll() = 0;
    virtual int32 getCount() = 0;
    // No reference added; null out of range.
    virtual IObjectDescription* getDescription(int32 index) = 0;
};

// A new empty list, one reference for the caller; null when memory runs out.
IObjectDescriptionList* createObjectDescriptionList();

} // namespace Quillmark
