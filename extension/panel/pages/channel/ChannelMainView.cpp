/*
 * Binds the switches, bars, number fields, knob labels and texts of a page to the host values of
 * the shown channel. bindChannelValues gathers the values with takeValues, stores and observes
 * them with holdValues and hands them to the controls; unbindChannelValues lets them go. In
 * between, update passes a changed value to the helper that knows it, and notify turns released
 * push buttons into lists, tab changes or a value toggle. The held values are raw pointers, null
 * where the channel lacks one. createContent has to run before activation or binding, which use
 * the controls without checking them.
 */
#include "extension/panel/pages/channel/ChannelMainView.h"

#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_BasicParameters.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_DirectRouting.h"
#include "extension/model/KIV_Instrument.h"
#include "extension/model/KIV_Model.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/shared/LevelCrossbar.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/popups/ListBoxPopupDouble.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SoloListen.h"

#include "ui/application/menus/UMenu.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IHostTranslation.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kMainBackground = "ch_main_back";
constexpr const char8* kMainSoloListenMessage = "SoloListen";
constexpr const char8* kMainTimerMessage = "Timer";

// Channel kinds beyond those KIV_Model names.
constexpr int32 kMainGroupChannel = 3;
constexpr int32 kMainRewire = 7;
constexpr int32 kMainMidiChannel = 8;

// The EQ part's "editSetting" and the instrument's "effectType".
constexpr int32 kMainEditSettingPosition = 2;
constexpr int32 kMainEffectTypePosition = 2;
constexpr int32 kMainSummingPosition = 0;
constexpr int32 kMainDestinationOnPosition = 0;
constexpr int32 kMainDestinationBusPosition = 1;

// A push switch is a momentary button whose release notify acts on; a toggle works on the host
// value bound to it.
constexpr int32 kMainPushStyle = 0;
constexpr int32 kMainToggleStyle = 1;

// The numeric fields and the texts.
constexpr int32 kMainFontSize = 14;
constexpr int32 kMainFieldAlignment = 2;
constexpr char16 kMainFieldDecimal = 0x2E;
constexpr int32 kMainHighCutLength = 5;
constexpr int32 kMainLowCutLength = 3;
constexpr int32 kMainGainLength = 6;
constexpr uint32 kMainWhite = 0xFFFFFFFF;
constexpr uint32 kMainBlack = 0xFF000000;
constexpr int32 kMainLeftAligned = 0x1;
constexpr int32 kMainRightAligned = 0x2;

// The label pane: slot flags, value styles and second-row flags.
constexpr uint8 kMainLowCutSlot = 0;
constexpr uint8 kMainHighCutSlot = 1;
constexpr uint8 kMainGainSlot = 2;
constexpr uint8 kMainCutSlotFlag = 5;
constexpr uint8 kMainGainSlotFlag = 18;
constexpr uint8 kMainHpfSlotFlag = 6;
constexpr uint8 kMainPhantomSlotFlag = 16;
constexpr uint8 kMainLevelSlotFlag = 0;
constexpr uint8 kMainOnRowFlag = 1;
constexpr uint8 kMainPhaseRowFlag = 3;
constexpr uint8 kMainPlainRowFlag = 0;
constexpr uint32 kMainCutStyle = 0;
constexpr uint32 kMainGainStyle = 37;
constexpr uint32 kMainLevelStyle = 1;
constexpr uint32 kMainMidiLevelStyle = 0;

// The fader marker runs over this many pixels, less its own height.
constexpr int32 kMainFaderTravel = 203;

// The host versions from which an instrument channel's MIDI channel is shown.
struct MainHostVersion {
    const char8* name;
    int32 major;
    int32 minor;
};
// Each entry is the last version still treated as old, so the limit itself is excluded: for the
// first host 6.4 is old and 6.5 is new. A host name outside this table never counts as new.
constexpr MainHostVersion kMainLastOldVersions[] = { { "Tessly", 6, 4 }, { "Lumbra", 7, 4 } };

// The basic part's value of name.
IValue* mainBasicValue(KIV_ChParameters* part, const char8* name)
{
    // The index of a name in kNames is also the position of its value in the part, so the two
    // orders have to agree. A name that is not in the table gives null, which the page treats like
    // a value the channel lacks.
    const auto& names = KIV_BasicParameters::kNames;
    for (size_t i = 0; i < names.size(); ++i) {
        if (std::strcmp(names[i], name) == 0)
            return KIV_ChParameters::hostValueAt(part, int32(i));
    }
    return nullptr;
}

// The routing values of a channel kind: input and output names, null for none.
struct MainRouting {
    const char8* input;
    const char8* output;
};

// The routing values have different names by channel kind. Group, effect and kind 7 channels have
// no input here and the sampler channel has no output; a kind without a case of its own gets the
// two bus names. Where a name is null, takeValues leaves the held routing null.
MainRouting mainRoutingOf(int32 kind)
{
    switch (kind) {
    case kMainGroupChannel:
    case KIV_Model::kFxChannel:
    case kMainRewire:
        return { nullptr, "outputBus" };
    case KIV_Model::kSynth:
        return { "input", "outputBus" };
    case kMainMidiChannel:
        return { "input", "output" };
    case KIV_Model::kSamplerChannel:
        return { "input", nullptr };
    default:
        return { "inputBus", "outputBus" };
    }
}

// The number after the first "." of text, or -1; text stops at the first character that
// is no digit.
int32 mainNumberAt(const char8* text)
{
    // The first character is checked because strtol would also accept leading blanks or a sign,
    // and would give 0 for plain text. With the check "12.5" gives 12 and "x5" gives -1.
    if (!text || *text < '0' || *text > '9')
        return -1;
    return int32(std::strtol(text, nullptr, 10));
}

} // namespace

// Without a host context the device and port services stay null, and the code that registers with
// them allows for that.
ChannelMainView::ChannelMainView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, kMainBackground)
    , m_deviceService(hostContext ? queryHostService<IHostDeviceChangeRegistry>(hostContext) : nullptr)
    , m_portRegistry(hostContext ? queryHostService<IHostPortList>(hostContext) : nullptr)
    , m_translation(hostContext ? queryHostService<IHostTranslation>(hostContext) : nullptr)
    , m_headAmpControl(std::make_unique<KIV::KIV_HeadAmpRemoteCtrl>(hostContext))
{
}

