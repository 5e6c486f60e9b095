#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/thread/FLock.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/idle/IdleLink.h"
#include "extension/device/controls/IControlDevice.h"
#include "extension/device/decode/IDecodeTarget.h"

#include <atomic>
#include <list>
#include <unordered_map>

namespace Quillmark {
class IHostServiceDirectory;
class String;
}

class KIV_BtnCtrl;
class KIV_CapSliderCtrl;
class KIV_Command;
class IUnitCommunication;
class KIV_DecodeCapSlider;
class KIV_DecodeControlEvent;
class KIV_FaderCtrl;
class KIV_REncoderCtrl;
class KIV_TouchSensCtrl;
class KIV_WheelCtrl;
class SetupDevice;

// The base of every connected console unit's device: its identity (device id, device role,
// unit key), the host's product and version, the host context and the communication core it
// sends through, whether the unit class initialized it and whether it is shut down, the
// controllers that hold the unit's controls by area, and the queue of control events that
// receive threads fill and the host's idle calls run on the main thread. The device registry
// keeps devices by device id; the unit classes complete them.
class KIV_Device : public Quillmark::FObject, public Quillmark::IIdleHandler, public IDecodeTarget, public IControlDevice {
    QM_CLASS(KIV_Device, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The unit kinds, each the index of its factory in the registry's table.
    enum Kind : Quillmark::int32 {
        kFaderUnit = 0,
        kMasterUnit = 1,
        kIoRack = 2,
        kMadiDanteInterface = 3,
    };
    static constexpr Quillmark::int32 kKindCount = 4;
    // Events beyond this many waiting for the next idle call are dropped: a unit cannot make
    // the queue grow without end while the main thread is held up.
    static constexpr size_t kMaxPendingEvents = 65536;

    struct HostVersion {
        Quillmark::int32 major { 0 };
        Quillmark::int32 minor { 0 };
        Quillmark::int32 patch { 0 };
    };

    // Keeps a reference to the host context and to the core, reads the host's product and
    // version, and registers for the host's idle calls.
    KIV_Device(Quillmark::IHostServiceDirectory* hostContext, IUnitCommunication* communication,
        Quillmark::int32 deviceId, Quillmark::int32 deviceRole, Quillmark::uint64 unitKey);
    // Leaves the idle calls; queued events are dropped without running, and messages still
    // posted to the device are cancelled.
    ~KIV_Device() override;
    KIV_Device(const KIV_Device&) = delete;
    KIV_Device& operator=(const KIV_Device&) = delete;

    // Answers IIdleHandler and IDecodeTarget besides the ids of FObject.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Runs the events queued until now in order, outside the device lock: what a control
    // queues from its input runs on the next call.
    void onIdle() override;
    virtual void setDeviceRole(Quillmark::int32 role);
    // One of Kind.
    virtual Quillmark::int32 deviceKind() = 0;
    // One item received from the unit, on a receive thread; true when it was taken. The
    // base takes a setup document (an item of type kItemSetupPayload) into the unit's setup
    // data.
    virtual bool onMessage(const Quillmark::uint8* item, Quillmark::int32 length, bool fromMonitor);
    // The unit class's start; the base has none and answers false.
    virtual bool initialize();
    virtual bool isInitialized();
    virtual bool isShutDown();
    // Marks the device shut down; the flag is for the unit classes.
    virtual void shutdown(Quillmark::int32 flag);
    // Marks the device running again after its unit connected anew, and sends the unit its
    // whole hardware setup while this host holds the management role.
    virtual void resume();

    // Queues an event of the control from a receive thread; nothing for a null control.
    // Between two idle calls a jog wheel or a motor fader keeps only its newest event and
    // an encoder one event per direction holding the sum of its steps, as long as the
    // modifier stays the same; a replaced or merged event moves to the end of the queue.
    // A new event finding kMaxPendingEvents queued is dropped. The queue keeps a reference to
    // each queued control, so a control that its area let go still runs its event safely.
    void queueControlEvent(KIV_Command* control, Quillmark::int32 value, Quillmark::uint8 modifier);

    // IDecodeTarget: a decoded event queued for the control of its area id and element id
    // in the button, encoder or touch controller; dropped when the controller, the area or
    // the element is missing. Receive threads.
    void dispatchSwitch(const KIV_DecodeControlEvent& event) override;
    void dispatchEncoder(const KIV_DecodeControlEvent& event) override;
    void dispatchTouch(const KIV_DecodeControlEvent& event) override;
    // The same for the jog wheel, for the fader of the event's area id, and for a cap
    // slider, whose tracking record the event updates before the slider is queued.
    void dispatchJogWheel(const KIV_DecodeControlEvent& event) override;
    void dispatchFader(const KIV_DecodeControlEvent& event) override;
    void dispatchCapSlider(KIV_DecodeCapSlider& event) override;
    // The device as an FObject, whose posted messages the destructor cancels.
    Quillmark::FUnknown* messageReceiver() override { return static_cast<Quillmark::FObject*>(this); }

    // The channel slots that the host offers: 16 from "Lumbra" 9.5.50 and "Tessly" 8.3.20 on,
    // else 8.
    Quillmark::uint8 hostSlotCount() const;

    // The payload of a setup document item, after its 16-byte header, by the item's own
    // length; false for an item of another type, one of 16 bytes or less, or one shorter
    // than its stated length.
    static bool findSetupPayload(const Quillmark::uint8* item, Quillmark::int32 length,
        const Quillmark::uint8*& payload, Quillmark::int32& payloadLength);

    // IControlDevice: the device id and the core.
    Quillmark::int32 deviceId() const override { return m_deviceId; }
    // Changed only under the registry's write lock.
    Quillmark::int32 deviceRole() const { return m_deviceRole; }
    Quillmark::uint64 unitKey() const { return m_unitKey; }
    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    // The unit's setup data, once the unit class made it; null before.
    Quillmark::IPtr<SetupDevice> setupDevice();
    // One setup item (a "/"-separated path) with its value and unit texts, as the unit's
    // own change, sent to the unit with send; false without setup data or item.
    bool sendSetupItem(const Quillmark::char8* item, const Quillmark::String& value, const Quillmark::String& unit,
        bool send);
    IUnitCommunication* communication() const override { return m_communication; }
    // One of IUnitCommunication::HostProductKind, or 0 for another host.
    Quillmark::int16 hostProductKind() const { return m_hostProductKind; }
    const HostVersion& hostVersion() const { return m_hostVersion; }

protected:
    // Called by a unit class whose initialize succeeded.
    void markInitialized() { m_initialized = true; }
    // The unit class's controllers, set in its initialize; events of a kind without one are
    // dropped.
    void setButtonController(KIV_BtnCtrl* controller);
    void setJogWheel(KIV_WheelCtrl* wheel);
    void setEncoderController(KIV_REncoderCtrl* controller);
    void setFaderController(KIV_FaderCtrl* controller);
    void setTouchController(KIV_TouchSensCtrl* controller);
    void setCapSliderController(KIV_CapSliderCtrl* controller);
    // Makes the unit's setup data the device's, in place of an earlier one.
    void setSetupDevice(SetupDevice* setupDevice);
    // Drops the queued events without running them, for a unit class that lets its controls
    // and what they work on go.
    void dropPendingEvents();

private:
    // The host's idle service keeps a reference to what it calls: this link holds none
    // back, so that the device still goes with its last reference.

    struct PendingEvent {
        Quillmark::IPtr<KIV_Command> control;
        Quillmark::int32 value;
        Quillmark::uint8 modifier;
    };

    void readHostApplication();
    // Under the device lock: fold the new event into the first queued one of its control.
    // The encoder's answers false when nothing is left to queue.
    void coalesceWheelOrFader(KIV_Command* control, Quillmark::uint8 modifier);
    bool coalesceEncoder(KIV_Command* control, Quillmark::int32& value, Quillmark::uint8 modifier);
    // The first queued event of a wheel, fader or encoder and how many it has queued, so
    // that folding a new event finds it in one step however long the queue is.
    struct FoldedControl {
        std::list<PendingEvent>::iterator event;
        Quillmark::int32 count;
    };
    // Under the device lock: the event was appended for the control.
    void noteFoldedEvent(KIV_Command* control, std::list<PendingEvent>::iterator event);
    // Under the device lock: the control's first queued event leaves the queue.
    void eraseFirstFolded(std::unordered_map<KIV_Command*, FoldedControl>::iterator first);
    // The device's member under the device lock, with a reference for the caller.
    template<class T>
    Quillmark::IPtr<T> lockedMember(const Quillmark::IPtr<T>& member);
    template<class T>
    void setLockedMember(Quillmark::IPtr<T>& member, T* value);
    // Queues the event for the element of its area in the controller; nothing without one.
    template<class Controller>
    void dispatchToArea(const Quillmark::IPtr<Controller>& controller, const KIV_DecodeControlEvent& event);
    // Hands a received setup document to the unit's setup data; true when it took it, false
    // before the unit class made it.
    bool loadSetupPayload(const Quillmark::uint8* payload, Quillmark::int32 length);
    // Makes the unit's setup data send the whole hardware setup.
    void sendWholeHardwareSetup();

    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    Quillmark::IPtr<IUnitCommunication> m_communication;
    Quillmark::int32 m_deviceId;
    Quillmark::int32 m_deviceRole;
    std::list<PendingEvent> m_pendingEvents;
    std::unordered_map<KIV_Command*, FoldedControl> m_firstFolded;
    // Guards the pending events, their index and the controllers.
    Quillmark::FLock m_lock { "FLock" };
    Quillmark::IPtr<KIV_BtnCtrl> m_buttonController;
    Quillmark::IPtr<KIV_WheelCtrl> m_jogWheel;
    Quillmark::IPtr<KIV_REncoderCtrl> m_encoderController;
    Quillmark::IPtr<KIV_FaderCtrl> m_faderController;
    Quillmark::IPtr<KIV_TouchSensCtrl> m_touchController;
    Quillmark::IPtr<KIV_CapSliderCtrl> m_capSliderController;
    // Set on the main thread, read by receive threads: under the lock.
    Quillmark::IPtr<SetupDevice> m_setupDevice;
    std::atomic<bool> m_initialized { false };
    Quillmark::uint64 m_unitKey;
    Quillmark::int16 m_hostProductKind { 0 };
    HostVersion m_hostVersion;
    std::atomic<bool> m_shutDown { false };
    Quillmark::IPtr<Quillmark::IdleLink<KIV_Device>> m_idleLink;
};
