/*
 * Keeps icons in a list of entries, each found by an equal key object and holding icons by slot.
 * Named icons use strings as keys and file icons use file types. A local file whose type has no
 * valid icon is looked up through the provider and the result stored, while folders use two icons
 * fetched at construction. The first cache constructed while no default exists becomes the
 * default, which the static path lookup uses.
 */
#include "ui/graphics/icons/UIconCache.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/CmString.h"
#include "base/objects/urls/FUrl.h"
#include "ui/graphics/icons/IconFactory.h"
#include "ui/graphics/icons/UIconEntry.h"

namespace Quillmark {

namespace {

// Not an owning pointer: the cache registers itself on construction and withdraws on destruction.
// Another cache that already exists does not step in afterwards.
UIconCache* g_defaultCache = nullptr;

// A bitmap holding image (whose reference it takes over), or null without one.
OPtr<UBitmap> bitmapOf(Graphics::IBitmap* image)
{
    if (!image)
        return nullptr;
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(image));
    // Released only after the bitmap is constructed, so the image is still alive while the bitmap
    // takes hold of it.
    image->release();
    return bitmap;
}

// The named icon that a volume kind is stored under; null for a kind that has none.
const char8* volumeIconName(int32 kind)
{
    switch (kind) {
    case UIconCache::kFixedDrive:
        return "Harddisk";
    case UIconCache::kFloppyDrive:
        return "Floppy";
    case UIconCache::kOpticalDrive:
        return "CD-ROM";
    case UIconCache::kNetworkDrive:
        return "Network Drive";
    default:
        return nullptr;
    }
}

// Provider icons of the named places, and their names in the cache.
struct NamedPlace {
    const char8* providerName;
    const char8* name;
};
constexpr NamedPlace kNamedPlaces[] = {
    { "kIconDesktop", "Desktop" },
    { "kIconMyComputer", "My Computer" },
    { "kIconTrash", "Recycle Bin" },
};

} // namespace

UIconCache::UIconCache()
    : UIconCache(IconFactory::instance())
{
}

UIconCache::UIconCache(IIconFactory* provider)
    : m_provider(provider)
{
    // The list owns its entries, so removing them also disposes of them.
    m_entries.setOwnership(CmContainer::kOwned);
    if (!g_defaultCache)
        g_defaultCache = this;
    // Fetched once here, so getIcon can answer for folders without asking the provider. Without a
    // provider both stay null.
    m_closedFolder = providerIcon("kIconGenericClosedFolder").get();
    m_openFolder = providerIcon("kIconGenericOpenFolder").get();
}

UIconCache::~UIconCache()
{
    if (g_defaultCache == this)
        g_defaultCache = nullptr;
    m_entries.setOwnership(CmContainer::kOwned);
    m_entries.removeAll();
}

UIconCache* UIconCache::getDefault() { return g_defaultCache; }

OPtr<UBitmap> UIconCache::providerIcon(const char8* name) const
{
    return m_provider ? bitmapOf(m_provider->createIcon(name)) : nullptr;
}

OPtr<UBitmap> UIconCache::fileIcon(IIconFactory* provider, CmObject& path, bool open)
{
    // The type test must come before the cast below, because path arrives as a plain CmObject.
    if (!provider || !path.isTypeOf("FPath", true))
        return nullptr;
    return bitmapOf(provider->createFileIcon(&static_cast<FPath&>(path).access(), open));
}

UIconEntry* UIconCache::findEntry(const CmObject& key) const
{
    // A linear search in which the first equal key wins; entries without a key are skipped.
    for (CmILink* link = m_entries.head(); link; link = link->nextLink()) {
        auto* entry = static_cast<UIconEntry*>(link);
        if (entry->getKey() && entry->getKey()->isEqual(&key))
            return entry;
    }
    return nullptr;
}

UBitmap* UIconCache::getIconByKey(const CmObject& key, int32 slot) const
{
    UIconEntry* entry = findEntry(key);
    return entry ? entry->getIcon(slot) : nullptr;
}

UBitmap* UIconCache::getNamedIcon(const char8* name, int32 slot) const
{
    return getIconByKey(CmString(name), slot);
}

void UIconCache::setIcon(const CmObject& key, UBitmap* icon, bool adopt, int32 slot)
{
    // Held here for the call; an adopted reference is given back once the entry has its own.
    OPtr<UBitmap> adopted(adopt ? icon : nullptr, Adopt);
    if (UIconEntry* entry = findEntry(key)) {
        // Reusing the entry keeps setIcon from adding a second one for an equal key, which
        // findEntry would never reach.
        entry->setIcon(slot, icon);
        return;
    }
    // The key is cloned because callers may pass a temporary, as setNamedIcon does with its
    // CmString.
    OPtr<CmObject> copy(key.clone(), Adopt);
    m_entries.add(new UIconEntry(copy.get(), icon, slot));
}

