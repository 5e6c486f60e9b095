/*
 * Exercises a recorder of user interface texts against real folders of a file system fixture. A
 * recorder starts with the string titles of mutations.xml in its source, takes further texts
 * through recordTitle, and writes the list out on save. The tests follow that path: loading,
 * recording and saving, then reading the saved file back through a second recorder. The last test
 * goes through the shared instance instead, and so has to set and restore the settings folder and
 * developer mode.
 */
#include "base/archives/vfs/FVFileSystem.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/tests/FileSystemFixture.h"
#include "base/objects/text/CmString.h"
#include "platform/files/StandardFolders.h"
#include "ui/skins/syntax/SkinTitleRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

class SkinTitleRecorderTest : public FileSystemFixture {
protected:
    // The recorder over the folder "skin" of the test.
    SkinTitleRecorder recorderOfSkin()
    {
        FNPath folder = path("skin", FPath::kFolder);
        OPtr<FVFileSystem> source = adoptRef(new FVFileSystem(&folder, true));
        return SkinTitleRecorder(source.get());
    }

    // Flattens the recorder's list into plain strings, in list order and with duplicates kept. The
    // cast is unchecked, so it relies on the list holding CmString objects.
    static std::vector<std::string> textsOf(const SkinTitleRecorder& recorder)
    {
        std::vector<std::string> texts;
        for (CmObject* item : recorder.getTexts())
            texts.emplace_back(static_cast<CmString*>(item)->narrowText());
        return texts;
    }

    // True only when xmllint exits with 0, so a machine without the tool fails the tests that use
    // this. The quotes keep a path with spaces in one argument.
    static bool xmllintAccepts(const std::string& file)
    {
        std::string command = "xmllint --noout '" + file + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }
};

} // namespace

TEST_F(SkinTitleRecorderTest, StartsWithTheStringsOfTheSkinsFile)
{
    makeFolder("skin");
    // Of five string tags only three have a non-empty title. The one inside the group counts as
    // well, and the second "Volume" stays a separate entry.
    write("skin/mutations.xml",
        "<skin><mutations><string title=\"Volume\"/><string title=\"Pan &amp; Width\"/>"
        "<group><string title=\"Volume\"/></group><string/><string title=\"\"/><other title=\"No\"/>"
        "</mutations></skin>");
    SkinTitleRecorder recorder = recorderOfSkin();
    EXPECT_EQ(textsOf(recorder), (std::vector<std::string> { "Volume", "Pan & Width", "Volume" }));
    EXPECT_EQ(recorder.getReadCount(), 3);

    SkinTitleRecorder none(nullptr);
    EXPECT_EQ(none.getReadCount(), 0);
    makeFolder("empty");
    FNPath folder = path("empty", FPath::kFolder);
    OPtr<FVFileSystem> empty = adoptRef(new FVFileSystem(&folder, true));
    EXPECT_TRUE(SkinTitleRecorder(empty.get()).getTexts().isEmpty()) << "a missing file starts empty";
}

TEST_F(SkinTitleRecorderTest, RecordsNewTitlesAndTipsAndWritesOnlyAChangedList)
{
    makeFolder("skin");
    // The literal is split before the "e" because that is a hexadecimal digit: joined, it would
    // become part of the \x9F escape.
    write("skin/mutations.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><skin><mutations>"
                                "<string title=\"Gr\xC3\xBC\xC3\x9F"
                                "e\"/></mutations></skin>");
    SkinTitleRecorder recorder = recorderOfSkin();
    FNPath target = path("out.xml");
    // Success here means there was nothing to do, so the result alone does not prove that a file
    // exists.
    EXPECT_TRUE(recorder.save(FNFileSystem::instance(), target));
    EXPECT_FALSE(std::filesystem::exists(native("out.xml"))) << "nothing new, nothing written";

    FXmlAttribute title("[title]", "");
    FXmlAttribute tip("[tip]", "");
    FXmlAttribute other("title", "");
    recorder.recordTitle(title, "Mute <all>");
    recorder.recordTitle(tip, "Mute <all>");
    recorder.recordTitle(tip, "Solo");
    recorder.recordTitle(other, "Ignored");
    // One text from the file, "Mute <all>" once although two attributes bring it, and "Solo" make
    // 3. The attribute named title without brackets adds nothing.
    EXPECT_EQ(recorder.getTexts().count(), 3);

    EXPECT_TRUE(recorder.save(FNFileSystem::instance(), target));
    EXPECT_TRUE(xmllintAccepts(native("out.xml")));
    // Read back as a skin's file, the same texts come in the same order.
    makeFolder("again");
    std::filesystem::rename(native("out.xml"), native("again/mutations.xml"));
    FNPath folder = path("again", FPath::kFolder);
    OPtr<FVFileSystem> again = adoptRef(new FVFileSystem(&folder, true));
    SkinTitleRecorder reread(again.get());
    EXPECT_EQ(textsOf(reread), textsOf(recorder));
}

TEST_F(SkinTitleRecorderTest, ShutdownWritesIntoTheSettingsFolderInDeveloperModeOnly)
{
    makeFolder("settings");
    platform::setApplicationDataFolder(native("settings"));
    SkinTitleRecorder::setSourceLookup(nullptr);
    FXmlAttribute title("[title]", "");
    SkinTitleRecorder::instance().recordTitle(title, "Recorded");

    ASSERT_FALSE(SkinTitleRecorder::isDeveloperMode());
    // The recorded text must survive this call, which reports success without writing, because the
    // save in developer mode below has to find it.
    EXPECT_TRUE(SkinTitleRecorder::saveAtShutdown());
    EXPECT_FALSE(std::filesystem::exists(native("settings/mutations.xml")));

    SkinTitleRecorder::setDeveloperMode(true);
    EXPECT_TRUE(SkinTitleRecorder::saveAtShutdown());
    SkinTitleRecorder::setDeveloperMode(false);
    platform::setApplicationDataFolder("");
    EXPECT_NE(read("settings/mutations.xml").find("<string title=\"Recorded\"/>"), std::string::npos);
    EXPECT_TRUE(xmllintAccepts(native("settings/mutations.xml")));
}
