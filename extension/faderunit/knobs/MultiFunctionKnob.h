#pragma once

#include "extension/device/controls/KIV_REncoder.h"
#include "extension/faderunit/base/StripServiceLinks.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/trackmixer/IPopupSelector.h"

#include <array>
#include <memory>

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
struct RemoteMappingLayout;
}
}

class KIV_Device;

namespace JLU {

class StripHeadAmpCtrl;
class StripMap;
class UnitValues;
struct UnitState;

// One of the two multi-function knobs of a strip (element 11 for row 0, 14 for row 1, in the
// strip's knob area strip + 10). It binds the encoder to one host value (its target), chosen
// by the unit's knob function and a binder per function, steps it by the rule of its mode
// while the knob is touched, lights its LED in the colour of the function and tells the
// console device's strip what to show. It follows the unit's selector values (the shared
// twins while the unit is linked), its touch and push flags and the bound value, and binds
// again on "EditMessage" to the edited channels A and B of the strip map.
//
// Use: the knob area makes it, calls attach once, hands it the strip's channel and the
// console device (each binds again), calls unbind before releasing it. The unit values,
// the strip map, the unit state and the device outlive it. Main thread only.
class MultiFunctionKnob : public KIV_REncoder,
                          public Quillmark::IDeviceDependent,
                          public Quillmark::TrackMixer::IPopupSelectorNotification {
    QM_CLASS(MultiFunctionKnob, KIV_REncoder)
    QM_REFCOUNT_METHODS(KIV_REncoder)
public:
    static constexpr Quillmark::uint8 kRow0Element = 11;
    static constexpr Quillmark::uint8 kRow1Element = 14;
    static constexpr Quillmark::int32 kPaletteSize = 47;
    static constexpr Quillmark::int32 kBlack = 46;
    static constexpr Quillmark::uint32 kOpaque = 0xFF000000;

    // The modes a binder sets; what each decides (what input does, how its target steps, which
    // label a closing selector shows) is its row of KnobModeRow.
    enum Mode : Quillmark::int32 {
        kOutputRouting = 0,
        kInputRouting = 1,
        kFoldbackSlot = 2,
        kSendDestination = 3,
        kInsertSlot = 4,
        kOneChannelOutput = 5,
        kQuickControlSlot = 6,
        kLevelFraction = 7,
        kPanAngle = 8,
        kReversed = 9,
        kReversed2 = 10,
        kReversed3 = 11,
        kPannerParameter = 12,
        kStereoCombined = 13,
        kStereoPanType = 14,
        kAttack = 15,
        kRelease = 16,
        kDecibels = 17,
        kFrequency = 18,
        kBandType = 19,
        kVcaInput = 20,
        kVcaChannels = 21,
        kGateType = 22,
        kCompressorType = 23,
        kToolsType = 24,
        kSaturationType = 25,
        kLimiterType = 26,
        kGateFilter = 27,
        kHighCutSlope = 28,
        kLowCutSlope = 29,
        kInputGain = 30,
        kHeadAmpGain = 31,
        kHeadAmpTrim = 32,
        kHeadAmpFixed = 33,
        kHeadAmpSwitch = 34,
        kScreenSetup = 35,
        kUnbound = 36,
    };

    // The held modifier sets of knobModeValue the knob reads.
    static constexpr Quillmark::int32 kFineModifier = 1;
    static constexpr Quillmark::int32 kResetModifier = 2;
    static constexpr Quillmark::int32 kScreenSetupModifier = 7;

    // The timers' tags.
    enum TimerTag : Quillmark::int32 { kRefreshTimer = 0,
        kCoarseTimer = 1,
        kPanTimer = 2 };

    MultiFunctionKnob(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, Quillmark::uint8 elementId,
        Quillmark::int32 stripIndex, Quillmark::uint8 areaId, UnitValues* unitValues,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState,
        Quillmark::uint8 knobRow);
    // Leaves the host's services and the unit's groups, unbinds and stops watching.
    ~MultiFunctionKnob() override;

    // Answers IDeviceDependent and IPopupSelectorNotification besides the ids of the control.
    // The host's idle service holds a link of its own, so that it keeps no reference to the
    // knob.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Watches the selector values and its flags, joins the lock groups, makes the timers
    // and the head-amp control, binds, and registers with the host's device-dependency and
    // idle services: 0 with the host's dependency service, else 1.
    Quillmark::int32 attach();
    // Each binds again (refresh).
    void setStripChannel(Quillmark::TrackMixer::IMixerObject* channel);
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);

