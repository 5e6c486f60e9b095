/*
 * Keeps the table of mounted volumes and finds the file system that serves a path. The host read
 * from the path is looked up as a key; for a "vfs" path with no volume yet, the container is
 * opened through a provider component and mounted on the spot. Work on the table runs under
 * m_lock, and methods call each other while holding it, so the lock has to let the same thread in
 * again. getFileSystem lends its result, while findFileSystem adds a reference for the caller.
 */
#include "base/archives/files/FArchiveManager.h"

#include "base/core/thread/FLockGuard.h"
#include "base/core/object/FUID.h"
#include "base/core/object/Singletons.h"
#include "base/core/string/TextHash.h"
#include "base/objects/containers/CmContainer.h"
#include "base/archives/files/ArchiveEntry.h"
#include "base/objects/urls/FFileIteratorUrlWrapper.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/files/FRemovableFileSystem.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/IFileSystemProvider.h"
#include "base/objects/files/IPluginFileSystem.h"
#include "base/objects/streams/FStream.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/services/FServiceProvider.h"
#include "base/archives/vfs/VirtualFileSystem.h"

#include <cstring>

namespace Quillmark {

namespace {

FArchiveManager* s_instance = nullptr;

String schemeOf(const FPath* path)
{
    String scheme;
    FFileSystem::getScheme(path, scheme);
    return scheme;
}

bool isVfs(const FPath* path)
{
    return schemeOf(path).compare("vfs") == 0;
}

String fullText(const FPath& path)
{
    String text;
    path.getFullPath(text);
    return text;
}

// The volume key of a virtual path. A volume's root path keeps the key as its name (its
// folder is "archive:\" alone), so outside "vfs" the key is read from the whole text.
bool volumeHost(const FPath* path, String& host)
{
    if (isVfs(path))
        return FFileSystem::getHost(path, host);
    return FFileSystem::getHostFromText(fullText(*path), host);
}

// The path inside the volume; "\" for the volume's root.
FPath* innerPathOf(const FPath* path)
{
    if (!isVfs(path) && FFileSystem::isVolumeRootText(fullText(*path)))
        return new FPath(u"\\", FPath::kFolder);
    return FFileSystem::getInnerPath(path);
}

constexpr const char8* kVirtualFileSystemCategory = "VirtualFileSystem";
constexpr int32 kReadWriteShared = FFileSystem::kReadShared | FFileSystem::kWrite | FFileSystem::kShareWrite;

// The file type a plug-in reads: its code, extension and description.
FFileType fileTypeOf(const PluginFileTypeRecord& record)
{
    FFileType type(record.code);
    // One byte longer than the record's field and zeroed, so that a field filled to its last byte
    // still ends in a zero.
    char8 extension[sizeof record.extension + 1] = {};
    std::memcpy(extension, record.extension, sizeof record.extension);
    char8 description[sizeof record.description + 1] = {};
    std::memcpy(description, record.description, sizeof record.description);
    type.setDosType(ConstString(extension));
    type.setUnixType(ConstString(extension));
    type.setName(ConstString(description));
    return type;
}

} // namespace

FArchiveManager* FArchiveManager::instance()
{
    // Once the singletons are terminated no new manager is made, so callers can get null.
    if (!s_instance && !Singletons::isTerminated()) {
        s_instance = new FArchiveManager;
        FNFileSystem::setVirtualVolumes(s_instance);
        Singletons::registerVariable(&s_instance, [](void*) { releaseInstance(); });
    }
    return s_instance;
}

void FArchiveManager::releaseInstance()
{
    if (!s_instance)
        return;
    // The native file system is detached first, so it does not keep a pointer to a manager that is
    // going away.
    FNFileSystem::setVirtualVolumes(nullptr);
    s_instance->release();
    s_instance = nullptr;
}

FArchiveManager::FArchiveManager() = default;

FArchiveManager::~FArchiveManager() = default;

int32 FArchiveManager::hashSlot(const Slot& slot, int32 bucketCount)
{
    // Only the key is hashed, so a probe slot without an entry lands in the same bucket as the
    // stored one.
    return static_cast<int32>(hashString16(slot.key.wideText(), static_cast<uint32>(bucketCount)));
}

// Stops at the first entry for which visit answers true. The result is borrowed from the table, so
// callers hold m_lock while they use it, and visit itself must not add or remove entries.
template<class Visit>
ArchiveEntry* FArchiveManager::findEntry(Visit&& visit)
{
    for (auto it = m_entries.newIterator(); !it->done(); it->next()) {
        if (visit(*it->current().entry))
            return it->current().entry;
    }
    return nullptr;
}

ArchiveEntry* FArchiveManager::find(const ConstString& key)
{
    Slot probe { String(key), nullptr };
    return m_entries.find(probe).entry;
}

ArchiveEntry* FArchiveManager::lookup(const ConstString& key)
{
    FLockGuard guard(&m_lock);
    if (ArchiveEntry* entry = find(key))
        return entry;
    // Entries store their key in upper case, so a host written "Disk1" misses at first and is then
    // found as "DISK1". The conversions change variant in place.
    String variant(key);
    if (ArchiveEntry* entry = find(variant.toUpper()))
        return entry;
    return find(variant.toLower());
}

bool FArchiveManager::contains(const ConstString& key)
{
    return lookup(key) != nullptr;
}

bool FArchiveManager::addEntry(OPtr<ArchiveEntry> entry)
{
    FLockGuard guard(&m_lock);
    // Mounting a key again only raises the count: the new entry and its reference to a file system
    // are dropped, and the volume mounted first goes on serving. The scheme is not compared.
    if (ArchiveEntry* mounted = lookup(entry->getKey())) {
        mounted->setUseCount(mounted->getUseCount() + 1);
        return true;
    }
    entry->setUseCount(1);
    String key = entry->getKey();
    m_entries.add(Slot { key, std::move(entry) });
    return true;
}

void FArchiveManager::removeEntry(ArchiveEntry* entry)
{
    m_entries.remove(Slot { entry->getKey(), nullptr });
}

bool FArchiveManager::mount(FFileSystem* fileSystem, const ConstString& scheme, const FUID& classId)
{
    if (scheme.isEmpty() || !classId.isValid())
        return false;
    // 32 hexadecimal digits and the closing zero.
    char8 key[33];
    classId.toString(key);
    return addEntry(adoptRef(new ArchiveEntry(scheme, key, fileSystem)));
}

bool FArchiveManager::mountPath(FFileSystem* fileSystem, const ConstString& scheme, const ConstString& key)
{
    if (scheme.isEmpty() || key.isEmpty())
        return false;
    return addEntry(adoptRef(new ArchiveEntry(scheme, key, fileSystem)));
}

bool FArchiveManager::unmount(const ConstString& scheme, const FUID& classId, bool force)
{
    FLockGuard guard(&m_lock);
    // Keys that are not class ids, such as those from mountPath, fail to parse and are passed
    // over.
    ArchiveEntry* entry = findEntry([&](const ArchiveEntry& candidate) {
        FUID id;
        return id.fromString(candidate.getKey().narrowText()) && id == classId
            && candidate.getScheme().compare(scheme) == 0;
    });
    if (!entry)
        return false;
    // True means that the volume is gone. With a count of 2 the first call lowers it to 1 and
    // answers false, and the second removes the entry and answers true; force removes it at once.
    if (entry->getUseCount() < 2 || force) {
        removeEntry(entry);
        return true;
    }
    entry->setUseCount(entry->getUseCount() - 1);
    return false;
}

bool FArchiveManager::unmountText(const ConstString& scheme, const char8* classId, bool force)
{
    FUID id;
    if (!classId || !id.fromString(classId))
        return false;
    return unmount(scheme, id, force);
}

bool FArchiveManager::unmountFileSystem(FFileSystem* fileSystem)
{
    FLockGuard guard(&m_lock);
    ArchiveEntry* entry = findEntry([&](const ArchiveEntry& candidate) {
        return candidate.getFileSystem() == fileSystem;
    });
    if (!entry)
        return false;
    // The use count is ignored here, and only the first entry with this file system goes.
    removeEntry(entry);
    return true;
}

bool FArchiveManager::isMounted(const FPath* path)
{
    String host;
    return path && volumeHost(path, host) && contains(host);
}

bool FArchiveManager::isMountedText(const ConstString& text)
{
    int32 end = FFileSystem::findSchemeEnd(text);
    if (end < 0)
        return false;
    String host;
    // In "archive:\\DISK\a.txt" the scheme ends at 7, so the text from 10 on is "DISK\a.txt",
    // which is then cut at the separator to "DISK".
    String(text).extract(host, static_cast<uint32>(end + 3));
    int32 separator = host.findNext(0, u'\\');
    if (separator >= 0)
        host.remove(static_cast<uint32>(separator));
    return contains(host);
}

FNPath* FArchiveManager::getVolumePath(const ConstString& key)
{
    FLockGuard guard(&m_lock);
    ArchiveEntry* entry = lookup(key);
    if (!entry)
        return nullptr;
    // The path is built from the stored entry, so it carries the upper-case key whatever spelling
    // was asked for.
    String text(entry->getScheme());
    text.append(u":\\\\");
    text.append(entry->getKey());
    return new FNPath(text.wideText(), FPath::kFolder);
}

void FArchiveManager::listVolumes(CmContainer& list)
{
    FLockGuard guard(&m_lock);
    findEntry([&](const ArchiveEntry& entry) {
        bool vfs = entry.getScheme().compare("vfs") == 0;
        if (vfs && !entry.getKey().startsWith("vfs"))
            return false;
        String text;
        if (!vfs) {
            text.assign(entry.getScheme());
            text.append(u":\\\\");
        }
        text.append(entry.getKey());
        list.add(new FNPath(text.wideText(), FPath::kFolder));
        // Answering false keeps the walk going, which turns the search into a visit of all
        // entries.
        return false;
    });
}

void FArchiveManager::ejectUnused()
{
    FLockGuard guard(&m_lock);
    // Each removal changes the table, so the search starts afresh instead of going on with the old
    // iterator. It ends because every round takes one entry out.
    for (;;) {
        ArchiveEntry* unused = findEntry([](const ArchiveEntry& entry) {
            FFileSystem* fileSystem = entry.getFileSystem();
            if (!fileSystem || !fileSystem->isTypeOf("FRemovableFileSystem", true))
                return false;
            auto* removable = static_cast<FRemovableFileSystem*>(fileSystem);
            // A count of 1 is the mount itself; a second mount or an open stream keeps the volume.
            return entry.getUseCount() <= 1 && removable->openStreamCount() <= 0;
        });
        if (!unused)
            return;
        // Ejected before the removal, which may drop the last reference to the file system.
        static_cast<FRemovableFileSystem*>(unused->getFileSystem())->eject();
        removeEntry(unused);
    }
}

FFileSystem* FArchiveManager::getFileSystem(FPath* path)
{
    FLockGuard guard(&m_lock);
    // toPath gives a reference, which is released below once the host has been used.
    FPath* p = FFileSystem::toPath(path);
    if (!p)
        return nullptr;
    String host;
    FFileSystem* fileSystem = nullptr;
    if (volumeHost(p, host)) {
        // Only "vfs" paths are mounted on demand; an unknown host under another scheme gives null.
        if (ArchiveEntry* entry = lookup(host))
            fileSystem = entry->getFileSystem();
        else if (isVfs(p))
            fileSystem = mountContainer(host);
    }
    p->release();
    return fileSystem;
}

FFileSystem* FArchiveManager::mountContainer(const String& host)
{
    // The container's stream keeps the path it was opened with.
    OPtr<FNPath> container = adoptRef(new FNPath(host.wideText(), FPath::kFile));
    OPtr<VirtualFileSystem> fileSystem = adoptRef(createVirtualFileSystem(*container));
    // The entry made by mountPath takes its own reference. That keeps the returned file system
    // alive after the local one is dropped, until the volume is unmounted.
    if (!fileSystem || !mountPath(fileSystem, ConstString("vfs"), host))
        return nullptr;
    return fileSystem;
}

VirtualFileSystem* FArchiveManager::createVirtualFileSystem(FNPath& container)
{
    FFileType containerType(container.getFileType());
    if (!containerType.isValid())
        return nullptr;
    FUnknown* context = &FServiceProvider::instance();
    IPtr<FUnknown> instance;
    IPtr<IFileSystemProvider> provider;
    // A provider has to be initialized before it is asked for a file system. From here on, each
    // failure must also terminate it.
    if (!findProvider(containerType, context, instance, provider) || provider->initialize(context) != kResultOk)
        return nullptr;
    FNFileSystem& native = FNFileSystem::instance();
    bool canWrite = provider->canDo("CanWrite") == kResultOk;
    // Write access is tried only when the provider says it can write. If that open fails, the
    // container is opened for reading and writeAllowed tells the new file system so.
    OPtr<FStream> stream = canWrite ? adoptRef(native.openStream(&container, kReadWriteShared, nullptr)) : nullptr;
    bool writeAllowed = stream != nullptr;
    if (!stream)
        stream = adoptRef(native.openStream(&container, FFileSystem::kReadShared, nullptr));
    OPtr<IPluginFileSystem> plugin = stream ? adoptRef(provider->createFileSystem(stream.get())) : nullptr;
    if (!plugin) {
        provider->terminate();
        return nullptr;
    }
    return new VirtualFileSystem(plugin, instance, stream, writeAllowed);
}

bool FArchiveManager::findProvider(const FFileType& containerType, FUnknown* context,
    IPtr<FUnknown>& found, IPtr<IFileSystemProvider>& provider)
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    int32 count = registry.countComponents(kVirtualFileSystemCategory);
    for (int32 i = 0; i < count; ++i) {
        FComponentDescription* component = registry.findComponent(kVirtualFileSystemCategory, i);
        OPtr<FUnknown> instance = component ? adoptRef(registry.createInstanceByCID(context, component->getCID())) : nullptr;
        OPtr<IFileSystemProvider> candidate = instance ? adoptRef(queryInterfaceOf<IFileSystemProvider>(instance)) : nullptr;
        // A component that cannot be created or does not offer the interface is skipped, not
        // treated as a failure.
        if (!candidate)
            continue;
        PluginFileTypeRecord record {};
        if (candidate->getFileType(&record) != kResultOk || !fileTypeOf(record).matches(containerType))
            continue;
        // The outputs are set only for a match, and both refer to the same object: found keeps the
        // instance, provider its queried interface. The first match in registry order wins.
        found = instance;
        provider = candidate;
        return true;
    }
    return false;
}

