#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmILinkedList.h"
#include "ui/graphics/UBitmap.h"

namespace Quillmark {

class IIconFactory;
class UIconEntry;

// The bitmaps that file and tree views show for things: named places ("Desktop", "My
// Computer", "Recycle Bin"), drive kinds ("Harddisk", "Floppy", "CD-ROM", "Network
// Drive"), URL schemes and file types, each asked of the icon provider once and kept in an
// entry, and the open and closed folder icons. The first cache made while none is the
// default becomes the process-wide default cache until it goes. It keeps the class name of
// CmObject. Main thread only.
class UIconCache : public CmObject {
public:
    // Drive kinds of the file system's volumes.
    static constexpr int32 kFixedDrive = 2;
    static constexpr int32 kFloppyDrive = 4;
    static constexpr int32 kOpticalDrive = 8;
    static constexpr int32 kNetworkDrive = 32;
    // The volume kinds loadStandardIcons asks the file system for.
    static constexpr uint32 kStandardVolumeKinds = 126;

    // provider (borrowed; the process's icon factory by default) makes the icons; without
    // one the cache holds only what it is given.
    explicit UIconCache(IIconFactory* provider);
    UIconCache();
    UIconCache(const UIconCache&) = delete;
    UIconCache& operator=(const UIconCache&) = delete;
    ~UIconCache() override;

    // The default cache, or null.
    static UIconCache* getDefault();

    // The first entry whose key equals key (the key's own equality), or null.
    UIconEntry* findEntry(const CmObject& key) const;
    UBitmap* getIconByKey(const CmObject& key, int32 slot) const;
    UBitmap* getNamedIcon(const char8* name, int32 slot) const;
    // The matching entry takes the icon in slot, or a new entry keyed by a copy of key is
    // added. adopt: the cache takes over the caller's reference, else it takes its own.
    void setIcon(const CmObject& key, UBitmap* icon, bool adopt, int32 slot);
    // setIcon with the bitmap of the file at path.
    void setIconFromFile(const CmObject& key, const char16* path, int32 slot);
    void setNamedIcon(const char8* name, UBitmap* icon, bool adopt, int32 slot);
    // The named icon of the drive kind: "Floppy", "CD-ROM", "Network Drive", else "Harddisk".
    UBitmap* getDriveIcon(int32 kind, int32 slot) const;

    // The icon of a URL (its scheme's, else its file's as a local path, else the default
    // icon), of a folder path (open or closed) or of a file path (its type's; for a native
    // path asked of the provider once per type); null when there is none.
    UBitmap* getIcon(CmObject& object, bool open, int32 slot);
    // Null for no object, else the cache's getIcon.
    static UBitmap* getIconOf(UIconCache* cache, CmObject* object, bool open, int32 slot);
    // The default cache's icon (closed) for the object, else a new uncached icon of the
    // object's path text from the provider; null when there is none.
    static OPtr<UBitmap> getPathIcon(CmObject* object, int32 slot);

    // The named places and one icon per drive kind of the volumes, from the provider.
    void loadStandardIcons();

    UBitmap* getClosedFolderIcon() const { return m_closedFolder.get(); }
    UBitmap* getOpenFolderIcon() const { return m_openFolder.get(); }
    UBitmap* getDefaultIcon() const { return m_defaultIcon.get(); }

private:
    // A new bitmap of the provider's named icon, or null.
    OPtr<UBitmap> providerIcon(const char8* name) const;
    // A new bitmap of the provider's icon of the path, or null.
    static OPtr<UBitmap> fileIcon(IIconFactory* provider, CmObject& path, bool open);

    IIconFactory* m_provider = nullptr;
    IPtr<UBitmap> m_closedFolder;
    IPtr<UBitmap> m_defaultIcon;
    IPtr<UBitmap> m_openFolder;
    CmILinkedList m_entries;
};

} // namespace Quillmark
