#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/files/FileSystemService.h"

#include <vector>

namespace Quillmark {

class FFileStream;
class FFileType;
class FNPath;
class FUrl;
class CmContainer;
class IVirtualVolumes;

// The file system of this machine: the one object that opens, tests, creates, renames and
// lists files and folders on disk. Paths come as native paths or as "file" URLs; a path of
// a virtual volume (archive:\\...) goes to the file system that serves it, found through
// the registered virtual volumes.
//
// Linux files differ from Windows ones in three ways that the operations hide: letter case
// counts in names, so a file that is missing under its exact name is looked up ignoring
// case and the path takes the name found on disk; names may be stored decomposed, so a
// missing name is tried once more in precomposed form; and a rename replaces its target,
// so renames and moves here refuse a target that exists.
class FNFileSystem : public FFileSystem {
    QM_CLASS(FNFileSystem, FFileSystem)
public:
    // Stream flag of openStream and createStream: clear a read-only permission and try
    // once more when the file does not open for writing.
    static constexpr int32 kMakeWritable = 0x10;

    // The process's one instance; references to it are not counted.
    static FNFileSystem& instance();

    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    // Makes missing folders of the path first, then creates or empties the file.
    [[nodiscard]] FStream* createStream(FPath* path, int32 mode, int32* error) override;
    // A folder path gives null. A URL that is not a "file" URL opens through its scheme
    // handler when mode has kRead.
    [[nodiscard]] FStream* openStream(FPath* path, int32 mode, int32* error) override;
    // Drops the caller's reference; a null stream is ignored. True.
    bool closeStream(FStream* stream) override;
    // A file that does not go at once is made writable and tried once more; it is made
    // read-only again when that fails too.
    bool deleteFile(FPath* path) override;
    // A file or folder of the path's name.
    bool exists(FPath* path) override;
    // Only a folder; the path becomes a folder path when it is one.
    bool folderExists(FPath* path);
    // newName is a full path text or a new last component. Fails when an entry of the new
    // name exists.
    bool rename(FPath* path, const char16* newName) override;
    // Fails when the destination exists or the source does not.
    bool move(FPath* path, FPath* destination, bool updateSource = false) override;
    // Into a destination that is an existing folder, under the source's name.
    [[nodiscard]] FPath* copy(FPath* source, FPath* destination, UProgressContext* progress, int32* error) override;
    // Makes the folder of a folder path, or the folder of a file path, with missing parents.
    bool createFolder(FPath* path) override;
    bool setCurrentFolder(FPath* path) override;
    // The process's current folder as a folder path.
    OPtr<FNPath> getCurrentFolder() const;
    bool removeFolder(FPath* path, bool recursive) override;
    bool getFileTime(FPath* path, CmTime& modified, CmTime& created) override;
    int64 getStreamSize(FStream* stream) override;
    int64 getFileSize(FPath* path) override;
    bool isVirtual(FPath* path) override;
    bool makeValidFileName(String& name, char16 replacement, bool trim) override;
    // An iterator over the folder's entries in name order; flags' low byte is kept as its
    // option.
    [[nodiscard]] FFileIterator* newIterator(FPath* folder, int32 flags) override;

    // Gives the file the type's extension and renames it to match. True.
    bool changeFileType(FPath* path, const FFileType& type);
    bool getFreeSpace(FPath* path, int64& available, int64& total);
    // The owner may write it; false for virtual paths and missing entries.
    bool isWritable(FPath* path);
    // True only when the permission was changed.
    bool setWritable(FPath* path, bool writable);
    // Names that start with a dot are hidden; a missing entry reads as hidden.
    bool isHidden(FPath* path);
    // Moves the file or folder into the user's trash, from where file managers restore it.
    // False for virtual paths, for entries that do not exist and for entries on another
    // file system than the trash.
    bool moveToRecycleBin(FPath* path);
    // Appends the file's size and its unit to text: the size is divided by 1024 while it
    // is above 1024, up to largestUnit (1 bytes, 2 KB, 3 MB, 4 GB), and written with three
    // decimals ("3.000 MB"); a size left in bytes is the byte count ("500 Bytes"). False
    // for an empty or missing file.
    bool formatFileSize(FPath* path, String& text, int32 largestUnit);
    // The opened stream of the URL's scheme handler with one reference, or null.
    [[nodiscard]] FStream* openUrlStream(FUrl* url);

