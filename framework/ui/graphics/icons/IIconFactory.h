#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPathAccess;

namespace Graphics {
class IBitmap;
}

// Images of the system's symbolic icons and of files' types, made by the graphics back
// end. Each answer carries one reference for the caller, or is null.
class IIconFactory : public FUnknown {
public:
    static constexpr FUID iid { 0xD6D7FDA2, 0x0D3D4651, 0x81EFCD37, 0x4B03AAC7 };

    // The icon of a symbolic name ("kIconQuestion", "kIconGenericClosedFolder", ...),
    // compared with case; null for any other name.
    [[nodiscard]] virtual Graphics::IBitmap* createIcon(const char8* name) = 0;
    // The small icon of a path: a folder's (open or closed) when the folder exists, a
    // file's by its name's type whether the file exists or not.
    [[nodiscard]] virtual Graphics::IBitmap* createFileIcon(IPathAccess* path, bool open) = 0;

protected:
    ~IIconFactory() = default;
};

} // namespace Quillmark
