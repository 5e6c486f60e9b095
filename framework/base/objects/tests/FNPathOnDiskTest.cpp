/*
 * Runs FNPath against a real directory tree. Each test gets a fresh temporary folder, and the
 * fixture points the environment variables behind the standard folders into it before the test
 * body runs, so expected paths can be spelled out in full below m_root. The tests put files there
 * and then ask for a unique name, a standard folder or a file type. The type probing test relies
 * on a type and a detector registered once, before the tests start.
 */
#include "base/core/tests/StringTestSupport.h"
#include "base/objects/files/FNPath.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;

namespace {

// Registration takes the address, so this object has static storage and outlives the tests.
const FFileType sessionType(u"Session", u"QSES", u"qses", nullptr, nullptr, nullptr);

// The length is tested first, so memcmp reads no further than count. "text" has the four bytes but
// does not match; "QSES and more" does.
const FFileType* detectSession(const void* bytes, int32 count)
{
    return count >= 4 && std::memcmp(bytes, "QSES", 4) == 0 ? &sessionType : nullptr;
}

// The comma expression runs both registrations while statics are initialised. sessionType stands
// above it in the same file and is therefore constructed first.
const bool sessionRegistered = (FFileType::registerType(&sessionType),
    FFileType::registerDetector(detectSession), true);

std::string native(const FNPath& path)
{
    std::string out;
    path.getNativePath(out);
    return out;
}

// Points the settings and temporary folders at a fresh folder of each test.
class FNPathOnDisk : public ::testing::Test {
protected:
    // The variables belong to the whole process, so each test overwrites what the one before it
    // left. m_root has to be set first, since the other steps build on it.
    void SetUp() override
    {
        m_root = m_temporary.path();
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        setenv("TMPDIR", (m_root + "/tmp").c_str(), 1);
        // Only tmp is made. The config folder stays missing so that a test can show it being
        // created.
        std::filesystem::create_directory(m_root + "/tmp");
        m_folder.setNativePath(m_root.c_str(), FPath::kFolder);
    }

    void touch(const char* name, const char* contents = "x")
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the next check looks at the folder.
        std::ofstream(m_root + "/" + name) << contents;
    }

    // The name makeUnique gives name in the test's folder.
    std::u16string unique(const char16_t* name, uint16 kind = FPath::kFile)
    {
        FNPath path(name, m_folder, kind);
        EXPECT_TRUE(path.makeUnique());
        return wideTextOf(path.getName());
    }

    TestSupport::TemporaryFolder m_temporary { "qm-fnpath" };
    std::string m_root;
    FNPath m_folder { FPath::kFolder };
};

} // namespace

TEST_F(FNPathOnDisk, NumberedNamesAreMadeUnique)
{
    EXPECT_EQ(unique(u"Take.wav"), u"Take.wav");
    touch("Take.wav");
    EXPECT_EQ(unique(u"Take.wav"), u"Take-01.wav");
    touch("Take-01.wav");
    touch("Take-02.wav");
    // Counting goes on from the number in the name: 01 and 02 are taken, so 03 is next.
    EXPECT_EQ(unique(u"Take-01.wav"), u"Take-03.wav");
    touch("Take-7.wav");
    // The new number is padded to two digits, 7 + 1 giving 08, while 99 + 1 simply grows to 100.
    EXPECT_EQ(unique(u"Take-7.wav"), u"Take-08.wav");
    touch("Notes");
    EXPECT_EQ(unique(u"Notes"), u"Notes-01");
    touch("Take-99.wav");
    EXPECT_EQ(unique(u"Take-99.wav"), u"Take-100.wav");

    EXPECT_EQ(unique(u""), u"Untitled");
    touch("Untitled");
    EXPECT_EQ(unique(u""), u"Untitled-01");
    touch(".wav");
    // A leading dot starts no extension, so the number goes to the very end.
    EXPECT_EQ(unique(u".wav"), u".wav-01");

    // Folders are tested as folders.
    std::filesystem::create_directory(m_root + "/New Folder");
    EXPECT_EQ(unique(u"New Folder", FPath::kFolder), u"New Folder-01");
}

