#pragma once

#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_DeviceFactory.h"
#include "extension/device/tests/TestUnitKinds.h"

#include <atomic>

// A unit device of the kind it is given, counting what reaches it, and the registry's table
// with factories of test units.
// The device interface of the test units of the fader unit's kind.
class ITestUnitFace : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid { 0x5E1F0A01, 0x11224433, 0x55667788, 0x99AABBCC };

protected:
    ~ITestUnitFace() = default;
};

class TestUnitDevice : public KIV_Device, public ITestUnitFace {
    QM_REFCOUNT_METHODS(KIV_Device)
public:
    TestUnitDevice(Quillmark::int32 kind, IUnitCommunication* communication, Quillmark::int32 deviceId,
        Quillmark::int32 deviceRole, Quillmark::uint64 unitKey, Quillmark::IHostServiceDirectory* hostContext = nullptr)
        : KIV_Device(hostContext, communication, deviceId, deviceRole, unitKey)
        , m_kind(kind)
    {
        ++s_made;
        ++s_alive;
    }
    ~TestUnitDevice() override { --s_alive; }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (m_kind == kFaderUnit && Quillmark::answerInterface<ITestUnitFace>(iid, this, obj))
            return Quillmark::kResultOk;
        return KIV_Device::queryInterface(iid, obj);
    }
    Quillmark::int32 deviceKind() override { return m_kind; }
    bool onMessage(const Quillmark::uint8* item, Quillmark::int32 length, bool) override
    {
        ++m_items;
        return item && length > 0;
    }
    bool initialize() override
    {
        markInitialized();
        return true;
    }

    int itemsReceived() const { return m_items; }
    // Makes setup the device's setup data, as a unit class does in its initialize.
    void useSetupDevice(SetupDevice* setup) { setSetupDevice(setup); }

    // A unit class sets its controllers in its initialize; the tests set them as they need.
    using KIV_Device::setButtonController;
    using KIV_Device::setCapSliderController;
    using KIV_Device::setEncoderController;
    using KIV_Device::setFaderController;
    using KIV_Device::setJogWheel;
    using KIV_Device::setTouchController;

    // Devices made by the factories, and devices not yet destroyed.
    static inline std::atomic<int> s_made { 0 };
    static inline std::atomic<int> s_alive { 0 };

    // The factories of the fader unit's and the master unit's kinds; the other two rows
    // make no device. Every row has its kind's roles and ports (TestUnitKinds).
    static const KIV_DeviceFactoryTable& factories()
    {
        static const KIV_DeviceFactoryTable table = [] {
            KIV_DeviceFactoryTable rows = TestUnitKinds::table();
            rows[kFaderUnit].create = &make<kFaderUnit>;
            rows[kFaderUnit].deviceInterface = &ITestUnitFace::iid;
            rows[kMasterUnit].create = &make<kMasterUnit>;
            return rows;
        }();
        return table;
    }

private:
    template<Quillmark::int32 kind>
    static Quillmark::OPtr<KIV_Device> make(Quillmark::IHostServiceDirectory*, IUnitCommunication* communication,
        Quillmark::int32 deviceId, Quillmark::int32 deviceRole, Quillmark::uint64 unitKey)
    {
        return Quillmark::adoptRef<KIV_Device>(new TestUnitDevice(kind, communication, deviceId, deviceRole, unitKey));
    }

    Quillmark::int32 m_kind;
    std::atomic<int> m_items { 0 };
};
