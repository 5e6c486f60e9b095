/*
 * Turns symbolic names and paths into images. Names are matched against two tables, one leading to
 * linked resources and one to the desktop theme, while files go through the icon names of their
 * MIME type. Theme lookups try their candidates in order until one yields an image. The images are
 * returned with a reference that the caller must release.
 */
#include "ui/graphics/icons/IconFactory.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/IPathAccess.h"
#include "base/objects/files/PlatformResource.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/files/FileSystem.h"
#include "platform/files/IconTheme.h"
#include "platform/files/StandardFolders.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/cairo/NativePath.h"
#include "ui/graphics/interfaces/IBitmap.h"

#include <cstring>
#include <string>
#include <vector>

namespace Quillmark {

namespace {

constexpr int32 kSmallIcon = 16;
constexpr int32 kLargeIcon = 32;

struct ThemeIcon {
    const char8* name;
    const char8* themeName;
    int32 size;
};

const ThemeIcon kThemeIcons[] = {
    { "kIconGenericOpenFolder", "folder-open", kSmallIcon },
    { "kIconGenericClosedFolder", "folder", kSmallIcon },
    { "kIconDesktop", "user-desktop", kLargeIcon },
    { "kIconMyComputer", "computer", kLargeIcon },
    { "kIconTrash", "user-trash", kLargeIcon },
    { "kIconFullTrash", "user-trash-full", kLargeIcon },
};

// The framework's own pictures: module resources named as the icons.
struct ResourceIcon {
    const char8* name;
    const char16* resource;
};

const ResourceIcon kResourceIcons[] = {
    { "kIconQuestion", u"kIconQuestion" },
    { "kIconExclamation", u"kIconExclamation" },
    { "kIconAsterisk", u"kIconAsterisk" },
};

// The image held by bitmap, with one reference for the caller.
Graphics::IBitmap* takeImage(UBitmap& bitmap)
{
    // The callers' UBitmap is a local that ends with their return, so the image needs a reference
    // of its own to outlive it.
    Graphics::IBitmap* image = bitmap.getImage();
    if (image)
        image->addRef();
    return image;
}

Graphics::IBitmap* resourceIcon(const char16* name)
{
    PlatformResource resource(PlatformResource::kRawData, name);
    OPtr<FMemoryStream> stream = adoptRef(resource.load());
    if (!stream)
        return nullptr;
    UBitmap bitmap(static_cast<IByteStream*>(stream.get()));
    return takeImage(bitmap);
}

Graphics::IBitmap* fileImage(const std::string& file)
{
    // An empty name means there is no file to load, and themeIcon then moves on to its next
    // candidate.
    if (file.empty())
        return nullptr;
    FNPath path;
    path.setNativePath(file.c_str(), FPath::kFile);
    return UBitmap::loadImage(path);
}

// The first of the names that the theme has.
Graphics::IBitmap* themeIcon(const std::vector<std::string>& names, int32 size)
{
    for (const std::string& name : names) {
        // A file that is found but yields no image is passed over as well, so a later name can
        // still succeed.
        if (Graphics::IBitmap* image = fileImage(platform::findThemeIcon(name, size)))
            return image;
    }
    return nullptr;
}

// A file's icon by its name's type; a name of no known type gets the plain document's.
Graphics::IBitmap* typeIcon(const std::string& fileName, int32 size)
{
    std::vector<std::string> names = platform::mimeIconNames(fileName);
    // Added last, so the generic icon is used only when none of the type's own names gave an
    // image.
    names.emplace_back("text-x-generic");
    return themeIcon(names, size);
}

} // namespace

// The first call constructs the factory; the language guarantees a single construction even when
// threads race to it.
IIconFactory* IconFactory::instance()
{
    // Never destroyed: images it made may outlive every static object.
    static IconFactory* factory = new IconFactory;
    return factory;
}

tresult IconFactory::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IIconFactory>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

Graphics::IBitmap* IconFactory::createIcon(const char8* name)
{
    if (!name)
        return nullptr;
    // Names are compared in full and with case. A matched row decides the answer, even if its
    // image turns out to be null.
    for (const ResourceIcon& icon : kResourceIcons) {
        if (std::strcmp(name, icon.name) == 0)
            return resourceIcon(icon.resource);
    }
    for (const ThemeIcon& icon : kThemeIcons) {
        if (std::strcmp(name, icon.name) == 0)
            return themeIcon({ icon.themeName }, icon.size);
    }
    // The application's icon is simply the type icon of the module's own file, at the large size.
    if (std::strcmp(name, "kIconApplication") == 0)
        return typeIcon(platform::moduleFile(), kLargeIcon);
    return nullptr;
}

Graphics::IBitmap* IconFactory::createFileIcon(IPathAccess* path, bool open)
{
    std::string native;
    int32 kind = FPath::kFile;
    // Reading the native path comes first, and a failure of either call gives null. The kind
    // decides below whether the disk is consulted.
    if (!Graphics::readNativePath(path, native) || path->getKind(kind) != kResultOk)
        return nullptr;
    // The path's declared kind is used, not what is on disk, so a file that does not exist still
    // gets an icon from its name.
    if (kind != FPath::kFolder)
        return typeIcon(native, kSmallIcon);
    platform::FileStatus status;
    // A folder must really exist as one: a folder path that names a regular file gives null.
    if (platform::fileStatus(native.c_str(), status).failed() || !status.isFolder)
        return nullptr;
    return themeIcon({ open ? "folder-open" : "folder" }, kSmallIcon);
}

} // namespace Quillmark
