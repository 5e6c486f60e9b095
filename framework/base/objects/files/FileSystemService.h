#pragma once

#include "base/objects/files/IFileSystemService.h"

namespace Quillmark {

class FNFileSystem;
class IFileSelection;

// The native file system's IFileSystemService face: its references are the file
// system's (not counted), and its queries answer the file system's interfaces. The three
// ids are registered as class ids that hand out this face.
class FileSystemService : public IFileSystemService {
public:
    explicit FileSystemService(FNFileSystem& fileSystem)
        : m_fileSystem(fileSystem)
    {
    }
    FileSystemService(const FileSystemService&) = delete;
    FileSystemService& operator=(const FileSystemService&) = delete;

    // Whether iid names this face.
    static bool isServiceId(const FUID& iid);
    // The selectors of the user interface; without them the selections answer
    // kResultFalse. Borrowed; null removes them.
    static void setSelection(IFileSelection* selection);

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    tresult createFile(IPathAccess* path, int32 flags, IByteStream** stream) override;
    tresult openFile(IPathAccess* path, int32 flags, IByteStream** stream) override;
    tresult closeFile(IByteStream* stream) override;
    tresult remove(IPathAccess* path) override;
    tresult exists(IPathAccess* path, bool* exists) override;
    tresult rename(IPathAccess* path, const char16* newName) override;
    tresult move(IPathAccess* source, IPathAccess* destination, bool updateSource) override;
    tresult makeValidFileName(char16* name) override;
    tresult pathFromText(const char16* text, IPathAccess** path) override;
    tresult selectFile(bool forSaving, const char16* title, const FileTypeRecord* type, IPathAccess** path) override;
    tresult folderExists(IPathAccess* path) override;
    tresult createFolder(IPathAccess* path) override;
    tresult getVolumeSerial(IPathAccess* path, int32* serial) override;
    tresult selectFolder(const char16* title, IPathAccess* start, IPathAccess** path) override;
    tresult getFileTime(IPathAccess* path, int32 which, FUnknown* time) override;
    tresult selectFiles(const char16* title, const FileTypeRecord* types, int32 count, int32 initialType,
        IPathAccess* start, int32 flags, IPathList** paths) override;
    tresult getAttributes(IPathAccess* path, int32* flags) override;
    tresult getTypeText3(IPathAccess* path, IString** text) override;
    tresult getTypeText4(IPathAccess* path, IString** text) override;

private:
    tresult openOrCreate(IPathAccess* path, int32 flags, IByteStream** stream, bool create);

    FNFileSystem& m_fileSystem;
};

} // namespace Quillmark
