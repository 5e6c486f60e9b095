#pragma once

#include "extension/device/controls/KIV_CapSlider.h"
#include "extension/faderunit/core/SharedState.h"

#include "base/core/object/OPtr.h"

#include <array>

namespace Quillmark {
class IIdleClock;
class IValue;
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
class IMixerObject;
}
}

namespace kiv_setup {
class IKIV_CapSliderFaderScroll;
}

namespace JLU {

class StripMap;
class UnitValues;

// The cap slider of a fader unit: finger travel on it moves the bank of the unit's console
// device ("horizontalScroll"), three position units per channel. A flick coasts on with a
// velocity that decays by 3 % per 20 ms (not while Shift alone is held); with Control alone
// a drag step glides on for up to seven more channels; with Alt alone a touch brings channel
// A or B of the strip map under the finger. Scrolling stops at the ends of the host's
// channel list as the setup's "FreeScroll" and "ChAlign" say. Linked units share one scroll
// store, and only the slider of the lowest linked unit scrolls. Each step asks the channel
// displays to redraw, or to slide ("UpdateOLEDMessage" to the display group).
//
// Use: the cap-slider controller makes it, calls initialize once, hands it the console
// device's slot assignments (assignSlot) and a new console device on rebinding. The host
// context, the unit values and the strip map outlive it. Main thread only.
class JLU_CapSlider : public KIV_CapSlider {
    QM_CLASS(JLU_CapSlider, KIV_CapSlider)
public:
    static constexpr Quillmark::int32 kInertiaTag = 0;
    static constexpr Quillmark::int32 kInertiaMs = 20;
    static constexpr Quillmark::int32 kIdleTag = 1;
    static constexpr Quillmark::int32 kIdleMs = 2000;
    static constexpr Quillmark::int32 kGlideTag = 2;
    static constexpr Quillmark::int32 kGlideMs = 20;
    // Position units per strip (and per bank step).
    static constexpr double kStepUnits = 3.0;
    static constexpr Quillmark::int32 kStripCount = 16;

    // mixerWindow (the unit's console device) may be null; it is not held.
    JLU_CapSlider(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 elementId,
        UnitValues* unitValues, Quillmark::TrackMixer::IConsoleDevice* mixerWindow, StripMap* stripMap);
    // Ends the gesture, clears both scroll stores with their velocities, drops the messages
    // queued for it and leaves the slider and link groups.
    ~JLU_CapSlider() override;

    // Makes the three timers (stopped), looks up "SliderFaderScroll" and joins the slider
    // group and the unit's link group.
    void initialize();
    // One cap-slider event, after the base updated the slide record.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // Keeps the channel of slot 0-15 (null for none; not held); slot 15, the last of an
    // assignment, also works out the unit's end flags. 1 for a slot above 15, else 0.
    Quillmark::int32 assignSlot(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel);
    void setMixerWindow(Quillmark::TrackMixer::IConsoleDevice* mixerWindow) { m_mixerWindow = mixerWindow; }
    // The clock the inertia measures its ticks with (not held); null for the process clock,
    // which is the framework controller's while there is one.
    void setClock(Quillmark::IIdleClock* clock) { m_clock = clock; }
    // Takes the slide record once more and ends the gesture (the unit shuts down).
    void endGesture();
    // "Timer" of its three timers, "ScrollMessage", "SliderMessage" and "LinkMessage": 1;
    // any other message 0.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::int32 stepCount() const { return m_stepCount; }
    Quillmark::UTimer* inertiaTimer() const { return m_inertiaTimer.get(); }
    Quillmark::UTimer* idleTimer() const { return m_idleTimer.get(); }
    Quillmark::UTimer* glideTimer() const { return m_glideTimer.get(); }
    double glideOffset() const { return m_glideOffset; }

private:
    // The store of the unit's scroll state in use: the linked units' while linked.
    SliderStore& store() const;
    SliderStore& unitStore() const;
    Quillmark::int32 unitIndex() const;
    bool isUnitLinked() const;
    // The unit's value of role, the linked twin while linked; null when missing.
    Quillmark::IValue* modeValue(Quillmark::int32 role) const;
    Quillmark::int32 modifierKeys() const;
    void setScrolling(Quillmark::int32 on);
    // The milliseconds of the clock in use.
    Quillmark::int32 now() const;

    void trackPosition();
    void processLocally();
    void scrollByMovement();
    // The end of every gesture: a flick hands over to the inertia, else the rest of a step
    // scrolls and the displays settle.
    void releaseFinger();
    void inertiaTick();
    void inertiaMove(double distance);
    void settle();
    void glideTick();
    void jump();
    // Gesture 0 in the store in use, releaseFinger, both stores cleared.
    void endAndClear();
    void clearStores();

    // Whether the end rule stops a movement in direction (positive: towards the first
    // channel; 0: none).
    bool isBlocked(double direction) const;
    bool bankFull() const;
    // Whether the first (last) channel of the list is shown, by the unit the rule looks at.
    bool firstShown() const;
    bool lastShown() const;
    void updateEndFlags();
    // The first (last) channel of the host's list that the mixer window lets scroll to.
    Quillmark::TrackMixer::IMixerObject* edgeScrollableChannel(bool first) const;
    bool passesTypeFilter(Quillmark::TrackMixer::IMixerObject& channel) const;
    bool isEdgeShown(Quillmark::TrackMixer::IMixerObject* edge, bool first) const;
    Quillmark::int32 scrollableChannelCount() const;
    // The index of channel in the host's channel list, -1 for none.
    Quillmark::int32 channelIndex(Quillmark::TrackMixer::IMixerObject* channel) const;

    void sendScroll(Quillmark::int32 channels);
    // Moves "horizontalScroll" by delta; nothing without the console device or the value.
    void changeScroll(Quillmark::int32 delta);
    void postDisplayUpdate(Quillmark::int32 type, double offset = 0.0);
    bool isTimer(Quillmark::FMessage& message, Quillmark::UTimer* timer) const;

    UnitValues* m_unitValues;
    Quillmark::IIdleClock* m_clock { nullptr };
    Quillmark::TrackMixer::IConsoleDevice* m_mixerWindow;
    StripMap* m_stripMap;
    Quillmark::int32 m_stepCount { 0 };
    Quillmark::int32 m_inertiaSteps { 0 };
    Quillmark::int32 m_lastTick { 0 };
    bool m_movingBack { false };
    bool m_stepLatch { false };
    bool m_inertiaLatch { false };
    bool m_joined { false };
    kiv_setup::IKIV_CapSliderFaderScroll* m_faderScroll { nullptr };
    Quillmark::OPtr<Quillmark::UTimer> m_inertiaTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_idleTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_glideTimer;
    double m_glideSpeed { 0.0 };
    double m_glideOffset { 0.0 };
    Quillmark::int32 m_glideCount { 0 };
    std::array<Quillmark::TrackMixer::IMixerObject*, kStripCount> m_stripChannels {};
};

} // namespace JLU
