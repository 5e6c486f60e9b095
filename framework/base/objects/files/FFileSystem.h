#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class CmTime;
class FFileIterator;
class FPath;
class FStream;
class UProgressContext;

// The framework's abstract file system. Every operation that creates, opens, deletes,
// renames, moves, copies, measures or lists files is an operation of a file-system object;
// paths are framework path objects (FPath and its native form, or a URL object). The base
// answers false, null or 0, except that copy and countFiles run the generic algorithms
// over the other operations.
//
// A virtual path addresses a volume that some other file system serves: a scheme of 1 to
// 12 characters, the three characters ":\\", the volume key (the host) and the path inside
// the volume, for instance archive:\\Mixes\a\b.wav. The static helpers below take such
// texts apart.
class FFileSystem : public CmObject {
    QM_CMOBJECT_CLASS(FFileSystem, CmObject)
public:
    // Open-mode bits of createStream and openStream.
    enum OpenMode : int32 {
        kRead = 0x01,
        kWrite = 0x02,
        kShareRead = 0x04,
        kShareWrite = 0x08,
        kCreateFolders = 0x10,
        kDirectIO = 0x20,
        kSequential = 0x40,
        // A path whose last component is a symbolic link does not open.
        kNoFollow = 0x80,
    };
    // Reading while others may read too: the mode of a plain read.
    static constexpr int32 kReadShared = kRead | kShareRead;
    // The size of the blocks that copies move.
    static constexpr int32 kCopyBlockSize = 65536;

    // A new stream with one reference for the caller, or null; error receives the
    // platform's error code when it is not null.
    [[nodiscard]] virtual FStream* createStream(FPath* path, int32 mode, int32* error);
    [[nodiscard]] virtual FStream* openStream(FPath* path, int32 mode, int32* error);
    // Closes a stream handed out by this file system and drops the caller's reference.
    virtual bool closeStream(FStream* stream);
    virtual bool deleteFile(FPath* path);
    virtual bool exists(FPath* path);
    // newName replaces the last component; the entry keeps its folder.
    virtual bool rename(FPath* path, const char16* newName);
    // With updateSource, path takes the destination's text when the move succeeded.
    virtual bool move(FPath* path, FPath* destination, bool updateSource = false);
    // Copies a file within this file system and never overwrites. Answers the destination
    // with one reference for the caller, or null. progress may be null.
    [[nodiscard]] virtual FPath* copy(
        FPath* source, FPath* destination, UProgressContext* progress, int32* error);
    virtual bool createFolder(FPath* path);
    virtual bool setCurrentFolder(FPath* path);
    virtual bool getVolumeName(FPath* path, String& name);
    // With recursive, everything below the folder goes first.
    virtual bool removeFolder(FPath* path, bool recursive);
    // The base answers true and leaves both times alone.
    virtual bool getFileTime(FPath* path, CmTime& modified, CmTime& created);
    virtual int64 getStreamSize(FStream* stream);
    virtual int64 getFileSize(FPath* path);
    virtual bool isVirtual(FPath* path);
    // Replaces the characters a file name may not hold by replacement ("_" for 0), after
    // trimming white space when trim is set. The base answers true and changes nothing.
    virtual bool makeValidFileName(String& name, char16 replacement, bool trim);
    // A new iterator over the entries of folder with one reference for the caller, or null.
    [[nodiscard]] virtual FFileIterator* newIterator(FPath* folder, int32 flags);
    // The count of files (and of folders, with countFolders) in folder, and below it with
    // recursive; totalSize, when given, grows by the size of every file counted.
    virtual int32 countFiles(FPath* folder, bool countFolders, bool recursive, int64* totalSize);

    // Copies source of this file system to destination on target. Fails when the source is
    // missing, or when the destination exists and overwrite is clear. A copy that fails,
    // is cancelled or cannot read its source to the end leaves no destination behind.
    // Answers the destination with one reference for the caller, or null. The destination
    // is created with createMode.
    [[nodiscard]] FPath* copyTo(FPath* source, FFileSystem& target, FPath* destination,
        UProgressContext* progress, bool overwrite, int32* error, int32 createMode = kWrite);

    // path itself, or for a URL a new plain path whose name is the whole URL text,
    // percent-decoded, with backslashes for its slashes. One reference for the caller;
    // null for null.
    [[nodiscard]] static FPath* toPath(FPath* path);
    // Index of the ":\\" that ends a scheme of 1 to 12 characters with no backslash in
    // it, or -1.
    static int32 findSchemeEnd(const ConstString& text);
    // The scheme of the folder text, or of the name when the folder text is empty.
    static bool getScheme(const FPath* path, String& scheme);
    // The volume key: for "vfs" the container's path between the first and the last "\\",
    // for every other scheme the first component after ":\\", upper-cased.
    static bool getHost(const FPath* path, String& host);
    static bool getHostFromText(const ConstString& text, String& host);
    // scheme + ":\\" + host; "file:\\" alone for the scheme "file".
    static bool getVirtualVolumeName(const FPath* path, String& name);
    // The path inside the volume, with one reference for the caller, or null; the volume's
    // root is "\". A "vfs" path is kept whole.
    [[nodiscard]] static FPath* getInnerPath(const FPath* path);
    // True when the text starts with one of the virtual-volume prefixes, letter case counted.
    static bool hasVirtualScheme(const FPath* path);
    static bool hasVirtualSchemeText(const ConstString& text);
    // A scheme, ":\\" and a host, and at most one backslash after it.
    static bool isVolumeRoot(const FPath* path);
    static bool isVolumeRootText(const ConstString& text);
    // False for the "aaf" and "mxf" extensions outside "vfs" volumes.
    static bool acceptsPath(const FPath* path);
    // A byte count as "%d Bytes", or in KB, MB, GB or TB with two decimals.
    static void formatSize(double bytes, String& out);

private:
    bool copyStreams(FStream& from, FStream& to, UProgressContext* progress, int64 total,
        const FPath* source);
};

} // namespace Quillmark
