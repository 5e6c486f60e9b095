// The volume, shell-link and shell-action part of the native file system.
#include "base/core/string/CodePage.h"
#include "base/objects/files/FNFileSystem.h"

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/TranslationTable.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Volumes.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Quillmark {

namespace {

// The desktop's opener of files and addresses.
constexpr const char* kDesktopOpener = "xdg-open";

// The text is copied into the std::string, so the result outlives the local String that narrowText
// points into.
std::string utf8Text(const char16* text)
{
    String converted(text);
    converted.toMultiByte(kCodePageUtf8);
    return converted.narrowText();
}

// A null path, an object that is not an FNPath, a failed conversion and an empty path all answer
// false, so callers pass a path on without testing it first.
bool nativeText(FPath* path, std::string& text)
{
    IPtr<FNPath> native = path && path->isTypeOf("FNPath", true) ? static_cast<FNPath*>(path) : nullptr;
    return native && native->getNativePath(text) && !text.empty();
}

bool mountOfPath(FPath* path, platform::MountEntry& entry)
{
    std::string text;
    return nativeText(path, text) && platform::mountOf(text, entry);
}

// setNativePath sets the kind from its own argument, so kFolder has to be given there as well as
// to the constructor.
OPtr<FNPath> folderPath(const std::string& text)
{
    OPtr<FNPath> folder = adoptRef(new FNPath(FPath::kFolder));
    folder->setNativePath(text.c_str(), FPath::kFolder);
    return folder;
}

} // namespace

int32 FNFileSystem::getVolumeKind(FPath* path)
{
    // The scheme is tested first, because a virtual path has no entry in the mount table and would
    // end up as kind 0.
    if (path && FFileSystem::hasVirtualScheme(path))
        return kVirtualVolume;
    platform::MountEntry entry;
    return mountOfPath(path, entry) ? static_cast<int32>(platform::volumeKind(entry)) : 0;
}

const char16* FNFileSystem::getVolumeKindName(int32 kind)
{
    switch (kind) {
    case platform::kVolumeFixed:
        return TranslationTable::translateText(u"Harddisk");
    case platform::kVolumeRemovable:
        return TranslationTable::translateText(u"Removable Drive");
    case platform::kVolumeOptical:
        return TranslationTable::translateText(u"Compact Disc");
    case platform::kVolumeNetwork:
        return TranslationTable::translateText(u"Network Drive");
    default:
        return nullptr;
    }
}

bool FNFileSystem::collectVolumes(CmContainer& list, uint32 kindMask)
{
    if ((kindMask & kVirtualVolume) != 0)
        listVirtualVolumes(list);
    for (const platform::MountEntry& entry : platform::readMountTable()) {
        uint32 kind = platform::volumeKind(entry);
        // Kind 0 has no bit, so no mask can select it through the bit test; it needs the special
        // value, compared as a whole. A mask of 6 takes kinds 2 and 4 and passes over kind 0.
        bool wanted = kindMask == kUnknownVolumesOnly ? kind == 0 : (kindMask & kind) != 0;
        if (!wanted)
            continue;
        OPtr<FNPath> root = folderPath(entry.mountPoint);
        // root gives up its own reference at the end of the pass. The extra one belongs to the
        // list and is added only when the list took the path, so a refused path is freed.
        if (list.add(root))
            root->addRef();
    }
    return true;
}

FNPath* FNFileSystem::getRoot(FPath* path)
{
    platform::MountEntry entry;
    if (!mountOfPath(path, entry))
        return nullptr;
    OPtr<FNPath> root = folderPath(entry.mountPoint);
    return root.take();
}

bool FNFileSystem::getVolumeName(FPath* path, String& name)
{
    if (path && FFileSystem::hasVirtualScheme(path))
        return FFileSystem::getVirtualVolumeName(path, name);
    // From here on a failure leaves the name empty, not at its former value.
    name.assign(u"");
    platform::MountEntry entry;
    if (!mountOfPath(path, entry))
        return false;
    std::string label = platform::volumeLabel(entry);
    // A volume without a label goes by its kind; a kind without a name, such as memory (16), gives
    // an empty name and false.
    if (label.empty()) {
        const char16* kindName = getVolumeKindName(platform::volumeKind(entry));
        name.assign(kindName ? kindName : u"");
        return !name.isEmpty();
    }
    name.assignUtf8(label.c_str());
    // The split after the first letter counts characters, so the text has to be wide before it; in
    // UTF-8 a letter may take several bytes.
    name.toWideString();
    if (name.length() > 1) {
        // "BACKUP" gives the rest "ackup", and "B" plus the rest is "Backup". A label of one
        // letter stays as it is.
        String rest(name, -1);
        rest.remove(0, 1).toLower();
        name.remove(1).append(rest);
    }
    return true;
}

uint32 FNFileSystem::getVolumeSerial(FPath* path)
{
    std::string text;
    return nativeText(path, text) ? platform::volumeSerial(text) : 0;
}

bool FNFileSystem::getRootText(FPath* path, String& text)
{
    platform::MountEntry entry;
    if (!mountOfPath(path, entry))
        return false;
    text.assignUtf8(entry.mountPoint.c_str());
    // The root "/" ends in a slash already; "/mnt/data" becomes "/mnt/data/".
    if (entry.mountPoint.back() != '/')
        text.append(u"/");
    return true;
}

bool FNFileSystem::isFat32(FPath* path)
{
    platform::MountEntry entry;
    return mountOfPath(path, entry) && entry.fileSystem == "vfat";
}

bool FNFileSystem::getVolumeDeviceNumber(FPath* path, String& text)
{
    platform::MountEntry entry;
    std::uint64_t number = 0;
    if (!mountOfPath(path, entry) || !platform::diskDeviceNumber(entry, number))
        return false;
    text.assignUtf8(std::to_string(number).c_str());
    return true;
}

bool FNFileSystem::resolveShellLink(FPath& path)
{
    std::string text;
    // The length test also protects the substr below: with fewer than four bytes the unsigned
    // subtraction would wrap and substr would throw.
    if (!nativeText(&path, text) || text.size() < 4)
        return false;
    std::string extension = text.substr(text.size() - 4);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".lnk")
        return false;
    std::error_code error;
    // An ordinary file named ".lnk" makes read_symlink report an error, so it is left alone here.
    // One link is followed, not a chain of them.
    std::filesystem::path target = std::filesystem::read_symlink(text, error);
    if (error)
        return false;
    // A relative target counts from the link's folder, not from the current one: "../b/f" in
    // "/home/a/x.lnk" becomes "/home/a/../b/f" and then "/home/b/f".
    if (target.is_relative())
        target = std::filesystem::path(text).parent_path() / target;
    // The cast holds because nativeText succeeds only for an FNPath.
    auto& native = static_cast<FNPath&>(path);
    native.setNativePath(target.lexically_normal().c_str(), FPath::kFile);
    // The old type belonged to the link's name, so an empty one takes its place.
    native.setFileType(FFileType());
    return true;
}

