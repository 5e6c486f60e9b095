/*
 * Checks how folders are listed, walked, copied, pruned and searched, with small trees built on
 * disk. One iterator lists a single folder, the walker goes down through subfolders, and an
 * adapter offers a listing through an interface created by class id. Most results are collected as
 * relative names and compared as whole lists, so order counts as much as content. The walker and
 * the list helper also serve to inspect what the copying and pruning calls left behind.
 */
#include "FileSystemFixture.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/IPathAccess.h"
#include "base/objects/files/FileIteratorAdapter.h"
#include "base/objects/files/FNFileIterator.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNFolderWalker.h"
#include "base/objects/urls/FUrl.h"

#include <unistd.h>
#include <vector>

using namespace Quillmark;

namespace {

// Adds a common tree and two ways to read a folder back, walk for all levels and list for one.
// Both mark folders with a closing slash, so a comparison also checks the kind of each entry.
class FolderWalkTest : public FileSystemFixture {
protected:
    FNFileSystem& fs() { return FNFileSystem::instance(); }

    // root: b.txt, A/ (x.txt, Deep/ (y.txt)), c/ (z.txt), .hidden/ (h.txt), link -> c
    void makeTree()
    {
        makeFolder("root/A/Deep");
        makeFolder("root/c");
        makeFolder("root/.hidden");
        write("root/b.txt", "12345");
        write("root/A/x.txt", "");
        write("root/A/Deep/y.txt", "");
        write("root/c/z.txt", "");
        write("root/.hidden/h.txt", "");
        // The link leads to a sibling folder, so following it would report z.txt twice. A failed
        // ASSERT here leaves only makeTree; the calling test goes on.
        ASSERT_EQ(symlink(native("root/c").c_str(), native("root/link").c_str()), 0);
    }

    std::vector<std::string> walk(const std::string& folder)
    {
        FNPath start = path(folder, FPath::kFolder);
        FNFolderWalker walker(&start);
        std::vector<std::string> seen;
        // Each entry is turned into text before the next call, so nothing relies on the returned
        // path living longer than one step.
        while (FNPath* entry = walker.next())
            seen.push_back(relative(*entry) + (entry->isFolder() ? "/" : ""));
        return seen;
    }

    std::vector<std::string> list(const std::string& folder)
    {
        FNPath listed = path(folder, FPath::kFolder);
        OPtr<FFileIterator> entries = adoptRef(fs().newIterator(&listed, 1));
        std::vector<std::string> seen;
        while (FPath* entry = entries->next())
            seen.push_back(relative(*entry) + (entry->isFolder() ? "/" : ""));
        return seen;
    }
};

} // namespace

TEST_F(FolderWalkTest, ListingGivesFullPathsKindsAndFlags)
{
    makeTree();
    FNPath root = path("root", FPath::kFolder);
    FNFileIterator entries(&root, 1, false);
    std::vector<std::string> names;
    while (FPath* entry = entries.next()) {
        auto* native = static_cast<FNPath*>(entry);
        std::string name = relative(*entry);
        names.push_back(name);
        if (name == "root/b.txt") {
            // The hint matches the five bytes written to b.txt and is read from the listed entry
            // itself.
            EXPECT_EQ(native->getSizeHint(), 5);
            EXPECT_TRUE(entry->isFile());
        }
        if (name == "root/link") {
            EXPECT_TRUE(entry->isLink());
        }
        if (name == "root/A") {
            EXPECT_TRUE(entry->isFolder());
        }
        EXPECT_EQ(entry->isVisible(), name != "root/.hidden");
    }
    EXPECT_EQ(names, (std::vector<std::string> { "root/.hidden", "root/A", "root/b.txt", "root/c", "root/link" }));
    // At the end next keeps returning null. After rewind, current shows the first entry without
    // stepping past it.
    EXPECT_EQ(entries.next(), nullptr);
    entries.rewind();
    ASSERT_TRUE(entries.current());
    EXPECT_EQ(relative(*entries.current()), "root/.hidden");

    FNPath missing = path("missing", FPath::kFolder);
    // A missing folder lists as an empty one and raises no error.
    EXPECT_EQ(FNFileIterator(&missing, 1, false).next(), nullptr);
}

