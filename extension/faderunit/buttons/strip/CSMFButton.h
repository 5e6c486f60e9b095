#pragma once

#include "extension/device/controls/KIV_Button.h"
#include "extension/faderunit/base/StripServiceLinks.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IDeviceDependent.h"

#include <memory>
#include <vector>

namespace Quillmark {
class IUpdateHandler;
class IValue;
class UTimer;
namespace TrackMixer {
class IConsoleDevice;
class IConsoleStrip;
class IMixerObject;
class IQuickControls;
class IRemoteMappingService;
}
}

class KIV_Device;

namespace JLU {

class StripHeadAmpCtrl;
class StripMap;
class UnitValues;
struct UnitState;

// One of the four multi-function buttons of a strip (elements 12 and 13 beside the upper
// knob, 15 and 16 beside the lower). What all of them do follows the unit's knob function
// (paneSection2, the shared twin while the unit is linked): each binding makes one host value
// of the strip's channel, or of an edited channel the function spreads over the strips, the
// button's switch, lights the LED after it, labels the button on the console device's strip
// and says what a press does (the press action). The edited channels A and B of the strip
// map choose the layout: with B set strips 0-7 serve A and 8-15 serve B, with A alone the
// function spreads A over the strips, without either each strip works on its own channel.
//
// Binders answer 0 when they bound a switch and 1 when nothing was bound; on 1 the button
// shows itself dark and its console button cleared.
//
// Use: the strip's area makes it, calls attach once, joins it to the edit group, and hands
// it the strip's channel and the console device (each binds again). The host context, the
// device, the unit values, the strip map and the unit state outlive it. Main thread only.
class CSMFButton : public KIV_Button, public Quillmark::IDeviceDependent {
    QM_CLASS(CSMFButton, KIV_Button)
    QM_REFCOUNT_METHODS(KIV_Button)
public:
    static constexpr Quillmark::uint8 kUpperLeft = 12;
    static constexpr Quillmark::uint8 kUpperRight = 13;
    static constexpr Quillmark::uint8 kLowerLeft = 15;
    static constexpr Quillmark::uint8 kLowerRight = 16;

    // What a press and a change of the switch do.
    enum PressAction : Quillmark::int32 {
        kModuleOn = 0, // a module's on state: on loads, off discards the effect
        kToggleMaximum = 1, // switches between 0 and the value's maximum
        kQuickControlLock = 2,
        kOpenInsert = 3,
        kPluginLock = 4,
        kEqFrequencyView = 5, // the EQ knobs show the band's frequency
        kEqQView = 6, // ... its Q
        kMomentaryTarget = 7, // writes 1 to the target while held (500 ms at most)
        kPanCounterShot = 9,
        kCancelTarget = 10,
        kFirstElevation = 11, // 11 to 18: elevation mode 0 to 7
        kLastElevation = 18,
        kCueLevelView = 19,
        kCuePanView = 20,
        kSendDestinationView = 21,
        kSendPanView = 22,
        kTrimLock = 23,
        kGainCompensation = 24,
        kPhantomPower = 25,
        kHighPassFilter = 26,
        kNoAction = 27, // a plain toggle; also: nothing bound
    };

    // The timers' tags.
    enum TimerTag : Quillmark::int32 { kRefreshTimer = 0,
        kMomentaryTimer = 1,
        kHoldTimer = 2 };

    // The colour kinds of the LED and the console button.
    enum ColourKind : Quillmark::int32 { kRed = 0,
        kGreen = 1,
        kBlue = 2,
        kOrange = 3,
        kAmber = 4,
        kRose = 5 };

    // The layouts of the strips over the edited channels.
    enum Layout : Quillmark::int32 { kStripChannels,
        kTwoChannels,
        kOneChannel };

    // The modifier state (all three modifier buttons held) that releases every button.
    static constexpr Quillmark::int32 kReleaseModifiers = 7;

    // firstKnob: elements 12 and 13 (the upper row); firstButton: elements 12 and 15 (the
    // left column). consoleDevice may be null.
    CSMFButton(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, Quillmark::uint8 areaId,
        Quillmark::int32 stripIndex, bool firstKnob, bool firstButton, UnitValues* unitValues,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState);
    // Leaves the host's services, unbinds, closes the remote maps opened under the unit's
    // client name and stops watching.
    ~CSMFButton() override;

