#pragma once

#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_DeviceFactory.h"
#include "extension/faderunit/unit/IJLU_Device.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerUIControllerNotification.h"

#include <memory>

namespace Quillmark::TrackMixer {
class IChannelSlotTarget;
class IConsoleDevice;
class IConsoleDeviceService;
}

namespace JLU {

class ChColorBarManager;
class JLU_BtnCtrl;
class JLU_CapSliderCtrl;
class JLU_FaderCtrl;
class JLU_KnobCtrl;
class JLU_OLEDCtrl;
class JLU_TouchSensCtrl;
class StripMap;
class UnitValues;
struct UnitState;

// The device of one connected fader unit (device keys 64 to 66, unit index 0 to 2): it pairs
// the unit with the host's console device named for its unit index, builds the unit's strip
// controllers and makes them the console device's slot targets, hands received items to the
// fader unit's decoder and setup documents to its setup data, follows the unit going and
// coming back, places the console device's window on the monitor the extension setup names
// and links its window with those of the other linked units. Receive threads only decode and
// queue; everything else runs on the host's main thread.
class JLU final : public KIV_Device,
                  public Quillmark::TrackMixer::IMixerUIControllerNotification,
                  public IJLU_Device {
    QM_CLASS(JLU, KIV_Device)
    QM_REFCOUNT_METHODS(KIV_Device)
public:
    static constexpr Quillmark::int32 kFirstDeviceKey = 64;
    static constexpr Quillmark::int32 kStripCount = 16;
    static constexpr Quillmark::int32 kFirstStripArea = 10;

    // The fader unit kind's row of the device registry's factory table: create, the device
    // interface IJLU_Device, the shared records, the head-amp channels of every linked unit,
    // the device keys 64 to 66, the unit-key kind 0x30 with its ports, and the fader unit's
    // setup window.
    static KIV_DeviceFactory deviceFactory();
    // Makes the device of a fader unit.
    static Quillmark::OPtr<KIV_Device> create(Quillmark::IHostServiceDirectory* hostContext,
        IUnitCommunication* communication, Quillmark::int32 unitId, Quillmark::int32 deviceKey,
        Quillmark::uint64 sessionKey);

    JLU(Quillmark::IHostServiceDirectory* hostContext, IUnitCommunication* communication, Quillmark::int32 unitId,
        Quillmark::int32 deviceKey, Quillmark::uint64 sessionKey);
    // Clears the unit's present flag, has an open setup dialog of the fader units refresh,
    // detaches an initialized unit and lets the controllers go.
    ~JLU() override;

    // The console-device notification and IJLU_Device, each with a reference; the base's
    // ids as the base answers them.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::int32 deviceKind() override { return kFaderUnit; }

    // Pairs the unit with its console device and builds the strip controllers; false only
    // when a console device is held already. Without the host's console-device service or
    // with a device key outside 64 to 66 nothing is built, and the answer is still true.
    bool initialize() override;
    // A control item goes through the decoder and its event is dispatched; otherwise a
    // whole setup document goes to the unit's setup data. False for anything else.
    bool onMessage(const Quillmark::uint8* item, Quillmark::int32 length, bool fromMonitor) override;
    // The unit was announced again: the controllers leave the console device, the unit
    // moves to the console device of a changed device key, the controllers attach anew,
    // the window is placed, and the unit gets its whole hardware setup while this host
    // manages it.
    void resume() override;
    // The unit went away: its console device's window closes (the device is kept), the
    // button and touch controllers shut down, and the device is marked shut down.
    void shutdown(Quillmark::int32 flag) override;

    // IMixerUIControllerNotification: kClosing of this unit's console device detaches the
    // unit; kResultOk for kClosing of any device, kResultFalse for a null device or another
    // code.
    Quillmark::tresult notify(Quillmark::FUnknown* controller, Quillmark::int32 code) override;

    // IJLU_Device: assigns the channels (assignHeadAmpChannels), then attaches the targets so
    // that the strips show them; nothing when the channels could not be assigned.
    void setHeadAmpChannels(const HeadAmpConnection* channels, Quillmark::int32 count) override;

    // Makes the controllers the console device's slot targets again and has them show their
    // strips anew: 0 once the colour bars or the displays refreshed, else the last
    // controller's answer, 1 with none.
    Quillmark::int32 attachTargets();

    // The process-wide head-amp assignment, needing no connected unit: strips 1 to 16 get
    // the channel of the first entry of their strip index, or -1; then the accessor's
    // change value flips so that those who watch it refresh. Nothing without the head-amp
    // accessor manager, its accessor or, for a count above 0, a list (false).
    static bool assignHeadAmpChannels(Quillmark::IHostServiceDirectory* hostContext,
        const HeadAmpConnection* channels, Quillmark::int32 count);
    // The shared records of the fader units: the shared values and the record of linked
    // units, made with the registry; freed with the shared state after its devices went.
    static void createSharedRecords(Quillmark::IHostServiceDirectory* hostContext);
    static void destroySharedRecords();
    // Assigns the channels (assignHeadAmpChannels), then has every linked unit's strips show
    // them.
    static void assignLinkedUnitsHeadAmpChannels(Quillmark::IHostServiceDirectory* hostContext,
        const HeadAmpConnection* channels, Quillmark::int32 count);

    // -1 before the first initialize.
    Quillmark::int32 unitIndex() const { return m_unitIndex; }
    // Null before initialize and once detached.
    UnitValues* unitValues() const { return m_unitValues.get(); }
    StripMap* stripMap() const { return m_stripMap.get(); }
    Quillmark::TrackMixer::IConsoleDevice* consoleDevice() const { return m_consoleDevice.get(); }

private:
    // The strip controllers, in the order initialize builds them.
    enum ControllerKind : Quillmark::int32 {
        buttonController,
        knobController,
        faderController,
        touchController,
        colourBarManager,
        displayController,
        capSliderController
    };

    // Makes and initializes each strip controller, puts it in its place and makes it the
    // console device's slot target, one after the other.
    void buildControllers();
    // The controller of the kind as a slot target; null while there is none.
    Quillmark::TrackMixer::IChannelSlotTarget* slotTarget(ControllerKind kind) const;
    // The target joins (leaves) the console device; nothing without the target or the
    // console device.
    void addSlotTarget(Quillmark::TrackMixer::IChannelSlotTarget* target);
    void removeSlotTarget(Quillmark::TrackMixer::IChannelSlotTarget* target);
    // Lets the controller go and empties its place in the device.
    void releaseController(ControllerKind kind);

    // Takes the console device of the unit index in place of the one held, registered for
    // its notifications, with channel alignment and free scrolling as the setup says on the
    // hosts that offer them.
    void takeConsoleDevice();
    void dropConsoleDevice();
    // Has the host show the console device's window on the monitor of the unit.
    void placeMixerWindow();
    bool hasLiveSession();
    // Every entry of the linked units that holds this device is emptied, its console device
    // made to stand alone.
    void releaseMixerWindow();
    // Lets the console device and the controllers go and frees the unit's records.
    void detach();
    void setPresent(bool present);
    static void refreshSetupDialog();

    Quillmark::OPtr<JLU_BtnCtrl> m_buttons;
    Quillmark::OPtr<JLU_KnobCtrl> m_knobs;
    Quillmark::OPtr<JLU_FaderCtrl> m_faders;
    Quillmark::OPtr<JLU_TouchSensCtrl> m_touchSensors;
    Quillmark::OPtr<ChColorBarManager> m_colourBars;
    Quillmark::OPtr<JLU_OLEDCtrl> m_displays;
    Quillmark::OPtr<JLU_CapSliderCtrl> m_capSlider;
    std::unique_ptr<UnitValues> m_unitValues;
    Quillmark::IPtr<Quillmark::TrackMixer::IConsoleDevice> m_consoleDevice;
    std::unique_ptr<StripMap> m_stripMap;
    // What the unit's knobs share; made with the strip map, freed after the controllers.
    std::unique_ptr<UnitState> m_unitState;
    Quillmark::int32 m_unitIndex { -1 };
};

} // namespace JLU
