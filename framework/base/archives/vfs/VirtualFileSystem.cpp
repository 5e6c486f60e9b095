/*
 * Turns the framework's file operations into calls on a plug-in's file system. The constructor
 * asks the plug-in once what it can do, and the operations that reach its file system test that
 * mask first, so a missing capability fails without a call. Paths travel as the access interface
 * of an FPath. Streams come back through wrap, which counts them as in use and puts a proxy around
 * them.
 */
#include "base/archives/vfs/VirtualFileSystem.h"

#include "base/modules/components/IPluginBase.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/FPluginStreamProxy.h"
#include "base/objects/files/IFileSystemProvider.h"
#include "base/objects/files/IPluginFileIterator.h"
#include "base/objects/files/IPluginFileSystem.h"
#include "base/archives/vfs/VirtualFileIterator.h"

namespace Quillmark {

namespace {

// Only the low four bits of a mode reach the plug-in: 0x13 is passed as 0x3.
constexpr int32 kPluginModeMask = 0xF;

// A null path is passed on to the plug-in as a null interface.
IPathAccess* accessOf(FPath* path)
{
    return path ? &path->access() : nullptr;
}

} // namespace

VirtualFileSystem::VirtualFileSystem(IPluginFileSystem* fileSystem, FUnknown* instance, FStream* container, bool writeAllowed)
    : m_instance(instance)
    , m_container(container)
    , m_fileSystem(fileSystem)
{
    IFileSystemProvider* provider = nullptr;
    if (m_instance->queryInterface(IFileSystemProvider::iid, reinterpret_cast<void**>(&provider)) != kResultOk || !provider)
        return;
    static constexpr struct {
        const char8* name;
        Capability capability;
    } capabilities[] = { { "CanRead", kCanRead }, { "CanWrite", kCanWrite }, { "CanIterate", kCanIterate } };
    for (auto& entry : capabilities) {
        if (provider->canDo(entry.name) == kResultOk)
            m_capabilities |= entry.capability;
    }
    // Gives back the reference that queryInterface added; the answers are stored, so the provider
    // is not needed again.
    provider->release();
    // A plug-in that can do all three has 1 | 2 | 4 = 7 here; without writeAllowed that becomes 5.
    if (!writeAllowed)
        m_capabilities &= ~kCanWrite;
}

VirtualFileSystem::~VirtualFileSystem() = default;

FStream* VirtualFileSystem::wrap(tresult result, IByteStream* stream)
{
    // Adopted before the result is looked at, so a stream delivered together with a failure code
    // is still released. On success this reference ends on return, and the proxy has to hold its
    // own.
    OPtr<IByteStream> owned = adoptRef(stream);
    if (result != kResultOk || !stream)
        return nullptr;
    retainStream();
    return new FPluginStreamProxy(stream, this);
}

// The error argument is left untouched; a null stream is the only sign of failure.
FStream* VirtualFileSystem::createStream(FPath* path, int32 mode, int32*)
{
    if (!can(kCanWrite))
        return nullptr;
    IByteStream* stream = nullptr;
    tresult result = m_fileSystem->openWrite(accessOf(path), mode & kPluginModeMask, &stream);
    return wrap(result, stream);
}

FStream* VirtualFileSystem::openStream(FPath* path, int32 mode, int32*)
{
    if (!can(kCanRead))
        return nullptr;
    IByteStream* stream = nullptr;
    tresult result = m_fileSystem->openRead(accessOf(path), mode & kPluginModeMask, &stream);
    return wrap(result, stream);
}

bool VirtualFileSystem::closeStream(FStream* stream)
{
    // Null is accepted and counts as closed.
    if (stream)
        stream->release();
    return true;
}

bool VirtualFileSystem::deleteFile(FPath* path)
{
    return can(kCanWrite) && m_fileSystem->deleteFile(accessOf(path)) == kResultOk;
}

bool VirtualFileSystem::exists(FPath* path)
{
    return can(kCanRead) && m_fileSystem->exists(accessOf(path), 0) == kResultOk;
}

bool VirtualFileSystem::rename(FPath* path, const char16* newName)
{
    return can(kCanWrite) && m_fileSystem->rename(accessOf(path), newName) == kResultOk;
}

bool VirtualFileSystem::move(FPath* path, FPath* destination, bool)
{
    return can(kCanWrite) && m_fileSystem->move(accessOf(path), accessOf(destination)) == kResultOk;
}

FPath* VirtualFileSystem::copy(FPath*, FPath*, UProgressContext*, int32*)
{
    return nullptr;
}

bool VirtualFileSystem::createFolder(FPath* path)
{
    return can(kCanWrite) && m_fileSystem->createFolder(accessOf(path)) == kResultOk;
}

int64 VirtualFileSystem::getFileSize(FPath* path)
{
    if (!can(kCanRead))
        return -1;
    int64 size = 0;
    return m_fileSystem->getSize(accessOf(path), &size) == kResultOk ? size : 0;
}

int64 VirtualFileSystem::getStreamSize(FStream*)
{
    return -1;
}

bool VirtualFileSystem::isVirtual(FPath*)
{
    return true;
}

bool VirtualFileSystem::getFileTime(FPath*, CmTime&, CmTime&)
{
    return false;
}

bool VirtualFileSystem::makeValidFileName(String&, char16, bool)
{
    return false;
}

FFileIterator* VirtualFileSystem::newIterator(FPath* folder, int32 flags)
{
    if (!can(kCanIterate))
        return nullptr;
    // Only the low eight bits of flags reach the plug-in. The adopted reference ends on return, so
    // the new iterator keeps the listing alive with its own.
    OPtr<IPluginFileIterator> iterator = adoptRef(m_fileSystem->newIterator(static_cast<int8>(flags), accessOf(folder)));
    return iterator ? new VirtualFileIterator(iterator) : nullptr;
}

int32 VirtualFileSystem::countFiles(FPath*, bool, bool, int64*)
{
    return -1;
}

void VirtualFileSystem::eject()
{
    IPluginBase* plugin = nullptr;
    if (m_instance->queryInterface(IPluginBase::iid, reinterpret_cast<void**>(&plugin)) != kResultOk || !plugin)
        return;
    // Terminates the instance, while m_instance keeps its reference until this object is
    // destroyed; the release below only undoes queryInterface.
    plugin->terminate();
    plugin->release();
}

} // namespace Quillmark