ChannelMainView::~ChannelMainView()
{
    // Covers a page that is destroyed without a deactivate, as the registry would otherwise keep a
    // pointer to a dead object. The flag is set only after a successful registration, so
    // m_deviceService is not null here.
    if (m_deviceRegistered)
        m_deviceService->removeAudioDeviceDependent(this);
    if (m_portRegistry)
        unobserve(m_portRegistry.get());
}

tresult ChannelMainView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAudioDeviceDependent>(iid, this, obj))
        return kResultOk;
    return ChannelCommonView::queryInterface(iid, obj);
}

bool ChannelMainView::isNewHostVersion(const char8* name, const char8* version)
{
    if (!name || !version)
        return false;
    // The number is taken from behind the last blank, and a text without a blank counts as old.
    // "Name 6.5.10" gives major 6 and minor 5; the parts after that are not read. A number without
    // a dot keeps minor -1, so against the limit 6.4 "Name 6" is old and "Name 8" is new.
    const char8* blank = std::strrchr(version, ' ');
    const int32 major = blank ? mainNumberAt(blank + 1) : -1;
    const char8* dot = blank ? std::strchr(blank + 1, '.') : nullptr;
    const int32 minor = dot ? mainNumberAt(dot + 1) : -1;
    for (const MainHostVersion& last : kMainLastOldVersions) {
        // The major number decides and the minor one only breaks a tie, so 7.0 is newer than 6.4
        // although its minor number is smaller.
        if (std::strcmp(name, last.name) == 0)
            return major > last.major || (major == last.major && minor > last.minor);
    }
    return false;
}

Rect ChannelMainView::destinationRect(const Rect& rect, int32 n)
{
    // Moves the rectangle of the first destination down by n pitches and keeps its size, so one
    // constant serves a whole column of switches, buttons or texts. n counts from 0, which gives
    // rect itself.
    return Rect(rect.left, rect.top + kDestinationPitch * n, rect.right, rect.bottom + kDestinationPitch * n);
}

void ChannelMainView::readHostVersion()
{
    const OPtr<IHostApplicationInfo> info
        = hostContext() ? queryHostService<IHostApplicationInfo>(hostContext()) : nullptr;
    // takeValues reads this flag to decide whether a kSynth channel gets a MIDI channel value, so
    // it has to be set before the first binding. Without host information it keeps its former
    // setting.
    if (info)
        m_newHostVersion = isNewHostVersion(info->getApplicationName(), info->getApplicationVersion());
}

void ChannelMainView::createContent()
{
    m_headAmpControl->update();
    if (m_portRegistry)
        observe(m_portRegistry.get());
    readHostVersion();
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    takeAccessorStates();
    createHeadAmpValues();
    m_soloListenSetting = getSoloListenSetup(directory.get());
    // The pictures are loaded before the controls are built, because buildControls takes
    // m_soloBitmap and buildLabelPane takes m_onIconBitmap; the other order would hand them on
    // empty. The solo and listen pictures are both kept so that applySoloRule can swap them later.
    m_soloBitmap = getPanelBitmap(*this, "ch_main_btn_solo");
    m_listenBitmap = getPanelBitmap(*this, "ch_main_btn_l");
    m_faderMarkerBitmap = getPanelBitmap(*this, "triangle_index");
    m_phantomBackBitmap = getPanelBitmap(*this, "label_btn_back_red");
    m_onIconBitmap = getPanelBitmap(*this, "label_icon_on");
    m_lockIconBitmap = getPanelBitmap(*this, "label_icon_lock");
    buildControls();
    buildPopups();
    buildLabelPane();
    ChannelCommonView::createContent();
}