TEST_F(FolderWalkTest, ShellLinkNamesAreLinksInAnyLetterCase)
{
    makeFolder("links/Folder.lnk");
    // Three names come close without counting: in "d.lnk.txt" the ending is not last, "lnk" has no
    // dot, and "e.link" ends differently. The folder does count, so the name decides and not the
    // kind.
    for (const char* name : { "Report.LNK", "b.lnk", "c.Lnk", "d.lnk.txt", "lnk", "e.link" })
        write(std::string("links/") + name, "x");
    FNPath folder = path("links", FPath::kFolder);
    FNFileIterator entries(&folder, 0, false);
    std::vector<std::string> links;
    while (FPath* entry = entries.next()) {
        if (entry->isLink())
            links.push_back(relative(*entry));
    }
    // The order ignores letter case: by character codes "Folder.lnk" would come before "b.lnk".
    EXPECT_EQ(links, (std::vector<std::string> { "links/b.lnk", "links/c.Lnk", "links/Folder.lnk", "links/Report.LNK" }));
}

TEST_F(FolderWalkTest, AnIteratorMadeEmptyListsTheFolderItIsGiven)
{
    makeTree();
    FNFileIterator entries;
    EXPECT_EQ(entries.current(), nullptr);
    EXPECT_EQ(entries.next(), nullptr);
    EXPECT_EQ(entries.getFolder(), nullptr);

    FNPath root = path("root", FPath::kFolder);
    entries.setListedFolder(&root, 3, true);
    EXPECT_EQ(entries.getOption(), 3);
    // current does not use up the entry, so the next call still returns .hidden.
    ASSERT_TRUE(entries.current());
    EXPECT_EQ(relative(*entries.next()), "root/.hidden");
    EXPECT_EQ(relative(*entries.next()), "root/A");

    FNPath deep = path("root/A", FPath::kFolder);
    // Setting a folder midway drops the rest of the old listing and starts at the first entry of
    // the new one.
    entries.setListedFolder(&deep, 0, false);
    // The same address comes back, so the iterator refers to the caller's path object. That path
    // has to stay alive while it is listed.
    EXPECT_EQ(entries.getFolder(), &deep);
    EXPECT_EQ(relative(*entries.next()), "root/A/Deep");
    EXPECT_EQ(relative(*entries.next()), "root/A/x.txt");
    EXPECT_EQ(entries.next(), nullptr);

    OPtr<FUrl> url = adoptRef(new FUrl);
    // A URL that names no native folder gives an empty listing.
    entries.setListedFolder(url, 0, false);
    EXPECT_EQ(entries.next(), nullptr);
}

TEST_F(FolderWalkTest, WalkIsDepthFirstAndSorted)
{
    makeTree();
    // A folder's own entries come first, then each subfolder is finished before the next: all of
    // A, down to y.txt, precedes z.txt in c. The hidden folder is named but its h.txt is not, and
    // the link is named without being entered.
    EXPECT_EQ(walk("root"), (std::vector<std::string> {
                                "root/.hidden/",
                                "root/A/",
                                "root/b.txt",
                                "root/c/",
                                "root/link",
                                "root/A/Deep/",
                                "root/A/x.txt",
                                "root/A/Deep/y.txt",
                                "root/c/z.txt",
                            }));
    EXPECT_TRUE(walk("missing").empty());
}

TEST_F(FolderWalkTest, FolderStructureAndContentsAreCopied)
{
    makeTree();
    FNPath root = path("root", FPath::kFolder);
    FNPath shape = path("shape", FPath::kFolder);
    ASSERT_TRUE(fs().createFolder(&shape));
    EXPECT_TRUE(fs().copyFolderStructure(&root, &shape));
    // Hidden folders are reached, so they are made too; links are not folders.
    EXPECT_EQ(walk("shape"), (std::vector<std::string> { "shape/.hidden/", "shape/A/", "shape/c/", "shape/A/Deep/" }));

    // A destination inside the source is not copied into itself.
    FNPath inside = path("root/A/copy", FPath::kFolder);
    // The target lies inside the source and is created by the call. Below copy/A only Deep
    // appears; a copy that took in its own target would find copy there again, without end.
    EXPECT_TRUE(fs().copyFolderStructure(&root, &inside));
    EXPECT_EQ(list("root/A/copy"), (std::vector<std::string> { "root/A/copy/.hidden/", "root/A/copy/A/", "root/A/copy/c/" }));
    EXPECT_EQ(list("root/A/copy/A"), (std::vector<std::string> { "root/A/copy/A/Deep/" }));

    FNPath flat = path("flat", FPath::kFolder);
    fs().createFolder(&flat);
    // Depth 0 takes only the files directly in the folder, so no subfolder is made, and the link
    // is left out.
    fs().copyFolderContents(&root, &flat, 0);
    EXPECT_EQ(list("flat"), (std::vector<std::string> { "flat/b.txt" }));
    EXPECT_EQ(read("flat/b.txt"), "12345");

    FNPath full = path("full", FPath::kFolder);
    fs().createFolder(&full);
    FNPath source = path("root/A", FPath::kFolder);
    // Depth -1 sets no limit. root/A now also holds the "copy" folder made above, which is why it
    // shows up in the result; changing the earlier step changes this list.
    fs().copyFolderContents(&source, &full, -1);
    EXPECT_EQ(walk("full"), (std::vector<std::string> { "full/copy/", "full/Deep/", "full/x.txt", "full/copy/.hidden/", "full/copy/A/", "full/copy/c/", "full/copy/A/Deep/", "full/Deep/y.txt" }));
}

