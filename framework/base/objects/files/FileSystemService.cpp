#include "base/objects/files/FileSystemService.h"

#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FileTypeRecord.h"
#include "base/objects/files/IFileSelection.h"
#include "base/objects/files/PathList.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/time/CmTime.h"
#include "base/objects/urls/FUrl.h"

#include <new>

namespace Quillmark {

namespace {

// The low four flag bits: read, write, share read, share write.
constexpr int32 kOpenModeBits = 0xF;
constexpr int32 kModificationTime = 0;
constexpr int32 kCreationTime = 1;

IFileSelection* s_selection = nullptr;

FUnknown* createService()
{
    return static_cast<IFileSystemService*>(&FNFileSystem::instance().service());
}

MetaClass serviceRecord { nullptr, &createService, &IFileSystemService::iid };
MetaClass serviceRecordVersion2 { nullptr, &createService, &IFileSystemService::iidVersion2 };
MetaClass serviceRecordVersion3 { nullptr, &createService, &IFileSystemService::iidVersion3 };

// The framework object behind an interface when it passes the type test, held by one
// reference; null otherwise.
template<class T>
OPtr<T> objectOf(FUnknown* face, const char8* typeName)
{
    FObject* object = nullptr;
    if (!face || face->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk || !object)
        return nullptr;
    OPtr<FObject> held = adoptRef(object);
    if (!object->isTypeOf(typeName, true))
        return nullptr;
    return adoptRef(static_cast<T*>(held.take()));
}

OPtr<FNPath> nativeOf(IPathAccess* path)
{
    return objectOf<FNPath>(path, "FNPath");
}

tresult resultOf(bool done)
{
    return done ? kResultOk : kResultFalse;
}

// Hands a path to the caller with the reference it holds.
void handOut(IPtr<FNPath> path, IPathAccess** out)
{
    *out = path ? &path.take()->access() : nullptr;
}

tresult handOutText(const ConstString& text, IString** out)
{
    if (!out)
        return kInvalidArgument;
    *out = nullptr;
    if (text.isEmpty())
        return kResultFalse;
    *out = static_cast<IString*>(new CmString(text));
    return kResultOk;
}

} // namespace

bool FileSystemService::isServiceId(const FUID& iid)
{
    return iid == IFileSystemService::iid || iid == IFileSystemService::iidVersion2
        || iid == IFileSystemService::iidVersion3;
}

void FileSystemService::setSelection(IFileSelection* selection)
{
    s_selection = selection;
}

tresult FileSystemService::queryInterface(const FUID& iid, void** obj)
{
    return m_fileSystem.queryInterface(iid, obj);
}

tresult FileSystemService::openOrCreate(IPathAccess* path, int32 flags, IByteStream** stream, bool create)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native || !stream)
        return kInvalidArgument;
    const int32 mode = flags & kOpenModeBits;
    FStream* opened = create ? m_fileSystem.createStream(native.get(), mode, nullptr)
                             : m_fileSystem.openStream(native.get(), mode, nullptr);
    *stream = opened;
    return resultOf(opened);
}

tresult FileSystemService::createFile(IPathAccess* path, int32 flags, IByteStream** stream)
{
    return openOrCreate(path, flags, stream, true);
}

tresult FileSystemService::openFile(IPathAccess* path, int32 flags, IByteStream** stream)
{
    return openOrCreate(path, flags, stream, false);
}

tresult FileSystemService::closeFile(IByteStream* stream)
{
    OPtr<FStream> object = objectOf<FStream>(stream, "FStream");
    if (!object)
        return kInvalidArgument;
    // Drops the reference the caller was handed with the stream.
    m_fileSystem.closeStream(object.get());
    return kResultOk;
}

tresult FileSystemService::remove(IPathAccess* path)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native)
        return kInvalidArgument;
    if (native->isFolder())
        return resultOf(m_fileSystem.removeFolder(native.get(), true));
    return resultOf(m_fileSystem.deleteFile(native.get()));
}

tresult FileSystemService::exists(IPathAccess* path, bool* exists)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native || !exists)
        return kInvalidArgument;
    *exists = m_fileSystem.exists(native.get());
    return resultOf(*exists);
}

tresult FileSystemService::rename(IPathAccess* path, const char16* newName)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native || !newName)
        return kInvalidArgument;
    return resultOf(m_fileSystem.rename(native.get(), newName));
}

tresult FileSystemService::move(IPathAccess* source, IPathAccess* destination, bool updateSource)
{
    OPtr<FNPath> from = nativeOf(source);
    OPtr<FNPath> to = nativeOf(destination);
    if (!from || !to)
        return kInvalidArgument;
    return resultOf(m_fileSystem.move(from.get(), to.get(), updateSource));
}