void ChannelMainView::buildControls()
{
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    // Push buttons get the page as their target, which is how notify hears of them. The toggles
    // below get none, since they act on the host value that bindToggle attaches.
    auto push = [this](const Rect& rect, const char8* bitmap) {
        auto* button = adopt(*this, new USwitch(URect(rect), getPanelBitmap(*this, bitmap), kMainPushStyle));
        button->setTarget(this, 0);
        return button;
    };
    auto toggle = [this](const Rect& rect, UBitmap* bitmap) {
        return adopt(*this, new USwitch(URect(rect), bitmap, kMainToggleStyle));
    };
    m_hostButton = push(kHostButtonRect, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1");
    m_filterBypassSwitch = toggle(kFilterBypassRect, getPanelBitmap(*this, "ch_btn_bypass"));
    m_presetButton = push(kFilterPresetRect, "ch_eq_btn_push_list");
    UBitmap* green[3] = { getPanelBitmap(*this, "ch_bar_green_l"), getPanelBitmap(*this, "ch_bar_green_r"),
        getPanelBitmap(*this, "ch_bar_green_c") };
    UBitmap* white[3] = { getPanelBitmap(*this, "ch_bar_white_l"), getPanelBitmap(*this, "ch_bar_white_r"),
        getPanelBitmap(*this, "ch_bar_white_c") };
    m_highCutBar = adopt(*this, new LevelCrossbar(hostContext(), displayManager(), URect(kHighCutBarRect), LevelCrossbar::kReachToRight, green[0], green[1], green[2]));
    m_lowCutBar = adopt(*this, new LevelCrossbar(hostContext(), displayManager(), URect(kLowCutBarRect), LevelCrossbar::kGrowFromLeft, green[0], green[1], green[2]));
    m_gainBar = adopt(*this, new LevelCrossbar(hostContext(), displayManager(), URect(kGainBarRect), LevelCrossbar::kFromCentre, white[0], white[1], white[2]));
    UFont font(kSansFont, kMainFontSize, UFont::kBold);
    // A number field and the bar for the same setting get the same host value in
    // bindChannelValues, so the two cannot show different settings.
    auto field = [&](const Rect& rect, int32 length) {
        auto* edit = adopt(*this, new NumKeyEdit(URect(rect), nullptr, updateHandler(), length, font, kMainFieldAlignment, kMainFieldDecimal, UColor(kMainWhite), UColor(kMainBlack)));
        addNumEdit(edit);
        return edit;
    };
    m_highCutEdit = field(kHighCutEditRect, kMainHighCutLength);
    m_lowCutEdit = field(kLowCutEditRect, kMainLowCutLength);
    m_gainEdit = field(kGainEditRect, kMainGainLength);
    // The index in m_rowButtons has a fixed meaning: 0 is the input, 1 the instrument, 2 the MIDI
    // channel and 3 the automation mode. setButtonStates, notify and unbindChannelValues use these
    // numbers directly, so a new order has to be carried through all of them.
    m_rowButtons[0] = push(kInputRowRect, "ch_main_btn_pulldown_l");
    m_rowButtons[1] = push(kInstrumentRowRect, "ch_main_btn_pulldown_l");
    m_rowButtons[2] = push(kMidiChannelRowRect, "ch_main_btn_pulldown");
    m_instrumentEditButton = push(kEditButtonRect, "ch_main_btn_e");
    m_samplerEditButton = push(kEditButtonRect, "ch_sampler_btn_push_e");
    // The two edit buttons lie on the same rectangle, so at most one may be visible. Both start
    // hidden, and setButtonStates shows one by the channel kind, which cannot be kSynth and
    // kSamplerChannel at once.
    m_instrumentEditButton->hide();
    m_samplerEditButton->hide();
    m_rowButtons[3] = push(kAutomationRowRect, "ch_main_btn_pulldown_l");
    m_highSlopeButton = push(kHighSlopeRect, "ch_main_btn_pulldown_s");
    m_lowSlopeButton = push(kLowSlopeRect, "ch_main_btn_pulldown_s");
    m_phaseSwitch = toggle(kPhaseRect, getPanelBitmap(*this, "ch_main_btn_phase"));
    m_summingSwitch = toggle(kSummingRect, getPanelBitmap(*this, "ch_main_btn_summing"));
    for (int32 n = 0; n < kDestinationCount; ++n) {
        char8 name[32];
        // The pictures are numbered from 1 while the loop counts from 0, so the first destination
        // takes "ch_main_btn_on_1".
        std::snprintf(name, sizeof name, "ch_main_btn_on_%d", int(n + 1));
        m_destinationOn[size_t(n)] = toggle(destinationRect(kDestinationOnRect, n), getPanelBitmap(*this, name));
        m_destinationButtons[size_t(n)] = push(destinationRect(kDestinationRect, n), "ch_main_btn_pulldown");
    }
    m_muteSwitch = toggle(kMuteRect, getPanelBitmap(*this, "ch_main_btn_mute"));
    m_soloSwitch = toggle(kSoloRect, m_soloBitmap.get());
    m_monitorSwitch = toggle(kMonitorRect, getPanelBitmap(*this, "ch_main_btn_monitor"));
    m_recordSwitch = toggle(kRecordRect, getPanelBitmap(*this, "ch_main_btn_rec"));
    // The meter needs the host's meter scale; without it the page has no meter.
    if (queryHostService<TrackMixer::IMeterScale>(hostContext()))
        m_levelMeter = adoptRef(new LevelMeter(hostContext(), this, URect(kMeterRect), LevelMeter::kVertical));
}

void ChannelMainView::buildLabelPane()
{
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = new LabelPane(directory.get(), model(), displayManager(), 0);
    // One row of the table below. A null text or icon is skipped, so the slot keeps what it has;
    // the second flag 0xFF is only a filler, as the flag is copied just together with an icon.
    struct SlotSetup {
        uint8 slot;
        uint8 flag;
        const char8* text;
        UBitmap* secondIcon;
        uint8 secondFlag;
    };
    UBitmap* on = m_onIconBitmap.get();
    const SlotSetup setups[] = {
        { kMainLowCutSlot, kMainCutSlotFlag, "LC", on, kMainOnRowFlag },
        { kMainHighCutSlot, kMainCutSlotFlag, "HC", on, kMainOnRowFlag },
        { kMainGainSlot, kMainGainSlotFlag, "Gain", getPanelBitmap(*this, "label_icon_phase"), kMainPhaseRowFlag },
        { kHeadAmpGainSlot, kMainGainSlotFlag, nullptr, nullptr, 0xFF },
        { kHeadAmpTrimSlot, kMainGainSlotFlag, nullptr, nullptr, 0xFF },
        { kHeadAmpHpfSlot, kMainHpfSlotFlag, nullptr, on, kMainOnRowFlag },
        { kHeadAmpPhantomSlot, kMainPhantomSlotFlag, nullptr, on, kMainPlainRowFlag },
        { kLevelSlot, kMainLevelSlotFlag, "Level", getPanelBitmap(*this, "label_icon_read"), kMainOnRowFlag },
    };
    for (const SlotSetup& setup : setups) {
        LabelPane::Slot& slot = pane->slotData(setup.slot);
        slot.ledColor = setup.flag;
        if (setup.text)
            pane->setFirstText(setup.slot, utf8String(setup.text));
        if (setup.secondIcon) {
            slot.secondIcon = setup.secondIcon;
            slot.secondColor = setup.secondFlag;
        }
    }
    // The level slot is the only one that gets a third icon here. Its three rows show the volume,
    // the read state and the write state, which setFilterSlots or refreshLabelSlot7 puts in.
    LabelPane::Slot& level = pane->slotData(kLevelSlot);
    level.thirdIcon = getPanelBitmap(*this, "label_icon_write");
    level.thirdColor = kMainPlainRowFlag;
    // Observing these slot values is what brings their changes to update and from there to
    // touchStateChanged, which marks the matching bar.
    for (uint8 slot : { kMainLowCutSlot, kMainHighCutSlot, kMainGainSlot })
        observe(pane->slotValue(slot));
    addSubview(pane);
    setLabelPane(pane);
}

void ChannelMainView::activate()
{
    // Drops a rebind left over from an earlier device change, which onIdle would otherwise still
    // carry out.
    m_rebindPending = false;
    m_headAmpControl->update();
    ChannelCommonView::activate();
    if (LabelPane* pane = labelPane()) {
        // Takes over the state the slots have now, because touchStateChanged follows only later
        // changes. Without this a bar could keep an outdated mark from the last time the page was
        // shown.
        m_highCutBar->setFocused(pane->slotState(kMainHighCutSlot));
        m_lowCutBar->setFocused(pane->slotState(kMainLowCutSlot));
        m_gainBar->setFocused(pane->slotState(kMainGainSlot));
    }
    for (LevelCrossbar* bar : { m_highCutBar, m_lowCutBar, m_gainBar })
        bar->activate();
    if (viewManager()) {
        for (ListBoxPopup* popup : popups()) {
            // This extra reference goes with the popup's place in the view manager and is given
            // back in deactivate once removeSubview has succeeded. Without the pair the popup
            // would either leak or be freed too early.
            popup->addRef();
            viewManager()->addSubview(popup);
        }
    }
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    // The flag pairs each join with one leave. While joined, the page gets the "SoloListen"
    // message, on which handleMessage chooses the role of the solo button again.
    if (m_soloListenSetting && !m_soloListenJoined) {
        setSoloListenReceiver(directory.get(), true, this);
        m_soloListenJoined = true;
    }
    KIV::KIV_PRAMAccessorManager* headAmps = KIV::KIV_PRAMAccessorManager::getInstance();
    // Joins only with a manager, a messenger and a group number other than 0; otherwise the next
    // activate tries again. The group brings the parameter changes that handleMessage passes to
    // headAmpParameterChanged.
    if (headAmps && headAmps->messageGroup() != 0 && !m_headAmpJoined && FMessenger::instance()) {
        FMessenger::instance()->addToGroup(headAmps->messageGroup(), this);
        m_headAmpJoined = true;
    }
    // Only kResultOk sets the flag, so a refused registration is not removed later and is tried
    // again at the next activate.
    if (m_deviceService && !m_deviceRegistered)
        m_deviceRegistered = m_deviceService->addAudioDeviceDependent(this) == kResultOk;
}

void ChannelMainView::deactivate()
{
    if (m_deviceRegistered) {
        m_deviceService->removeAudioDeviceDependent(this);
        m_deviceRegistered = false;
    }
    if (m_soloListenJoined) {
        const OPtr<IHostServiceDirectory> directory
            = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
        setSoloListenReceiver(directory.get(), false, this);
        m_soloListenJoined = false;
    }
    KIV::KIV_PRAMAccessorManager* headAmps = KIV::KIV_PRAMAccessorManager::getInstance();
    if (m_headAmpJoined && headAmps && FMessenger::instance())
        FMessenger::instance()->removeFromGroup(headAmps->messageGroup(), this);
    // Cleared even when the manager or the messenger was not there to leave the group, so that the
    // next activate joins afresh.
    m_headAmpJoined = false;
    for (ListBoxPopup* popup : popups()) {
        popup->buttonReleased(false);
        if (viewManager() && viewManager()->removeSubview(popup))
            popup->release();
    }
    dropMenus();
    for (LevelCrossbar* bar : { m_highCutBar, m_lowCutBar, m_gainBar })
        bar->deactivate();
    // From here on the controls let go of the host values. The held pointers are not changed by
    // these two calls; that is left to holdValues and forgetValues.
    resetFilterFields();
    unbindToggles();
    if (m_levelMeter) {
        m_levelMeter->clear();
        m_levelMeter->stop();
    }
    m_phantomTimer->stop();
    ChannelCommonView::deactivate();
    clearLabelSlots();
}

void ChannelMainView::onIdle()
{
    ChannelCommonView::onIdle();
    if (!m_rebindPending)
        return;
    // deviceChanged only sets the mark, so several device changes between two idle calls cost one
    // rebind. The mark is cleared before the work, so a change reported during the rebind is kept
    // for the next idle call.
    m_rebindPending = false;
    // The head amp control is brought up to date first, because bindChannelValues goes on to
    // bindHeadAmp.
    m_headAmpControl->update();
    bindChannelValues();
}

void ChannelMainView::deviceChanged()
{
    m_rebindPending = true;
}

// Collects the values of the shown channel into the caller's arrays and leaves m_held alone, so
// holdValues still has the old pointers to replace. The arrays have to come in filled with null:
// entries that do not apply to the channel may stay unwritten, and without a channel the method
// returns at once. m_instrumentLocked is the one member set here.
void ChannelMainView::takeValues(std::array<IValue*, kHeldValueCount>& values,
    std::array<IValue*, kDestinationCount>& on, std::array<IValue*, kDestinationCount>& bus)
{
    KIV_Channel* shown = channel();
    if (!shown)
        return;
    const int32 kind = shown->kind();
    KIV_ChParameters* basic = shown->getParameters(KIV_ChParameters::kBasicParameters, false);
    const MainRouting routing = mainRoutingOf(kind);
    values[kInputRouting] = routing.input ? mainBasicValue(basic, routing.input) : nullptr;
    values[kOutputRouting] = routing.output ? mainBasicValue(basic, routing.output) : nullptr;
    struct Named {
        HeldValue which;
        const char8* name;
    };
    static constexpr Named kBasicNames[] = { { kFilterBypass, "bypass" }, { kFilterPreset, "preset" },
        { kHighCutOn, "highCutOn" }, { kHighCutFreq, "highCutFreq" }, { kHighCutSlope, "highCutSlope" },
        { kLowCutOn, "lowCutOn" }, { kLowCutFreq, "lowCutFreq" }, { kLowCutSlope, "lowCutSlope" },
        { kInputGain, "inputGain" }, { kInputPhase, "inputPhase" }, { kMute, "mute" }, { kSolo, "solo" },
        { kSoloDefeat, "soloDefeat" }, { kListen, "listen" }, { kRecordEnable, "recordEnable" },
        { kMonitor, "monitor" } };
    for (const Named& named : kBasicNames)
        values[named.which] = mainBasicValue(basic, named.name);
    // A sampler channel shows no MIDI channel, and a kSynth channel shows it only with a host
    // version that isNewHostVersion accepts. For a kSynth channel in the first host, version 6.4
    // leaves the entry null and 6.5 looks the value up.
    const bool midiChannelShown
        = kind != KIV_Model::kSamplerChannel && (kind != KIV_Model::kSynth || m_newHostVersion);
    values[kMidiChannel] = midiChannelShown ? mainBasicValue(basic, "channel") : nullptr;
    values[kAutomationMode] = kind == KIV_Model::kAudioChannel ? mainBasicValue(basic, "track:automationMode") : nullptr;
    values[kEditSetting]
        = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kEQ, true), kMainEditSettingPosition);
    auto* instrument = static_cast<KIV_Instrument*>(shown->getParameters(KIV_ChParameters::kInstrument, true));
    values[kInstrumentType] = KIV_ChParameters::hostValueAt(instrument, kMainEffectTypePosition);
    // A rack instrument serves several channels: the channel does not replace it.
    m_instrumentLocked = instrument && instrument->rack();
    // A MIDI channel keeps its plain output value; its summing and direct destination entries stay
    // null.
    if (kind == kMainMidiChannel)
        return;
    auto* direct = static_cast<KIV_DirectRouting*>(shown->getParameters(KIV_ChParameters::kDirectRouting, true));
    // Without a direct routing object the plain output routing stays in force and the on and bus
    // entries remain null.
    if (!direct || !direct->currentObject())
        return;
    values[kSummingMode] = KIV_ChParameters::hostValueAt(direct, kMainSummingPosition);
    for (int32 n = 0; n < kDestinationCount; ++n) {
        KIV_DirectRoutingSlot* slot = direct->slot(n);
        on[size_t(n)] = KIV_ChParameters::hostValueAt(slot, kMainDestinationOnPosition);
        bus[size_t(n)] = KIV_ChParameters::hostValueAt(slot, kMainDestinationBusPosition);
    }
    // With direct routing the first destination takes the place of the plain output, so this entry
    // is emptied. drawTexts relies on this either-or: it writes the direct destinations only when
    // kOutputRouting is null.
    values[kOutputRouting] = nullptr;
}

