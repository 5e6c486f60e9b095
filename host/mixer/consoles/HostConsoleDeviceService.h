#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"

#include <string>
#include <vector>

namespace Quillmark {
class UpdateHandler;
}

namespace hostsim {

class HostConsoleDevice;
class HostMixer;
class HostRecord;

// The host's registry of console devices, one per name, each made for an owner. Linked
// devices form one console: they scroll together, each showing the 16 channels after those
// of the devices linked before it (in the order they were made). Placements, links and
// closings land in the host's record ("console device <name> ..."). Main thread only.
class HostConsoleDeviceService final : public Quillmark::FObject,
                                       public Quillmark::TrackMixer::IConsoleDeviceService {
    QM_REFCOUNT_METHODS(FObject)
public:
    HostConsoleDeviceService(HostMixer& mixer, Quillmark::UpdateHandler& updates, HostRecord& record);
    // Ends every device still registered, telling no notification.
    ~HostConsoleDeviceService() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    int countDevices() const { return static_cast<int>(m_devices.size()); }
    // The device of that name, or null; no reference added.
    HostConsoleDevice* findDevice(const std::string& name) const;
    // The host ends the device: it leaves the registry and tells its notifications that it
    // goes away. False when there is no such device.
    bool closeDevice(const std::string& name);

    // Lets the slot targets and notifications of every registered device go, telling none;
    // answers how many there were.
    int removeRegistrations();
    // Called by a device: it left (ended or destroyed), or its scroll changed, which its
    // linked devices follow.
    void forget(HostConsoleDevice& device);
    void scrolled(HostConsoleDevice& device);

    // IConsoleDeviceService: a device that another owner made is not handed out (null), nor
    // one without a name. The 8-bit name is used; the wide name only when it is null.
    Quillmark::TrackMixer::IConsoleDevice* getConsoleDevice(const Quillmark::char8* name,
        const Quillmark::char16* wideName, const Quillmark::char8* owner) override;
    // Closes the window; the device stays registered and keeps assigning its slots, so that a
    // unit that comes back finds it. kResultFalse for a device that is not registered.
    Quillmark::tresult removeWindow(Quillmark::TrackMixer::IConsoleDevice* device) override;
    // Shows the window there; kInvalidArgument for a negative monitor.
    Quillmark::tresult showOnMonitor(Quillmark::TrackMixer::IConsoleDevice* device, Quillmark::int32 monitor) override;
    // kInvalidArgument for a device linked with itself.
    Quillmark::tresult linkDevices(Quillmark::TrackMixer::IConsoleDevice* device,
        Quillmark::TrackMixer::IConsoleDevice* other) override;
    Quillmark::tresult makeStandalone(Quillmark::TrackMixer::IConsoleDevice* device) override;
    // True for a device that is not registered.
    bool isStandalone(Quillmark::TrackMixer::IConsoleDevice* device) override;

private:
    // The registered device behind device, or null.
    HostConsoleDevice* registered(Quillmark::TrackMixer::IConsoleDevice* device) const;
    // Gives every device of group its place in it.
    void placeGroup(int group);

    HostMixer& m_mixer;
    Quillmark::UpdateHandler& m_updates;
    HostRecord& m_record;
    // The registered devices in the order they were made; each keeps one reference.
    std::vector<Quillmark::IPtr<HostConsoleDevice>> m_devices;
    int m_lastGroup = 0;
};

} // namespace hostsim
