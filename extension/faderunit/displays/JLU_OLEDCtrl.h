#pragma once

#include "extension/faderunit/displays/ChOLED.h"
#include "extension/faderunit/base/StripSlotTarget.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"

#include <array>

class IUnitCommunication;
class KIV_Device;

namespace Quillmark {
class IDeviceDependencyService;
class IHostServiceDirectory;
}

namespace JLU {

class ChOLEDBitmapFactory;
class StripMap;
class UnitValues;

// The display controller of a fader unit: one picture factory and one display port per
// strip (area ids 10 to 25), and the slot target through which the unit's console device
// hands the strips their channels. After the last strip is assigned every display sends
// its picture. It takes the display requests of all fader units for its ports through the
// display group's member (DisplayRequests). Main thread only.
class JLU_OLEDCtrl : public Quillmark::FObject, public StripSlotTarget {
    QM_CLASS(JLU_OLEDCtrl, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // stripMap outlives the controller.
    explicit JLU_OLEDCtrl(StripMap& stripMap);
    // Stops taking display requests and takes the factories off the host's
    // device-dependency registry.
    ~JLU_OLEDCtrl() override;

    // Answers the slot target only.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes the 16 factories (registered with the host's device-dependency registry) and
    // the 16 display ports, and starts taking display requests; 1. unitValues outlives the
    // controller.
    Quillmark::int32 init(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues& unitValues);
    // Every display rebuilds its scroll strip and sends it (the unit's full refresh).
    void refresh();
    // Every display takes the request (ChOLED::take), an update of one strip's port that
    // port alone; flush does what they noted. What one call sends wakes the unit's send
    // thread once (UnitSendBatch).
    void take(const ChOLED::Request& request);
    void flush();

    // IChannelSlotTarget
    Quillmark::tresult setSlotChannel(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 slotFlags) override;
    Quillmark::tresult clearSlots() override;

    // The factory or the port of an area id; null when there is none.
    ChOLEDBitmapFactory* factory(Quillmark::int32 areaId) const;
    ChOLED* display(Quillmark::int32 areaId) const;

private:
    StripMap& m_stripMap;
    // The communication core of the device given to init; null without one.
    IUnitCommunication* m_communication { nullptr };
    Quillmark::OPtr<Quillmark::IDeviceDependencyService> m_dependencies;
    std::array<Quillmark::OPtr<ChOLEDBitmapFactory>, kSlotCount> m_factories;
    std::array<Quillmark::OPtr<ChOLED>, kSlotCount> m_displays;
};

} // namespace JLU
