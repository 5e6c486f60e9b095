/*
 * Tests VirtualFileSystem on its own, with small plug-in classes in memory instead of a loaded
 * module. Mounted hands the volume a plug-in file system, the plug-in instance and a container
 * stream. The volume asks the instance through canDo what is allowed, and passes permitted calls
 * on to the file system, whose set of names shows their effect. The tests cover refused calls, the
 * count of open streams, the end of the plug-in on eject and the position of an iterator.
 */
#include "base/modules/components/IPluginBase.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/files/FPath.h"
#include "base/objects/files/IPathAccess.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/IFileSystemProvider.h"
#include "base/objects/files/IPluginFileIterator.h"
#include "base/objects/files/IPluginFileSystem.h"
#include "base/archives/vfs/VirtualFileSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Lists the names it was given as files below "\".
class TestIterator : public FObject, public IPluginFileIterator {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit TestIterator(std::vector<std::u16string> names)
        : m_names(std::move(names))
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Answers for its own interface first and leaves other ids to FObject.
        return answerInterface<IPluginFileIterator>(iid, this, obj) ? kResultOk : FObject::queryInterface(iid, obj);
    }
    tresult next(IPathAccess* path) override
    {
        // At the end the index stays where it is, so further calls keep returning kResultFalse
        // until rewind. Names are stored without the backslash, which is added here: "a.wav"
        // becomes "\a.wav".
        if (m_index >= m_names.size())
            return kResultFalse;
        return path->setPath((u"\\" + m_names[m_index++]).c_str(), 0);
    }
    void rewind() override { m_index = 0; }

private:
    std::vector<std::u16string> m_names;
    size_t m_index = 0;
};

// A flat container of named files, each opened as an empty memory stream.
class TestPluginFileSystem : public FObject, public IPluginFileSystem {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Keys are full paths with the leading backslash, exactly as text() returns them.
    std::set<std::u16string> files { u"\\a.wav", u"\\b.wav" };

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        return answerInterface<IPluginFileSystem>(iid, this, obj) ? kResultOk : FObject::queryInterface(iid, obj);
    }
    tresult openRead(IPathAccess* path, int32, IByteStream** stream) override
    {
        // An unknown name leaves *stream untouched. On success the caller receives the new
        // stream's first reference and has to release it.
        if (!files.count(text(path)))
            return kResultFalse;
        *stream = new FMemoryStream;
        return kResultOk;
    }
    tresult exists(IPathAccess* path, int32) override { return files.count(text(path)) ? kResultOk : kResultFalse; }
    // Answers 42 for any path, so a test can tell this value from the -1 the volume gives when it
    // may not ask.
    tresult getSize(IPathAccess*, int64* size) override
    {
        *size = 42;
        return kResultOk;
    }
    IPluginFileIterator* newIterator(int8, IPathAccess*) override { return new TestIterator({ u"a.wav", u"b.wav" }); }
    tresult openWrite(IPathAccess* path, int32 mode, IByteStream** stream) override
    {
        // The name is entered first because openRead refuses unknown names. The file therefore
        // exists from the moment it is opened for writing, even if nothing is written; a name
        // already there is not doubled.
        files.insert(text(path));
        return openRead(path, mode, stream);
    }
    tresult deleteFile(IPathAccess* path) override { return files.erase(text(path)) ? kResultOk : kResultFalse; }
    tresult rename(IPathAccess*, const char16*) override { return kResultOk; }
    tresult move(IPathAccess*, IPathAccess*) override { return kResultOk; }
    tresult createFolder(IPathAccess*) override { return kResultOk; }

private:
    static std::u16string text(IPathAccess* path)
    {
        // getFullPath is told no length, so the buffer must have the full kBufferSize. The string
        // returned ends at the first zero.
        char16 buffer[IPathAccess::kBufferSize] = {};
        path->getFullPath(buffer);
        return buffer;
    }
};

// A plug-in instance that can what it is told and counts its terminations.
class TestPlugin : public FObject, public IFileSystemProvider, public IPluginBase {
public:
    explicit TestPlugin(std::set<std::string> capabilities)
        : m_capabilities(std::move(capabilities))
    {
    }
    // Forwarding to FObject keeps a single reference count, whichever base the object is held
    // through.
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IFileSystemProvider>(iid, this, obj) || answerInterface<IPluginBase>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult initialize(FUnknown*) override { return kResultOk; }
    tresult terminate() override
    {
        ++terminations;
        return kResultOk;
    }
    tresult getFileType(PluginFileTypeRecord*) override { return kResultOk; }
    // Capability names must match exactly; one that was not given to the constructor is answered
    // with kResultFalse.
    tresult canDo(const char8* capability) override { return m_capabilities.count(capability) ? kResultOk : kResultFalse; }
    // Not needed here, since Mounted passes the file system to the volume directly.
    IPluginFileSystem* createFileSystem(IByteStream*) override { return nullptr; }

