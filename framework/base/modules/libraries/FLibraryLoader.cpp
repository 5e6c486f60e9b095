#include "base/modules/libraries/FLibraryLoader.h"

#include "base/core/object/MetaClass.h"
#include "base/objects/files/IPathAccess.h"

namespace Quillmark {

namespace {

FUnknown* createLibraryLoader()
{
    return static_cast<ILibraryLoader*>(new FLibraryLoader);
}

const FUID kLoaderClassId = ILibraryLoader::iid;
MetaClass loaderRecord { nullptr, createLibraryLoader, &kLoaderClassId };

} // namespace

tresult FLibraryLoader::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ILibraryLoader>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult FLibraryLoader::load(IPathAccess* path)
{
    if (m_library)
        return kResultFailed;
    if (!path)
        return kInvalidArgument;
    char16 text[IPathAccess::kBufferSize] {};
    if (path->getFullPath(text) != kResultOk)
        return kResultFalse;
    OPtr<FDynLibrary> library = adoptRef(new FDynLibrary(text, false));
    if (!library->isLoaded())
        return kResultFalse;
    m_library = std::move(library);
    return kResultOk;
}

void* FLibraryLoader::getModuleHandle()
{
    return m_library ? m_library->getModuleHandle() : nullptr;
}

void* FLibraryLoader::getProcAddress(const char8* name)
{
    return m_library ? m_library->getProcAddress(name) : nullptr;
}

} // namespace Quillmark