FFileSystem* FArchiveManager::findFileSystem(FPath& path, FPath*& innerPath)
{
    FLockGuard guard(&m_lock);
    // The lock is held from here until addRef, so another thread cannot unmount the volume in
    // between.
    FFileSystem* fileSystem = getFileSystem(&path);
    if (!fileSystem)
        return nullptr;
    FPath* plain = FFileSystem::toPath(&path);
    FPath* inner = innerPathOf(plain);
    plain->release();
    if (!inner)
        return nullptr;
    // Written only on success; the caller then owns this path as well as a reference to the file
    // system.
    innerPath = inner;
    fileSystem->addRef();
    return fileSystem;
}

FFileIterator* FArchiveManager::newIterator(FPath* path)
{
    FLockGuard guard(&m_lock);
    FPath* p = FFileSystem::toPath(path);
    if (!p)
        return nullptr;
    String host;
    // This looks only at volumes already mounted: unlike getFileSystem, it does not mount a "vfs"
    // container, so listing one not yet opened gives null.
    ArchiveEntry* entry = volumeHost(p, host) ? lookup(host) : nullptr;
    FPath* inner = entry ? innerPathOf(p) : nullptr;
    FFileIterator* iterator = nullptr;
    if (inner && isVfs(p)) {
        iterator = entry->getFileSystem()->newIterator(inner, 1);
    } else if (inner) {
        // The volume's own iterator knows only inner paths, so for schemes other than "vfs" the
        // wrapper gets the volume's prefix, for example "archive:\\DISK".
        String prefix(entry->getScheme());
        prefix.append(u":\\\\");
        prefix.append(entry->getKey());
        iterator = new FFileIteratorUrlWrapper(*entry->getFileSystem(), p, inner, prefix);
    }
    if (inner)
        inner->release();
    p->release();
    return iterator;
}

bool FArchiveManager::isVirtual(FPath* path)
{
    FLockGuard guard(&m_lock);
    // Asking this can itself mount a "vfs" container, as getFileSystem does so on first use. A
    // path without a file system answers false.
    FFileSystem* fileSystem = getFileSystem(path);
    return fileSystem && fileSystem->isVirtual(path);
}

} // namespace Quillmark
