#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IByteStream;
class IPathAccess;
class IPathList;
class IString;
struct FileTypeRecord;

// The native file system for components that see paths, streams and texts only as
// interfaces. Paths must be native paths ("FNPath"), the stream of closeFile an "FStream"
// and the time of getFileTime a "CmTime"; a missing argument or one of another class gives
// kInvalidArgument and does nothing. Otherwise an operation answers kResultOk, or
// kResultFalse when it ran and failed or found nothing. What it hands out carries one
// reference for the caller. The file system answers the interface under iid and both
// older ids; creating any of them by class id gives the same object.
class IFileSystemService : public FUnknown {
public:
    static constexpr FUID iid { 0xD42DB561, 0xB599449C, 0xB01C8D1C, 0x0BD679D8 };
    static constexpr FUID iidVersion2 { 0x3A494FD7, 0x9DF24690, 0xBC74E831, 0x275E357D };
    static constexpr FUID iidVersion3 { 0x4C6109D0, 0x23884B2D, 0x994C2303, 0xA915EA15 };

    // The low four bits of flags are the open mode (read 1, write 2, share read 4, share
    // write 8).
    virtual tresult createFile(IPathAccess* path, int32 flags, IByteStream** stream) = 0;
    virtual tresult openFile(IPathAccess* path, int32 flags, IByteStream** stream) = 0;
    virtual tresult closeFile(IByteStream* stream) = 0;
    // A folder with everything in it, or a file.
    virtual tresult remove(IPathAccess* path) = 0;
    virtual tresult exists(IPathAccess* path, bool* exists) = 0;
    virtual tresult rename(IPathAccess* path, const char16* newName) = 0;
    virtual tresult move(IPathAccess* source, IPathAccess* destination, bool updateSource) = 0;
    // Repairs the name in place: trimmed, and \ * ? / : < > | " replaced by "_".
    virtual tresult makeValidFileName(char16* name) = 0;
    // The path part of a URL text (percent-decoded), or the whole text, as a file path.
    virtual tresult pathFromText(const char16* text, IPathAccess** path) = 0;
    // Asks the user for one file of the type to open or save; kResultFalse when cancelled.
    virtual tresult selectFile(bool forSaving, const char16* title, const FileTypeRecord* type, IPathAccess** path) = 0;
    virtual tresult folderExists(IPathAccess* path) = 0;
    // Makes the folder with its missing parents.
    virtual tresult createFolder(IPathAccess* path) = 0;
    virtual tresult getVolumeSerial(IPathAccess* path, int32* serial) = 0;
    // Asks for a folder starting at start (or at the current folder when start is null or
    // no native path); a chosen folder that exists is copied into that start and handed out.
    virtual tresult selectFolder(const char16* title, IPathAccess* start, IPathAccess** path) = 0;
    // which 0 the modification time, 1 the creation time.
    virtual tresult getFileTime(IPathAccess* path, int32 which, FUnknown* time) = 0;
    // Asks for files of the count types: flags with kSelectForSaving one file to save, with
    // kSelectOne one file to open, otherwise any number to open.
    virtual tresult selectFiles(const char16* title, const FileTypeRecord* types, int32 count, int32 initialType,
        IPathAccess* start, int32 flags, IPathList** paths)
        = 0;
    // Bit 0 hidden, bit 1 not writable; kResultFalse when the path names nothing.
    virtual tresult getAttributes(IPathAccess* path, int32* flags) = 0;
    // The MIME type and the further type text of the path's file type; kResultFalse when
    // empty.
    virtual tresult getTypeText3(IPathAccess* path, IString** text) = 0;
    virtual tresult getTypeText4(IPathAccess* path, IString** text) = 0;

    static constexpr int32 kSelectOne = 0x2;
    static constexpr int32 kSelectForSaving = 0x4;
    static constexpr int32 kAttributeHidden = 0x1;
    static constexpr int32 kAttributeReadOnly = 0x2;
};

} // namespace Quillmark
