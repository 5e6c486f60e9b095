/*
 * Fills key stores by hand, from a folder of key files and from registry values, then checks which
 * keys arrive and under what names. One temporary folder per test holds the key files and also
 * serves as XDG_CONFIG_HOME, so registry writes stay out of the user's own settings.
 */
#include "base/core/string/CodePage.h"
#include "base/objects/files/FPath.h"
#include "base/preferences/RegistryAccess.h"
#include "base/archives/files/FEncryptionKey.h"
#include "base/archives/files/FEncryptionKeyStore.h"
#include "base/objects/files/FNPath.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;

namespace {

std::string bytesOf(const FEncryptionKey* key)
{
    // A marker tells a key that was not found from one without bytes.
    if (!key)
        return "(none)";
    // The length is passed because a key may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(key->getBytes()), key->getLength());
}

// A fresh folder for key files, which is also the settings folder of the registry.
class KeyStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = m_temporary.path();
        // Has to happen before a test uses the registry; the final 1 replaces a value already set.
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }

    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_folder + "/" + name, std::ios::binary) << bytes;
    }
    FNPath folder() const
    {
        String text(m_folder.c_str());
        // The folder name is held as UTF-8 bytes, while FNPath takes UTF-16 text.
        text.toWideString(kCodePageUtf8);
        return FNPath(text.wideText(), FPath::kFolder);
    }

    TestSupport::TemporaryFolder m_temporary { "qm-keys" };
    std::string m_folder;
};

} // namespace

TEST_F(KeyStoreTest, AddKeyStoresACopyUnderItsName)
{
    // Without the inner parentheses this would declare a function named store.
    FEncryptionKeyStore store((String()));
    EXPECT_STREQ(store.getName().narrowText(), "Keys");
    FEncryptionKey first("one"), second("two");
    store.addKey(String("k"), first);
    // A second key of the same name takes the place of the first.
    store.addKey(String("k"), second);
    first.setText("changed", -1);
    EXPECT_EQ(bytesOf(store.getKey(String("k"))), "two");
    EXPECT_EQ(store.getKey(String("other")), nullptr);
}

TEST_F(KeyStoreTest, LoadsKeyFilesOfTheFolderOnly)
{
    write("plain.key", "abc");
    write("upper.KEY", "xyz");
    write("empty.key", "");
    write("largest.key", std::string(FEncryptionKeyStore::kMaxKeyBytes, 'm'));
    write("large.key", std::string(FEncryptionKeyStore::kMaxKeyBytes + 1, 'l'));
    write("other.txt", "text");
    std::filesystem::create_directory(m_folder + "/sub");
    write("sub/inner.key", "inner");
    std::filesystem::create_directory(m_folder + "/folder.key");

    FEncryptionKeyStore store(String("Files"));
    FNPath path = folder();
    // Three files qualify: plain, upper, whose suffix differs only in case, and largest, exactly
    // at the limit. The empty file, the one a byte over, the other suffix, the file in sub and the
    // folder named like a key file do not.
    EXPECT_EQ(store.loadFolder(&path), 3);
    EXPECT_EQ(bytesOf(store.getKey(String("plain"))), "abc");
    EXPECT_EQ(bytesOf(store.getKey(String("upper"))), "xyz");
    EXPECT_EQ(bytesOf(store.getKey(String("largest"))), std::string(FEncryptionKeyStore::kMaxKeyBytes, 'm'));

    FNPath missing(u"/nonexistent/keys", FPath::kFolder);
    // The result counts the keys in the store, not those just loaded: a missing folder adds none
    // and leaves 3.
    EXPECT_EQ(store.loadFolder(&missing), 3);
}

TEST_F(KeyStoreTest, LoadsRegistryValuesOfItsKey)
{
    auto value = [](const char16* path) { return FPath(path, FPath::kFile); };
    const int32 machine = RegistryAccess::kLocalMachine;
    FPath alpha = value(u"Software\\Quillmark\\Studio\\alpha");
    FPath beta = value(u"Software\\Quillmark\\Studio\\beta");
    FPath empty = value(u"Software\\Quillmark\\Studio\\empty");
    FPath large = value(u"Software\\Quillmark\\Studio\\large");
    FPath elsewhere = value(u"Software\\Quillmark\\Other\\gamma");
    // One byte over the limit.
    std::string big(FEncryptionKeyStore::kMaxKeyBytes + 1, 'b');
    ASSERT_EQ(RegistryAccess::writeBinary(machine, &alpha, "\x01\x02", 2), 2);
    ASSERT_TRUE(RegistryAccess::setString(machine, &beta, u"b"));
    RegistryAccess::writeBinary(machine, &empty, "", 0);
    ASSERT_GT(RegistryAccess::writeBinary(machine, &large, big.data(), int32(big.size())), 0);
    ASSERT_EQ(RegistryAccess::writeBinary(machine, &elsewhere, "g", 1), 1);

    // The store's name selects the registry key below Software\Quillmark, so gamma under Other
    // stays out.
    FEncryptionKeyStore store(String("Studio"));
    // alpha and beta count; the empty value and the one over the limit are passed over.
    EXPECT_EQ(store.loadRegistry(), 2);
    EXPECT_EQ(bytesOf(store.getKey(String("alpha"))), std::string("\x01\x02", 2));
    // beta is a text value, and only its presence is checked, not its bytes.
    EXPECT_NE(store.getKey(String("beta")), nullptr);
    EXPECT_EQ(store.getKey(String("gamma")), nullptr);
}
