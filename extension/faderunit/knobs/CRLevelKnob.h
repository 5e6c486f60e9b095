#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "extension/device/controls/KIV_REncoder.h"
#include "extension/device/controls/LevelRing.h"

namespace Quillmark {
class IUpdateHandler;
class IValue;
namespace TrackMixer {
class IMixerObject;
}
}

namespace JLU {

class UnitValues;

// The unit's control-room level knob (element 2 of area 3) with its ring of 15 segments: it
// steps the volume of the host's control-room channel, or of the headphone channel while the
// unit's phones selection is on, and shows the level on the ring (through the monitor
// session). A disabled control room or a missing channel leaves it unbound, dark and
// without effect. Without the host's dependency service it binds at attach and follows no
// change. The monitor knob area makes it, attaches it once and releases it. Main thread
// only.
class CRLevelKnob : public KIV_REncoder {
    QM_CLASS(CRLevelKnob, KIV_REncoder)
public:
    static constexpr Quillmark::uint8 kAreaId = 3;
    static constexpr Quillmark::uint8 kElementId = 2;
    static constexpr Quillmark::int32 kSegments = kLevelRingLeds;
    using Ring = LevelRing;

    // The values belong to the unit, which outlives the knob.
    CRLevelKnob(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* values);
    // Stops watching, forgets the values and darkens the ring.
    ~CRLevelKnob() override;

    // Watches the phones selection and the control room, binds and shows the level.
    void attach();
    Quillmark::IValue* volume() const { return m_volume.get(); }

    // The segments a volume v of maximum lights, each at level (levelRing).
    static Ring ringFor(Quillmark::int32 v, Quillmark::int32 maximum, Quillmark::uint8 level)
    {
        return levelRing(v, maximum, level);
    }

    // Steps the volume: 1/24 of its range, 1/240 while a level button is held.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // A change of the phones selection or the control room binds again; one of the volume
    // shows it; a volume that goes is forgotten.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "PanelBrightness": the ring in the new brightness (1); others are not handled (0).
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Sends the ring of the bound volume (dark without one).
    void showLevel();

private:
    void bindVolume();
    void watch(Quillmark::FUnknown* object);
    void unwatch(Quillmark::FUnknown* object);
    void releaseVolume();

    UnitValues* m_values;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_volume;
    Quillmark::IPtr<Quillmark::IValue> m_phones;
};

} // namespace JLU
