/*
 * Checks which icon the cache hands out for folders, files, drives, named places and URLs, and
 * when it turns to its provider for a new one. A counting provider stands behind the cache: its
 * lists and counters tell an icon taken from the cache from one freshly asked for. Folder icons
 * are fetched when the cache is constructed, file icons at the first lookup of a type and slot,
 * and the named ones by a separate loading call. The last test follows the process-wide default
 * cache through the lifetimes of several caches.
 */
#include "ui/graphics/icons/UIconCache.h"

#include "base/core/object/FObject.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/urls/FUrl.h"
#include "ui/graphics/icons/IIconFactory.h"
#include "ui/graphics/icons/UIconEntry.h"
#include "ui/graphics/interfaces/IBitmap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Makes a new 4 x 4 image for every name and file it is asked for, and counts the asks.
class CountingProvider : public FObject, public IIconFactory {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IIconFactory>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // The ask is recorded before the refusal, so a name listed as missing still shows up in the
    // names.
    Graphics::IBitmap* createIcon(const char8* name) override
    {
        names.push_back(name);
        return missing.count(name) ? nullptr : newImage();
    }
    // Path and open flag are ignored: a new image for each call makes the counter and pointer
    // comparisons tell whether the cache asked again.
    Graphics::IBitmap* createFileIcon(IPathAccess*, bool) override
    {
        ++fileIcons;
        return newImage();
    }
    static Graphics::IBitmap* newImage()
    {
        UBitmap bitmap(Point(4, 4), 0);
        Graphics::IBitmap* image = bitmap.getImage();
        // The local bitmap drops its hold on the image at the end of this function. The added
        // reference keeps the image alive and passes to the caller.
        image->addRef();
        return image;
    }
    std::vector<std::string> names;
    std::set<std::string> missing;
    int32 fileIcons = 0;
};

TEST(IconCache, FoldersTakeTheFolderIconsWithoutAskingTheProvider)
{
    CountingProvider provider;
    UIconCache cache(&provider);
    // The constructor alone has asked for both folder icons, the closed one first.
    EXPECT_EQ(provider.names, std::vector<std::string>({ "kIconGenericClosedFolder", "kIconGenericOpenFolder" }));
    ASSERT_NE(cache.getClosedFolderIcon(), nullptr);
    ASSERT_NE(cache.getOpenFolderIcon(), nullptr);
    FNPath folder(u"/tmp/somewhere", FPath::kFolder);
    EXPECT_EQ(cache.getIcon(folder, false, 0), cache.getClosedFolderIcon());
    EXPECT_EQ(cache.getIcon(folder, true, 0), cache.getOpenFolderIcon());
    EXPECT_EQ(provider.fileIcons, 0);
    EXPECT_EQ(provider.names.size(), 2u);
}

TEST(IconCache, FilesOfOneTypeShareOneIconAndAnInvalidOneIsAskedAgain)
{
    CountingProvider provider;
    UIconCache cache(&provider);
    FNPath first(u"/data/one.txt", FPath::kFile);
    FNPath second(u"/data/two.txt", FPath::kFile);
    UBitmap* icon = cache.getIcon(first, false, 0);
    ASSERT_NE(icon, nullptr);
    // The icon is kept by file type, so a second .txt file gets the same pointer without another
    // ask.
    EXPECT_EQ(cache.getIcon(second, false, 0), icon);
    EXPECT_EQ(provider.fileIcons, 1) << "the provider is asked for the first file only";
    UBitmap* secondSlot = cache.getIcon(second, false, 1);
    EXPECT_EQ(secondSlot, cache.getIconByKey(second.getFileType(), 1));
    EXPECT_EQ(provider.fileIcons, 2) << "slot 1 is asked for itself";

    // An empty bitmap now sits in slot 0. It is passed with true and not released here, while the
    // bitmaps held by an OPtr further down are passed with false.
    cache.setIcon(first.getFileType(), new UBitmap, true, 0);
    ASSERT_FALSE(cache.getIconByKey(first.getFileType(), 0)->isValid());
    // A cached but invalid icon counts as absent: the provider is asked a third time and the
    // result takes the slot.
    UBitmap* replaced = cache.getIcon(first, false, 0);
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(replaced->isValid());
    EXPECT_EQ(cache.getIconByKey(first.getFileType(), 0), replaced);
    EXPECT_EQ(provider.fileIcons, 3);

    FPath plain;
    plain.setPath(ConstString(u"/data/three.wav"), FPath::kFile);
    EXPECT_EQ(cache.getIcon(plain, false, 0), nullptr) << "only a native path is asked of the provider";
}