    int32 terminations = 0;

private:
    std::set<std::string> m_capabilities;
};

// Members are initialised in the order they are declared, not in that of the initialiser list. fs
// must stay last: it is built from the other three, and being destroyed first it goes while they
// still exist.
struct Mounted {
    OPtr<TestPluginFileSystem> plugin = adoptRef(new TestPluginFileSystem);
    OPtr<TestPlugin> instance;
    OPtr<FMemoryStream> container = adoptRef(new FMemoryStream);
    OPtr<VirtualFileSystem> fs;

    Mounted(std::set<std::string> capabilities, bool writeAllowed)
        : instance(adoptRef(new TestPlugin(std::move(capabilities))))
        , fs(adoptRef(new VirtualFileSystem(plugin, static_cast<IPluginBase*>(instance.get()), container, writeAllowed)))
    {
    }
};

} // namespace

TEST(VirtualFileSystem, CapabilitiesComeFromThePluginAndTheWriteFlag)
{
    Mounted all({ "CanRead", "CanWrite", "CanIterate" }, true);
    // Reading, writing and iterating together make 7. With the write flag off, the write bit is
    // missing although the plug-in claims CanWrite.
    EXPECT_EQ(all.fs->getCapabilities(), 7);
    Mounted readOnly({ "CanRead", "CanWrite", "CanIterate" }, false);
    EXPECT_EQ(readOnly.fs->getCapabilities(), VirtualFileSystem::kCanRead | VirtualFileSystem::kCanIterate);

    FPath a(u"\\a.wav", FPath::kFile);
    // The plug-in file system itself would carry out both calls, so the refusals come from the
    // volume. That \a.wav still exists shows the delete never got through.
    EXPECT_EQ(readOnly.fs->createStream(&a, FFileSystem::kWrite, nullptr), nullptr);
    EXPECT_FALSE(readOnly.fs->deleteFile(&a));
    EXPECT_TRUE(readOnly.fs->exists(&a));

    Mounted none({}, true);
    // \a.wav is in the set, but without CanRead the volume reports it as absent, of size -1 and
    // not to be opened. isVirtual does not depend on capabilities.
    EXPECT_FALSE(none.fs->exists(&a));
    EXPECT_EQ(none.fs->getFileSize(&a), -1);
    EXPECT_EQ(none.fs->openStream(&a, FFileSystem::kRead, nullptr), nullptr);
    EXPECT_EQ(none.fs->newIterator(&a, 1), nullptr);
    EXPECT_TRUE(none.fs->isVirtual(&a));
}

TEST(VirtualFileSystem, StreamsKeepTheVolumeCountedAndEjectEndsThePlugin)
{
    Mounted mounted({ "CanRead", "CanWrite" }, true);
    FPath a(u"\\a.wav", FPath::kFile);
    FPath missing(u"\\c.wav", FPath::kFile);
    EXPECT_EQ(mounted.fs->openStream(&missing, FFileSystem::kRead, nullptr), nullptr);
    EXPECT_EQ(mounted.fs->getFileSize(&a), 42);

    FStream* first = mounted.fs->openStream(&a, FFileSystem::kRead, nullptr);
    // Creating \c.wav, which could not be opened above, adds it to the plug-in's set. Only streams
    // really opened count, so the failed attempt is not among the two.
    FStream* second = mounted.fs->createStream(&missing, FFileSystem::kWrite, nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(mounted.fs->openStreamCount(), 2);
    mounted.fs->closeStream(first);
    mounted.fs->closeStream(second);
    EXPECT_EQ(mounted.fs->openStreamCount(), 0);
    EXPECT_TRUE(mounted.fs->exists(&missing));

    // Both streams are closed by now, and eject must call the plug-in's terminate exactly once.
    mounted.fs->eject();
    EXPECT_EQ(mounted.instance->terminations, 1);
}

TEST(VirtualFileSystem, IteratorStandsOnTheFirstEntryAfterRewind)
{
    // CanIterate alone is enough to list entries; CanRead is not required.
    Mounted mounted({ "CanIterate" }, true);
    FPath root(u"\\", FPath::kFolder);
    OPtr<FFileIterator> entries = adoptRef(mounted.fs->newIterator(&root, 1));
    ASSERT_TRUE(entries);
    // A new iterator stands before the first entry, so current is null until next is called. The
    // plug-in lists two names, so the third next returns null and current is null again.
    EXPECT_EQ(entries->current(), nullptr);
    ASSERT_TRUE(entries->next());
    EXPECT_EQ(std::u16string(entries->current()->getName().wideText()), u"a.wav");
    ASSERT_TRUE(entries->next());
    EXPECT_EQ(entries->next(), nullptr);
    EXPECT_EQ(entries->current(), nullptr);
    entries->rewind();
    // After rewind current gives the first entry at once, without a call to next, unlike on a new
    // iterator.
    ASSERT_TRUE(entries->current());
    EXPECT_EQ(std::u16string(entries->current()->getName().wideText()), u"a.wav");
}
