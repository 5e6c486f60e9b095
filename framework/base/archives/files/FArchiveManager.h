#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/thread/FLock.h"
#include "base/core/string/String.h"
#include "base/core/templates/THashTable.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/files/IVirtualVolumes.h"
#include "base/archives/files/ArchiveEntry.h"

namespace Quillmark {

class CmContainer;
class FFileIterator;
class FFileSystem;
class FFileType;
class IFileSystemProvider;
class FNPath;
class FUID;
class FPath;
class VirtualFileSystem;

// The process-wide registry of mounted virtual volumes: the file systems that serve the
// virtual paths (scheme, ":\\", volume key, path inside the volume). The native file system
// asks it which file system serves a virtual path, for iterators over virtual folders and
// for the list of volumes. Volumes are mounted under a scheme and a key (a host text or a
// class id); removable volumes that nobody uses can be ejected.
//
// Every operation takes the manager's lock, so that volumes can be mounted and unmounted
// while other threads use them.
class FArchiveManager : public CmObject, public IVirtualVolumes {
    QM_CLASS(FArchiveManager, CmObject)
public:
    // The one manager, made on first use unless the module is shutting down; it serves the
    // native file system's virtual paths from then on, and goes at module exit.
    static FArchiveManager* instance();
    // Drops the manager and every volume it holds.
    static void releaseInstance();

    FArchiveManager();
    FArchiveManager(const FArchiveManager&) = delete;
    ~FArchiveManager() override;

    // The entry of key as given, else upper-cased, else lower-cased; null when none. Not
    // counted: the manager keeps it.
    ArchiveEntry* lookup(const ConstString& key);
    bool contains(const ConstString& key);

    // Mounts fileSystem under scheme with the class id (as 32 digits) as key; mounting a
    // key again counts one more use. False for an empty scheme or an invalid id.
    bool mount(FFileSystem* fileSystem, const ConstString& scheme, const FUID& classId);
    // The same with a key text (upper-cased).
    bool mountPath(FFileSystem* fileSystem, const ConstString& scheme, const ConstString& key);
    // Takes one use of the volume of scheme and classId away, removing it at its last use or
    // with force. True when the volume went.
    bool unmount(const ConstString& scheme, const FUID& classId, bool force);
    bool unmountText(const ConstString& scheme, const char8* classId, bool force);
    // Removes the volume that holds fileSystem.
    bool unmountFileSystem(FFileSystem* fileSystem);

    // Whether the host of path, or the first component after the scheme of text, is
    // mounted.
    bool isMounted(const FPath* path);
    bool isMountedText(const ConstString& text);
    // The root folder of the volume of key (scheme, ":\\", key), for the caller; null when
    // none is mounted.
    [[nodiscard]] FNPath* getVolumePath(const ConstString& key);
    // Adds the root folder of every volume to list.
    void listVolumes(CmContainer& list) override;
    // Ejects and removes every removable volume that is mounted once at most and has no
    // stream open.
    void ejectUnused();

    // The file system that serves path; not counted. Null when none does. A "vfs" path
    // whose container is not mounted yet is mounted here when a plug-in reads the
    // container; without one the path stays unserved and the next call tries again.
    FFileSystem* getFileSystem(FPath* path);
    // A volume over the container file, served by the first host plug-in of category
    // "VirtualFileSystem" whose file type matches the container's; it writes only when the
    // plug-in can and the container opens for writing. One reference for the caller, or
    // null.
    [[nodiscard]] static VirtualFileSystem* createVirtualFileSystem(FNPath& container);
    // The file system that serves path and the path inside it, each for the caller.
    [[nodiscard]] FFileSystem* findFileSystem(FPath& path, FPath*& innerPath) override;
    // An iterator over the virtual folder path, whose entries carry the volume's prefix.
    [[nodiscard]] FFileIterator* newIterator(FPath* path);
    bool isVirtual(FPath* path);

private:
    // A key and its volume, found by key with letter case counted.
    struct Slot {
        String key;
        IPtr<ArchiveEntry> entry;
        bool operator==(const Slot& other) const { return key.compare(other.key) == 0; }
    };

    static int32 hashSlot(const Slot& slot, int32 bucketCount);
    // Mounts the container named by host under "vfs" when a plug-in reads it; the
    // mounted file system (not counted), or null.
    FFileSystem* mountContainer(const String& host);
    // A new instance of the first "VirtualFileSystem" plug-in class whose file type
    // matches containerType, and its provider interface; false when none matches.
    static bool findProvider(const FFileType& containerType, FUnknown* context,
        IPtr<FUnknown>& instance, IPtr<IFileSystemProvider>& provider);
    ArchiveEntry* find(const ConstString& key);
    // Adds entry (its reference taken over) or counts one more use of the entry of its key.
    bool addEntry(OPtr<ArchiveEntry> entry);
    // Removes the slot of entry, which releases the manager's reference on it.
    void removeEntry(ArchiveEntry* entry);
    // Calls visit with each entry in bucket order until it answers true; answers that entry.
    template<class Visit>
    ArchiveEntry* findEntry(Visit&& visit);

    THashTable<Slot> m_entries { 10, &hashSlot };
    FLock m_lock { "FLock" };
};

} // namespace Quillmark
