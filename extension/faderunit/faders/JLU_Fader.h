#pragma once

#include "extension/device/controls/KIV_Fader.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IDeviceDependent.h"

#include <array>

class KIV_Device;

namespace Quillmark {
class IUpdateHandler;
class IValue;
class UTimer;
namespace TrackMixer {
class IGainConverter;
class IMixerObject;
class IPluginParameterMap;
}
}

namespace JLU {

class StripMap;

// The 10-bit motor fader of one strip of a fader unit. It binds to a host value: the
// "volume" of the channel that the unit's mixer window shows in the strip, or in flip mode
// the strip map's value of the strip. A touched fader sets the value inside a host edit
// that lasts as long as the touch; a value the host changes moves the fader while the
// motors are on. Positions and values convert by a decibel table, a linear law or a MIDI
// law; with the motors off the fader takes the value over only once it comes near it.
// Main thread only.
class JLU_Fader : public KIV_Fader, public Quillmark::IDeviceDependent {
    QM_CLASS(JLU_Fader, KIV_Fader)
    QM_REFCOUNT_METHODS(KIV_Fader)
public:
    static constexpr Quillmark::int32 kMaxPosition = 1023;
    // A motors-off fader takes the value over within this many positions of it.
    static constexpr Quillmark::int32 kPickUpRange = 10;
    // A release with Control held farther than this from where the touch began resets the value.
    static constexpr Quillmark::int32 kResetDistance = 203;
    static constexpr Quillmark::int32 kReturnTimerMs = 500;
    // The decibels at the top of the table, and the level at and below which the fader runs
    // linearly.
    static constexpr double kTopDecibels = 12.04;
    static constexpr double kLinearBelowDecibels = -50.0;
    // The normalised volume that a reset asks the position of.
    static constexpr double kResetNormalized = 0.7976539589442815;
    // The volume at position 52 for fader scale flag 1 and 0.
    static constexpr double kLinearTopScaled = 2725.3418;
    static constexpr double kLinearTopPlain = 1486.2019;

    // The fader of strip (0-15, asserted) under areaId; unitValues and stripMap belong to
    // the unit and outlive the fader.
    JLU_Fader(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, Quillmark::uint8 strip,
        Quillmark::uint8 areaId, UnitValues* unitValues, StripMap* stripMap);
    // Stops watching everything, leaves its message groups and the host's device dependents.
    ~JLU_Fader() override;

    // Answers IDeviceDependent besides the ids of the control.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Watches the unit's mode values, finds the mixer, binds, reads the motor setting, joins
    // the message groups and registers with the host's device dependents. 0.
    Quillmark::tresult attach();
    // Takes the channel that the mixer window shows in the strip (null: none) and binds again.
    Quillmark::tresult assignChannel(Quillmark::TrackMixer::IMixerObject* channel);
    // Chooses the bound value anew from the unit's modes; 1 without an update handler, else 0.
    Quillmark::tresult rebind();
    // The bound value's position by its law; with reset, the position of its default.
    Quillmark::int32 positionOfValue(bool reset);

    // A position the unit reported while the strip is touched.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "FaderMotor", the unit's edit, parameter and head-amp messages, and the return timer.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // IDeviceDependent: the target or the assigned channel goes away.
    void notify(Quillmark::FUnknown* object, Quillmark::int32 code) override;

    // The fader's decibel table both ways.
    static Quillmark::int32 faderPositionFromDecibels(double decibels);
    static double decibelsFromFaderPosition(Quillmark::int32 position);

