/*
 * Tests the list of recent documents: its order and limits, its two ways of being stored, and the
 * menus that show it. The first tests use lists of their own, while those with RecentMenuFixture
 * work on the application's global list and answer its alert box through a handler. A menu item
 * carries its position in the list as its tag, and choosing it sends that tag back to the list.
 * The handler and the tests share the answer to give and the text last asked.
 */
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/preferences/FDefaultPool.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/menus/UMenu.h"
#include "ui/editing/application/GRecentDocumentPaths.h"
#include "ui/editing/tests/EditorFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Quillmark;
using namespace Quillmark::EditorTest;

namespace {

FNPath recentPath(const std::string& text)
{
    FNPath path;
    path.setNativePath(text.c_str(), FPath::kFile);
    return path;
}

std::string fullText(const FNPath& path)
{
    std::string native;
    path.getNativePath(native);
    return native;
}

// A list of the paths "/recent/<n>" for n from count - 1 down to 0 (so "/recent/0" is first).
void fill(GRecentDocumentPaths& recent, int count)
{
    for (int index = count - 1; index >= 0; --index)
        recent.addPath(recentPath("/recent/" + std::to_string(index)));
}

// The alert's answer by button: 1 for the first, "Remove", and 2 for the second, "Keep".
int32 removeOrKeep = 1;
std::u16string askedText;

// Takes the place of the alert box, so no dialog waits for a user. It records the question for the
// test and checks the labels, which ties the numbers in removeOrKeep to their meaning.
int32 answerRecent(const char16* message, int32, const char16* first, const char16* second, const char16*, bool*)
{
    askedText = message;
    EXPECT_EQ(std::u16string(first), u"Remove");
    EXPECT_EQ(std::u16string(second), u"Keep");
    return removeOrKeep;
}

TEST(RecentDocumentPaths, TheListKeepsTheNewestFirst)
{
    GRecentDocumentPaths recent;
    fill(recent, 6);
    EXPECT_FALSE(recent.addPath(recentPath("/recent/0"))) << "already first";
    // With six paths filled in, position 4 holds "/recent/4". Adding an equal path must bring this
    // same object to the front and leave the count at 6.
    FNPath* fifth = recent.pathAt(4);
    EXPECT_TRUE(recent.addPath(recentPath("/recent/4")));
    EXPECT_EQ(recent.pathAt(0), fifth) << "moved, not copied";
    EXPECT_EQ(recent.getPaths().count(), 6);
    EXPECT_TRUE(recent.removePath(recentPath("/recent/4")));
    EXPECT_FALSE(recent.removePath(recentPath("/recent/4")));

    // A list takes 100 paths by default. "/recent/new" pushes out "/recent/99", so position 99
    // then holds "/recent/98".
    GRecentDocumentPaths full;
    fill(full, 100);
    EXPECT_TRUE(full.addPath(recentPath("/recent/new")));
    EXPECT_EQ(full.getPaths().count(), 100);
    EXPECT_EQ(fullText(*full.pathAt(99)), "/recent/98") << "the oldest dropped";

    GRecentDocumentPaths twenty;
    fill(twenty, 20);
    // Lowering the maximum to 10 cuts the list to 9, one below the limit, whereas adding paths
    // fills a list up to its limit.
    twenty.setMaximum(10);
    EXPECT_EQ(twenty.getPaths().count(), 9);
    EXPECT_EQ(twenty.getMaximum(), 10);
}

// Both files exist while the list is written, and one is deleted before it is read back. The
// missing file is therefore noticed by the reading, not by the writing.
TEST(RecentDocumentPaths, ReadingDropsTheFilesThatAreGone)
{
    TestSupport::TemporaryFolder folder { "qm-recent" };
    TestSupport::writeFile(folder.at("kept.num"), "x");
    TestSupport::writeFile(folder.at("gone.num"), "x");
    GRecentDocumentPaths recent;
    recent.addPath(recentPath(folder.at("gone.num")));
    recent.addPath(recentPath(folder.at("kept.num")));
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectArchive archive(stream, true);
        ASSERT_TRUE(recent.writeToStream(archive));
    }
    std::remove(folder.at("gone.num").c_str());
    stream->rewind();
    GRecentDocumentPaths read;
    {
        CmObjectArchive archive(stream, false);
        // The class of the stored entries has to be admitted before the list is read.
        archive.allowClass("FNPath");
        ASSERT_TRUE(read.readFromStream(archive));
    }
    ASSERT_EQ(read.getPaths().count(), 1);
    EXPECT_EQ(fullText(*read.pathAt(0)), folder.at("kept.num"));
}

