/*
 * Saves and loads attribute trees and objects as XML settings files on the real file system,
 * checking both the returned result and what is left on disk. Most tests go through the fixture's
 * save and load, which work on one file, Defaults.xml, with Defaults_old.xml as its backup and
 * Defaults_new.xml as a name that must not be left behind. The environment variable, the
 * confirmation handler and the recorded question are shared by the whole process, so the fixture
 * resets the first two before a test runs.
 */
#include "base/xml/attributes/FAttributesFile.h"

#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/tests/AttributeTestSupport.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WaitedFifo.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Quillmark;

namespace {

// A file that can't be opened reads as an empty string.
std::string contentsOf(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

OPtr<FAttributes> treeWith(const char8* value)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setCString("Value", value);
    return tree;
}

// A missing Value and an empty one both come back as an empty string.
std::string valueOf(FAttributes& tree)
{
    const char8* value = tree.getCString("Value");
    return value ? value : "";
}

// The confirmation handler is a plain function without a context argument, so the question it
// receives and the reply it gives live at file scope. Set answer before the save that will ask.
String lastQuestion;
bool answer = false;

bool confirmByAnswer(const String& question)
{
    lastQuestion.assign(question);
    return answer;
}

// Points the settings folder at a fresh folder of each test.
class SettingsFile : public ::testing::Test {
protected:
    // The handler is static and would otherwise carry over from an earlier test. The folder string
    // ends in a slash because file names are appended to it directly; nothing is created on disk
    // for it here.
    void SetUp() override
    {
        m_root = m_temporary.path();
        setenv("XDG_CONFIG_HOME", m_root.c_str(), 1);
        m_folder = m_root + "/quillmark/";
        FAttributesFile::setConfirmReplace(nullptr);
    }

    bool save(const char8* value, bool confirm = false)
    {
        return FAttributesFile::saveTreeToFile(u"Defaults", "Defaults", *treeWith(value), confirm);
    }
    // Failure becomes a marker string, so one comparison covers both outcome and value, and a
    // failed load stays distinct from an empty value.
    std::string load()
    {
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        if (!FAttributesFile::loadTreeFromFile(u"Defaults", "Defaults", *tree))
            return "(failed)";
        return valueOf(*tree);
    }
    bool exists(const char* name) { return std::filesystem::exists(m_folder + name); }

    TestSupport::TemporaryFolder m_temporary { "qm-settings" };
    std::string m_root;
    std::string m_folder;
};

} // namespace

TEST_F(SettingsFile, SavesReplaceTheFileAndLeaveNoBackupBehind)
{
    // Nothing has been saved yet, so there is neither a file nor a backup to load.
    EXPECT_EQ(load(), "(failed)");
    ASSERT_TRUE(save("first"));
    EXPECT_EQ(load(), "first");
    EXPECT_NE(contentsOf(m_folder + "Defaults.xml").find("<Defaults"), std::string::npos);
    ASSERT_TRUE(save("second"));
    EXPECT_EQ(load(), "second");
    EXPECT_FALSE(exists("Defaults_old.xml"));
    EXPECT_FALSE(exists("Defaults_new.xml"));

    Quillmark::Test::TestShape shape(3, 4, "box");
    ASSERT_TRUE(FAttributesFile::saveObjectToFile(u"Shapes", "Shapes", shape, false));
    Quillmark::Test::TestShape read;
    ASSERT_TRUE(FAttributesFile::loadObjectFromFile(u"Shapes", "Shapes", read));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 4);
    // The root element must be the one asked for.
    EXPECT_FALSE(FAttributesFile::loadObjectFromFile(u"Shapes", "Defaults", read));
}

TEST_F(SettingsFile, FailedSaveKeepsThePreviousFileEvenWithoutBackup)
{
    ASSERT_TRUE(save("kept"));
    std::string before = contentsOf(m_folder + "Defaults.xml");
    // A folder in the backup's place: no backup can be made.
    std::filesystem::create_directories(m_folder + "Defaults_old.xml/inside");

    // A document that fails half-way: the object refuses to store itself.
    OPtr<FAttributes> tree = treeWith("lost");
    OPtr<Quillmark::Test::TestShape> shape = adoptRef(new Quillmark::Test::TestShape(1, 2, "refusing"));
    shape->refuse = true;
    tree->setObject("Shape", shape, false);
    // The failure has to surface before the previous file is touched, since there is no backup to
    // restore it from. The content is compared byte for byte.
    EXPECT_FALSE(FAttributesFile::saveTreeToFile(u"Defaults", "Defaults", *tree, false));
    EXPECT_EQ(contentsOf(m_folder + "Defaults.xml"), before);
    EXPECT_FALSE(exists("Defaults_new.xml"));

    // The same refusal, this time with the object saved directly rather than held inside a tree.
    Quillmark::Test::TestShape refusing(1, 1, "no");
    refusing.refuse = true;
    EXPECT_FALSE(FAttributesFile::saveObjectToFile(u"Defaults", "Defaults", refusing, false));
    EXPECT_EQ(load(), "kept");
}