    bool motorOn() const { return m_motorOn; }
    Quillmark::IValue* boundValue() const { return m_boundValue.get(); }
    Quillmark::uint8 strip() const { return m_strip; }

private:
    // The mode value of role as the linked-value rule gives it, and its integer (0 without).
    Quillmark::IValue* modeValue(UnitValues::Role role) const;
    Quillmark::int32 mode(UnitValues::Role role) const;
    Quillmark::IValue* touchFlag() const;
    bool isTouchFlagOn() const;
    // The channel whose kind decides the MIDI law, and the one rebind reads the panner of.
    Quillmark::TrackMixer::IMixerObject* targetChannel() const;
    Quillmark::TrackMixer::IMixerObject* editChannel() const;
    bool isMidiTarget() const;
    bool isUsable(Quillmark::IValue* value) const;
    bool followsDecibelLaw() const;
    bool decibelRule() const;
    bool switchRule() const;
    bool isMappedSwitchParameter(Quillmark::TrackMixer::IPluginParameterMap& map,
        Quillmark::TrackMixer::IMixerObject* plugin, Quillmark::int32 page) const;
    // The mixer's scale flag; false without the mixer or its scale.
    bool scaleFlag(Quillmark::int32& flag) const;

    Quillmark::int32 decibelPosition(bool reset);
    Quillmark::int32 linearPosition(bool reset);
    void setFromPosition(Quillmark::int32 position);
    void setDecibelValue(Quillmark::int32 position);
    void setLinearValue(Quillmark::int32 position);
    void notePickUp(Quillmark::int32 position);
    bool acceptsInput(Quillmark::int32 position);
    void applyInput(Quillmark::int32 position);
    void stepValue(Quillmark::int32 position);
    void shiftPanValues();

    void readMotorSetting();
    void bindFlipValue();
    void takeStepOverrides();
    void takePanPair();
    void watchEditChannel();
    void forgetChannelParts();
    void forgetDestroyed(Quillmark::FUnknown* object);
    void followBoundValue();
    void onTouchChange(bool touchOn);
    void onPanTouch(bool touchOn);
    void onRelease();
    void endDroppedEdits(const std::array<Quillmark::IPtr<Quillmark::IValue>, 3>& held);
    void setEdits(bool begin);
    void onReturnTimer();
    void sendMotorPosition(Quillmark::int32 position);

    void observe(Quillmark::FUnknown* object);
    void unobserve(Quillmark::FUnknown* object);
    // A watched mode value, or the panner, effect-slot or control-room object bound to; the
    // object's identity is its FUnknown.
    bool isWatchedModeValue(Quillmark::FUnknown* object, Quillmark::FUnknown* identity) const;

    Quillmark::TrackMixer::IMixerObject* m_channel { nullptr };
    Quillmark::IPtr<Quillmark::IValue> m_channelVolume;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    UnitValues* m_unitValues;
    Quillmark::IPtr<Quillmark::IValue> m_boundValue;
    Quillmark::IPtr<Quillmark::IValue> m_panValue1;
    Quillmark::IPtr<Quillmark::IValue> m_panValue2;
    Quillmark::uint8 m_strip;
    StripMap* m_stripMap;
    Quillmark::int32 m_lastPosition { -1 };
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_mixer;
    // The mixer's fader scale and the host's gain converter, which every position of the
    // decibel law reads: taken once, when the fader is attached and made.
    Quillmark::IPtr<Quillmark::IValue> m_faderScale;
    Quillmark::OPtr<Quillmark::TrackMixer::IGainConverter> m_gainConverter;
    bool m_motorOn { false };
    bool m_touched { false };
    bool m_startBelow { false };
    bool m_pickedUp { false };
    Quillmark::int32 m_stepPosition { 0 };
    Quillmark::IPtr<Quillmark::IValue> m_pannerType;
    std::array<Quillmark::IPtr<Quillmark::IValue>, 5> m_effectTypes;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_controlRoom;
    bool m_inverted { false };
    Quillmark::int32 m_firstPosition { 0 };
    std::array<bool, 3> m_stepOverrides {};
    bool m_panPair { false };
    bool m_panSnapshot { false };
    Quillmark::OPtr<Quillmark::UTimer> m_returnTimer;
    // Pan values are real numbers: kept as such so that the shift keeps their fractions.
    float m_panStart1 { 0 };
    float m_panStart2 { 0 };
    bool m_panMoved { false };
    bool m_absolute { false };
    bool m_registered { false };
    // Set while input applies a position to the bound value.
    bool m_applyingInput { false };
};

} // namespace JLU