TEST_F(FNPathOnDisk, LongNamesStayWithinTheNameLimit)
{
    // With ".wav" the name is exactly at the limit. Adding "-01" would pass it by three
    // characters, so the stem must be shortened while the number and the extension stay whole.
    std::string longName(FNPath::kMaxNameLength - 4, 'n');
    touch((longName + ".wav").c_str());
    std::u16string name(longName.begin(), longName.end());
    std::u16string result = unique((name + u".wav").c_str());
    EXPECT_LE(result.size(), size_t(FNPath::kMaxNameLength));
    EXPECT_EQ(result.substr(result.size() - 7), u"-01.wav");
}

TEST_F(FNPathOnDisk, StandardFoldersComeFromTheEnvironment)
{
    FNPath settings(u"Defaults.xml", FNPath::kApplicationData, FPath::kFile, nullptr, true);
    EXPECT_EQ(native(settings), m_root + "/config/quillmark/Defaults.xml");
    EXPECT_TRUE(std::filesystem::is_directory(m_root + "/config/quillmark"));

    FNPath report(u"crash.log", FNPath::kTemporary, FPath::kFile, u"Reports\\Today", true);
    EXPECT_EQ(native(report), m_root + "/tmp/Reports/Today/crash.log");
    EXPECT_TRUE(std::filesystem::is_directory(m_root + "/tmp/Reports/Today"));

    // Without create a missing folder fails, the folder text set as far as it got.
    FNPath missing(u"a.txt", FPath::kFile);
    // The variable is changed after an earlier lookup, which shows that the folder is not
    // remembered from then.
    setenv("XDG_CONFIG_HOME", (m_root + "/elsewhere").c_str(), 1);
    EXPECT_FALSE(missing.setStandardFolder(FNPath::kApplicationData, nullptr, false));
    EXPECT_EQ(native(missing), m_root + "/elsewhere/quillmark/a.txt");

    // The module folder holds this test program.
    FNPath module(u"x", FNPath::kModule, FPath::kFile, nullptr, false);
    EXPECT_TRUE(module.isAbsolute());
    // Dropping the last two characters, "/x", leaves the folder alone.
    EXPECT_TRUE(std::filesystem::is_directory(native(module).substr(0, native(module).size() - 2)));

    // Made by its class id: the application data folder itself.
    setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
    auto* access = static_cast<IPathAccess*>(ClassFactory::instance()->createObject(
        FUID(0xD4AD0E4B, 0x47794433, 0xB867CFBC, 0x43DD79C4)));
    ASSERT_TRUE(access);
    char16 buffer[IPathAccess::kBufferSize] = {};
    access->getFullPath(buffer);
    FNPath expected;
    expected.setNativePath((m_root + "/config/quillmark").c_str(), FPath::kFolder);
    String full;
    expected.getFullPath(full);
    EXPECT_EQ(std::u16string(buffer), wideTextOf(full));
    access->release();
}

TEST_F(FNPathOnDisk, FileTypeIsProbedFromContentWhenTheNameDoesNotTell)
{
    touch("Recording", "QSES and more");
    touch("Plain", "text");
    touch("Named.qses", "text");
    FNPath probed(u"Recording", m_folder, FPath::kFile);
    EXPECT_EQ(probed.getFileType().getCode(), sessionType.getCode());
    FNPath plain(u"Plain", m_folder, FPath::kFile);
    EXPECT_EQ(wideTextOf(plain.getFileType().getDosType()), u"???");
    FNPath unprobed(u"Recording", m_folder, FPath::kFile);
    // The name alone settles the type here, and getFileType does not probe the content afterwards.
    unprobed.determineFileType(false);
    EXPECT_EQ(wideTextOf(unprobed.getFileType().getDosType()), u"???");
    // The extension wins over the content, which is plain "text".
    FNPath named(u"Named.qses", m_folder, FPath::kFile);
    EXPECT_EQ(named.getFileType().getCode(), sessionType.getCode());
}
