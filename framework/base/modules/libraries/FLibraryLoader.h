#pragma once

#include "base/core/runtime/FDynLibrary.h"
#include "base/modules/libraries/ILibraryLoader.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// The library loader made by the class id ILibraryLoader::iid: it loads one library and
// keeps it until the loader goes.
class FLibraryLoader : public CmObject, public ILibraryLoader {
    QM_REFCOUNT_METHODS(CmObject)
public:
    FLibraryLoader() = default;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult load(IPathAccess* path) override;
    void* getModuleHandle() override;
    void* getProcAddress(const char8* name) override;

private:
    // Loaded whenever it is set.
    OPtr<FDynLibrary> m_library;
};

} // namespace Quillmark