void ChannelMainView::holdValues(const std::array<IValue*, kHeldValueCount>& values,
    const std::array<IValue*, kDestinationCount>& on, const std::array<IValue*, kDestinationCount>& bus)
{
    for (size_t i = 0; i < m_held.size(); ++i) {
        // The observation moves from the old value to the new one before the pointer is
        // overwritten; afterwards the old value could no longer be found to stop observing it.
        replaceObservedValue(m_held[i], values[i]);
        m_held[i] = values[i];
    }
    for (size_t i = 0; i < size_t(kDestinationCount); ++i) {
        replaceObservedValue(m_directOn[i], on[i]);
        m_directOn[i] = on[i];
        replaceObservedValue(m_directBus[i], bus[i]);
        m_directBus[i] = bus[i];
    }
}

void ChannelMainView::forgetValues()
{
    // Only the pointers are emptied and nothing is called on the values, so this also works while
    // the host is destroying them. The next holdValues then starts from null entries.
    m_held.fill(nullptr);
    m_directOn.fill(nullptr);
    m_directBus.fill(nullptr);
}

void ChannelMainView::bindToggle(USwitch* toggle, IValue* value)
{
    // The old value is detached first, even when the new one is the same. heldValueChanged depends
    // on this when it passes in the value already bound to set the switch up afresh.
    bindValue(toggle, nullptr);
    bindControlValue(toggle, value, true);
}

