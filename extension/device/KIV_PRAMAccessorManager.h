#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"

namespace Quillmark {
class FMessage;
class IHostServiceDirectory;
class IUpdateHandler;
class IValue;
class UTimer;
}
namespace PRAM {
class IPRAM_PrmAccessor;
}
class IUnitCommunication;

namespace KIV {

// The extension's door to the head-amp module: finds the module's parameter accessor
// through the host's class list, watches the preamp values so that the console follows
// changes made elsewhere (each posted as "UpdateHAPrmMessage" to its message group), and
// tells the workgroup program which head amp serves which block of eight audio inputs.
// One per process, made when the network side starts and released by the communication
// core as it goes. Main thread only; it takes no lock.
class KIV_PRAMAccessorManager : public Quillmark::CmObject, public Quillmark::IPlugTargetHost {
    QM_CLASS(KIV_PRAMAccessorManager, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr const Quillmark::char8* kUpdateMessage = "UpdateHAPrmMessage";
    static constexpr const Quillmark::char8* kValueAttribute = "IValuePtr";
    // How often the manager looks for the head-amp module until its accessor is ready.
    static constexpr Quillmark::int32 kWaitIntervalMs = 50;

    // The process's manager, no reference added; without one, a new one when both
    // arguments are given, else null.
    static KIV_PRAMAccessorManager* getInstance(
        Quillmark::IHostServiceDirectory* hostContext = nullptr, IUnitCommunication* communication = nullptr);
    // Drops the process's manager and releases the reference it was made with.
    static void releaseInstance();

    KIV_PRAMAccessorManager(const KIV_PRAMAccessorManager&) = delete;
    KIV_PRAMAccessorManager& operator=(const KIV_PRAMAccessorManager&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes the message group when there is none, then takes the head-amp module at once
    // when its accessor is ready (as a tick would), else starts the wait for it (the timer
    // of kWaitIntervalMs).
    void startWaiting();
    // A new accessor of the head-amp module, or null while the host lists no such class or
    // cannot make one.
    Quillmark::OPtr<PRAM::IPRAM_PrmAccessor> getAccessor();
    // The target of every serial head-amp value, with the parameter id as tag; watches the
    // stage-box values of both families in place of those watched before.
    void attachParameters();
    // Sends the workgroup program the head amp of each block of eight audio inputs.
    void sendConnectionStatus();
    // The host's input ports of the kind "audio"; 0 without a port list.
    Quillmark::int32 audioInputCount();
    // Posts kUpdateMessage with the value to the message group; 1.
    Quillmark::int32 postValueUpdate(Quillmark::IValue* value);
    // The value that a kUpdateMessage carries, or null; no reference added.
    static Quillmark::IValue* reportedValue(Quillmark::FMessage& message);
    // 0 until the manager waits for the head-amp module.
    Quillmark::int32 messageGroup() const { return m_messageGroup; }

    // A change of the assignment signal sends the connection status, one of the change
    // signal attaches the parameters again, one of a watched stage-box value is posted.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "Timer": once the accessor is ready, watches its two signals, attaches the parameters,
    // sends the connection status and stops waiting. 1 for it, 0 for any other message.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // IPlugTargetHost: the manager offers nothing of its own; a serial value's change is
    // posted.
    void hostOperation() override { }
    void valueChanged(Quillmark::IValue* value, Quillmark::int32 tag) override;

private:
    KIV_PRAMAccessorManager(Quillmark::IHostServiceDirectory* hostContext, IUnitCommunication* communication);
    ~KIV_PRAMAccessorManager() override;

    Quillmark::OPtr<Quillmark::IUpdateHandler> updateHandler() const;
    // When the accessor is ready: watches its signals, attaches the parameters and sends the
    // connection status; false while it is not.
    bool takeReadyAccessor();
    // Calls visit with each serial value the accessor has, and its parameter id.
    template<class Visit>
    void forEachSerialValue(PRAM::IPRAM_PrmAccessor& accessor, Visit visit);
    // Fills both stage-box lists anew and watches their values and the two signals.
    void watchValues(PRAM::IPRAM_PrmAccessor& accessor, Quillmark::IUpdateHandler& handler);
    bool isStageBoxValue(Quillmark::IValue* value);
    // The name of the host's audio driver in the device list of the first I/O unit.
    Quillmark::String ioUnitDriverName();

    // The host context the core was given, which outlives the core and so the manager.
    Quillmark::IHostServiceDirectory* m_hostContext;
    // The core that releases the manager as it goes.
    IUnitCommunication* m_communication;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    Quillmark::int32 m_messageGroup { 0 };
    // The watched values of the stage boxes of the first and the second family.
    Quillmark::TArray<Quillmark::IValue*> m_voaValues;
    Quillmark::TArray<Quillmark::IValue*> m_qvmValues;
};

} // namespace KIV
