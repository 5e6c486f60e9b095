#include "base/core/runtime/FDynLibrary.h"

#include "base/core/string/String.h"
#include "platform/process/DynamicLibrary.h"

namespace Quillmark {

namespace {

} // namespace

FDynLibrary::FDynLibrary(const char16* name, bool addExtension)
{
    if (name)
        init(name, addExtension);
}

FDynLibrary::~FDynLibrary()
{
    unload();
}

bool FDynLibrary::init(const char16* name, bool addExtension)
{
    if (m_handle)
        return true;
    String text(name);
    if (addExtension)
        text.append(".so");
    if (!text.toMultiByte(kCodePageUtf8))
        return false;
    m_handle = platform::openLibrary(text.narrowText());
    return m_handle;
}

void* FDynLibrary::getProcAddress(const char8* name) const
{
    return platform::librarySymbol(m_handle, name);
}

bool FDynLibrary::unload()
{
    if (!m_handle)
        return false;
    platform::closeLibrary(m_handle);
    m_handle = nullptr;
    return true;
}

} // namespace Quillmark
