/*
 * Turns a bare name into the path of an archive file and runs an object's own stream form over
 * that file. Saving and loading both open a stream, put an archive around it for the length of a
 * block, and close the stream once the archive is gone. Only loading falls back to the module
 * folder, so an object may load although fileExists answers false for its name.
 */
#include "base/objects/streams/ObjectArchiveFiles.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/streams/FStream.h"

namespace Quillmark::ObjectArchiveFiles {

namespace {

// The name "setup" gives "setup.bin"; a null name gives just ".bin". Only saveObject passes create
// as true.
OPtr<FNPath> archivePath(const char16* name, int32 folder, bool create)
{
    String fileName(name ? name : u"");
    fileName.append(u".").append(kExtension);
    OPtr<FNPath> path = adoptRef(new FNPath(fileName.wideText(), folder, FPath::kFile, nullptr, create));
    path->setFileType(FFileType(kTypeName, kTypeCode, kExtension, kExtension, nullptr, nullptr));
    return path;
}

} // namespace

bool saveObject(const char16* name, CmObject& object)
{
    OPtr<FNPath> path = archivePath(name, FNPath::kApplicationData, true);
    FNFileSystem& fileSystem = FNFileSystem::instance();
    FStream* stream = fileSystem.createStream(path, FFileSystem::kWrite, nullptr);
    if (!stream)
        return false;
    bool written = false;
    {
        // The block ends the archive's life before the stream under it is closed; checkError has
        // to be asked inside it.
        CmObjectArchive archive(stream, true);
        written = object.writeToStream(archive) && archive.checkError() == 0;
    }
    // The file is closed before a failed one is deleted, so that it is not removed while still
    // open.
    fileSystem.closeStream(stream);
    if (!written)
        fileSystem.deleteFile(path);
    return written;
}

bool loadObject(const char16* name, CmObject& object, std::initializer_list<const char8*> allowed)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FNPath> path = archivePath(name, FNPath::kApplicationData, false);
    FStream* stream = fileSystem.openStream(path, FFileSystem::kRead, nullptr);
    if (!stream) {
        // The module folder is tried only when the first file cannot be opened. A file that opens
        // but does not read properly is not replaced by the module's.
        path = archivePath(name, FNPath::kModule, false);
        stream = fileSystem.openStream(path, FFileSystem::kRead, nullptr);
    }
    if (!stream)
        return false;
    bool read = false;
    {
        CmObjectArchive archive(stream, false);
        // The classes must be registered before reading starts, since objects are created while
        // the archive is read.
        for (const char8* className : allowed)
            archive.allowClass(className);
        // Saving fails on any error code but 0, while loading fails only on kStreamError. Nothing
        // here puts object back to its former state after a failed read.
        read = object.readFromStream(archive) && archive.checkError() != CmStreamContext::kStreamError;
    }
    fileSystem.closeStream(stream);
    return read;
}

bool deleteFile(const char16* name)
{
    OPtr<FNPath> path = archivePath(name, FNPath::kApplicationData, false);
    return FNFileSystem::instance().deleteFile(path);
}

bool fileExists(const char16* name)
{
    OPtr<FNPath> path = archivePath(name, FNPath::kApplicationData, false);
    return FNFileSystem::instance().exists(path);
}

bool renameFile(const char16* name, const char16* newName)
{
    OPtr<FNPath> path = archivePath(name, FNPath::kApplicationData, false);
    String target(newName ? newName : u"");
    target.append(u".").append(kExtension);
    return FNFileSystem::instance().rename(path, target.wideText());
}

} // namespace Quillmark::ObjectArchiveFiles
