/*
 * Turns changes of the mount table into messages posted to the registered listeners. The first
 * listener starts a platform::MountWatch, whose callback runs mountsChanged; that filters the
 * mounts by kind and hands each remaining one to broadcastVolumeChange. The kinds are remembered
 * per mount point from the start of the watch.
 */
#include "base/runtime/listeners/VolumeListeners.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/files/Volumes.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

VolumeListeners& VolumeListeners::instance()
{
    static VolumeListeners listeners;
    return listeners;
}

VolumeListeners::VolumeListeners() = default;

// Defined here, where platform::MountWatch is a complete type, as the unique_ptr needs to delete
// it.
VolumeListeners::~VolumeListeners() = default;

bool VolumeListeners::addVolumeListener(CmObject* listener)
{
    if (!listener)
        return false;
    if (m_listeners.empty())
        enableVolumeNotifications(true);
    // Duplicates are kept: a listener added twice gets two messages per change and needs two
    // removals before the list can become empty.
    m_listeners.push_back(listener);
    return true;
}

bool VolumeListeners::removeVolumeListener(CmObject* listener)
{
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return false;
    m_listeners.erase(found);
    if (m_listeners.empty())
        enableVolumeNotifications(false);
    return true;
}

bool VolumeListeners::broadcastVolumeChange(const char8* messageName, FNPath* rootPath)
{
    // Adopted before the name is tested, so the caller's reference is released on the false return
    // too.
    OPtr<FNPath> root = adoptRef(rootPath);
    if (!messageName
        || (std::strcmp(messageName, "VolMount") != 0 && std::strcmp(messageName, "VolUnmount") != 0))
        return false;
    OPtr<FMessage> message = adoptRef(new FMessage(messageName));
    if (root) {
        // The attribute adopts one reference and root releases its own at the end, hence the extra
        // one.
        root->addRef();
        message->setObject("kRootPath", root, true);
    }
    FMessenger* messenger = FMessenger::instance();
    for (CmObject* listener : std::vector<CmObject*>(m_listeners)) {
        if (messenger)
            messenger->postMessage(static_cast<FObject*>(listener), static_cast<FMessage*>(message->clone()));
    }
    return true;
}

void VolumeListeners::enableVolumeNotifications(bool on)
{
    if (on == isWatching())
        return;
    // Kinds from an earlier watch are dropped, as a mount point may since carry another device.
    m_kinds.clear();
    if (!on) {
        m_watch.reset();
        return;
    }
    // Volumes mounted before the watch starts must be recorded now, or their kind would be unknown
    // when they leave.
    for (const platform::MountEntry& entry : platform::readMountTable())
        kindOf(entry);
    m_watch = std::make_unique<platform::MountWatch>(
        [this](const platform::MountChanges& changes) { mountsChanged(changes); });
}

uint32 VolumeListeners::kindOf(const platform::MountEntry& entry)
{
    auto known = m_kinds.find(entry.mountPoint);
    if (known != m_kinds.end())
        return known->second;
    uint32 kind = platform::volumeKind(entry);
    m_kinds[entry.mountPoint] = kind;
    return kind;
}

void VolumeListeners::mountsChanged(const platform::MountChanges& changes)
{
    auto post = [this](const std::vector<platform::MountEntry>& entries, const char8* name,
                    bool removed) {
        for (const platform::MountEntry& entry : entries) {
            // Looked up before the entry is erased; erasing lets a later mount at the same point
            // be classified afresh.
            uint32 kind = kindOf(entry);
            if (removed)
                m_kinds.erase(entry.mountPoint);
            if (kind != platform::kVolumeRemovable && kind != platform::kVolumeOptical)
                continue;
            auto* root = new FNPath(FPath::kFolder);
            root->setNativePath(entry.mountPoint.c_str(), FPath::kFolder);
            broadcastVolumeChange(name, root);
        }
    };
    post(changes.added, "VolMount", false);
    post(changes.removed, "VolUnmount", true);
}

} // namespace Quillmark