    // Recreates the folders below source inside destination, without files. False only
    // when a folder reached lies outside source.
    bool copyFolderStructure(FPath* source, FPath* destination);
    // Copies the files of source into destination, and the folders down to depth levels
    // (-1 without limit). Existing files are not replaced; failures are passed over.
    void copyFolderContents(FPath* source, FPath* destination, int32 depth);
    // Removes every empty folder below path; true when nothing else was found there.
    bool removeEmptyFolders(FPath* path);
    bool isFolderEmpty(FPath* path);
    // Adds a copy of every entry of exactly name in folder and below it to results; true
    // when results is not empty.
    bool findFiles(const ConstString& name, FPath* folder, std::vector<IPtr<FNPath>>& results);
    // Gives the path the spelling of the first entry beside it whose name is equal
    // ignoring letter case; false when there is none.
    bool fixNameCase(FPath* path);

    // The archive manager registers what serves virtual paths; null removes it.
    static void setVirtualVolumes(IVirtualVolumes* volumes);

    // Volumes are the mounted file systems. Kinds are bits of a kind mask: 2 fixed,
    // 4 removable, 8 optical, 16 memory, 32 network, 64 a virtual (archive) volume, 0
    // unknown; kUnknownVolumesOnly selects the volumes of kind 0.
    static constexpr uint32 kUnknownVolumesOnly = 0x80000000u;
    static constexpr int32 kVirtualVolume = 64;
    int32 getVolumeKind(FPath* path);
    // "Harddisk", "Removable Drive", "Compact Disc" or "Network Drive", translated; null
    // for the other kinds.
    static const char16* getVolumeKindName(int32 kind);
    // Adds a folder path (one reference each) of every volume whose kind the mask names;
    // with kVirtualVolume in the mask the roots of the virtual volumes come first.
    bool collectVolumes(CmContainer& list, uint32 kindMask);
    // The folder where the path's volume is mounted, with one reference; null when none.
    [[nodiscard]] FNPath* getRoot(FPath* path);
    // The volume's label, its first letter kept and the rest in lower case, else the
    // kind's name; a virtual volume's own name. True when there is a name.
    bool getVolumeName(FPath* path, String& name) override;
    // The file system's id; 0 when it cannot be read.
    uint32 getVolumeSerial(FPath* path);
    bool getRootText(FPath* path, String& text);
    // A FAT file system (vfat).
    bool isFat32(FPath* path);
    // Sets text to the number of the disk that holds the path's volume (its device
    // number, as in /sys/block/<disk>/dev) in decimal. False, text unchanged, for volumes
    // on no block device.
    bool getVolumeDeviceNumber(FPath* path, String& text);

    // Shell links here are symbolic links whose name ends in ".lnk". Resolving gives the
    // path the link's target; false, the path unchanged, for anything else.
    bool resolveShellLink(FPath& path);
    // A link to target beside linkPath, named linkPath's name plus ".lnk" and made unique
    // so that nothing is overwritten.
    bool createShellLink(FPath& target, FPath& linkPath);
    // Hands the target to the desktop's opener (xdg-open) as its one argument.
    bool shellOpen(FPath& target);
    // The path opened with program; without a program as shellOpen.
    bool shellOpenWith(const char16* program, FPath& path);
    // Hands a text (a web address, a mail link, a path) to program, or without one to the
    // desktop's opener, as its one argument; no shell reads it. False for an empty text,
    // for a text that starts with "-" (the program would take it for an option) and when
    // the program could not be started.
    bool shellOpenText(const char16* target, const char16* program = nullptr);
    // Opens the folder that holds path; answers false as the original does.
    bool showInExplorer(FPath* path);

    // The folder last chosen for files, kept in the preferences under "Global Default".
    FNPath& getDefaultPath() { return *m_defaultPath; }

    // The face for components that see files only through interfaces.
    FileSystemService& service() { return m_service; }
    // Answers IFileSystemService under its three ids, then as a CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;

private:
    FNFileSystem();

    // The native path of a path object, or null.
    static IPtr<FNPath> toNative(FPath* path);
    // The file system of a virtual path and the path inside it, or null.
    static IPtr<FFileSystem> findVolume(FPath* path, IPtr<FPath>& inner);
    // Adds the roots of the registered virtual volumes to list.
    static void listVirtualVolumes(CmContainer& list);
    // Tries a missing path once in precomposed form, then ignoring letter case; the path
    // takes the spelling that was found.
    bool findOnDisk(FNPath& path, bool folder);
    bool openNative(FFileStream& stream, FNPath& path, bool create);

    OPtr<FNPath> m_defaultPath;
    FileSystemService m_service { *this };
};

} // namespace Quillmark