bool ChannelMainView::soloListenOn() const
{
    // A missing setting counts as off, which leaves the solo button in its normal role.
    return m_soloListenSetting && m_soloListenSetting->getValue() != 0;
}

// Gives the one solo button its role. With listen on, it shows the listen picture and works on
// kListen. Otherwise it works on kSolo, but only when the channel has a solo defeat value and that
// value is 0; with defeat at 1, or without the value, the button is left unbound and disabled.
void ChannelMainView::applySoloRule()
{
    if (soloListenOn()) {
        m_soloSwitch->setImage(m_listenBitmap.get());
        bindToggle(m_soloSwitch, held(kListen));
        return;
    }
    m_soloSwitch->setImage(m_soloBitmap.get());
    IValue* defeat = held(kSoloDefeat);
    if (defeat && defeat->getValue() == 0) {
        bindToggle(m_soloSwitch, held(kSolo));
        return;
    }
    bindValue(m_soloSwitch, nullptr);
    m_soloSwitch->setValueEnabled(false);
}

// Works out from the held values which buttons can be pressed and which are visible, so it has to
// run after holdValues and again after a change of a value it asks.
void ChannelMainView::setButtonStates()
{
    KIV_Channel* shown = channel();
    const int32 kind = shown ? shown->kind() : -1;
    m_hostButton->setValueEnabled(shown != nullptr);
    m_rowButtons[0]->setValueEnabled(usableValue(held(kInputRouting)) != nullptr);
    IValue* instrument = held(kInstrumentType);
    m_rowButtons[1]->setValueEnabled(kind == KIV_Model::kSynth && usableValue(instrument) && !m_instrumentLocked);
    m_rowButtons[2]->setValueEnabled(usableValue(held(kMidiChannel)) != nullptr);
    m_rowButtons[3]->setValueEnabled(usableValue(held(kAutomationMode)) != nullptr);
    // Entry 0 of the effect type is treated as no instrument: the edit button needs 1 or more,
    // just as drawTexts does for the name. The lock is not asked here, so a rack instrument cannot
    // be replaced from this page but its tab can still be opened.
    const bool instrumentEdit = kind == KIV_Model::kSynth && instrument && instrument->getValue() >= 1;
    if (instrumentEdit)
        m_instrumentEditButton->show();
    else
        m_instrumentEditButton->hide();
    if (kind == KIV_Model::kSamplerChannel)
        m_samplerEditButton->show();
    else
        m_samplerEditButton->hide();
    // The preset value only has to exist, whereas the bypass value has to be usable. That is why
    // heldValueChanged calls this method again after a change of the bypass.
    m_presetButton->setValueEnabled(held(kFilterPreset) && usableValue(held(kFilterBypass)));
    m_highSlopeButton->setValueEnabled(usableValue(held(kHighCutSlope)) != nullptr);
    m_lowSlopeButton->setValueEnabled(usableValue(held(kLowCutSlope)) != nullptr);
    for (int32 n = 0; n < kDestinationCount; ++n) {
        bool enabled = usableValue(m_directOn[size_t(n)]) != nullptr;
        // The first button also serves the plain output routing, which is held only when the
        // channel has no direct routing.
        if (n == 0)
            enabled = enabled || usableValue(held(kOutputRouting));
        m_destinationButtons[size_t(n)]->setValueEnabled(enabled);
    }
}

void ChannelMainView::setFilterBars()
{
    IValue* bypass = held(kFilterBypass);
    // A cut bar is on only while the filter is not bypassed and its own switch is on. Bypass 0
    // with highCutOn 1 turns the high cut bar on; bypass 1, or no bypass value, turns both cut
    // bars off. The gain bar is not affected.
    const bool filterOn = bypass && bypass->getValue() == 0;
    IValue* highOn = held(kHighCutOn);
    IValue* lowOn = held(kLowCutOn);
    m_highCutBar->setCustomOn(filterOn && highOn && highOn->getValue() != 0);
    m_lowCutBar->setCustomOn(filterOn && lowOn && lowOn->getValue() != 0);
}

