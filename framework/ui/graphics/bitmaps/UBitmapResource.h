#pragma once

#include "ui/graphics/UBitmap.h"

namespace Quillmark {

// A bitmap loaded from a numbered bitmap resource of a module through the back end's
// resource loader (for the Cairo back end, an image file linked in as a resource of kind
// BITMAP named "#<number>", see qm_add_module_resources). It stays invalid when the back
// end has no loader, the module has no such resource or its data does not decode.
class UBitmapResource : public UBitmap {
    QM_CLASS(UBitmapResource, UBitmap)
public:
    // A module handle of null stands for this module.
    using ModuleHandle = void*;

    UBitmapResource(int32 resourceId, ModuleHandle module);
    UBitmapResource(const UBitmapResource& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapResource(*this); }

    int32 getResourceId() const { return m_resourceId; }
    ModuleHandle getModule() const { return m_module; }

protected:
    ~UBitmapResource() override = default;

private:
    int32 m_resourceId = 0;
    ModuleHandle m_module = nullptr;
};

} // namespace Quillmark