    // Answers IDeviceDependent besides the ids of the control.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Reads the host generation, watches the selector values, makes the timers and the
    // head-amp control, binds, and registers with the host's device-dependency and idle
    // services: 0 with the host's dependency service, else 1 (nothing watched).
    Quillmark::int32 attach();
    // Each binds again.
    void setStripChannel(Quillmark::TrackMixer::IMixerObject* channel);
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);

    // Clears the button's bit in its button mask and binds by the knob function (nothing
    // while the modifier state is 7); the binder's result, the LED dark on 1.
    Quillmark::int32 rebind();
    // Drops every binding and clears the console button; the console's result (1 without a
    // strip).
    Quillmark::int32 resetBinding();

    // The LED after the switch: lit when valid and on, dim when valid and off, dark without
    // a valid switch.
    void setLed(bool on);
    // Labels the console button: text, then the owner's title of the value's parameter, in
    // the colour kind, with the display mode; the mode's result, 1 without console strip or
    // for a value that is not valid.
    Quillmark::int32 showOnConsole(Quillmark::TrackMixer::IMixerObject* owner, Quillmark::IValue* value,
        const Quillmark::char8* text, Quillmark::int32 colourKind, Quillmark::int32 mode);
    // The owner's value of that name (of that parameter tag, labelled in orange) becomes the
    // switch, watched, and is labelled when valid; 1 when missing or not valid.
    Quillmark::int32 bindByName(Quillmark::TrackMixer::IMixerObject* owner, const Quillmark::char8* name,
        const Quillmark::char8* text, Quillmark::int32 colourKind, Quillmark::int32 mode);
    Quillmark::int32 bindTaggedValue(Quillmark::TrackMixer::IMixerObject* owner, Quillmark::int32 tag,
        Quillmark::int32 mode);

