#pragma once

#include "extension/iounit/IDirectMonitorPage.h"
#include "extension/iounit/setup/DanteInterfaceSelector.h"
#include "extension/iounit/setup/PopupMenuCordinator.h"
#include "extension/model/CR_Device.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "dante/wrapper/INotification.h"

#include <functional>

namespace Quillmark {
class IHostPort;
class IMenuEntry;
class IUpdateHandler;
}

namespace RUX_HardwareSetup {

class PageTicker;
class ChannelMenuTarget;

namespace DirectMonitoring {
class MatrixDef;
struct MatrixRow;
}

// The I/O rack's direct-monitoring page ("RUX_DirectMonitoringViewController" of the skin,
// showing "RUX_DirectMonitoringView"): the Dante strip (DanteInterfaceSelector), the matrix
// "myMatrixValue" of the buses of the shared registry (DirectMonitorBusRegistry) with a row
// per speaker, the name of its host port and the Dante channel it reaches, the menus that add and
// remove buses on every rack, the racks' free channels and "reset". Changes of the host, the
// racks and the Dante module are marked and worked off on the page's tick, in a fixed
// order; value changes count from the first tick on. While it is open the racks reach it as
// the open IDirectMonitorPage. The rack's setup window (or a test) makes it, calls
// initialize and close before it releases it; main thread only.
class DirectMonitoringViewController final : public SetupController,
                                             public Dante::INotification,
                                             public RUX::IDirectMonitorPage {
public:
    static constexpr Quillmark::int32 kTickMs = 50;
    static constexpr const Quillmark::char8* kControllerName = "RUX_DirectMonitoringViewController";
    // The id under which the host asks for the page's controller, {FCDE16D4-18FB-4A99-92C8-3D52171BC57B}.
    static constexpr Quillmark::FUID kHostControllerId { 0xFCDE16D4, 0x18FB4A99, 0x92C83D52, 0x171BC57B };

    explicit DirectMonitoringViewController(Quillmark::IHostServiceDirectory* hostContext);

    // Makes the values, rebuilds the registry, reaches the Dante module, watches the host
    // and starts the tick; kResultOk.
    Quillmark::tresult initialize();
    // FUnknown, IPlugController and kHostControllerId: the controller.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

    // IDependent: the port registry's messages 100 (the list again), 101 and 103 (the matrix
    // again); a change of the mixer, the control room, "outputSelect" or "ioChanged" (the
    // buses again).
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    using SetupController::update;
    // Dante::INotification: devices come and go (0, 1), channels change (3, 4), the module
    // stops.
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override;
    // IDirectMonitorPage.
    void rebuildList() override { m_matrixDirty = true; }

    // One tick.
    void onIdle();
    // Stops the tick and every watch and lets the registry, the matrix and the Dante module
    // go; the window calls it before it releases the page.
    void close();

    // The menu choices, as the add and remove menus' entries report them: kResultOk when the
    // entry's tag named an item with a channel.
    Quillmark::tresult chooseAdd(Quillmark::IMenuEntry& entry);
    Quillmark::tresult chooseRemove(Quillmark::IMenuEntry& entry);

    DirectMonitoring::MatrixDef* matrix() const { return m_matrix.get(); }
    const PopupMenuCordinator& menuItems() const { return m_items; }
    DanteInterfaceSelector& danteStrip() { return m_strip; }
    bool isReady() const { return m_ready; }

private:
    ~DirectMonitoringViewController() override;

    void watchHost();
    void unwatchHost();
    void rebuildBuses();
    void rebuildMatrix();
    using RowSink = std::function<void(DirectMonitoring::MatrixRow)>;
    // The speaker rows of the bus: one per Dante connection of each speaker's port, one for
    // a port without any and one for a speaker without a port.
    void addBusRows(Quillmark::int32 busId, Quillmark::TrackMixer::IMixerObject* channel);
    // The name the host's port registry gives port; empty without one.
    Quillmark::String portName(Quillmark::IHostPort* port) const;
    void addConnectionRows(DirectMonitoring::MatrixRow row, Quillmark::int32 portIndex, const RowSink& add);
    void updateAvailableChannels();
    void refreshResetState();
    void takeDriverCompanionState();
    void openMenu(Quillmark::int32 menuTag, bool adding);
    Quillmark::uint32 now() const;

    CR_Device m_controlRoom;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updates;
    Quillmark::IPtr<Quillmark::IValue> m_outputSelect;
    Quillmark::IPtr<Quillmark::IValue> m_ioChanged;
    DanteInterfaceSelector m_strip;
    PopupMenuCordinator m_items;
    Quillmark::OPtr<ChannelMenuTarget> m_addTarget;
    Quillmark::OPtr<ChannelMenuTarget> m_removeTarget;
    Quillmark::OPtr<DirectMonitoring::MatrixDef> m_matrix;
    Quillmark::OPtr<PageTicker> m_ticker;
    // The tags of the values a missing factory may leave out; -1 for none.
    Quillmark::int32 m_addMenuTag = -1;
    Quillmark::int32 m_removeMenuTag = -1;
    Quillmark::int32 m_matrixTag = -1;
    Quillmark::int32 m_resetTag = -1;
    bool m_resetStateDirty = false;
    bool m_matrixDirty = false;
    bool m_interfaceListDirty = false;
    bool m_ready = false;
    bool m_busesDirty = false;
    bool m_watching = false;
    bool m_closed = false;
};

} // namespace RUX_HardwareSetup