    // The binding protocol. refresh binds again (rebind) and records the target as the
    // knob's last target unless it selects a type or keeps its label; rebind darkens the
    // console knob, unbinds, binds by the knob function (screen setup while knobModeValue
    // is 7) and shows the result; unbind forgets the target and everything bound with it.
    // 0 when bound, 1 when nothing was.
    Quillmark::int32 refresh();
    Quillmark::int32 rebind();
    Quillmark::int32 unbind();

    // Shows value with label (and owner's title for the value's parameter when owner and
    // ownerTitle are given) on the console strip and keeps the text as the knob's label;
    // 1 without console device or strip or for a value that is not valid.
    Quillmark::int32 showTarget(Quillmark::FUnknown* owner, Quillmark::IValue* value, const Quillmark::char8* label,
        Quillmark::int32 showMode, Quillmark::int32 style, bool ownerTitle);
    // The owner's value of that name (of that parameter index, the host's id) becomes the
    // target, shown and watched: showTarget's result, 1 when the owner has none.
    Quillmark::int32 bindByName(Quillmark::TrackMixer::IMixerObject* owner, const Quillmark::char8* name,
        const Quillmark::char8* label, Quillmark::int32 showMode, Quillmark::int32 style);
    Quillmark::int32 bindByIndex(Quillmark::TrackMixer::IMixerObject* owner, Quillmark::int32 index,
        const Quillmark::char8* label);
    // What a binder sets with its target: the colours (palette indexes; the LED takes the
    // touched one), whether input steps the target, whether a push works a selector,
    // whether the label stays out of the last targets, and the mode.
    struct Binding {
        Quillmark::int32 activeColour;
        Quillmark::int32 idleColour;
        bool stepEnabled;
        bool selectsType;
        bool fixedLabel;
        Quillmark::int32 mode;
    };
    void setBinding(const Binding& binding);
    // The colours alone, the LED taking the touched one.
    void setColours(Quillmark::int32 activeColour, Quillmark::int32 idleColour);

    // Knob function 5: a foldback's level (part 0) or pan (part 1) on each layout, and the
    // foldback selector on row 0 of the strip channels. 0 when bound and shown.
    enum FoldbackPart : Quillmark::int32 { kFoldbackLevel = 0,
        kFoldbackPan = 1 };
    Quillmark::int32 bindFoldbacks();
    Quillmark::int32 bindFoldback(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 part,
        Quillmark::int32 index);
    Quillmark::int32 bindFoldbackSlot();
    // Knob function 6: the effect of an insert slot (0-based) on row 0, and the "INSERTS"
    // label on row 1. A slot without an effect shows its label with an empty value, except
    // on a MIDI channel.
    Quillmark::int32 bindInserts();
    Quillmark::int32 bindInsertSlot(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 slot);