void ChannelMainView::setFilterSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    struct FilterSlot {
        uint8 slot;
        HeldValue main;
        uint32 style;
        HeldValue second;
    };
    static constexpr FilterSlot kFilterSlots[] = { { kMainLowCutSlot, kLowCutFreq, kMainCutStyle, kLowCutOn },
        { kMainHighCutSlot, kHighCutFreq, kMainCutStyle, kHighCutOn }, { kMainGainSlot, kInputGain, kMainGainStyle, kInputPhase } };
    // Each slot shows the frequency or gain in its first row and the matching switch in its
    // second, which is enabled only while that switch value is usable.
    for (const FilterSlot& filter : kFilterSlots) {
        pane->setValue(filter.slot, held(filter.main), filter.style);
        IValue* second = held(filter.second);
        pane->setSecondValue(filter.slot, second, false);
        pane->slotData(filter.slot).secondEnabled = usableValue(second) != nullptr;
    }
    // With the level on knob 8 the base class fills the level slot through refreshLabelSlot7, so
    // it must not be overwritten here.
    if (levelOnKnob8())
        return;
    const uint32 style = channel() && !isMidiChannel() ? kMainLevelStyle : kMainMidiLevelStyle;
    pane->setValue(kLevelSlot, volumeValue(), style);
    pane->setSecondValue(kLevelSlot, readEnableValue(), false);
    pane->setThirdValue(kLevelSlot, writeEnableValue(), false);
}

void ChannelMainView::bindChannelValues()
{
    // takeValues returns early without a channel, so the lock left by the former channel has to be
    // cleared before the call.
    m_instrumentLocked = false;
    // The local arrays start as null, so a value that the new channel lacks replaces the former
    // channel's pointer with null. Everything after holdValues reads through the held entries,
    // which is why collecting and holding have to come first.
    std::array<IValue*, kHeldValueCount> values {};
    std::array<IValue*, kDestinationCount> on {};
    std::array<IValue*, kDestinationCount> bus {};
    takeValues(values, on, bus);
    holdValues(values, on, bus);
    bindToggle(m_filterBypassSwitch, held(kFilterBypass));
    bindToggle(m_phaseSwitch, held(kInputPhase));
    bindToggle(m_summingSwitch, held(kSummingMode));
    for (int32 n = 0; n < kDestinationCount; ++n)
        bindToggle(m_destinationOn[size_t(n)], isMidiChannel() ? nullptr : m_directOn[size_t(n)]);
    bindToggle(m_muteSwitch, held(kMute));
    m_highCutBar->setValue(held(kHighCutFreq));
    m_lowCutBar->setValue(held(kLowCutFreq));
    m_gainBar->setValue(held(kInputGain));
    m_highCutEdit->setValue(held(kHighCutFreq));
    m_lowCutEdit->setValue(held(kLowCutFreq));
    m_gainEdit->setValue(held(kInputGain));
    setFilterBars();
    applySoloRule();
    bindToggle(m_monitorSwitch, held(kMonitor));
    bindToggle(m_recordSwitch, held(kRecordEnable));
    if (m_levelMeter)
        feedMeter(*m_levelMeter);
    // Lists opened for the former values are closed, so that none goes on offering entries of the
    // channel shown before.
    closePopups();
    setButtonStates();
    setFilterSlots();
    bindHeadAmp();
    ChannelCommonView::bindChannelValues();
}

void ChannelMainView::resetFilterFields()
{
    for (LevelCrossbar* bar : { m_highCutBar, m_lowCutBar, m_gainBar })
        bar->clearValue();
    for (NumKeyEdit* edit : { m_highCutEdit, m_lowCutEdit, m_gainEdit })
        edit->setValue(nullptr);
}

void ChannelMainView::unbindToggles()
{
    std::vector<USwitch*> toggles { m_filterBypassSwitch, m_phaseSwitch, m_summingSwitch, m_muteSwitch, m_soloSwitch,
        m_monitorSwitch, m_recordSwitch };
    toggles.insert(toggles.end(), m_destinationOn.begin(), m_destinationOn.end());
    for (USwitch* toggle : toggles) {
        // Both steps are needed: the first detaches the switch from the host value, the second
        // disables the switch that is now without one.
        bindValue(toggle, nullptr);
        toggle->setValueEnabled(false);
    }
}

void ChannelMainView::clearLabelSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (uint8 slot = 0; slot < LabelPane::kSlotCount; ++slot) {
        pane->clearValue(slot);
        pane->clearSecondValue(slot);
        pane->clearThirdValue(slot);
    }
}

void ChannelMainView::unbindChannelValues()
{
    clearHeadAmp();
    m_headAmpControl->setChannel(nullptr);
    // The pointers are forgotten before the controls are reset, so nothing that runs afterwards
    // can reach a value of the leaving channel through held().
    forgetValues();
    m_hostButton->setValueEnabled(false);
    m_rowButtons[1]->setValueEnabled(false);
    m_instrumentEditButton->hide();
    m_samplerEditButton->hide();
    resetFilterFields();
    unbindToggles();
    if (m_levelMeter)
        m_levelMeter->clear();
    clearLabelSlots();
    ChannelCommonView::unbindChannelValues();
}

// Decides who owns the level slot. With the level on knob 8 the base class fills it and the meter
// stops; otherwise the page writes the volume with its read and write states and runs the meter.
// draw asks the same question, so the slot and the picture change over together.
void ChannelMainView::refreshLabelSlot7()
{
    if (levelOnKnob8()) {
        if (m_levelMeter)
            m_levelMeter->stop();
        ChannelCommonView::refreshLabelSlot7();
        return;
    }
    if (m_levelMeter) {
        m_levelMeter->start();
        invalidate(kMeterRect);
    }
    if (LabelPane* pane = labelPane()) {
        // No channel and a MIDI channel both take the MIDI style; setFilterSlots makes the same
        // choice, and the two have to stay alike.
        const uint32 style = channel() && !isMidiChannel() ? kMainLevelStyle : kMainMidiLevelStyle;
        pane->setFirstText(kLevelSlot, utf8String("Level"));
        pane->setValue(kLevelSlot, volumeValue(), style);
        pane->setSecondValue(kLevelSlot, readEnableValue(), false);
        pane->setThirdValue(kLevelSlot, writeEnableValue(), false);
        pane->markDirty(kLevelSlot);
    }
}

void ChannelMainView::invalidate(const Rect& rect)
{
    // An inactive page asks for no redraw, so the callers need not check the state themselves.
    if (isActive() && viewManager())
        viewManager()->invalidRect(URect(rect));
}