    // The EQ, insert and cue-send bindings (knob functions 8, 6 and 5).
    Quillmark::int32 bindEq();
    Quillmark::int32 bindEqBand(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 positionCode,
        Quillmark::int32 band);
    Quillmark::int32 bindInserts();
    Quillmark::int32 bindInsertSlot(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 columnCode,
        Quillmark::int32 slot);
    Quillmark::int32 watchInsertSlot(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 slot);
    Quillmark::int32 bindInsertsBypass(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::int32 bindCues();
    Quillmark::int32 bindCueSend(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 positionCode,
        Quillmark::int32 cue);

    // The panner bindings (knob function 3): panner function f of the position, or -1.
    Quillmark::int32 bindPanner();
    static Quillmark::int32 pannerFunction(Quillmark::TrackMixer::IMixerObject* panner, Quillmark::int32 position,
        bool rightColumn);
    Quillmark::int32 bindPannerFunction(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 f);

    // The channel-strip module bindings (knob functions 7 and 10).
    Quillmark::int32 bindDynamics();
    Quillmark::int32 bindOverview();
    // The named value of module 0 to 4's slot child; null when missing.
    static Quillmark::IValue* moduleSlotValue(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 module,
        const Quillmark::char8* name);
    // Parameter number 0 (bypass), 1 (on state of the slot) or 2 to 17 of the table.
    Quillmark::int32 bindModuleParameter(Quillmark::TrackMixer::IMixerObject* object, Quillmark::int32 number);
    Quillmark::int32 bindModuleOnBypass(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 module);
    // Lays module 0 to 4 over eight strips of a row from firstStrip.
    Quillmark::int32 bindModulePage(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 module,
        Quillmark::int32 firstStrip);
    // Takes the watched effect out of its slot without the host asking.
    void discardEffect();
    Quillmark::String effectTypeText() const;

    // The lock switches of knob functions 0 (the quick control of button 16's knob) and 11
    // (the plug-in parameter of button 13's and 16's knob), bound again every 100 ms.
    Quillmark::int32 bindQuickControlFunction();
    Quillmark::int32 bindQuickControlLock(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 n);
    Quillmark::int32 bindPluginFunction();
    Quillmark::int32 bindPluginLock(Quillmark::TrackMixer::IMixerObject* plugin, Quillmark::int32 index);
    // The plug-in in the open insert slot (child 0 of slot insertSlotValue of the open
    // insert list's "Inserts"), or null; no reference for the caller.
    Quillmark::TrackMixer::IMixerObject* openInsertPlugin() const;
    // The knob's bit in its button mask.
    bool isParameterLocked() const;
    Quillmark::int32 setParameterLock(bool on);
    // The knob's plug-in parameter index: 32 x pluginPageValue + lock position.
    Quillmark::int32 pluginParameterIndex() const;

    // The switch bindings of knob functions 1, 2, 4 and 9.
    Quillmark::int32 bindInputFunction();
    Quillmark::int32 bindInputSwitch(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 fallback,
        Quillmark::int32 kind);
    Quillmark::int32 bindRoutingFunction();
    Quillmark::int32 bindSendFunction();
    Quillmark::int32 bindSendSwitch(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 kind,
        Quillmark::int32 send);
    Quillmark::int32 bindVcaFunction();
    Quillmark::int32 bindVcaSwitch(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 which);
    // The insert slot the button shows opens in the console device's editor; the knob
    // function becomes 11.
    Quillmark::int32 openInsertSlot();
    static bool insertSlotHasPlugin(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 slot);
    // Press actions 25 (+48 V: on after a 500 ms hold, off at once) and 21, 22.
    Quillmark::int32 onPhantomSwitch(bool pressed);
    Quillmark::int32 onSendViewSwitch(bool pressed);
    // A changed head-amp switch goes to the head-amp parameter it mirrors.
    void pushHeadAmpValue();

    // The layout, and the channel the button's strip serves in it (no reference).
    Layout layout() const;
    Quillmark::TrackMixer::IMixerObject* layoutChannel() const;
    Quillmark::int32 positionCode() const { return (m_firstKnob ? 2 : 0) + (m_firstButton ? 0 : 1); }
    // The index of "PluginLockedIdx" and of the button's quick-control lock.
    Quillmark::int32 lockPosition() const;

    Quillmark::IValue* switchValue() const { return m_switchValue.get(); }
    Quillmark::int32 pressAction() const { return m_pressAction; }
    Quillmark::int32 stripIndex() const { return m_stripIndex; }
    bool hostGeneration() const { return m_hostGeneration; }
    Quillmark::UTimer* timer(TimerTag tag) const;
    // The R, G, B of the colour kind (kind above 5: red).
    static void colourOf(Quillmark::int32 kind, Quillmark::uint8& red, Quillmark::uint8& green, Quillmark::uint8& blue);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Each idle call: a requested refresh.
    void onIdle();
    // IDeviceDependent: the strip's channel goes, a head-amp recheck.
    void notify(Quillmark::FUnknown* object, Quillmark::int32 code) override;

private:
    Quillmark::IValue* selectorValue(Quillmark::int32 role) const;
    Quillmark::IValue* ownValue(Quillmark::int32 role) const;
    Quillmark::TrackMixer::IConsoleStrip* consoleStrip() const;
    Quillmark::int32 bindFunction(Quillmark::int32 function);
    void setColour(Quillmark::int32 kind);
    void setColour(Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue);
    void readHostGeneration();
    void watch(Quillmark::FUnknown* object);
    // The switch is watched once its binding stands, so that no write made while binding
    // runs a follow-up.
    void watchSwitch();
    void unwatchSwitch();
    // The LED state after a lock switch, sent when it changed.
    void showLockState(bool locked);
    void unwatch(Quillmark::FUnknown* object);
    // A value whose change binds the button again.
    void watchForRebind(Quillmark::IValue* value);
    // A fresh flag value of the host's factory, watched, as the switch.
    Quillmark::IValue* bindProxy();
    // Holds and watches the target a press acts on (null allowed) and binds a proxy switch,
    // enabled as the target is: the proxy, or null.
    Quillmark::IValue* bindTargetProxy(Quillmark::IValue* target);
    // Writes inside the value's edit mark.
    static void editWrite(Quillmark::IValue* value, Quillmark::int32 number);
    void toggle(bool pressed);
    void onSwitchChanged();
    void postToSelf(const Quillmark::char8* name);
    // Posts message (taken over) to the unit's group of that index.
    void postToGroup(Quillmark::int32 group, Quillmark::FMessage* message);
    Quillmark::IValue* buttonMask() const;
    bool isRightColumn() const { return !m_firstButton; }
    bool isLowerRow() const { return !m_firstKnob; }
    // The strip within its half, 0 to 7.
    Quillmark::int32 indexInHalf() const;
    Quillmark::int32 page() const;
    Quillmark::int32 hostInsertSlots() const;
    Quillmark::int32 bindEqBandFor(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 band);
    Quillmark::int32 bindAllBypass(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::int32 bindInsertAt(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 slot);
    Quillmark::int32 bindElevation(Quillmark::TrackMixer::IMixerObject* panner, Quillmark::int32 f);
    Quillmark::int32 bindPannerTarget(Quillmark::TrackMixer::IMixerObject* panner, const Quillmark::char8* name,
        Quillmark::int32 tag, Quillmark::int32 action, Quillmark::int32 mode);
    Quillmark::int32 bindModuleOn(Quillmark::TrackMixer::IMixerObject* slot);
    Quillmark::int32 bindDynamicsStrip();
    Quillmark::int32 bindDynamicsPages(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 module,
        Quillmark::int32 firstStrip);
    Quillmark::int32 bindOverviewSplit(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::int32 bindOverviewSpread(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::int32 bindInputRow(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 position);
    Quillmark::int32 headAmpKind() const;
    void attachHeadAmp(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::int32 bindHeadAmpMirror(Quillmark::int32 parameter, const Quillmark::char8* text,
        Quillmark::int32 colourKind, Quillmark::int32 action);

    KIV_Device* m_unitDevice;
    Quillmark::int32 m_stripIndex;
    bool m_firstKnob;
    bool m_firstButton;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    UnitValues* m_unitValues;
    Quillmark::IPtr<Quillmark::TrackMixer::IConsoleDevice> m_consoleDevice;
    StripMap* m_stripMap;
    UnitState* m_unitState;
    Quillmark::OPtr<Quillmark::TrackMixer::IRemoteMappingService> m_pluginRemoteService;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_stripChannel;

    Quillmark::IPtr<Quillmark::IValue> m_switchValue;
    bool m_switchWatched { false };
    Quillmark::int32 m_pressAction { kNoAction };
    // The quick controls of the bound channel and the quick control or map entry whose
    // lock the button shows.
    Quillmark::OPtr<Quillmark::TrackMixer::IQuickControls> m_quickControls;
    Quillmark::IPtr<Quillmark::FUnknown> m_heldParameter;
    bool m_switchValid { false };
    // Values whose change binds again (effect type, module and insert "on", panner modes,
    // the send's destination), and the control room object.
    std::vector<Quillmark::IPtr<Quillmark::IValue>> m_rebindWatches;
    Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> m_controlRoom;
    // The effect type of the module slot shown, and the module slot's "on" that the on
    // state mirrors.
    Quillmark::IPtr<Quillmark::IValue> m_effectType;
    Quillmark::IPtr<Quillmark::IValue> m_slotOn;
    // A momentary function's target, or an EQ band value, whose validity the switch follows.
    Quillmark::IPtr<Quillmark::IValue> m_target;
    Quillmark::IPtr<Quillmark::IValue> m_elevationMode;
    Quillmark::IPtr<Quillmark::IValue> m_headAmpParameter;
    Quillmark::int32 m_headAmpLastValue { 0 };
    std::vector<Quillmark::IPtr<Quillmark::IValue>> m_watched;
    // The host's active project; any notification of it binds again at the next idle call.
    Quillmark::IPtr<Quillmark::FUnknown> m_project;
    Quillmark::int32 m_lastModifiers { 0 };
    bool m_deferredRefresh { false };
    bool m_hostGeneration { false };
    std::unique_ptr<StripHeadAmpCtrl> m_headAmpCtrl;
    Quillmark::OPtr<Quillmark::UTimer> m_refreshTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_momentaryTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_holdTimer;
    StripServiceLinks<CSMFButton> m_serviceLinks;
};

} // namespace JLU