    // The dynamics modules of a channel, in the order of its slots.
    enum DynamicsModule : Quillmark::int32 { kGate,
        kCompressor,
        kTools,
        kSaturator,
        kLimiter,
        kModuleCount };
    // The equaliser band parameters.
    enum EqKind : Quillmark::int32 { kEqFrequency,
        kEqQ,
        kEqGain,
        kEqType };
    // Knob function 7 on the three layouts: the strip channels' module of slotValue, the
    // module pages of the focus layouts.
    Quillmark::int32 bindDynamicsSplit();
    Quillmark::int32 bindDynamicsSpread();
    Quillmark::int32 bindDynamicsStrip();
    // Knob function 8 on the three layouts: two strips per band on the focus layouts, the
    // band of slotValue on the strip channels.
    Quillmark::int32 bindEqSplit();
    Quillmark::int32 bindEqSpread();
    Quillmark::int32 bindEqStrip();
    // The row's parameter of the effect in the channel's module (gate, compressor, tools,
    // limiter); the module's label with nothing to turn when the effect offers none.
    Quillmark::int32 bindDynamicsModule(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 module);
    // Kind of band 1 to 4 of the channel's equaliser.
    Quillmark::int32 bindEqBandParameter(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 kind,
        Quillmark::int32 band);
    // The type selector (on the page's first strip) or a parameter of the effect of the
    // module, for the knob's strip relative to firstStrip.
    Quillmark::int32 bindModulePage(Quillmark::int32 module, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 firstStrip);
    // Parameter number 1 to 42 of the module child (43 none), as the dynamics tables number
    // them.
    Quillmark::int32 bindDynamicsParameter(Quillmark::int32 module, Quillmark::TrackMixer::IMixerObject* moduleChild,
        Quillmark::int32 number);
    // Knob function 2: the input routing on row 0, the main output or a direct-routing slot
    // (n 1 and on) on row 1.
    Quillmark::int32 bindRoutingFunction();
    Quillmark::int32 bindInputRouting(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::int32 bindOutputRouting(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 n);
    // "Output", or "Output n + 1" on a channel with direct routing.
    static Quillmark::String outputRoutingLabel(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 n);
    // Knob function 1: the input filter, the input gain and the head amps feeding the
    // channel, by slotValue on the strip channels and by position on the focus layouts.
    enum InputKind : Quillmark::int32 {
        kHighCutFrequencyKind,
        kLowCutFrequencyKind,
        kHighCutSlopeKind,
        kLowCutSlopeKind,
        kInputGainKind,
        kHeadAmpGainKind,
        kHeadAmpTrimKind,
        kHeadAmpCompensationKind,
        kHeadAmpFilterKind,
        kPhantomPowerKind,
    };
    Quillmark::int32 bindInputFunction();
    Quillmark::int32 bindInputFunctionSplit();
    Quillmark::int32 bindInputFunctionSpread();
    Quillmark::int32 bindInputParameter(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 kind);
    // A changed target of a head-amp mode goes to the head-amp parameter it mirrors (and to
    // the other head amps feeding the channel); a locked one snaps back.
    void pushHeadAmpValue();

    // The panner kinds a channel's "Panner" child names by its title.
    enum PannerKind : Quillmark::int32 { kStereoPanner,
        kSurroundPanner,
        kMixConverter,
        kOtherPanner };
    // Knob function 3 on the three layouts: the panner parameters by knob position.
    Quillmark::int32 bindPannerSplit();
    Quillmark::int32 bindPannerSpread();
    Quillmark::int32 bindPannerStrip();
    // Knob function 10: the panner on the strip channels; on the focus layouts a whole
    // channel strip (input, output, panner, foldbacks, sends, dynamics, equaliser).
    Quillmark::int32 bindStripDefault();
    Quillmark::int32 bindStripDefaultSplit();
    Quillmark::int32 bindStripDefaultSpread();
    // Panner parameter kind 0 to 24 of the channel's panner.
    Quillmark::int32 bindPannerParameter(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 kind);
    // Mode 13: the combined pan value moves "panX" and "panX2" of the focus channel's panner
    // by the same offset from where they stood at the touch.
    Quillmark::int32 stepStereoCombined(Quillmark::int32 steps);

    // Knob function 0: the quick-control slot selector on row 0, the quick control on row 1
    // (or the focused parameter while the host focuses one and the knob is not locked).
    Quillmark::int32 bindQuickControlFunction();
    Quillmark::int32 bindQuickControl(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 n);
    Quillmark::int32 bindQuickControlSlotSelector();
    // Knob function 11: the parameter of the open insert's plug-in at the knob's map index,
    // the map's entry while the knob is locked, else the parameter the host focuses.
    Quillmark::int32 bindPluginFunction();
    Quillmark::int32 bindPluginParameter(Quillmark::TrackMixer::IMixerObject* plugin, Quillmark::int32 index);
    // The layout of the remote-control maps the strips open under the unit's client name.
    static const Quillmark::TrackMixer::RemoteMappingLayout& remoteLayout();
    // The plug-in of the open insert slot, or null; no reference for the caller.
    Quillmark::TrackMixer::IMixerObject* openInsertPlugin() const;
    bool isParameterLocked() const;
    // Functions 0 and 11 bind again every 100 ms; a change is recorded and shown.
    void refreshQuickControlFunction();
    void refreshPluginFunction();
    // A plug-in under the strip's channel went: its map is emptied, and an open editor of it
    // closes back to the insert slots.
    Quillmark::int32 onPluginRemoved(Quillmark::FUnknown* plugin);
    // The knob's function goes back to the insert slots, and the open plug-in editor closes.
    void backToInsertSlots();
    // Closes the plug-in editor the unit opened and forgets its insert; nothing while none is
    // open or without the console device.
    void closeOpenPlugin();
    // A panner the knobs do not know: entry n of its remote-control map.
    Quillmark::int32 bindMappedPannerParameter(Quillmark::TrackMixer::IMixerObject* panner, Quillmark::int32 n);

    // Knob function 4: a send's level (kind 0), pan (1) or destination (2).
    enum SendKind : Quillmark::int32 { kSendLevel,
        kSendPan,
        kSendOutput };
    Quillmark::int32 bindSendFunction();
    Quillmark::int32 bindSendParameter(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 kind,
        Quillmark::int32 send);
    // Knob function 9: the channel's VCA input (which 0) or output channels (1).
    Quillmark::int32 bindVcaFunction();
    Quillmark::int32 bindVcaParameter(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 which);

    // The effect's name in the dynamics slot the knob watches; empty without one.
    Quillmark::String effectTypeText() const;
    // While the console device shows one dynamics module at a time, the one of slotValue.
    void applyExclusiveChannelStrip();
    // The console knob shows nothing in black; 1 without console device or strip.
    Quillmark::int32 clearConsoleKnob();
    // The palette entry 0 to 46 becomes the LED colour (each component squared / 255); any
    // other index changes nothing (1).
    Quillmark::int32 setLedColour(Quillmark::int32 index);
    // The console knob takes the palette entry 0 to 46; 1 for another index or without
    // console device or strip.
    Quillmark::int32 setConsoleColour(Quillmark::int32 index);
    // The palette entry as 0xRRGGBB; index 0 to 46.
    static Quillmark::uint32 paletteColour(Quillmark::int32 index);

    // Moves slotValue by steps within the mode's bound; 1 when the new index is outside it or
    // there is no channel to count on.
    Quillmark::int32 stepSlot(Quillmark::int32 steps);
    // Steps the touched, valid target by the rule of the mode (scrolls an open selector when
    // the target is not touched or stepping is off); 1 without a valid target.
    Quillmark::int32 stepTarget(Quillmark::int32 steps);
    // Opens the console device's selector on value (null: the target); 1 without console
    // device or selector.
    Quillmark::int32 openSelector(Quillmark::IValue* value, Quillmark::int32 flag);
    // Closes an open selector, writing its choice when apply, with the mixer's plug-in
    // editor preferences held off meanwhile.
    void closeSelector(bool apply);
    void confirmSelector();
    // Opens the editor of the insert the knob points at; 0 when the knob function changed.
    Quillmark::int32 openInsertEditor();

    // The focus channel: B for strips 8 to 15 and A for 0 to 7 while B is set, else A, else
    // the strip's channel; null when none. No reference for the caller.
    Quillmark::TrackMixer::IMixerObject* focusChannel() const;
    // The selector values, the shared twins while the unit is linked; null when the unit
    // has none.
    Quillmark::IValue* functionValue() const;
    Quillmark::IValue* slotValue() const;
    Quillmark::IValue* pluginPageValue() const;
    Quillmark::IValue* editRowValue() const;
    Quillmark::IValue* eqViewValue() const;
    Quillmark::IValue* sendViewValue() const;
    Quillmark::IValue* foldbackViewValue() const;
    Quillmark::IValue* knobModeValue() const;
    // Always the unit's own.
    Quillmark::IValue* insertSlotValue() const;
    Quillmark::IValue* trimLockValue() const;

    // The parameter index of the open plug-in this knob works on the page of pluginPageValue.
    Quillmark::int32 pluginParameterIndex() const;

    Quillmark::IValue* target() const { return m_target.get(); }
    Quillmark::int32 mode() const { return m_mode; }
    bool isCoarse() const { return m_coarse; }
    bool isTouched() const { return m_touched; }
    bool selectsType() const { return m_selectsType; }
    bool isStepEnabled() const { return m_stepEnabled; }
    Quillmark::int32 activeColour() const { return m_activeColour; }
    Quillmark::int32 idleColour() const { return m_idleColour; }
    bool hostHasTools() const { return m_hostHasTools; }
    Quillmark::uint8 knobRow() const { return m_knobRow; }
    Quillmark::int32 stripIndex() const { return m_stripIndex; }
    Quillmark::TrackMixer::IPopupSelector* selector() const { return m_selector.get(); }
    Quillmark::UTimer* timer(TimerTag tag) const;

    // Summed encoder detents.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // Dependency notifications of the watched values.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Each idle call: a requested head-amp recheck.
    void onIdle();
    // IDeviceDependent: the strip's channel or the open insert's channel goes, a head-amp
    // change.
    void notify(Quillmark::FUnknown* object, Quillmark::int32 code) override;
    // IPopupSelectorNotification: the user closed the selector.
    void popupClosed(Quillmark::TrackMixer::IPopupSelector* selector, Quillmark::int32 flags) override;

private:
    // Whether the unit reads the shared twins now.
    Quillmark::IValue* selectorValue(Quillmark::int32 role) const;
    Quillmark::IValue* ownValue(Quillmark::int32 role) const;
    Quillmark::IValue* touchValue() const;
    Quillmark::IValue* pushValue() const;
    Quillmark::TrackMixer::IConsoleStrip* consoleStrip() const;
    Quillmark::int32 knobIndex() const;

    // The binder of the knob function (1: nothing bound) and the screen setup.
    Quillmark::int32 bindFunction(Quillmark::int32 function);
    Quillmark::int32 bindScreenSetup();
    Quillmark::int32 bindDynamics();
    Quillmark::int32 bindPanner();
    Quillmark::int32 bindPannerAt(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 position);
    // The panner of channel's strip default: row 0 the left-right pan, row 1 the second pan
    // (stereo, not in balance mode) or the front-rear pan (surround); nothing for another.
    Quillmark::int32 bindDefaultPanner(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 row);
    void watchPannerType(Quillmark::TrackMixer::IMixerObject* panner);
    Quillmark::int32 bindCombinedPan(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::int32 bindStereoType(Quillmark::TrackMixer::IMixerObject* channel);
    // The head-amp control follows the channel, and the knob its value reports.
    void attachHeadAmp(Quillmark::TrackMixer::IMixerObject* channel);
    // The head-amp kind of the row on position (focus layouts) or slotValue (strip channels).
    Quillmark::int32 headAmpRowKind() const;
    Quillmark::int32 bindHeadAmpParameter(Quillmark::int32 kind);
    Quillmark::String headAmpText() const;
    // The knob takes candidate as its target (keeping its touch), shown with the name of its
    // owner's parameter.
    Quillmark::int32 showFollowedTarget(Quillmark::IValue* candidate, const Quillmark::char8* name);
    void refreshFunction(Quillmark::int32 result);
    Quillmark::TrackMixer::IMixerObject* insertSlotObject() const;
    void showHeadAmpValue(Quillmark::IValue* changed);
    Quillmark::int32 bindEq();
    // The type selector of the module on effectTypeValue.
    Quillmark::int32 bindModuleType(Quillmark::int32 module, Quillmark::FUnknown* owner);
    void watchEffectType(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 module);
    // Sets the target (watched) and the binding's flags, colours and mode.
    void takeTarget(Quillmark::IValue* value);
    void sendLed();
    void push();
    void updateTouch();
    void resetTarget();
    void stepByMode(Quillmark::int32 steps, bool coarse);
    // The label a closing selector leaves on the console knob.
    void showSelectorLabel();
    Quillmark::int32 slotBound(Quillmark::TrackMixer::IMixerObject* channel) const;
    Quillmark::int32 insertSlotCount(Quillmark::TrackMixer::IMixerObject* channel) const;
    bool offersSixteenSlots() const;

    void watch(Quillmark::FUnknown* object);
    void unwatch(Quillmark::FUnknown* object);
    // Forgets a watched value (no longer watched).
    void drop(Quillmark::IPtr<Quillmark::IValue>& value);
    void postToSelf(const Quillmark::char8* name);
    void postToGroup(Quillmark::int32 group, const Quillmark::char8* name);
    void readHostTools();

    KIV_Device* m_knobDevice;
    Quillmark::uint8 m_knobAreaId;
    Quillmark::int32 m_stripIndex;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    UnitValues* m_unitValues;
    Quillmark::IPtr<Quillmark::TrackMixer::IConsoleDevice> m_consoleDevice;
    Quillmark::uint8 m_knobRow;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_stripChannel;
    Quillmark::IPtr<Quillmark::IValue> m_target;
    Quillmark::IPtr<Quillmark::IValue> m_panXValue;
    Quillmark::IPtr<Quillmark::IValue> m_panX2Value;
    Quillmark::IPtr<Quillmark::IValue> m_companionA;
    Quillmark::IPtr<Quillmark::IValue> m_companionB;
    bool m_stepEnabled { false };
    bool m_coarse { true };
    bool m_fineModifier { false };
    bool m_selectsType { false };
    bool m_fixedLabel { false };
    Quillmark::OPtr<Quillmark::TrackMixer::IPopupSelector> m_selector;
    StripMap* m_stripMap;
    UnitState* m_unitState;
    Quillmark::int32 m_activeColour { 0 };
    Quillmark::int32 m_idleColour { 0 };
    Quillmark::OPtr<Quillmark::UTimer> m_refreshTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_coarseTimer;
    Quillmark::int32 m_mode { kUnbound };
    Quillmark::IPtr<Quillmark::IValue> m_knobTouchValue;
    bool m_touched { false };
    Quillmark::IPtr<Quillmark::IValue> m_pannerTypeValue;
    Quillmark::int32 m_savedPanX { 0 };
    Quillmark::int32 m_savedPanX2 { 0 };
    Quillmark::OPtr<Quillmark::UTimer> m_panTimer;
    bool m_panSaved { false };
    Quillmark::IPtr<Quillmark::IValue> m_effectTypeValue;
    Quillmark::IPtr<Quillmark::IValue> m_exclusiveStripValue;
    Quillmark::IPtr<Quillmark::IValue> m_sendDestinationWatch;
    // Compared by identity, not held.
    Quillmark::FUnknown* m_controlRoomObject { nullptr };
    // The values attach watches, kept to stop watching them.
    std::array<Quillmark::IPtr<Quillmark::IValue>, 17> m_watched;
    std::unique_ptr<StripHeadAmpCtrl> m_headAmpCtrl;
    bool m_targetValid { false };
    Quillmark::int32 m_lastKnobMode { 0 };
    Quillmark::String m_headAmpLabel;
    Quillmark::IPtr<Quillmark::IValue> m_headAmpParameter;
    Quillmark::int32 m_headAmpLastValue { 0 };
    bool m_headAmpRecheck { false };
    bool m_hostHasTools { false };
    Quillmark::int32 m_qcSlot { 0 };
    Quillmark::OPtr<Quillmark::TrackMixer::IRemoteMappingService> m_pluginRemoteService;
    Quillmark::OPtr<Quillmark::TrackMixer::IQuickControls> m_quickControls;
    Quillmark::IPtr<Quillmark::IValue> m_heldTarget;
    Quillmark::String m_heldName;
    bool m_qcTargetValid { false };
    StripServiceLinks<MultiFunctionKnob> m_serviceLinks;
};

// The "INSERTS" label of knob function 6 on knob when channel has inserts; 1 otherwise.
Quillmark::int32 bindInsertsLabel(MultiFunctionKnob& knob, Quillmark::TrackMixer::IMixerObject* channel);
// The panner kind of panner (a channel's "Panner" child) by its title.
Quillmark::int32 pannerKindOf(Quillmark::TrackMixer::IMixerObject* panner);
// The panner parameter kind of a knob position 0 to 15 on panner; -1 for none.
Quillmark::int32 pannerParameterAt(Quillmark::TrackMixer::IMixerObject* panner, Quillmark::int32 position);
// The pan holder of channel (itself for a MIDI channel, else its "Panner", which may be
// missing) and the pan value's name; false, with nothing stored, for a channel that is
// neither a MIDI channel nor has a channel strip.
bool findPanValue(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::TrackMixer::IMixerObject*& holder,
    const Quillmark::char8*& name);
// Whether candidate lies in the tree of object's children (depth first); false for null.
bool isDescendantOf(Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* candidate);
// The value of that name ("effectType", "on") of the channel's slot of module 0 to 4, or null.
Quillmark::IValue* findDynamicsSlotValue(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 module,
    const Quillmark::char8* name);
// A new string value of the host's value factory, or null without one.
Quillmark::IPtr<Quillmark::IValue> createHostStringValue(Quillmark::IHostServiceDirectory* hostContext);

} // namespace JLU