// Returns true when the value was recognised and handled, which ends the search in update. update
// passes no null value, so an empty held entry can never match.
bool ChannelMainView::heldValueChanged(IValue* value)
{
    struct Redraw {
        HeldValue which;
        USwitch* ChannelMainView::*button;
        Rect text;
    };
    // A change of these values can alter both whether a button may be pressed and the text shown
    // for it, so both are refreshed. The output routing uses the text rectangle of the first
    // destination, because drawTexts writes it there.
    const Redraw redraws[] = { { kInputRouting, nullptr, kInputTextRect },
        { kHighCutSlope, &ChannelMainView::m_highSlopeButton, kHighSlopeTextRect },
        { kLowCutSlope, &ChannelMainView::m_lowSlopeButton, kLowSlopeTextRect },
        { kMidiChannel, nullptr, kMidiChannelTextRect }, { kAutomationMode, nullptr, kAutomationTextRect },
        { kOutputRouting, nullptr, kDestinationTextRect } };
    for (const Redraw& redraw : redraws) {
        if (value == held(redraw.which)) {
            setButtonStates();
            invalidate(redraw.text);
            return true;
        }
    }
    if (value == held(kFilterBypass)) {
        // The bypass affects more than its own switch: the preset button depends on whether it is
        // usable and the cut bars on its value, so all three are renewed.
        bindToggle(m_filterBypassSwitch, value);
        setButtonStates();
        setFilterBars();
    } else if (value == held(kFilterPreset)) {
        invalidate(Rect());
    } else if (value == held(kHighCutOn) || value == held(kLowCutOn)) {
        // The on value decides the state of the bar and also fills the second row of the label
        // slot.
        setFilterBars();
        setFilterSlots();
    } else if (value == held(kInputPhase)) {
        bindToggle(m_phaseSwitch, value);
    } else if (value == held(kMonitor)) {
        bindToggle(m_monitorSwitch, value);
    } else if (value == held(kRecordEnable)) {
        bindToggle(m_recordSwitch, value);
    } else if (value == held(kSolo) || value == held(kSoloDefeat)) {
        // The button is bound either to solo or to listen, so a change counts only in the mode
        // that uses the value.
        if (m_soloListenSetting && !soloListenOn())
            applySoloRule();
    } else if (value == held(kListen)) {
        if (soloListenOn())
            applySoloRule();
    } else if (value == held(kInstrumentType)) {
        setButtonStates();
        invalidate(kInstrumentTextRect);
    } else if (value == volumeValue()) {
        invalidate(kFaderMarkerRect);
    } else {
        // The cut frequencies and the input gain end here as well, since the bars, fields and
        // label slots were given those values directly.
        return false;
    }
    return true;
}

bool ChannelMainView::destinationValueChanged(IValue* value)
{
    for (int32 n = 0; n < kDestinationCount; ++n) {
        const size_t i = size_t(n);
        // drawTexts writes a destination's name only while its on value is usable, so a change of
        // the on value redraws the text too.
        if (value == m_directOn[i] && !isMidiChannel()) {
            bindToggle(m_destinationOn[i], value);
            setButtonStates();
            invalidate(destinationRect(kDestinationTextRect, n));
            return true;
        }
        if (value == m_directBus[i]) {
            setButtonStates();
            invalidate(destinationRect(kDestinationTextRect, n));
            return true;
        }
    }
    return false;
}

bool ChannelMainView::touchStateChanged(IValue* value)
{
    LabelPane* pane = labelPane();
    if (!pane)
        return false;
    const std::pair<uint8, LevelCrossbar*> bars[] = { { kMainLowCutSlot, m_lowCutBar }, { kMainHighCutSlot, m_highCutBar },
        { kMainGainSlot, m_gainBar } };
    for (const auto& [slot, bar] : bars) {
        // The state is read from the slot again instead of being taken from the value, which gives
        // the same result as the first setting in activate.
        if (value == pane->slotValue(slot)) {
            bar->setFocused(pane->slotState(slot));
            return true;
        }
    }
    return false;
}

void ChannelMainView::update(FUnknown* changed, int32 message)
{
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    // Asked before the base class sees the message: should that lead to unbindChannelValues, the
    // held values would be empty and the comparison would fail.
    const bool inputGoing = value && held(kInputRouting) && value.get() == held(kInputRouting)
        && (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed);
    ChannelCommonView::update(changed, message);
    if (inputGoing) {
        // The end of the input routing is taken as the sign that its channel is going too, so the
        // whole channel is forgotten. Kinds without an input routing, such as group channels, do
        // not come this way.
        forgetShownChannel();
        return;
    }
    if (!changed || message != IDependent::kChanged)
        return;
    const bool accessorState = changed == static_cast<FUnknown*>(m_accessorStateA.get())
        || changed == static_cast<FUnknown*>(m_accessorStateB.get());
    // A change of the ports or of the accessor states does not name a single channel value, so
    // everything is bound again instead of one control.
    if (accessorState || (m_portRegistry && changed == static_cast<FUnknown*>(m_portRegistry.get()))) {
        bindChannelValues();
        return;
    }
    if (!value)
        return;
    // The first helper that recognises the value ends the search. The slot states are asked last,
    // as they belong to the label pane and not to the channel.
    if (heldValueChanged(value.get()) || destinationValueChanged(value.get()) || headAmpShownChanged(value.get()))
        return;
    touchStateChanged(value.get());
}

void ChannelMainView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    // Picks the moment a push button is let go: its value is then back at 0, while the change to
    // pressed is ignored, so an action runs once per click. A button without a value object
    // matches nothing.
    auto released = [sender](USwitch* button) {
        UValue* value = button ? button->getValueObject() : nullptr;
        return value && sender == value && value->getValue() == 0;
    };
    if (released(m_hostButton)) {
        // Flips the setting between 0 and 1, since 1 - 0 is 1 and 1 - 1 is 0. A channel without
        // the setting leaves the button without effect.
        if (IValue* edit = held(kEditSetting))
            edit->setValueNotify(1 - edit->getValue(), true);
    } else if (released(m_rowButtons[0])) {
        openInputList();
    } else if (released(m_rowButtons[1])) {
        openInstrumentList();
    } else if (released(m_rowButtons[2])) {
        openValueList(*m_midiChannelPopup, held(kMidiChannel), kMidiChannelRowRect);
    } else if (released(m_instrumentEditButton)) {
        owner()->selectTab(IChannelTabOwner::kInstrumentTab);
    } else if (released(m_samplerEditButton)) {
        owner()->selectTab(IChannelTabOwner::kSamplerTab);
    } else if (released(m_rowButtons[3])) {
        openValueList(*m_automationPopup, held(kAutomationMode), kAutomationRowRect);
    } else if (released(m_presetButton)) {
        openPresetList();
    } else if (released(m_highSlopeButton)) {
        openValueList(*m_highSlopePopup, held(kHighCutSlope), kHighSlopeRect);
    } else if (released(m_lowSlopeButton)) {
        openValueList(*m_lowSlopePopup, held(kLowCutSlope), kLowSlopeRect);
    } else {
        for (int32 n = 0; n < kDestinationCount; ++n) {
            if (released(m_destinationButtons[size_t(n)]))
                openDirectList(n);
        }
    }
}