void UIconCache::setIconFromFile(const CmObject& key, const char16* path, int32 slot)
{
    FNPath file(path, FPath::kFile);
    // The new bitmap's only reference is handed over through adopt, so nothing is left to release
    // here.
    setIcon(key, new UBitmap(file), true, slot);
}

void UIconCache::setNamedIcon(const char8* name, UBitmap* icon, bool adopt, int32 slot)
{
    setIcon(CmString(name), icon, adopt, slot);
}

UBitmap* UIconCache::getDriveIcon(int32 kind, int32 slot) const
{
    const char8* name = volumeIconName(kind);
    // A kind without a name falls back to the hard disk's icon. A known kind does not: if no
    // "Floppy" icon is stored, a floppy drive gives null.
    return getNamedIcon(kind == kFixedDrive || !name ? "Harddisk" : name, slot);
}

// The result is borrowed from the cache, so the caller must not release it. URLs are tried first
// by protocol, folders by their open state, and other paths by file type.
UBitmap* UIconCache::getIcon(CmObject& object, bool open, int32 slot)
{
    if (object.isTypeOf("FUrl", true)) {
        auto& url = static_cast<FUrl&>(object);
        UBitmap* found = getIconByKey(CmString(url.getProtocol()), slot);
        // Without an icon for the protocol, the URL's path is looked up again as a local path of
        // the same kind. Only if that fails too does the default icon serve.
        if (!found && url.getFileType().isValid()) {
            String text;
            url.getFullPath(text);
            FNPath local(text.wideText(), url.getKind());
            found = getIcon(local, open, slot);
        }
        return found ? found : m_defaultIcon.get();
    }
    if (!object.isTypeOf("FPath", true))
        return nullptr;
    auto& path = static_cast<FPath&>(object);
    // Folders have one icon pair for all slots, so slot plays no part here.
    if (path.getKind() == FPath::kFolder)
        return open ? m_openFolder.get() : m_closedFolder.get();
    const FFileType& type = path.getFileType();
    UIconEntry* entry = findEntry(type);
    // An entry whose icon is missing or invalid counts as a miss, and setIcon below replaces that
    // slot.
    if (entry && entry->getIcon(slot) && entry->getIcon(slot)->isValid())
        return entry->getIcon(slot);
    // Only native paths go on to the provider; other path classes end here with null.
    if (!object.isTypeOf("FNPath", true))
        return nullptr;
    OPtr<UBitmap> made = fileIcon(m_provider, object, open);
    if (!made)
        return nullptr;
    // Read before take() empties made; from then on the cache entry keeps the bitmap alive.
    UBitmap* icon = made.get();
    // Stored under the type rather than the path, so the next file of an equal type shares this
    // icon in the same slot.
    setIcon(type, made.take(), true, slot);
    return icon;
}

UBitmap* UIconCache::getIconOf(UIconCache* cache, CmObject* object, bool open, int32 slot)
{
    // A null object or cache gives null, so callers need not test either.
    return object && cache ? cache->getIcon(*object, open, slot) : nullptr;
}

OPtr<UBitmap> UIconCache::getPathIcon(CmObject* object, int32 slot)
{
    if (UBitmap* cached = object && g_defaultCache ? g_defaultCache->getIcon(*object, false, slot) : nullptr)
        return OPtr<UBitmap>(IPtr<UBitmap>(cached).take(), Adopt);
    // An existing default cache decides the provider even when its own is null, in which case no
    // icon is made.
    IIconFactory* provider = g_defaultCache ? g_defaultCache->m_provider : IconFactory::instance();
    // Stands in for a null object, since fileIcon needs a path to refer to.
    FNPath empty;
    return fileIcon(provider, object ? *object : static_cast<CmObject&>(empty), false);
}

void UIconCache::loadStandardIcons()
{
    if (!m_provider)
        return;
    for (const NamedPlace& place : kNamedPlaces) {
        // When the provider has no icon for a place, an icon already stored under that name stays.
        if (OPtr<UBitmap> icon = providerIcon(place.providerName))
            setNamedIcon(place.name, icon.take(), true, 0);
    }
    FNFileSystem& files = FNFileSystem::instance();
    CmArray volumes;
    // The array owns the volume roots, so they are used only while it lives.
    volumes.setOwnership(CmContainer::kOwned);
    files.collectVolumes(volumes, kStandardVolumeKinds);
    for (int32 i = 0; i < volumes.count(); ++i) {
        auto* root = static_cast<FPath*>(volumes.at(i));
        const char8* name = volumeIconName(files.getVolumeKind(root));
        if (!name)
            continue;
        if (OPtr<UBitmap> icon = fileIcon(m_provider, *root, false))
            setNamedIcon(name, icon.take(), true, 0);
    }
}

} // namespace Quillmark
