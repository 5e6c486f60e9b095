#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class CmObject;

// Offered by a window controller whose window shows a document.
class IDocumentProvider : public FUnknown {
public:
    static constexpr FUID iid { 0xF4AED4E4, 0xAF974677, 0x9D512E9C, 0xC8375387 };

    // The document the window shows, or null; no reference is added.
    virtual CmObject* getDocument() = 0;

protected:
    ~IDocumentProvider() = default;
};

} // namespace Quillmark