TEST(IconCache, DriveKindsNamedPlacesAndUrls)
{
    CountingProvider provider;
    UIconCache cache(&provider);
    EXPECT_EQ(cache.getDriveIcon(UIconCache::kNetworkDrive, 0), nullptr) << "before loading";
    // This has to be set before the loading call, which is when the provider is asked for the
    // trash icon.
    provider.missing = { "kIconTrash" };
    cache.loadStandardIcons();
    EXPECT_NE(cache.getNamedIcon("Desktop", 0), nullptr);
    EXPECT_NE(cache.getNamedIcon("My Computer", 0), nullptr);
    EXPECT_EQ(cache.getNamedIcon("Recycle Bin", 0), nullptr) << "not made when the provider has none";
    // Every volume of a drive kind the file system reports has its kind's icon.
    CmArray volumes;
    volumes.setOwnership(CmContainer::kOwned);
    FNFileSystem::instance().collectVolumes(volumes, UIconCache::kStandardVolumeKinds);
    for (int32 i = 0; i < volumes.count(); ++i) {
        const int32 kind = FNFileSystem::instance().getVolumeKind(static_cast<FPath*>(volumes.at(i)));
        // The volumes depend on the machine. Other kinds are passed over, and with no matching
        // volume the loop checks nothing.
        if (kind == UIconCache::kFixedDrive || kind == UIconCache::kNetworkDrive || kind == UIconCache::kOpticalDrive) {
            EXPECT_NE(cache.getDriveIcon(kind, 0), nullptr) << kind;
        }
    }

    OPtr<UBitmap> network = adoptRef(new UBitmap(Point(2, 2), 0));
    OPtr<UBitmap> disk = adoptRef(new UBitmap(Point(3, 3), 0));
    // Drive icons are looked up by these names, so setting a named icon changes what the drive
    // kind returns.
    cache.setNamedIcon("Network Drive", network.get(), false, 0);
    cache.setNamedIcon("Harddisk", disk.get(), false, 0);
    EXPECT_EQ(cache.getDriveIcon(UIconCache::kNetworkDrive, 0), network.get());
    EXPECT_EQ(cache.getDriveIcon(UIconCache::kFixedDrive, 0), disk.get());
    EXPECT_EQ(cache.getDriveIcon(16, 0), disk.get()) << "a kind without icon of its own";

    OPtr<UBitmap> web = adoptRef(new UBitmap(Point(5, 5), 0));
    // For a URL the scheme is the name looked up: "http" finds this icon, while "gopher" has none.
    cache.setNamedIcon("http", web.get(), false, 0);
    FUrl site(u"http://example.org/");
    EXPECT_EQ(cache.getIcon(site, false, 0), web.get());
    FUrl other(u"gopher://example.org/");
    EXPECT_EQ(cache.getIcon(other, false, 0), cache.getDefaultIcon()) << "nothing matches: the default icon";
}

TEST(IconCache, TheFirstCacheIsTheDefaultUntilItGoes)
{
    CountingProvider provider;
    // Holds only while no other cache is alive in the process, so the caches of earlier tests must
    // be gone.
    EXPECT_EQ(UIconCache::getDefault(), nullptr);
    {
        UIconCache first(&provider);
        UIconCache second(&provider);
        // A second cache does not displace the first as the default.
        EXPECT_EQ(UIconCache::getDefault(), &first);
        FNPath folder(u"/tmp", FPath::kFolder);
        // The cache passed in is used, not the default one; getPathIcon below takes no cache and
        // uses the default.
        EXPECT_EQ(UIconCache::getIconOf(&second, &folder, false, 0), second.getClosedFolderIcon());
        EXPECT_EQ(UIconCache::getIconOf(&second, nullptr, false, 0), nullptr);
        EXPECT_EQ(UIconCache::getPathIcon(&folder, 0).get(), first.getClosedFolderIcon());
    }
    // Both caches were destroyed at the closing brace, the second before the first.
    EXPECT_EQ(UIconCache::getDefault(), nullptr);
    UIconCache alone(nullptr);
    EXPECT_EQ(alone.getClosedFolderIcon(), nullptr) << "no provider, no folder icons";

    UIconEntry entry(nullptr, alone.getClosedFolderIcon(), 1);
    // The clone is a new object whose reference the OPtr takes over. It must carry the icon of
    // slot 1 but not be linked to another entry.
    OPtr<UIconEntry> copy(static_cast<UIconEntry*>(entry.clone()), Adopt);
    EXPECT_EQ(copy->getIcon(1), entry.getIcon(1));
    EXPECT_EQ(copy->nextLink(), nullptr);
}

} // namespace
} // namespace Quillmark