tresult FileSystemService::makeValidFileName(char16* name)
{
    if (!name)
        return kInvalidArgument;
    String text(name);
    const int32 room = text.length();
    FNPath::makeValidFileName(text, 0, true);
    // The rule never lengthens a name; the caller's text is overwritten within its length.
    const int32 written = text.copyTo16(name, room + 1);
    name[written] = 0;
    return kResultOk;
}

tresult FileSystemService::pathFromText(const char16* text, IPathAccess** path)
{
    if (!text || !path)
        return kInvalidArgument;
    const FUrl url(text);
    String file(url.getFile());
    FUrl::percentDecode(file);
    file.toWideString();
    handOut(adoptRef(new FNPath(file.isEmpty() ? text : file.wideText(), FPath::kFile)), path);
    return kResultOk;
}

tresult FileSystemService::selectFile(bool forSaving, const char16* title, const FileTypeRecord* type, IPathAccess** path)
{
    if (!type || !path)
        return kInvalidArgument;
    *path = nullptr;
    if (!s_selection)
        return kResultFalse;
    FFileType fileType;
    fileType.fromRecord(*type);
    IPtr<FNPath> chosen = s_selection->selectFile(forSaving, title, fileType);
    handOut(chosen, path);
    return resultOf(*path);
}

tresult FileSystemService::folderExists(IPathAccess* path)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native)
        return kInvalidArgument;
    return resultOf(m_fileSystem.folderExists(native.get()));
}

tresult FileSystemService::createFolder(IPathAccess* path)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native)
        return kInvalidArgument;
    return resultOf(m_fileSystem.createFolder(native.get()));
}

tresult FileSystemService::getVolumeSerial(IPathAccess* path, int32* serial)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native || !serial)
        return kInvalidArgument;
    *serial = static_cast<int32>(m_fileSystem.getVolumeSerial(native.get()));
    return kResultOk;
}

tresult FileSystemService::selectFolder(const char16* title, IPathAccess* start, IPathAccess** path)
{
    if (!path)
        return kInvalidArgument;
    *path = nullptr;
    IPtr<FNPath> startPath = nativeOf(start);
    if (!startPath)
        startPath = m_fileSystem.getCurrentFolder();
    if (!s_selection || !s_selection->selectFolder(title, *startPath))
        return kResultFalse;
    // The selection copied the chosen folder into the start path.
    handOut(startPath, path);
    return kResultOk;
}

tresult FileSystemService::getFileTime(IPathAccess* path, int32 which, FUnknown* time)
{
    OPtr<FNPath> native = nativeOf(path);
    OPtr<CmTime> result = objectOf<CmTime>(time, "CmTime");
    if (!native || !result || (which != kModificationTime && which != kCreationTime))
        return kInvalidArgument;
    CmTime modified;
    CmTime created;
    if (!m_fileSystem.getFileTime(native.get(), modified, created))
        return kResultFalse;
    result->setSeconds((which == kModificationTime ? modified : created).getSeconds());
    return kResultOk;
}

tresult FileSystemService::selectFiles(const char16* title, const FileTypeRecord* types, int32 count,
    int32 initialType, IPathAccess* start, int32 flags, IPathList** paths)
{
    if (!types || count <= 0 || !paths)
        return kInvalidArgument;
    *paths = nullptr;
    if (!s_selection)
        return kResultFalse;
    CmArray fileTypes;
    fileTypes.setOwnership(CmContainer::kOwned);
    for (int32 i = 0; i < count; ++i) {
        auto* type = new FFileType;
        type->fromRecord(types[i]);
        fileTypes.add(type);
    }
    OPtr<FNPath> startPath = nativeOf(start);
    std::vector<IPtr<FNPath>> chosen = s_selection->selectFiles(title, fileTypes, initialType, startPath.get(), flags);
    if (chosen.empty())
        return kResultFalse;
    *paths = new PathList(std::move(chosen));
    return kResultOk;
}

tresult FileSystemService::getAttributes(IPathAccess* path, int32* flags)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native || !flags)
        return kInvalidArgument;
    if (!m_fileSystem.exists(native.get()) && !m_fileSystem.folderExists(native.get()))
        return kResultFalse;
    *flags = (m_fileSystem.isHidden(native.get()) ? kAttributeHidden : 0)
        | (m_fileSystem.isWritable(native.get()) ? 0 : kAttributeReadOnly);
    return kResultOk;
}

tresult FileSystemService::getTypeText3(IPathAccess* path, IString** text)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native)
        return kInvalidArgument;
    return handOutText(native->getFileType().getMimeType(), text);
}

tresult FileSystemService::getTypeText4(IPathAccess* path, IString** text)
{
    OPtr<FNPath> native = nativeOf(path);
    if (!native)
        return kInvalidArgument;
    return handOutText(native->getFileType().getExtraType(), text);
}

} // namespace Quillmark
