#pragma once

#include "extension/device/controls/KIV_REncoder.h"
#include "extension/model/CR_Device.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <string>

struct KIV_SmallDisplay;

namespace Quillmark {
class IUpdateHandler;
class IValue;
class UBitmap;
template<typename Owner>
class IdleLink;
} // namespace Quillmark

namespace JMU {

class JMU_SharedValues;

// The control-room level knob of the master unit (encoder area 6, element 14) with its ring
// of 15 LEDs and the 96 x 39 display beside it (element 15), both on the monitor session. It
// steps the "volume" of the host's control-room channel, or of the headphone channel while
// the phones are selected, on the zero-anchored grid: 24 steps each side of 0 when coarse,
// 240 while the knob is pushed (fine). Turns while the host is modal are dropped. The ring
// shows the level; the display shows the level's text in large figures with "dB", or, for
// the control room with the sound-level meter of "dBSPL" on, the level plus the meter's
// offset with an inverted "SPL" box; the phones icon of the module's skin while the phones
// are selected; an inverted "F" box in fine mode. A run of level changes within one idle pass
// costs one drawing. Without the control-room channel, or with the phones selected and no
// headphone channel, the ring is dark and the phones selection falls back to the control
// room. Watches the control room, the phones selection, the fine mode and the bound level
// from construction to destruction. Main thread only.
class JMU_LevelKnob final : public KIV_REncoder {
    QM_CLASS(JMU_LevelKnob, KIV_REncoder)
public:
    static constexpr Quillmark::uint8 kAreaId = 6;
    static constexpr Quillmark::uint8 kElementId = 14;
    static constexpr Quillmark::uint8 kDisplayElement = 15;

    // The display is the unit's, which outlives the knob.
    JMU_LevelKnob(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
        KIV_SmallDisplay* display);
    // Leaves the settings and the idle passes and stops watching.
    ~JMU_LevelKnob() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "PanelBrightness" shows the ring anew, "dBSPL" the display.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void onIdle();
    // Sends the ring and the display again, also when the unit was sent that picture before
    // (it came back).
    void refresh();

    Quillmark::IValue* level() const { return m_level.get(); }
    // The text the display shows now; empty without a level.
    std::u16string displayText() const;

private:
    void bindLevel();
    // Binds the level again and shows it.
    void showAnew();
    void releaseLevel();
    bool phonesSelected() const;
    void showRing();
    void drawDisplay(bool withText);
    void drawText(Quillmark::UBitmap& bitmap);
    void watch(Quillmark::FUnknown* object);
    void unwatch(Quillmark::FUnknown* object);

    CR_Device m_controlRoom;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::IValue> m_level;
    Quillmark::IPtr<Quillmark::IValue> m_phones;
    Quillmark::IPtr<Quillmark::IValue> m_coarse;
    KIV_SmallDisplay* m_display;
    Quillmark::IPtr<Quillmark::UBitmap> m_phonesIcon;
    Quillmark::OPtr<Quillmark::IdleLink<JMU_LevelKnob>> m_idleLink;
    bool m_dirty { false };
};

} // namespace JMU