TEST_F(FolderWalkTest, EmptyFoldersAreFoundAndPruned)
{
    makeFolder("prune/empty/emptier");
    makeFolder("prune/full/empty");
    write("prune/full/f.txt", "");
    FNPath prune = path("prune", FPath::kFolder);
    FNPath emptier = path("prune/empty/emptier", FPath::kFolder);
    EXPECT_TRUE(fs().isFolderEmpty(&emptier));
    EXPECT_FALSE(fs().isFolderEmpty(&prune));
    // Pruning works from the bottom up: once "emptier" is gone, "empty" has nothing left and goes
    // too. The result is false although three folders were removed, and prune itself remains
    // because it still holds full/f.txt.
    EXPECT_FALSE(fs().removeEmptyFolders(&prune));
    EXPECT_EQ(walk("prune"), (std::vector<std::string> { "prune/full/", "prune/full/f.txt" }));
}

TEST_F(FolderWalkTest, FilesAreFoundByExactNameAndNamesTakeTheirDiskSpelling)
{
    makeFolder("find/a/b");
    write("find/x.cfg", "");
    write("find/a/b/x.cfg", "");
    write("find/a/X.cfg", "");
    FNPath find = path("find", FPath::kFolder);
    std::vector<IPtr<FNPath>> found;
    // The search matches letter case exactly, so X.cfg is passed over, and it goes into
    // subfolders. The size check must be fatal, as the lines after it index the vector.
    EXPECT_TRUE(fs().findFiles(ConstString("x.cfg"), &find, found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(relative(*found[0]), "find/x.cfg");
    EXPECT_EQ(relative(*found[1]), "find/a/b/x.cfg");

    FNPath spelled = path("FIND/A/x.CFG");
    // Only the last name is corrected. The folders are spelled wrongly as well, so nothing is
    // found and the call fails.
    EXPECT_FALSE(fs().fixNameCase(&spelled));
    FNPath inFolder = path("find/a/x.CFG");
    EXPECT_TRUE(fs().fixNameCase(&inFolder));
    EXPECT_EQ(relative(inFolder), "find/a/X.cfg");
}

TEST_F(FolderWalkTest, InterfaceListingMadeByClassId)
{
    makeFolder("iface/sub");
    write("iface/f.txt", "");
    FNPath folder = path("iface", FPath::kFolder);
    FileIteratorAdapter linked; // keeps the adapter's class record in the program
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(FileIteratorAdapter::cid));
    ASSERT_TRUE(made);
    auto* entries = static_cast<IFileIterator*>(made.get());
    // Before a folder is opened there is nothing to list: next gives null and restart reports an
    // unexpected call. A null folder is turned down as an invalid argument.
    EXPECT_EQ(entries->next(), nullptr);
    EXPECT_EQ(entries->restart(), kResultUnexpected);
    EXPECT_EQ(entries->open(nullptr, 1), kInvalidArgument);

    ASSERT_EQ(entries->open(&folder.access(), 1), kResultOk);
    // One buffer of the interface's fixed size is reused for every entry, so each name is copied
    // into the vector before the next is fetched.
    char16 name[IPathAccess::kBufferSize];
    std::vector<std::u16string> names;
    while (IPathAccess* entry = entries->next()) {
        entry->getName(name);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string> { u"f.txt", u"sub" }));
    // restart works after the listing has run to its end and makes the entries available again.
    EXPECT_EQ(entries->restart(), kResultOk);
    ASSERT_TRUE(entries->next());
}
