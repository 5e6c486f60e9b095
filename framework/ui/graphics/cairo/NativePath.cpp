#include "ui/graphics/cairo/NativePath.h"

#include "base/core/string/ConstString.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/IPathAccess.h"

namespace Quillmark::Graphics {

bool readNativePath(IPathAccess* path, std::string& out)
{
    if (!path)
        return false;
    char16 text[IPathAccess::kBufferSize] {};
    if (path->getFullPath(text) != kResultOk)
        return false;
    // The interface cuts longer texts to one unit less than its buffer.
    if (text[IPathAccess::kBufferSize - 2] != 0)
        return false;
    FNPath native;
    native.setPath(ConstString(text), FPath::kFile);
    return native.getNativePath(out);
}

} // namespace Quillmark::Graphics
