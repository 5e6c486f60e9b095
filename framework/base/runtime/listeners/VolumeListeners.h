#pragma once

#include "base/objects/object/CmObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class MountWatch;
struct MountChanges;
struct MountEntry;
} // namespace platform

namespace Quillmark {

class FNPath;

// The objects told when a medium arrives in a drive or leaves it: each is posted its own
// "VolMount" or "VolUnmount" message whose object attribute "kRootPath" is the volume's
// folder. The mount table is watched (on the adding thread's event loop) only while
// listeners exist. Listeners are not referenced: a listener removes itself before it
// goes. The list belongs to the main thread.
class VolumeListeners {
public:
    static VolumeListeners& instance();

    VolumeListeners();
    ~VolumeListeners();
    VolumeListeners(const VolumeListeners&) = delete;
    VolumeListeners& operator=(const VolumeListeners&) = delete;

    // The first listener starts the watch.
    bool addVolumeListener(CmObject* listener);
    // The last one stops it.
    bool removeVolumeListener(CmObject* listener);
    // Posts a copy of the message named messageName ("VolMount" or "VolUnmount", else
    // false) to every listener in order; takes over the reference to rootPath.
    bool broadcastVolumeChange(const char8* messageName, FNPath* rootPath);
    // Nothing when the watch already is as asked.
    void enableVolumeNotifications(bool on);
    bool isWatching() const { return m_watch != nullptr; }
    // Posts the changes of removable and optical volumes.
    void mountsChanged(const platform::MountChanges& changes);

private:
    // The kind a mount had when it was seen; a vanished device cannot be asked any more.
    uint32 kindOf(const platform::MountEntry& entry);

    std::vector<CmObject*> m_listeners;
    std::map<std::string, uint32> m_kinds;
    std::unique_ptr<platform::MountWatch> m_watch;
};

} // namespace Quillmark
