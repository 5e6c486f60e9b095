/*
 * Tests the registry functions, the backups built on them and the file-backed store beneath. A
 * path of file kind names a value, its folder part being the key; a path of folder kind names a
 * key, and reading or writing a string through it reaches the key's default value. The fixture
 * gives every test its own settings folder, so each starts without root files. The last tests work
 * on the stored form itself: a writer killed while writing, and bytes cut short.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/files/FPath.h"
#include "base/preferences/FRegistryBackup.h"
#include "base/preferences/FRegistryEntry.h"
#include "base/preferences/RegistryAccess.h"
#include "base/preferences/RegistryStore.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Quillmark;

namespace {

constexpr int32 kUser = RegistryAccess::kCurrentUser;

// Copies the text by its length into a standard string, so that comparisons look at the contents
// and not at pointers.
std::u16string text(const ConstString& s)
{
    return std::u16string(s.wideText(), static_cast<size_t>(s.length()));
}

// Points the settings folder at a fresh temporary folder for each test.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is a member of the fixture, so it exists before this runs and lasts until the
        // test object is destroyed.
        m_folder = m_temporary.path();
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }

    TestSupport::TemporaryFolder m_temporary { "qm-registry" };
    std::string m_folder;
};

// A failed read is recorded but does not stop the test; the caller then gets whatever text the
// output holds. ASSERT_TRUE could not be used in a function that returns a value.
String readString(const FPath& path)
{
    String out;
    EXPECT_TRUE(RegistryAccess::getString(kUser, &path, out));
    return out;
}

// Reads without expecting success, for values that may rightly be absent.
bool hasValue(const FPath& path)
{
    String out;
    return RegistryAccess::getString(kUser, &path, out);
}

} // namespace

TEST_F(RegistryTest, CreatesKeysAndReadsEachType)
{
    FPath value(u"Software\\Maker\\Mixer\\Mode", FPath::kFile);
    ASSERT_TRUE(RegistryAccess::setString(kUser, &value, u"Live"));
    EXPECT_EQ(text(readString(value)), u"Live");
    FPath parent(u"Software\\Maker", FPath::kFolder);
    // Writing the value created the whole chain of keys. The last argument chooses what is
    // counted: false for direct subkeys, here only Mixer, true for values.
    EXPECT_EQ(RegistryAccess::countEntries(kUser, &parent, false), 1);
    FPath otherCase(u"SOFTWARE\\maker\\MIXER\\mode", FPath::kFile);
    EXPECT_EQ(text(readString(otherCase)), u"Live");
    // Writing through another spelling reaches the existing key, and the enumeration still shows
    // the name as first created.
    ASSERT_TRUE(RegistryAccess::setString(kUser, &otherCase, u"Live"));
    FPath entry;
    ASSERT_TRUE(RegistryAccess::enumEntry(kUser, &parent, entry, 0, false));
    EXPECT_EQ(text(entry.getName()), u"Mixer");

    FPath key(u"Software\\Maker\\Mixer", FPath::kFolder);
    ASSERT_TRUE(RegistryAccess::setString(kUser, &key, u"default"));
    EXPECT_EQ(text(readString(key)), u"default");
    EXPECT_EQ(text(readString(value)), u"Live");

    int32 number = 0;
    // The value is stored as a string, and getInt32 does not convert it; numbers held as text are
    // read with getIntText.
    EXPECT_FALSE(RegistryAccess::getInt32(kUser, &value, number));
    FPath count(u"Software\\Maker\\Mixer\\Count", FPath::kFile);
    ASSERT_TRUE(RegistryAccess::setInt32(kUser, &count, -7));
    ASSERT_TRUE(RegistryAccess::getInt32(kUser, &count, number));
    EXPECT_EQ(number, -7);

    // The first number of the text, read by the string library's scan (low 32 bits kept).
    const std::pair<const char16*, int32> numbers[] = {
        { u"abc 42", 42 }, { u"x-7y", -7 }, { u"4294967297", 1 }, { u"123456789012345678901234567890", 1312754386 }
    };
    // A minus sign directly before the digits counts. 4294967297 is 2^32 + 1, so its low 32 bits
    // give 1.
    for (const auto& [stored, expected] : numbers) {
        ASSERT_TRUE(RegistryAccess::setString(kUser, &value, stored));
        ASSERT_TRUE(RegistryAccess::getIntText(kUser, &value, number));
        EXPECT_EQ(number, expected) << String(stored).narrowText();
    }
    ASSERT_TRUE(RegistryAccess::setString(kUser, &value, u"none"));
    EXPECT_FALSE(RegistryAccess::getIntText(kUser, &value, number));
    ASSERT_TRUE(RegistryAccess::setFloatText(kUser, &value, 2.5));
    EXPECT_EQ(text(readString(value)), u"2.500000");
    double real = 0;
    ASSERT_TRUE(RegistryAccess::getFloatText(kUser, &value, real));
    EXPECT_EQ(real, 2.5);

    const uint8 blob[] = { 0, 1, 2, 0xFF, 0 };
    FPath binary(u"Software\\Maker\\Mixer\\Blob", FPath::kFile);
    EXPECT_EQ(RegistryAccess::writeBinary(kUser, &binary, blob, 5), 5);
    uint8 back[8] = {};
    EXPECT_EQ(RegistryAccess::readBinary(kUser, &binary, back, sizeof back), 5);
    EXPECT_EQ(std::memcmp(back, blob, 5), 0);
    // A buffer of 4 bytes is too small for the 5 stored, and the result is 0 with no partial
    // count. Asking for the wrong type also gives 0.
    EXPECT_EQ(RegistryAccess::readBinary(kUser, &binary, back, 4), 0);
    EXPECT_EQ(RegistryAccess::readValue(kUser, &binary, back, sizeof back, RegistryAccess::kTypeString), 0);
    // The size is the largest among the values of the key, not that of the named one: "2.500000"
    // has 8 characters plus a terminator, 9 units of 2 bytes, making 18, while the blob has 5.
    EXPECT_EQ(RegistryAccess::maxValueSize(kUser, &binary), 18);

    String out;
    // Only roots 0 to 2 have a file, so root 5 is refused. So are a value path without a key and a
    // null path.
    EXPECT_FALSE(RegistryAccess::setString(5, &value, u"x"));
    EXPECT_FALSE(RegistryAccess::getString(5, &value, out));
    FPath keyless(u"Mode", u"", FPath::kFile);
    EXPECT_FALSE(RegistryAccess::setString(kUser, &keyless, u"x"));
    EXPECT_FALSE(RegistryAccess::setString(kUser, nullptr, u"x"));
    EXPECT_FALSE(std::filesystem::exists(RegistryStore::filePath(RegistryAccess::kLocalMachine)));
    EXPECT_EQ(RegistryStore::filePath(kUser).rfind(m_folder, 0), 0u);
}

TEST_F(RegistryTest, EnumeratesAndDeletesTrees)
{
    // Top gets the subkeys A and B and one value of its own, V4; Other stands apart to show that
    // deleting Top leaves it alone.
    for (const char16_t* path : { u"Top\\A\\X\\V1", u"Top\\A\\Y\\V2", u"Top\\B\\V3", u"Top\\V4", u"Other\\V5" }) {
        FPath value(path, FPath::kFile);
        ASSERT_TRUE(RegistryAccess::setString(kUser, &value, u"v"));
    }
    FPath top(u"Top", FPath::kFolder);
    EXPECT_EQ(RegistryAccess::countEntries(kUser, &top, false), 2);
    EXPECT_EQ(RegistryAccess::countEntries(kUser, &top, true), 1);
    FPath entry;
    ASSERT_TRUE(RegistryAccess::enumEntry(kUser, &top, entry, 1, false));
    EXPECT_EQ(text(entry.getFolder()), u"Top\\");
    EXPECT_EQ(text(entry.getName()), u"B");
    // An enumerated subkey comes back as a path of file kind, with its parent as the folder part.
    EXPECT_TRUE(entry.isFile());
    EXPECT_FALSE(RegistryAccess::enumEntry(kUser, &top, entry, 2, false));
    ASSERT_TRUE(RegistryAccess::enumEntry(kUser, &top, entry, 0, true));
    EXPECT_EQ(text(entry.getName()), u"V4");

    FPath b(u"Top\\B", FPath::kFolder);
    // B holds the value V3 and still counts as empty, so only subkeys matter here. A key that does
    // not exist counts as empty too, as shown after the deletion.
    EXPECT_TRUE(RegistryAccess::isKeyEmpty(kUser, &b));
    EXPECT_FALSE(RegistryAccess::isKeyEmpty(kUser, &top));

    EXPECT_TRUE(RegistryAccess::deleteKey(kUser, &top));
    EXPECT_FALSE(RegistryAccess::deleteKey(kUser, &top));
    EXPECT_TRUE(RegistryAccess::isKeyEmpty(kUser, &top));
    EXPECT_FALSE(hasValue(FPath(u"Top\\A\\X\\V1", FPath::kFile)));
    EXPECT_TRUE(hasValue(FPath(u"Other\\V5", FPath::kFile)));

    FPath v5(u"Other\\V5", FPath::kFile);
    EXPECT_TRUE(RegistryAccess::deleteKey(kUser, &v5));
    EXPECT_FALSE(RegistryAccess::deleteValue(kUser, &v5));
}

TEST_F(RegistryTest, BackupPathsAreNamedByPrefix)
{
    FRegistryBackup backup(u"App.bak");
    // backupPath returns a reference that the caller must adopt. The backup of a value sits in the
    // same key, named prefix, dot, value name; for a key it is the prefix alone inside that key.
    OPtr<FPath> valueBackup(adoptRef(backup.backupPath(adoptRef(new FPath(u"K\\Mode", FPath::kFile)))));
    EXPECT_EQ(text(valueBackup->getFolder()), u"K\\");
    EXPECT_EQ(text(valueBackup->getName()), u"App.bak.Mode");
    FPath key(u"K", FPath::kFolder);
    OPtr<FPath> keyBackup(adoptRef(backup.backupPath(&key)));
    EXPECT_EQ(text(keyBackup->getName()), u"App.bak");
    EXPECT_EQ(text(keyBackup->getFolder()), u"K\\");
    EXPECT_EQ(backup.backupPath(nullptr), nullptr);
    EXPECT_TRUE(text(FRegistryBackup().getPrefix()).ends_with(u".bak"));
    // ".bak" has 4 characters, so a greater length means that the default prefix has something in
    // front of it.
    EXPECT_GT(FRegistryBackup().getPrefix().length(), 4);
}

TEST_F(RegistryTest, WriteWithBackupAndRestore)
{
    FRegistryBackup backup(u"App.bak");
    FPath value(u"K\\Mode", FPath::kFile);
    FPath saved(u"K\\App.bak.Mode", FPath::kFile);

    ASSERT_TRUE(backup.writeWithBackup(kUser, &value, u"one"));
    // The value did not exist before, and "~~~" records that. Restoring therefore deletes the
    // value as well as the backup, and a second restore finds nothing to do.
    EXPECT_EQ(text(readString(saved)), u"~~~");
    EXPECT_TRUE(backup.restore(kUser, &value));
    EXPECT_FALSE(hasValue(value));
    EXPECT_FALSE(hasValue(saved));
    EXPECT_FALSE(backup.restore(kUser, &value));

    ASSERT_TRUE(RegistryAccess::setString(kUser, &value, u"old"));
    ASSERT_TRUE(backup.writeWithBackup(kUser, &value, u"new"));
    // Writing the text that is already there must not touch the backup; otherwise "old" would be
    // replaced by "new".
    ASSERT_TRUE(backup.writeWithBackup(kUser, &value, u"new"));
    EXPECT_EQ(text(readString(saved)), u"old");
    ASSERT_TRUE(backup.writeWithBackup(kUser, &value, u"newer"));
    EXPECT_EQ(text(readString(saved)), u"new");
    // Only one step is kept: after "old", "new" and "newer", restoring leads back to "new".
    EXPECT_TRUE(backup.restore(kUser, &value));
    EXPECT_EQ(text(readString(value)), u"new");
    EXPECT_FALSE(hasValue(saved));

    auto* entry = new FRegistryEntry(kUser, new FPath(u"K\\Mode", FPath::kFile), u"entry");
    // The registry holds "new" while the entry carries "entry", so the entry is not current until
    // it is written.
    EXPECT_FALSE(entry->isCurrent());
    EXPECT_TRUE(entry->write(&backup));
    EXPECT_TRUE(entry->isCurrent());
    OPtr<FRegistryEntry> copy(adoptRef(static_cast<FRegistryEntry*>(entry->clone())));
    // The clone must work by itself once the original is released.
    entry->release();
    EXPECT_TRUE(copy->isCurrent());
    EXPECT_FALSE(copy->restore(nullptr));
    EXPECT_TRUE(copy->restore(&backup));
    EXPECT_FALSE(copy->isCurrent());
    EXPECT_EQ(text(readString(value)), u"new");
}

// Readers beside a writer, and the file after the writer is killed at any moment, find the
// old or the new file whole.
TEST_F(RegistryTest, KilledWriterLeavesWholeFile)
{
    // The two texts differ greatly in size; the large one alone takes about 80000 hexadecimal
    // digits in the file, which gives a kill a good chance of landing in the middle of a write.
    const std::u16string small(10, u's');
    const std::u16string large(20000, u'L');
    FPath value(u"K\\Big", FPath::kFile);
    ASSERT_TRUE(RegistryAccess::setString(kUser, &value, small.c_str()));
    for (int round = 0; round < 6; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test framework; only
            // the signal ends it.
            for (int i = 0;; ++i)
                RegistryAccess::setString(kUser, &value, (i % 2 ? small : large).c_str());
        }
        // The rounds last from 100 to 285 ms, so the kills fall at different moments of the
        // writing.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100 + round * 37);
        bool readWhole = true;
        while (readWhole && std::chrono::steady_clock::now() < deadline)
            readWhole = RegistryStore::load(kUser).has_value();
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Checked only after the child is killed and reaped, since a failed assertion leaves the
        // test at once and would otherwise leave the writer running.
        ASSERT_TRUE(readWhole) << "round " << round;

        auto store = RegistryStore::load(kUser);
        ASSERT_TRUE(store.has_value()) << "round " << round;
        String out;
        // A missing file loads as an empty store, so only reading the value shows that the file is
        // still there.
        ASSERT_TRUE(RegistryAccess::getString(kUser, &value, out));
        std::u16string got = text(out);
        EXPECT_TRUE(got == small || got == large) << "round " << round;
    }
}

TEST(RegistryStore, RejectsTornFiles)
{
    RegistryStore store;
    // The data is the letter x and a terminator, each as two bytes.
    store.setValue(u"A\\B", u"v", { 1, { 'x', 0, 0, 0 } });
    std::vector<uint8> bytes = store.serialize();
    ASSERT_TRUE(RegistryStore::parse(bytes).has_value());
    EXPECT_FALSE(RegistryStore::parse({}).has_value());
    EXPECT_EQ(RegistryStore::parse(bytes)->serialize(), bytes);
    // The last cut removes just two bytes, which damages nothing but the closing "end" line.
    for (size_t cut : { size_t(1), bytes.size() / 2, bytes.size() - 2 }) {
        std::vector<uint8> torn(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(RegistryStore::parse(torn).has_value()) << cut;
    }
}
