#include "base/objects/files/FNFileSystem.h"

#include "base/core/object/OPtr.h"
#include "base/objects/time/CmTime.h"
#include "base/objects/streams/FFileStream.h"
#include "base/objects/urls/FUrl.h"
#include "base/objects/urls/FUrlStream.h"
#include "base/objects/files/IVirtualVolumes.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/files/FStoredFiles.h"
#include "platform/files/File.h"
#include "platform/files/FileSystem.h"
#include "platform/process/Process.h"
#include "platform/files/Trash.h"
#include "base/objects/files/FNFileIterator.h"
#include "base/objects/files/FNFolderWalker.h"
#include "base/objects/files/FNPath.h"

#include <string>

namespace Quillmark {

namespace {

// Seconds from 1 January 1901 to 1 January 1970.
constexpr int64 kUnixEpochOffset = 2177452800;

IVirtualVolumes* virtualVolumes = nullptr;

std::string nativeText(const FNPath& path)
{
    std::string text;
    path.getNativePath(text);
    return text;
}

bool statusOf(const FNPath& path, platform::FileStatus& status)
{
    std::string text = nativeText(path);
    return !text.empty() && !platform::fileStatus(text.c_str(), status).failed();
}

CmTime timeOf(int64 unixSeconds)
{
    return CmTime(static_cast<uint32>(unixSeconds + kUnixEpochOffset));
}

// The folder of the path as a folder path.
OPtr<FNPath> parentOf(const FNPath& path)
{
    OPtr<FNPath> parent = adoptRef(new FNPath(path));
    if (!parent->ascend())
        return nullptr;
    return parent;
}

void makeFolderPath(FNPath& path)
{
    String text;
    path.getFullPath(text);
    path.setPath(text, FPath::kFolder);
}

} // namespace

FNFileSystem::FNFileSystem()
    : m_defaultPath(adoptRef(new FNPath))
{
}

FNFileSystem& FNFileSystem::instance()
{
    static FNFileSystem fileSystem;
    return fileSystem;
}

tresult FNFileSystem::queryInterface(const FUID& iid, void** obj)
{
    if (obj && FileSystemService::isServiceId(iid)) {
        *obj = static_cast<IFileSystemService*>(&m_service);
        return kResultOk;
    }
    return FFileSystem::queryInterface(iid, obj);
}

void FNFileSystem::setVirtualVolumes(IVirtualVolumes* volumes)
{
    virtualVolumes = volumes;
}

IPtr<FNPath> FNFileSystem::toNative(FPath* path)
{
    if (!path)
        return nullptr;
    if (path->isTypeOf("FNPath", true))
        return static_cast<FNPath*>(path);
    if (!path->isTypeOf("FUrl", true) || !static_cast<FUrl*>(path)->isFileUrl())
        return nullptr;
    String file(static_cast<FUrl*>(path)->getFile());
    FUrl::percentDecode(file);
    OPtr<FNPath> native = adoptRef(new FNPath(file.wideText(), FPath::kFile));
    return native;
}

IPtr<FFileSystem> FNFileSystem::findVolume(FPath* path, IPtr<FPath>& inner)
{
    if (!virtualVolumes || !path)
        return nullptr;
    FPath* innerPath = nullptr;
    OPtr<FFileSystem> fileSystem = adoptRef(virtualVolumes->findFileSystem(*path, innerPath));
    OPtr<FPath> owned = adoptRef(innerPath);
    inner = owned.get();
    return fileSystem;
}

void FNFileSystem::listVirtualVolumes(CmContainer& list)
{
    if (virtualVolumes)
        virtualVolumes->listVolumes(list);
}

bool FNFileSystem::findOnDisk(FNPath& path, bool folder)
{
    auto found = [&](const FNPath& candidate) {
        platform::FileStatus status;
        return statusOf(candidate, status) && (!folder || status.isFolder);
    };
    if (found(path))
        return true;
    String text;
    path.getFullPath(text);
    if (!text.isNormalized()) {
        text.normalize();
        FNPath precomposed(text.wideText(), path.getKind());
        if (found(precomposed)) {
            path.setPathText(text.wideText());
            return true;
        }
    }
    FNPath spelled(path);
    if (!fixNameCase(&spelled) || !found(spelled))
        return false;
    path.setName(spelled.getName());
    return true;
}

bool FNFileSystem::openNative(FFileStream& stream, FNPath& path, bool create)
{
    std::string text = nativeText(path);
    if (text.empty())
        return false;
    stream.clearError();
    return stream.open(text.c_str(), create);
}

FStream* FNFileSystem::createStream(FPath* path, int32 mode, int32* error)
{
    IPtr<FNPath> native = toNative(path);
    if (!native || hasVirtualScheme(native) || nativeText(*native).empty() || !createFolder(native))
        return nullptr;
    OPtr<FFileStream> stream = adoptRef(new FFileStream(mode));
    stream->setAttachedObject(IPtr<FNPath>(native).take());
    stream->setFileType(native->getFileType());
    bool opened = openNative(*stream, *native, true);
    if (!opened && (mode & kWrite) && (mode & kMakeWritable) && setWritable(native, true))
        opened = openNative(*stream, *native, true);
    if (!opened) {
        if (error)
            *error = stream->getError();
        return nullptr;
    }
    return stream.take();
}

FStream* FNFileSystem::openStream(FPath* path, int32 mode, int32* error)
{
    if (hasVirtualScheme(path)) {
        IPtr<FPath> inner;
        IPtr<FFileSystem> volume = (mode & kDirectIO) ? nullptr : findVolume(path, inner);
        return volume ? volume->openStream(inner, kRead | kShareRead, error) : nullptr;
    }
    IPtr<FNPath> native = toNative(path);
    if (!native) {
        if (path && path->isTypeOf("FUrl", true) && (mode & kRead))
            return openUrlStream(static_cast<FUrl*>(path));
        return nullptr;
    }
    if (native->isFolder())
        return nullptr;
    OPtr<FFileStream> stream = adoptRef(new FFileStream(mode));
    stream->setAttachedObject(IPtr<FNPath>(native).take());
    stream->setFileType(native->getFileType());
    bool opened = openNative(*stream, *native, false);
    int32 firstError = stream->getError();
    bool missing = platform::SystemError::fromCode(firstError).kind() == platform::ErrorKind::NotFound;
    if (!opened && missing && findOnDisk(*native, false))
        opened = openNative(*stream, *native, false);
    if (!opened && (mode & kWrite) && (mode & kMakeWritable) && setWritable(native, true))
        opened = openNative(*stream, *native, false);
    // A stored file refused for what it is must not be written over by a later save.
    if (!opened && stream->getError() == platform::kNotRegularFile)
        FStoredFiles::refuse(nativeText(*native));
    if (!opened) {
        if (error)
            *error = firstError;
        return nullptr;
    }
    return stream.take();
}

bool FNFileSystem::closeStream(FStream* stream)
{
    if (!stream)
        return true;
    // A URL's connection is closed by its handler, which drops its own reference; the
    // caller's reference goes as for any stream.
    bool closed = true;
    if (stream->isTypeOf("FUrlStream", true)) {
        auto* connection = static_cast<FUrlStream*>(stream);
        FUrl* url = connection->getUrl();
        if (url && url->findHandler())
            closed = url->getHandler()->close();
        else
            connection->close();
    }
    stream->release();
    return closed;
}

bool FNFileSystem::deleteFile(FPath* path)
{
    IPtr<FNPath> native = toNative(path);
    if (!native || hasVirtualScheme(native))
        return false;
    std::string text = nativeText(*native);
    if (text.empty())
        return false;
    if (!platform::removeFile(text.c_str()).failed())
        return true;
    if (!setWritable(native, true))
        return false;
    if (!platform::removeFile(text.c_str()).failed())
        return true;
    setWritable(native, false);
    return false;
}

bool FNFileSystem::moveToRecycleBin(FPath* path)
{
    IPtr<FNPath> native = toNative(path);
    if (!native || hasVirtualScheme(native))
        return false;
    std::string text = nativeText(*native);
    return !text.empty() && !platform::moveToTrash(text.c_str()).failed();
}

bool FNFileSystem::formatFileSize(FPath* path, String& text, int32 largestUnit)
{
    static TranslatableText units[] = { { u"Bytes" }, { u"KB" }, { u"MB" }, { u"GB" } };
    constexpr int32 kLargestUnit = 4;
    auto size = static_cast<double>(getFileSize(path));
    if (size <= 0)
        return false;
    int32 unit = 1;
    while (largestUnit != 1 && size > 1024 && unit < largestUnit && unit < kLargestUnit) {
        size /= 1024;
        ++unit;
    }
    String part;
    if (unit == 1)
        part.printf(u"%.0f %s", size, units[0].get());
    else
        part.printf(u"%.3f %s", size, units[unit - 1].get());
    text.append(part);
    return true;
}

bool FNFileSystem::exists(FPath* path)
{
    if (hasVirtualScheme(path)) {
        IPtr<FPath> inner;
        IPtr<FFileSystem> volume = path->isFolder() ? nullptr : findVolume(path, inner);
        return volume && volume->exists(inner);
    }
    IPtr<FNPath> native = toNative(path);
    return native && findOnDisk(*native, false);
}

bool FNFileSystem::folderExists(FPath* path)
{
    IPtr<FNPath> native = toNative(path);
    if (!native || hasVirtualScheme(native) || !findOnDisk(*native, true))
        return false;
    if (!native->isFolder())
        makeFolderPath(*native);
    return true;
}

bool FNFileSystem::rename(FPath* path, const char16* newName)
{
    IPtr<FNPath> native = toNative(path);
    if (!native || !newName || hasVirtualScheme(native))
        return false;
    FNPath named(newName, native->getKind());
    bool absolute = named.isAbsolute();
    String targetText(absolute ? String() : String(native->getFolder()));
    targetText.append(newName);
    FNPath target(targetText.wideText(), native->getKind());
    std::string from = nativeText(*native);
    std::string to = nativeText(target);
    if (from.empty() || to.empty() || platform::renameNoReplace(from.c_str(), to.c_str()).failed())
        return false;
    if (absolute)
        native->setPathText(newName);
    else
        native->setName(ConstString(newName));
    return true;
}

bool FNFileSystem::move(FPath* path, FPath* destination, bool updateSource)
{
    if (!path || !destination || !path->isTypeOf("FNPath", true) || !destination->isTypeOf("FNPath", true))
        return false;
    auto* source = static_cast<FNPath*>(path);
    auto* target = static_cast<FNPath*>(destination);
    if (exists(target) || !exists(source))
        return false;
    std::string from = nativeText(*source);
    std::string to = nativeText(*target);
    if (from.empty() || to.empty() || platform::renameNoReplace(from.c_str(), to.c_str()).failed())
        return false;
    if (updateSource) {
        String text;
        target->getFullPath(text);
        source->setPathText(text.wideText());
    }
    return true;
}

FPath* FNFileSystem::copy(FPath* source, FPath* destination, UProgressContext* progress, int32* error)
{
    if (!source || !destination || source->isFolder())
        return nullptr;
    IPtr<FPath> target = destination;
    IPtr<FNPath> nativeDestination = toNative(destination);
    if (nativeDestination && !hasVirtualScheme(destination) && folderExists(nativeDestination)) {
        OPtr<FNPath> inside = adoptRef(new FNPath(source->getName().wideText(), *nativeDestination, FPath::kFile));
        target = inside.get();
    } else if (destination->isFolder()) {
        return nullptr;
    }
    if (folderExists(source))
        return nullptr;

    IPtr<FPath> sourceInner = source;
    IPtr<FFileSystem> sourceVolume = this;
    if (hasVirtualScheme(source) && !(sourceVolume = findVolume(source, sourceInner)))
        return nullptr;
    IPtr<FPath> targetInner = target;
    IPtr<FFileSystem> targetVolume = this;
    if (hasVirtualScheme(target) && !(targetVolume = findVolume(target, targetInner)))
        return nullptr;
    OPtr<FPath> copied = adoptRef(sourceVolume->copyTo(sourceInner, *targetVolume, targetInner, progress, false, error));
    if (!copied)
        return nullptr;
    return target.take();
}

bool FNFileSystem::createFolder(FPath* path)
{
    IPtr<FNPath> native = toNative(path);
    if (!native || hasVirtualScheme(native) || native->getFolder().isEmpty())
        return false;
    if (!native->isFolder()) {
        OPtr<FNPath> parent = parentOf(*native);
        return parent && createFolder(parent);
    }
    if (folderExists(native))
        return true;
    if (native->isRoot())
        return false;
    OPtr<FNPath> parent = parentOf(*native);
    if (!parent || !createFolder(parent))
        return false;
    std::string text = nativeText(*native);
    if (text.empty())
        return false;
    platform::SystemError error = platform::makeFolder(text.c_str());
    return !error.failed() || (error.kind() == platform::ErrorKind::Exists && folderExists(native));
}

bool FNFileSystem::setCurrentFolder(FPath* path)
{
    if (!path || !path->isTypeOf("FNPath", true))
        return false;
    std::string text = nativeText(*static_cast<FNPath*>(path));
    return !text.empty() && !platform::changeFolder(text.c_str()).failed();
}

OPtr<FNPath> FNFileSystem::getCurrentFolder() const
{
    String text;
    text.assignUtf8(platform::workingFolder().c_str());
    text.toWideString();
    return adoptRef(new FNPath(text.wideText(), FPath::kFolder));
}

bool FNFileSystem::removeFolder(FPath* path, bool recursive)
{
    IPtr<FNPath> native = toNative(path);
    if (!native || hasVirtualScheme(native))
        return false;
    if (recursive) {
        OPtr<FFileIterator> entries = adoptRef(newIterator(native, 0));
        while (FPath* entry = entries->next()) {
            bool removed = entry->isFolder() ? removeFolder(entry, true) : deleteFile(entry);
            if (!removed)
                return false;
        }
    }
    std::string text = nativeText(*native);
    return !text.empty() && !platform::removeFolder(text.c_str()).failed();
}

bool FNFileSystem::getFileTime(FPath* path, CmTime& modified, CmTime& created)
{
    if (hasVirtualScheme(path)) {
        IPtr<FPath> inner;
        IPtr<FFileSystem> volume = findVolume(path, inner);
        return volume && volume->getFileTime(inner, modified, created);
    }
    IPtr<FNPath> native = toNative(path);
    platform::FileStatus status;
    if (!native || !statusOf(*native, status))
        return false;
    modified.setSeconds(timeOf(status.modified).getSeconds());
    created.setSeconds(timeOf(status.created).getSeconds());
    return true;
}

int64 FNFileSystem::getStreamSize(FStream* stream)
{
    if (!stream || !stream->isTypeOf("FFileStream", true))
        return 0;
    int64 size = static_cast<FFileStream*>(stream)->getSize();
    return size < 0 ? 0 : size;
}

int64 FNFileSystem::getFileSize(FPath* path)
{
    if (hasVirtualScheme(path)) {
        IPtr<FPath> inner;
        IPtr<FFileSystem> volume = findVolume(path, inner);
        return volume ? volume->getFileSize(inner) : 0;
    }
    IPtr<FNPath> native = toNative(path);
    platform::FileStatus status;
    return native && statusOf(*native, status) ? status.size : 0;
}

bool FNFileSystem::isVirtual(FPath* path)
{
    if (!hasVirtualScheme(path))
        return false;
    IPtr<FPath> inner;
    IPtr<FFileSystem> volume = findVolume(path, inner);
    return volume && volume->isVirtual(inner);
}

bool FNFileSystem::makeValidFileName(String& name, char16 replacement, bool trim)
{
    return FNPath::makeValidFileName(name, replacement, trim);
}

FFileIterator* FNFileSystem::newIterator(FPath* folder, int32 flags)
{
    IPtr<FNPath> native = toNative(folder);
    if (!native || hasVirtualScheme(native))
        return nullptr;
    return new FNFileIterator(native, static_cast<uint8>(flags & 0xFF), false);
}

bool FNFileSystem::changeFileType(FPath* path, const FFileType& type)
{
    IPtr<FNPath> native = toNative(path);
    if (!native)
        return false;
    FNPath old(*native);
    native->setFileType(type);
    native->applyFileTypeExtension(true);
    String newName(native->getName());
    native->setName(old.getName());
    rename(native, newName.wideText());
    return true;
}

bool FNFileSystem::getFreeSpace(FPath* path, int64& available, int64& total)
{
    if (hasVirtualScheme(path)) {
        available = 0;
        return true;
    }
    IPtr<FNPath> native = toNative(path);
    std::string text = native ? nativeText(*native) : std::string();
    return !text.empty() && !platform::freeSpace(text.c_str(), available, total).failed();
}

bool FNFileSystem::isWritable(FPath* path)
{
    IPtr<FNPath> native = toNative(path);
    platform::FileStatus status;
    return native && !hasVirtualScheme(native) && statusOf(*native, status) && !status.readOnly;
}

bool FNFileSystem::setWritable(FPath* path, bool writable)
{
    IPtr<FNPath> native = toNative(path);
    platform::FileStatus status;
    if (!native || hasVirtualScheme(native) || !statusOf(*native, status) || status.readOnly != writable)
        return false;
    return !platform::setWritable(nativeText(*native).c_str(), writable).failed();
}

bool FNFileSystem::isHidden(FPath* path)
{
    if (!path)
        return true;
    if (hasVirtualScheme(path))
        return !path->isVisible();
    if (!path->isTypeOf("FNPath", true))
        return false;
    auto* native = static_cast<FNPath*>(path);
    platform::FileStatus status;
    if (!statusOf(*native, status))
        return true;
    return native->getName().startsWith(ConstString("."));
}

FStream* FNFileSystem::openUrlStream(FUrl* url)
{
    if (!url || !url->findHandler() || !url->getHandler()->open())
        return nullptr;
    FStream* stream = url->getHandler()->getStream();
    if (stream)
        stream->addRef();
    return stream;
}

bool FNFileSystem::copyFolderStructure(FPath* source, FPath* destination)
{
    IPtr<FNPath> from = toNative(source);
    IPtr<FNPath> to = toNative(destination);
    if (!from || !to)
        return false;
    bool destinationInside = to->isInside(*from);
    FNFolderWalker walker(from);
    while (FNPath* entry = walker.next()) {
        if (!entry->isFolder())
            continue;
        if (destinationInside && (entry->compare(to) == 0 || entry->isInside(*to)))
            continue;
        // The names from source down to the folder, deepest first.
        std::vector<String> names;
        FNPath climber(*entry);
        while (climber.compare(from) != 0) {
            names.push_back(String(climber.getName()));
            if (!climber.ascend() || climber.isRoot())
                return false;
        }
        FNPath copy(*to);
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            copy.descend(*name, FPath::kFolder);
        createFolder(&copy);
    }
    return true;
}

void FNFileSystem::copyFolderContents(FPath* source, FPath* destination, int32 depth)
{
    IPtr<FNPath> to = toNative(destination);
    OPtr<FFileIterator> entries = adoptRef(newIterator(source, 1));
    if (!to || !entries)
        return;
    while (FPath* entry = entries->next()) {
        FNPath target(entry->getName().wideText(), *to, entry->getKind());
        if (entry->isFolder() && depth != 0) {
            createFolder(&target);
            copyFolderContents(entry, &target, depth < 0 ? -1 : depth - 1);
        } else if (entry->isFile()) {
            OPtr<FPath> copied = adoptRef(copyTo(entry, *this, &target, nullptr, false, nullptr));
        }
    }
}

bool FNFileSystem::removeEmptyFolders(FPath* path)
{
    OPtr<FFileIterator> entries = adoptRef(newIterator(path, 1));
    if (!entries)
        return false;
    bool empty = true;
    while (FPath* entry = entries->next()) {
        if (entry->isFolder() && removeEmptyFolders(entry) && removeFolder(entry, false))
            continue;
        empty = false;
    }
    return empty;
}

bool FNFileSystem::isFolderEmpty(FPath* path)
{
    OPtr<FFileIterator> entries = adoptRef(newIterator(path, 1));
    return !entries || !entries->next();
}

bool FNFileSystem::findFiles(const ConstString& name, FPath* folder, std::vector<IPtr<FNPath>>& results)
{
    OPtr<FFileIterator> entries = adoptRef(newIterator(folder, 1));
    if (!entries)
        return !results.empty();
    std::vector<IPtr<FNPath>> subfolders;
    while (FPath* entry = entries->next()) {
        auto* native = static_cast<FNPath*>(entry);
        if (entry->getName().compare(name) == 0) {
            OPtr<FNPath> found = adoptRef(new FNPath(*native));
            results.push_back(found.get());
        }
        if (entry->isFolder()) {
            OPtr<FNPath> subfolder = adoptRef(new FNPath(*native));
            subfolders.push_back(subfolder.get());
        }
    }
    for (auto& subfolder : subfolders)
        findFiles(name, subfolder, results);
    return !results.empty();
}

bool FNFileSystem::fixNameCase(FPath* path)
{
    IPtr<FNPath> native = toNative(path);
    if (!native)
        return false;
    OPtr<FNPath> parent = parentOf(*native);
    OPtr<FFileIterator> entries = parent ? adoptRef(newIterator(parent, 1)) : nullptr;
    if (!entries)
        return false;
    while (FPath* entry = entries->next()) {
        if (entry->getName().compare(native->getName(), ConstString::kIgnoreCase) == 0) {
            native->setName(entry->getName());
            return true;
        }
    }
    return false;
}

} // namespace Quillmark