int32 ChannelMainView::handleMessage(FMessage& message)
{
    if (message.isMessage(kMainSoloListenMessage) && isActive()) {
        applySoloRule();
        invalidate(kSoloRect);
    }
    // The message carries its timer, which is compared so that the message of another timer is not
    // taken for the phantom timer's.
    if (message.isMessage(kMainTimerMessage) && message.getObject(kMainTimerMessage) == static_cast<CmObject*>(m_phantomTimer.get())
        && isActive())
        phantomTimerFired();
    if (message.isMessage(KIV::KIV_PRAMAccessorManager::kUpdateMessage) && isActive()) {
        const OPtr<IValue> changed = adoptRef(
            queryInterfaceOf<IValue>(message.getInterface(KIV::KIV_PRAMAccessorManager::kValueAttribute)));
        headAmpParameterChanged(changed.get());
    }
    // The base class gets the message in every case, also when it was handled above.
    return ChannelCommonView::handleMessage(message);
}

bool ChannelMainView::onMouseDown(UPoint& p)
{
    // A press on one of the three bars selects the number field of the same setting; a press
    // elsewhere passes null and so selects none.
    NumKeyEdit* target = nullptr;
    if (kHighCutBarRect.pointInside(p))
        target = m_highCutEdit;
    else if (kLowCutBarRect.pointInside(p))
        target = m_lowCutEdit;
    else if (kGainBarRect.pointInside(p))
        target = m_gainEdit;
    if (isActive() && viewManager())
        viewManager()->setFocusedEdit(target);
    // While a field has the focus the press ends here, otherwise the base class gets it. The
    // answer is true either way, so the press counts as handled.
    if (viewManager() && viewManager()->focusedEdit())
        return true;
    ChannelCommonView::onMouseDown(p);
    return true;
}

void ChannelMainView::drawTexts(UDrawDevice& port, const URect& update)
{
    UFont font(kSansFont, kMainFontSize, UFont::kBold);
    font.setColor(UColor(kMainWhite));
    port.setFont(font);
    Rect savedClip;
    port.getClipRect(savedClip);
    // A null value means nothing to draw, which lets the calls below put their condition into the
    // argument. Each text is clipped to its own rectangle, and the saved clip is set back so that
    // later drawing is not cut off.
    auto text = [&](IValue* value, const Rect& rect, int32 alignment) {
        if (!value || !update.intersects(rect))
            return;
        port.setClipRect(rect);
        drawPanelTextWrapped(port, valueText(value).c_str(), rect, alignment);
        port.setClipRect(savedClip);
    };
    IValue* input = held(kInputRouting);
    // Entry 0 of the routings and of the instrument is left blank: an input value of 3 draws its
    // text, 0 draws nothing. The MIDI channel and the automation mode are drawn whatever their
    // entry.
    text(usableValue(input) && input->getValue() != 0 ? input : nullptr, kInputTextRect, kMainLeftAligned);
    IValue* instrument = held(kInstrumentType);
    text(instrument && instrument->getValue() > 0 ? instrument : nullptr, kInstrumentTextRect, kMainLeftAligned);
    text(held(kMidiChannel), kMidiChannelTextRect, kMainRightAligned);
    text(held(kAutomationMode), kAutomationTextRect, kMainLeftAligned);
    text(usableValue(held(kHighCutSlope)) ? held(kHighCutSlope) : nullptr, kHighSlopeTextRect, kMainRightAligned);
    text(usableValue(held(kLowCutSlope)) ? held(kLowCutSlope) : nullptr, kLowSlopeTextRect, kMainRightAligned);
    IValue* output = held(kOutputRouting);
    if (output) {
        text(output->getValue() != 0 ? output : nullptr, kDestinationTextRect, kMainLeftAligned);
    } else {
        for (int32 n = 0; n < kDestinationCount; ++n) {
            IValue* bus = m_directBus[size_t(n)];
            // A direct destination is written only when its on value is usable and its bus is not
            // at entry 0.
            const bool shown = usableValue(m_directOn[size_t(n)]) && bus && bus->getValue() != 0;
            text(shown ? bus : nullptr, destinationRect(kDestinationTextRect, n), kMainLeftAligned);
        }
    }
    const std::pair<HeldValue, std::pair<const char16*, Rect>> labels[] = { { kHighCutFreq, { u"HC", kHighCutLabelRect } },
        { kLowCutFreq, { u"LC", kLowCutLabelRect } }, { kInputGain, { u"Gain", kGainLabelRect } } };
    for (const auto& [which, label] : labels) {
        // The label depends only on the value being there, so it is drawn for a value that is not
        // usable too.
        if (held(which) && update.intersects(label.second))
            drawPanelText(port, label.first, label.second, kMainLeftAligned);
    }
}

void ChannelMainView::drawFaderMarker(UDrawDevice& port, const URect& update)
{
    IValue* volume = volumeValue();
    UBitmap* marker = m_faderMarkerBitmap.get();
    if (!channel() || isMidiChannel() || !volume || !marker || !update.intersects(kFaderMarkerRect))
        return;
    Rect savedClip;
    port.getClipRect(savedClip);
    port.setClipRect(kFaderMarkerRect);
    // The marker's height is taken off so that it stays within the travel of 203 pixels. A marker
    // 11 pixels high leaves 192: normalized 1 puts it at the top, 0.5 puts it 96 pixels lower and
    // 0 puts it 192 lower, where its bottom edge reaches 203. Adding 0.5 rounds to the nearest
    // pixel.
    const double travel = double(kMainFaderTravel - marker->getHeight());
    const int32 y = kFaderMarkerRect.top + int32(travel * (1.0 - double(volume->getNormalized())) + 0.5);
    port.drawBitmapAt(marker, Point(kFaderMarkerRect.left, y), 0);
    port.setClipRect(savedClip);
}

bool ChannelMainView::draw(const URect& update)
{
    // The base class draws first, so that the texts, the meter and the markers lie above its
    // drawing.
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    drawTexts(port, update);
    // With the level on knob 8 the meter and both markers are left out, matching
    // refreshLabelSlot7, which stops the meter in that case.
    if (levelOnKnob8())
        return true;
    // The meter is not adopted as a subview like the controls, so the page has to draw it itself.
    if (m_levelMeter && update.intersects(kMeterRect))
        m_levelMeter->draw(port, 0);
    drawFaderMarker(port, update);
    drawPhantomMarker(port, update);
    return true;
}