TEST(RecentDocumentPaths, TheListIsStoredInTheDefaults)
{
    TestSupport::TemporaryFolder home { "qm-recent-home" };
    const char* previousHome = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv(), which may invalidate the pointer from getenv(). Afterwards
    // previousHome only tells whether the variable was set, so that an unset one is removed again
    // and not left empty.
    std::string restoreHome = previousHome ? previousHome : "";
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    GRecentDocumentPaths recent;
    // The test makes no files for these paths, yet expects all three back: restoring from the
    // defaults does not drop missing files as reading from a stream does.
    fill(recent, 3);
    FDefaultPool pool;
    pool.registerObject(&recent);
    ASSERT_TRUE(FAttributesFile::saveObjectToFile(u"Defaults", "Defaults", pool, false));
    FNPath file(u"Defaults.xml", FNPath::kApplicationData, FPath::kFile, nullptr, false);
    std::string native = fullText(file);
    std::string xml = TestSupport::readFile(native);
    EXPECT_NE(xml.find("GRecentDocumentPaths"), std::string::npos);
    EXPECT_NE(xml.find("Paths"), std::string::npos);
    EXPECT_EQ(std::system(("xmllint --noout '" + native + "'").c_str()), 0);

    GRecentDocumentPaths restored;
    FDefaultPool reader;
    reader.registerObject(&restored);
    ASSERT_TRUE(FAttributesFile::loadObjectFromFile(u"Defaults", "Defaults", reader));
    reader.applyLoaded();
    ASSERT_EQ(restored.getPaths().count(), 3);
    for (int32 index = 0; index < 3; ++index)
        EXPECT_TRUE(restored.pathAt(index)->isEqual(recent.pathAt(index)));
    if (previousHome)
        setenv("XDG_CONFIG_HOME", restoreHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// The list is global and outlives the fixture, so the destructor empties it for the next test and
// puts the earlier alert handler back.
struct RecentMenuFixture : EditorFixture {
    AlertBoxHandler previous = setAlertBoxHandler(answerRecent);
    GRecentDocumentPaths& recent = GRecentDocumentPaths::global();

    ~RecentMenuFixture() override
    {
        setAlertBoxHandler(previous);
        while (recent.getPaths().count() > 0)
            recent.removePath(*recent.pathAt(0));
    }
};

TEST_F(RecentMenuFixture, MenusShowTheFirstThirtyPaths)
{
    UMenu* menu = application->createRecentDocumentsMenu(u"Recent");
    UMenu* file = application->getFileMenu();
    int32 at = file->indexOfItem(menu);
    ASSERT_GT(at, 0);
    EXPECT_TRUE(file->getItem(at - 1)->isSeparator());
    EXPECT_EQ(file->getItem(at + 2), application->findMenuItem(GApplication::kQuitTag));
    EXPECT_TRUE(menu->hasFlags(GApplication::kRecentMenuFlag));
    application->updateRecentDocumentsMenus(nullptr);
    EXPECT_EQ(menu->countItems(), 0);
    EXPECT_FALSE(menu->isEnabled());

    fill(recent, 29);
    // This path has 95 characters and is shown whole. The next has 96 and is shortened to its
    // first 47 and last 47 around three dots, which leaves out one "a" and one "b".
    std::string whole = "/" + std::string(94, 'w');
    std::string longer = "/" + std::string(47, 'a') + std::string(48, 'b');
    recent.addPath(recentPath(whole));
    recent.addPath(recentPath(longer));
    ASSERT_EQ(recent.getPaths().count(), 31);
    application->updateRecentDocumentsMenus(nullptr);
    ASSERT_EQ(menu->countItems(), 30);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(titleOf(menu->getItem(0)), "1 " + longer.substr(0, 47) + "..." + longer.substr(longer.size() - 47));
    EXPECT_EQ(titleOf(menu->getItem(1)), "2 " + whole);
    // The two long paths stand before "/recent/0", so position 29 holds "/recent/27" and
    // "/recent/28" is not shown. Titles count from 1, tags from 0.
    EXPECT_EQ(titleOf(menu->getItem(29)), "30 /recent/27");
    EXPECT_EQ(menu->getItem(29)->getTag(), 29);
    EXPECT_EQ(menu->getItem(29)->getTarget(), &recent);

    file->removeItem(menu);
    EXPECT_EQ(application->getRecentMenus().count(), 0) << "a destroyed menu leaves the recent menus";
    EXPECT_TRUE(application->addRecentDocument(recentPath("/after/removal")));
}

TEST_F(RecentMenuFixture, AMissingFileAsksWhetherItLeavesTheList)
{
    TestSupport::TemporaryFolder folder { "qm-recent-missing" };
    FNPath missing = recentPath(folder.at("lost.num"));
    EXPECT_TRUE(application->addRecentDocument(missing));
    // Keeping comes first, so that the entry is still there to be asked about again and removed.
    removeOrKeep = 2;
    FMessage choose("MenuSelect");
    choose.setInt("Tag", 0);
    EXPECT_EQ(recent.handleMessage(choose), 1);
    EXPECT_EQ(askedText, u"File \"lost.num\" does not exist. Do you want to remove it from the recent file list?");
    EXPECT_EQ(recent.getPaths().count(), 1) << "kept";
    removeOrKeep = 1;
    EXPECT_EQ(recent.handleMessage(choose), 1);
    EXPECT_EQ(recent.getPaths().count(), 0) << "removed";
    // The list is empty by now; a position beyond its end still counts as handled.
    choose.setInt("Tag", 5);
    EXPECT_EQ(recent.handleMessage(choose), 1) << "no entry there";
    FMessage can("MenuCanSelect");
    EXPECT_EQ(recent.handleMessage(can), 1);
}

} // namespace
