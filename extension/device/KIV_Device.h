#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <atomic>

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Communication;

// The base of every connected console unit's device: its identity (device id, device role,
// unit key), the host context and the communication core it sends through, and whether the
// unit class initialized it and whether it is shut down. The device registry keeps devices
// by device id; the unit classes complete them.
class KIV_Device : public Quillmark::FObject, public Quillmark::IIdleHandler {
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

    // Keeps a reference to the host context and to the core.
    KIV_Device(Quillmark::IHostServiceDirectory* hostContext, KIV_Communication* communication,
        Quillmark::int32 deviceId, Quillmark::int32 deviceRole, Quillmark::uint64 unitKey);
    ~KIV_Device() override;
    KIV_Device(const KIV_Device&) = delete;
    KIV_Device& operator=(const KIV_Device&) = delete;

    // Answers IIdleHandler besides the ids of FObject.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    virtual void setDeviceRole(Quillmark::int32 role);
    // One of Kind.
    virtual Quillmark::int32 deviceKind() = 0;
    // One item received from the unit, on a receive thread; true when it was taken.
    virtual bool onMessage(const Quillmark::uint8* item, Quillmark::int32 length, bool fromMonitor) = 0;
    // The unit class's start; the base has none and answers false.
    virtual bool initialize();
    virtual bool isInitialized();
    virtual bool isShutDown();
    // Marks the device shut down; the flag is for the unit classes.
    virtual void shutdown(Quillmark::int32 flag);
    // Marks the device running again after its unit connected anew.
    virtual void resume();

    Quillmark::int32 deviceId() const { return m_deviceId; }
    // Changed only under the registry's write lock.
    Quillmark::int32 deviceRole() const { return m_deviceRole; }
    Quillmark::uint64 unitKey() const { return m_unitKey; }
    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    KIV_Communication* communication() const { return m_communication; }

protected:
    // Called by a unit class whose initialize succeeded.
    void markInitialized() { m_initialized = true; }

private:
    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    Quillmark::IPtr<KIV_Communication> m_communication;
    Quillmark::int32 m_deviceId;
    Quillmark::int32 m_deviceRole;
    std::atomic<bool> m_initialized { false };
    Quillmark::uint64 m_unitKey;
    std::atomic<bool> m_shutDown { false };
};
