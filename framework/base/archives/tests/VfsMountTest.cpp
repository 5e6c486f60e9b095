// A program that reads container files as folders as an application does: the test
// module's container reader lies in the folder "Components" beside the program (the build
// puts it there), and the archive manager finds it only through the component registry's
// scan of that folder, when a "vfs" path first names a container.

#include "base/modules/tests/TestContainerReader.h"

#include "base/archives/files/FArchiveManager.h"
#include "base/archives/vfs/VirtualFileSystem.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

// A settings folder for the module cache and a folder for the containers, both the
// test's own.
class VfsMountTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("vfs-mount-" + std::to_string(getpid()));
        fs::create_directories(m_folder / "containers");
        setenv("XDG_CONFIG_HOME", (m_folder / "settings").c_str(), 1);
        FArchiveManager::instance();
    }

    void TearDown() override { fs::remove_all(m_folder); }

    fs::path container(const std::string& name) const { return m_folder / "containers" / name; }

    // "vfs:\\" + the container's path + "\\" + the name inside it.
    FPath inside(const std::string& containerName, const char16* name) const
    {
        FNPath file;
        file.setNativePath(container(containerName).c_str(), FPath::kFile);
        String text(u"vfs:\\\\");
        String full;
        file.getFullPath(full);
        text.append(full);
        text.append(u"\\\\");
        text.append(name);
        return FPath(text.wideText(), FPath::kFile);
    }

    static std::string read(FPath& path)
    {
        FNFileSystem& native = FNFileSystem::instance();
        FStream* stream = native.openStream(&path, FFileSystem::kRead | FFileSystem::kShareRead, nullptr);
        if (!stream)
            return "<no stream>";
        std::string bytes;
        char piece[256];
        for (int64 count; (count = stream->readRaw(piece, sizeof piece)) > 0;)
            bytes.append(piece, static_cast<size_t>(count));
        native.closeStream(stream);
        return bytes;
    }

    fs::path m_folder;
};

} // namespace

TEST_F(VfsMountTest, AContainerMountsOnFirstUseThroughItsPlugin)
{
    FArchiveManager& manager = *FArchiveManager::instance();
    FPath hello = inside("box.tcr", u"hello.txt");
    FPath other = inside("box.tcr", u"other.txt");

    // The container does not exist yet: the path is unserved, and stays so.
    EXPECT_EQ(manager.getFileSystem(&hello), nullptr);
    EXPECT_FALSE(FNFileSystem::instance().exists(&hello));
    EXPECT_FALSE(manager.isMounted(&hello));

    // Once it exists, the next use mounts it.
    std::ofstream(container("box.tcr")) << "hello.txt=Hello from the box\nother.txt=second\n";
    EXPECT_EQ(read(hello), "Hello from the box");
    EXPECT_TRUE(manager.isMounted(&hello));
    FFileSystem* volume = manager.getFileSystem(&other);
    ASSERT_NE(volume, nullptr);
    ASSERT_TRUE(volume->isTypeOf("FRemovableFileSystem", true));
    auto* virtualVolume = static_cast<VirtualFileSystem*>(volume);
    EXPECT_EQ(virtualVolume->getCapabilities(), VirtualFileSystem::kCanRead);
    EXPECT_EQ(read(other), "second");
    FPath missing = inside("box.tcr", u"missing.txt");
    EXPECT_FALSE(FNFileSystem::instance().exists(&missing));
    EXPECT_TRUE(manager.unmountFileSystem(volume));
}

TEST_F(VfsMountTest, AContainerNoPluginReadsIsNeverMounted)
{
    FArchiveManager& manager = *FArchiveManager::instance();
    std::ofstream(container("box.xyz")) << "hello.txt=unread\n";
    FPath hello = inside("box.xyz", u"hello.txt");
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(manager.getFileSystem(&hello), nullptr);
        EXPECT_EQ(read(hello), "<no stream>");
        EXPECT_FALSE(manager.isMounted(&hello));
    }
    FNPath file;
    file.setNativePath(container("box.xyz").c_str(), FPath::kFile);
    EXPECT_EQ(FArchiveManager::createVirtualFileSystem(file), nullptr);
}

TEST_F(VfsMountTest, TheReaderIsAComponentOfItsCategory)
{
    FNPath file;
    std::ofstream(container("direct.tcr")) << "a=1\n";
    file.setNativePath(container("direct.tcr").c_str(), FPath::kFile);
    OPtr<VirtualFileSystem> volume = adoptRef(FArchiveManager::createVirtualFileSystem(file));
    ASSERT_NE(volume, nullptr);
    FPath a(u"\\a", FPath::kFile);
    EXPECT_TRUE(volume->exists(&a));
    EXPECT_EQ(volume->getFileSize(&a), 1);
}