TEST_F(SettingsFile, TextValuesTheReaderTakesAreWrittenAndLongerOnesRefused)
{
    // The limit applies to the escaped length. An ampersand plus kBound - 5 letters is written as
    // 5 + kBound - 5 = kBound bytes and passes; one more letter makes kBound + 1 and is refused,
    // although the value itself is shorter than kBound.
    constexpr size_t kBound = FXmlTagParser::kMaxValueLength;
    // An ampersand is written as "&amp;", five bytes.
    struct Case {
        std::string value;
        bool written;
    } cases[] = {
        { std::string(kBound, 'a'), true },
        { std::string(kBound + 1, 'a'), false },
        { "&" + std::string(kBound - 5, 'a'), true },
        { "&" + std::string(kBound - 4, 'a'), false },
    };
    ASSERT_TRUE(save("kept"));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value.size());
        EXPECT_EQ(save(test.value.c_str()), test.written);
        EXPECT_EQ(load(), test.written ? test.value : "kept");
        // Puts the known value back, so that a refusal in the next round has "kept" to fall back
        // on.
        ASSERT_TRUE(save("kept"));
    }
}

TEST_F(SettingsFile, ConfirmationIsAskedBeforeReplacing)
{
    // Confirmation is requested, but no file exists yet, so the save succeeds with no handler set.
    ASSERT_TRUE(save("old", true));
    // Without anyone to ask, an existing file is not replaced.
    EXPECT_FALSE(save("new", true));
    FAttributesFile::setConfirmReplace(confirmByAnswer);
    answer = false;
    EXPECT_FALSE(save("new", true));
    EXPECT_EQ(load(), "old");
    // The question names the file with its extension, not the bare name passed to save.
    EXPECT_EQ(std::u16string(lastQuestion.wideText()), u"Do you want to replace Defaults.xml?");
    answer = true;
    EXPECT_TRUE(save("new", true));
    EXPECT_EQ(load(), "new");
}

TEST_F(SettingsFile, LoadingFallsBackToTheBackupAndTheModuleFolder)
{
    // A save interrupted between its renames leaves only the backup.
    ASSERT_TRUE(save("backed up"));
    std::filesystem::rename(m_folder + "Defaults.xml", m_folder + "Defaults_old.xml");
    EXPECT_EQ(load(), "backed up");
    // Saving when just the backup exists writes a new main file and removes the backup.
    ASSERT_TRUE(save("fresh"));
    EXPECT_EQ(load(), "fresh");
    EXPECT_FALSE(exists("Defaults_old.xml"));

    // A file spelt in another letter case is found, and a save keeps its spelling.
    std::filesystem::rename(m_folder + "Defaults.xml", m_folder + "defaults.XML");
    EXPECT_EQ(load(), "fresh");
    ASSERT_TRUE(save("recased"));
    EXPECT_EQ(load(), "recased");
    EXPECT_FALSE(exists("Defaults.xml"));
    // Restores the usual spelling, which the copy below relies on.
    std::filesystem::rename(m_folder + "defaults.XML", m_folder + "Defaults.xml");

    // A file shipped beside the program.
    std::string module = std::filesystem::canonical("/proc/self/exe").parent_path();
    // The program's folder outlives the test, so the process id keeps runs at the same time from
    // sharing a name. The settings folder holds no file of this name, which leaves the program's
    // folder as the source.
    std::string name = "Shipped" + std::to_string(getpid());
    std::filesystem::copy_file(m_folder + "Defaults.xml", module + "/" + name + ".xml");
    std::u16string wideName(name.begin(), name.end());
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    // The result is kept in a variable so that the copied file is removed before ASSERT_TRUE can
    // leave the test.
    bool loaded = FAttributesFile::loadTreeFromFile(wideName.c_str(), "Defaults", *tree);
    std::filesystem::remove(module + "/" + name + ".xml");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(valueOf(*tree), "recased");
}

// A settings file that is not a regular file (a FIFO) is not waited on, and one larger than
// the bound is not read: a line names each, the load fails, and a save leaves the file.
TEST_F(SettingsFile, AFileThatIsNoRegularFileOrTooLargeIsNotRead)
{
    ASSERT_TRUE(save("saved"));
    const std::string file = m_folder + "Defaults.xml";
    std::filesystem::remove(file);
    {
        // The inner block ends the FIFO helper and the first watch before the path is used again
        // for a regular file.
        TestSupport::WaitedFifo fifo(file);
        ASSERT_TRUE(fifo.made());
        TestSupport::WatchedDebugOutput watch;
        EXPECT_EQ(load(), "(failed)");
        EXPECT_FALSE(fifo.end()) << "the load waited on the FIFO";
        EXPECT_NE(watch.take().find(file + " is not a regular file: it is not read"), std::string::npos);
        EXPECT_FALSE(save("over the FIFO"));
        // The save must leave the FIFO itself in place, not swap it for a regular file.
        EXPECT_TRUE(std::filesystem::is_fifo(file));
        EXPECT_NE(watch.take().find(file + " was refused when it was read: it is not written over"), std::string::npos);
    }
    std::filesystem::remove(file);
    // Well-formed XML padded with spaces inside the tag, so size is the one reason to refuse it.
    // The temporary stream closes at the end of the statement, which puts the whole content on
    // disk before the load.
    std::ofstream(file) << "<Defaults Value=\"large\"" << std::string(size_t(FAttributesFile::kMaxTreeFileBytes), ' ')
                        << "/>";
    TestSupport::WatchedDebugOutput watch;
    EXPECT_EQ(load(), "(failed)");
    EXPECT_NE(watch.take().find(file + " is larger than 33554432 bytes: it is not read"), std::string::npos);
    EXPECT_FALSE(save("over the large file"));
    // The text around the padding is 23 bytes in front and 2 behind, hence 25. An unchanged size
    // shows that the small tree was not written over it.
    EXPECT_EQ(std::filesystem::file_size(file), uintmax_t(FAttributesFile::kMaxTreeFileBytes) + 25);
    // The large file was not moved aside as a backup either.
    EXPECT_FALSE(exists("Defaults_old.xml"));
}
