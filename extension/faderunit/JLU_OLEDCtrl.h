#pragma once

#include "extension/faderunit/StripSlotTarget.h"

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

#include <array>

class KIV_Device;

namespace Quillmark {
class IDeviceDependencyService;
class IHostServiceDirectory;
}

namespace JLU {

class ChOLED;
class ChOLEDBitmapFactory;
class StripMap;
class UnitValues;

// The display controller of a fader unit: one picture factory and one display port per
// strip (area ids 10 to 25), and the slot target through which the unit's console device
// hands the strips their channels. After the last strip is assigned every display sends
// its picture. As the unit's member of the display group of all fader units it takes the
// "UpdateOLEDMessage" requests for its ports: a port that the requests of one dispatch cycle
// name is drawn and sent once, at the cycle's last request. Main thread only.
class JLU_OLEDCtrl : public Quillmark::CmObject, public StripSlotTarget {
    QM_CLASS(JLU_OLEDCtrl, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // stripMap outlives the controller.
    explicit JLU_OLEDCtrl(StripMap& stripMap);
    // Leaves the display group, drops the messages still queued for it and takes the
    // factories off the host's device-dependency registry.
    ~JLU_OLEDCtrl() override;

    // Answers the slot target (also as FUnknown) besides the ids of the object, through
    // which posted messages reach it.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes the 16 factories (registered with the host's device-dependency registry) and
    // the 16 display ports, and joins the display group; 1. unitValues outlives the
    // controller.
    Quillmark::int32 init(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues& unitValues);
    // Every display rebuilds its scroll strip and sends it (the unit's full refresh).
    void refresh();
    // "UpdateOLEDMessage": the ports take its request and, when no further one for the
    // controller is due in the cycle, flush. 1; any other message 0.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // IChannelSlotTarget
    Quillmark::tresult setSlotChannel(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 slotFlags) override;
    Quillmark::tresult clearSlots() override;

    // The factory or the port of an area id; null when there is none.
    ChOLEDBitmapFactory* factory(Quillmark::int32 areaId) const;
    ChOLED* display(Quillmark::int32 areaId) const;

private:
    StripMap& m_stripMap;
    Quillmark::OPtr<Quillmark::IDeviceDependencyService> m_dependencies;
    std::array<Quillmark::OPtr<ChOLEDBitmapFactory>, kSlotCount> m_factories;
    std::array<Quillmark::OPtr<ChOLED>, kSlotCount> m_displays;
    Quillmark::int32 m_displayGroup { 0 };
    bool m_inGroup { false };
};

} // namespace JLU