bool FNFileSystem::createShellLink(FPath& target, FPath& linkPath)
{
    std::string targetText;
    if (!nativeText(&target, targetText) || !linkPath.isTypeOf("FNPath", true))
        return false;
    // Renaming works on a clone, so the caller's linkPath keeps its name.
    OPtr<FNPath> link = adoptRef(static_cast<FNPath*>(linkPath.clone()));
    String name(link->getName());
    name.append(u".lnk");
    link->setName(name);
    link->makeUnique();
    // The text is taken after makeUnique, since that call may have changed the name. Should the
    // name be taken in the meantime, create_symlink fails and replaces nothing.
    std::string linkText;
    if (!nativeText(link, linkText))
        return false;
    std::error_code error;
    std::filesystem::create_symlink(targetText, linkText, error);
    return !error;
}

bool FNFileSystem::shellOpen(FPath& target)
{
    std::string text;
    String full;
    // A path without native text, such as a URL, is handed over as its full path text in UTF-8.
    if (!nativeText(&target, text)) {
        if (!target.getFullPath(full))
            return false;
        full.toMultiByte(kCodePageUtf8);
        text = full.narrowText();
    }
    return !text.empty() && platform::spawnDetached(kDesktopOpener, { text });
}

bool FNFileSystem::shellOpenWith(const char16* program, FPath& path)
{
    if (!program || !program[0])
        return shellOpen(path);
    std::string text;
    // Unlike shellOpen, this has no second attempt with the full path text: a path without native
    // text fails.
    if (!nativeText(&path, text))
        return false;
    return platform::spawnDetached(utf8Text(program), { text });
}

bool FNFileSystem::shellOpenText(const char16* target, const char16* program)
{
    if (!target || !target[0] || target[0] == u'-')
        return false;
    std::string launcher = program && program[0] ? utf8Text(program) : std::string(kDesktopOpener);
    return platform::spawnDetached(launcher, { utf8Text(target) });
}

bool FNFileSystem::showInExplorer(FPath* path)
{
    std::string text;
    if (!path || !nativeText(path, text) || !std::filesystem::exists(text))
        return false;
    // A folder is opened itself, a file through its parent: "/a/b.txt" opens "/a". The answer is
    // false either way, so callers cannot learn from it whether the opener started.
    std::filesystem::path folder = std::filesystem::is_directory(text) ? std::filesystem::path(text)
                                                                       : std::filesystem::path(text).parent_path();
    platform::spawnDetached(kDesktopOpener, { folder.string() });
    return false;
}

} // namespace Quillmark
