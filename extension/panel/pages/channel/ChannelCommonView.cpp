/*
 * Keeps a channel page tied to the channel selected in the host and paints that channel's header.
 * Selection changes, mixer notifications and idle polling lead to updateChannel, which picks a
 * channel from the cached list, takes its host values and hands them to the level slider and to
 * the level slot of the label panes. The shown channel must be in that list: emptying the list and
 * calling updateChannel is how the page lets go of a channel. Values it listens to are recorded in
 * one list, so that each is registered once and can be dropped when the host destroys it. activate
 * and deactivate set up and undo this state together with the idle and project registrations.
 */
#include "extension/panel/pages/channel/ChannelCommonView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_BasicParameters.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Value.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/model/SpeakerArrangementNames.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPaneSelector.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/shared/OutputLevelSlider.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"

#include "platform/system/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/ISpeakerArrangement.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

using namespace Quillmark;
using Quillmark::TrackMixer::IChannelBus;
using Quillmark::TrackMixer::IMeterSource;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::ISpeakerArrangement;

namespace {

constexpr const char8* kCommonMixerName = "Mixer";
constexpr const char8* kSelectedName = "selected";
constexpr const char8* kMeterChildName = "meter";

// Positions in the basic parameters' value list.
constexpr int32 kWriteEnablePosition = 0;
constexpr int32 kReadEnablePosition = 1;
constexpr int32 kNamePosition = 2;
constexpr int32 kColorPosition = 3;
constexpr int32 kSelectedPosition = 4;
constexpr int32 kVolumePosition = 5;
constexpr int32 kOutputBusPosition = 9;
constexpr int32 kPeakPosition = 18;
constexpr int32 kAllMeterPosition = 19;
constexpr int32 kAllMeterMaxPosition = 20;
constexpr int32 kMeterMaxPosition = 21;

// The channel kinds without a constant of the model.
constexpr int32 kGroupKind = 3;
constexpr int32 kVcaKind = 4;
constexpr int32 kRewireKind = 7;
constexpr int32 kMidiKind = 8;

// The level slider's modes.
constexpr int32 kAudioSliderMode = 0;
constexpr int32 kMidiSliderMode = 1;

// The level knob's display styles and its label flags.
constexpr uint32 kLevelStyle = 1;
constexpr uint32 kPlainStyle = 0;
constexpr uint8 kSlotFlagShown = 0;
constexpr uint8 kSlotFlagNone = 0xFF;
constexpr uint8 kSecondRowFlag = 1;
constexpr uint8 kThirdRowFlag = 0;
constexpr const char8* kLevelText = "Level";
constexpr const char8* kReadIconName = "label_icon_read";
constexpr const char8* kWriteIconName = "label_icon_write";

// The header's places and fonts.
constexpr Point kColorEdgePlace { 5, 3 };
constexpr Point kKindIconPlace { 8, 13 };
constexpr Rect kNumberRect { 22, 8, 71, 33 };
constexpr Rect kNumberAboveArrangement { 22, 2, 71, 31 };
constexpr Rect kArrangementRect { 7, 28, 71, 39 };
constexpr int32 kNumberFontSize = 24;
constexpr int32 kArrangementFontSize = 11;
constexpr int32 kNameFontSize = 14;
constexpr int32 kRightAligned = 0x2;
constexpr int32 kRightBottom = 0x22;
constexpr int32 kLeftAligned = 0x1;
constexpr uint32 kNumberColor = 0xFF000000;
// Standard colour 11: the number of an input or output channel.
constexpr uint32 kBusNumberColor = 0xFF505050;
constexpr uint32 kNumberOnDarkColor = 0xFFFFFFFF;
constexpr uint32 kNameColor = 0xFFFFFFFF;
// The host's channel colour lies under the number and no skin can change it: the number keeps
// its colour unless it stands below this contrast ratio on the channel's colour, where it is
// black or white, whichever stands out more.
constexpr double kLeastNumberContrast = 3.0;

// The relative luminance of an sRGB colour, 0 black to 1 white, as contrast ratios take it.
double relativeLuminance(uint32 argb)
{
    // Undoes the sRGB transfer curve, which is linear near black and a power curve above it. Byte
    // 0 gives 0 and byte 255 gives 1; the weights below add up to 1, so white has luminance 1.
    const auto linear = [](uint32 byte) {
        const double channel = byte / 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) + 0.0722 * linear(argb & 0xFF);
}

// The order of the two colours does not matter. The result runs from 1 for equal luminances to 21
// for black on white, (1 + 0.05) / (0 + 0.05).
double contrastRatio(uint32 first, uint32 second)
{
    // The list's form returns the pair by value: the other's references would outlive the two
    // luminances.
    const auto [dark, light] = std::minmax({ relativeLuminance(first), relativeLuminance(second) });
    return (light + 0.05) / (dark + 0.05);
}

// The number's colour on a channel of kind coloured argb.
uint32 numberColor(int32 kind, uint32 argb)
{
    // On the grey 0xFF808080, luminance about 0.216, black reaches about 5.3 and is kept. The bus
    // grey reaches only about 2.0 there, so it is replaced; white would give about 3.9 and black
    // 5.3, hence black.
    const bool bus = kind == KIV_Model::kInputChannel || kind == KIV_Model::kOutputChannel;
    const uint32 ink = bus ? kBusNumberColor : kNumberColor;
    if (contrastRatio(ink, argb) >= kLeastNumberContrast)
        return ink;
    // Equal contrast goes to black.
    return contrastRatio(kNumberOnDarkColor, argb) > contrastRatio(kNumberColor, argb) ? kNumberOnDarkColor
                                                                                       : kNumberColor;
}

struct HeaderBitmapName {
    const char8* tessly;
    const char8* other;
};

// The position in this table is the index into m_headerBitmaps, which kindIcon and drawHeader read
// through named constants, so rows must not be reordered on their own.
constexpr std::array<HeaderBitmapName, 11> kHeaderBitmapNames { {
    { "ch_color_edge", "ch_color_edge" },
    { "ch_icon_audio", "ch_icon_audio_lumbra" },
    { "ch_icon_inst", "ch_icon_inst" },
    { "ch_icon_midi", "ch_icon_midi" },
    { "ch_icon_group", "ch_icon_group_lumbra" },
    { "ch_icon_fx", "ch_icon_fx" },
    { "ch_icon_rewire", "ch_icon_rewire" },
    { "ch_icon_vca", "ch_icon_vca" },
    { "ch_icon_sample", "ch_icon_sample" },
    { kReadIconName, kReadIconName },
    { kWriteIconName, kWriteIconName },
} };

// The number of meter channels the slider's meter shows: by its width for a vertical meter,
// by its height for a horizontal one.
int32 meterCapacity(const LevelMeter& meter)
{
    // A vertical meter 15 wide holds (15 - 3) / 2 = 6 channels, a horizontal one 9 high holds (9 -
    // 1) / 2 = 4. A meter too small for the margin would come out negative and is raised to 0.
    const URect& r = meter.rect();
    int32 capacity = 0;
    if (meter.orientation() == LevelMeter::kVertical)
        capacity = (r.right - r.left - 3) / 2;
    else if (meter.orientation() == LevelMeter::kHorizontal)
        capacity = (r.bottom - r.top - 1) / 2;
    return std::max(capacity, 0);
}

// Joins the bits of the arrangement's entries into one mask. The result is 0 when the service is
// missing, the channel is no bus or the call fails, and drawHeader takes 0 to mean that there is
// no arrangement to print.
uint64 busSpeakerMask(FUnknown* hostContext, IMixerObject* channel)
{
    OPtr<ISpeakerArrangement> arrangement = queryHostService<ISpeakerArrangement>(hostContext);
    OPtr<IChannelBus> bus = adoptRef(queryInterfaceOf<IChannelBus>(channel));
    if (!arrangement || !bus || bus->getSpeakerArrangement(arrangement.get()) != kResultOk)
        return 0;
    uint64 mask = 0;
    for (int32 index = 0; index < arrangement->countEntries(); ++index)
        mask |= arrangement->getEntryBits(index);
    return mask;
}

// The arrangement's name, or its speakers' names joined by blanks.
std::string arrangementText(uint64 mask)
{
    std::string text = getSpeakerArrangementName(mask);
    if (!text.empty())
        return text;
    // One name per set bit: a mask of three speakers without a common name gives three names with
    // two blanks between them.
    const int32 count = std::popcount(mask);
    for (int32 n = 0; n < count; ++n) {
        if (n > 0)
            text += ' ';
        text += getSpeakerName(mask, n);
    }
    return text;
}

} // namespace

ChannelCommonView::ChannelCommonView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, const char8* background)
    : TouchPanelView(viewManager, hostContext, model, displayManager, background)
    , m_owner(owner)
{
    QM_ASSERT(owner, "a channel page belongs to a Channel page");
    setHostContext(hostContext);
    // Either service may be null afterwards, so activate tests each before registering with it.
    if (hostContext) {
        m_projectInterface = queryHostService<IHostProjectRegistry>(hostContext);
        m_idleRegistry = queryHostService<IHostIdleService>(hostContext);
    }
}

ChannelCommonView::~ChannelCommonView()
{
    // The flag is set only after a registration through a non-null service, so it also vouches for
    // the pointer. The same goes for the project flag below.
    if (m_idleRegistered)
        m_idleRegistry->removeIdleHandler(this);
    if (m_projectListening)
        m_projectInterface->removeProjectNotification(this);
    if (m_mixer)
        unobserve(m_mixer.get());
    if (m_mixerSelectedValue)
        unobserve(m_mixerSelectedValue.get());
    // Covers a page destroyed without deactivate; after a deactivate the list of observed values
    // has already been emptied.
    stopListeningToChannel();
    m_channelList.removeAll();
}

tresult ChannelCommonView::queryInterface(const FUID& iid, void** obj)
{
    // The idle interface is answered here, and other requests go on to the base class.
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return TouchPanelView::queryInterface(iid, obj);
}

void ChannelCommonView::createContent()
{
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    for (size_t i = 0; i < kHeaderBitmapNames.size(); ++i) {
        const HeaderBitmapName& name = kHeaderBitmapNames[i];
        m_headerBitmaps[i] = getPanelBitmap(*this, tessly ? name.tessly : name.other);
    }
    // Observing the mixer tells update about changes to the channel set, and observing its
    // selected value tells it about a new selection.
    m_mixer = JLU::findHostMixerObject(hostContext(), kCommonMixerName);
    if (m_mixer) {
        observe(m_mixer.get());
        m_mixerSelectedValue = selectedValueOf(m_mixer.get());
        if (m_mixerSelectedValue)
            observe(m_mixerSelectedValue.get());
    }
    // This takes effect only on an active page with the level on the knob; otherwise activate
    // fills the slot through refreshLabelSlot7.
    bindChannelValues();
}

// Searches depth first: the object's own value wins over its children's, and an earlier child's
// subtree over a later one's. Null means that nothing below the object has the value.
IValue* ChannelCommonView::selectedValueOf(IMixerObject* object)
{
    if (!object)
        return nullptr;
    if (IValue* value = object->findValue(kSelectedName))
        return value;
    for (int32 index = 0; index < object->countChildren(); ++index) {
        if (IValue* value = selectedValueOf(object->getChild(index)))
            return value;
    }
    return nullptr;
}

void ChannelCommonView::refillChannelList()
{
    // Emptied first, so that without a model the list is left empty rather than stale.
    m_channelList.removeAll();
    if (model())
        model()->collectChannels(KIV_Model::kAllChannels, m_channelList);
}

// With several channels selected, the first in list order wins. The recreate argument is passed on
// to getParameters: onIdle's polling passes false, while updateChannel passes true.
KIV_Channel* ChannelCommonView::firstSelectedChannel(bool recreate)
{
    for (const IPtr<KIV_Channel>& entry : m_channelList) {
        IValue* selected
            = KIV_ChParameters::hostValueAt(entry->getParameters(KIV_ChParameters::kBasicParameters, recreate), kSelectedPosition);
        if (selected && selected->getValue() != 0)
            return entry.get();
    }
    return nullptr;
}

// Follows the same preference as updateChannel, the selected channel before a selected track's,
// but changes nothing, so onIdle can call it on each pass to see whether an update is due.
IMixerObject* ChannelCommonView::wantedHostChannel()
{
    if (IMixerObject* selected = selectedChannel())
        return selected;
    if (!selectedTrack())
        return nullptr;
    KIV_Channel* entry = firstSelectedChannel(false);
    return entry ? entry->hostObject() : nullptr;
}

bool ChannelCommonView::isMidiChannel() const
{
    return m_channel && m_channel->kind() == kMidiKind;
}

// Without a display manager or its modifier value this reads as no key held.
int32 ChannelCommonView::modifierKeys() const
{
    IValue* modifiers = displayManager() ? displayManager()->modifiers() : nullptr;
    return modifiers ? modifiers->getValue() : 0;
}

// One removal per value is enough, because listenTo and replaceObservedValue do not register a
// value twice. The list is emptied even when there is no update handler.
void ChannelCommonView::stopListeningToChannel()
{
    IUpdateHandler* handler = updateHandler();
    for (IValue* value : m_observedChannelValues) {
        if (handler)
            handler->removeDependent(value, this);
    }
    m_observedChannelValues.clear();
}

// Unregisters nothing; callers run stopListeningToChannel first, which works from its own list and
// not from these fields.
void ChannelCommonView::clearChannelValues()
{
    m_nameValue = m_colorValue = m_volumeValue = m_outputBusValue = nullptr;
    m_readEnableValue = m_writeEnableValue = nullptr;
    m_peakValue = m_allMeterValue = m_meterMaxValue = nullptr;
    m_meterSource = nullptr;
}

void ChannelCommonView::forgetChannel()
{
    // The channel pointers go first, then the listening, then the fields. After that the slider
    // and the label slots are cleared so that they no longer show the old values.
    m_channel = nullptr;
    m_hostChannel = nullptr;
    stopListeningToChannel();
    clearChannelValues();
    if (OutputLevelSlider* slider = m_owner->levelSlider())
        slider->clear();
    unbindChannelValues();
}

void ChannelCommonView::updateChannel(bool force)
{
    // Remembers that the shown channel was dropped, because m_hostChannel is null by then and the
    // comparison further down can no longer tell.
    bool lost = false;
    if (m_hostChannel) {
        // A shown channel that has left the list is released before a new one is looked for, so
        // its values are not used again.
        const bool listed = std::any_of(m_channelList.begin(), m_channelList.end(),
            [this](const IPtr<KIV_Channel>& entry) { return entry->hostObject() == m_hostChannel; });
        if (!listed) {
            forgetChannel();
            lost = true;
        }
    }
    KIV_Channel* wanted = nullptr;
    // A selected channel that is not in the list leaves wanted null; the selected track is
    // consulted only when no channel is selected.
    if (IMixerObject* selected = selectedChannel()) {
        for (const IPtr<KIV_Channel>& entry : m_channelList) {
            if (entry->hostObject() == selected)
                wanted = entry.get();
        }
    } else if (selectedTrack()) {
        wanted = firstSelectedChannel(true);
    }
    if (wanted != m_channel.get())
        m_channel = wanted;
    IMixerObject* wantedHost = m_channel ? m_channel->hostObject() : nullptr;
    // Unforced calls end here while the host channel stays the same. If the old channel was lost
    // and no new one is wanted, both sides are null, and the header still has to be repainted to
    // remove it.
    if (!force && m_hostChannel == wantedHost) {
        if (lost)
            invalidate(Rect());
        return;
    }
    m_hostChannel = wantedHost;
    // Reset here because takeChannelValues sets the masks only when there is a channel.
    m_channelSpeakerMask = 0;
    m_outputSpeakerMask = 0;
    // The values come first, since both the slider and the label slots are fed from the fields
    // this call sets.
    takeChannelValues();
    feedLevelSlider();
    bindChannelValues();
    invalidate(Rect());
}

void ChannelCommonView::takeChannelValues()
{
    KIV_ChParameters* part
        = m_channel ? m_channel->getParameters(KIV_ChParameters::kBasicParameters, true) : nullptr;
    if (m_channel) {
        m_channelSpeakerMask = busSpeakerMask(hostContext(), m_hostChannel);
        if (model())
            m_outputSpeakerMask = model()->outputBusSpeakers(m_hostChannel);
    }
    // These four go through listenTo, so update hears of their changes and of their end. The
    // fields after them are stored without registering.
    listenTo(m_nameValue, KIV_ChParameters::hostValueAt(part, kNamePosition));
    listenTo(m_colorValue, KIV_ChParameters::hostValueAt(part, kColorPosition));
    listenTo(m_volumeValue, KIV_ChParameters::hostValueAt(part, kVolumePosition));
    listenTo(m_outputBusValue, KIV_ChParameters::hostValueAt(part, kOutputBusPosition));
    m_readEnableValue = KIV_ChParameters::hostValueAt(part, kReadEnablePosition);
    m_writeEnableValue = KIV_ChParameters::hostValueAt(part, kWriteEnablePosition);
    m_peakValue = KIV_ChParameters::hostValueAt(part, kPeakPosition);
    m_allMeterValue = KIV_ChParameters::hostValueAt(part, kAllMeterPosition);
    // A MIDI channel takes its maximum from position 21, the other kinds from position 20.
    m_meterMaxValue = KIV_ChParameters::hostValueAt(part, isMidiChannel() ? kMeterMaxPosition : kAllMeterMaxPosition);
    IMixerObject* meter = m_channel ? JLU::findChildByName(m_hostChannel, kMeterChildName) : nullptr;
    m_meterSource = adoptRef(queryInterfaceOf<IMeterSource>(meter));
}

void ChannelCommonView::listenTo(IValue*& field, IValue* value)
{
    // An unchanged value keeps its registration. For a new one the old value must be dropped
    // before the field is overwritten, as the field is what identifies it.
    if (value != field) {
        dropObservedValue(field, true);
        // The search prevents a second registration when the value is already observed through
        // another field.
        if (value && std::find(m_observedChannelValues.begin(), m_observedChannelValues.end(), value) == m_observedChannelValues.end()) {
            m_observedChannelValues.push_back(value);
            if (IUpdateHandler* handler = updateHandler())
                handler->addDependent(value, this);
        }
    }
    field = value;
}

void ChannelCommonView::feedLevelSlider()
{
    OutputLevelSlider* slider = m_owner->levelSlider();
    // The owner may have no slider, and then there is nothing to feed.
    if (!slider)
        return;
    const int32 mode = isMidiChannel() ? kMidiSliderMode : kAudioSliderMode;
    // Single meters are used only if every one of them fits. On a vertical meter 15 wide, six
    // channels are shown singly, while seven switch to the summary values.
    const bool fits = m_meterSource && slider->meter()
        && m_meterSource->countMeters() <= meterCapacity(*slider->meter());
    if (fits)
        slider->setChannel(m_volumeValue, m_peakValue, m_meterSource.get(), mode);
    else
        slider->setChannelSummary(m_volumeValue, m_peakValue, m_allMeterValue, m_meterMaxValue, mode);
}

void ChannelCommonView::feedMeter(LevelMeter& meter)
{
    const bool midi = isMidiChannel();
    // Three steps down: single meters if they fit, then the summary if at least one of its two
    // values exists, and otherwise a cleared meter that still learns whether the channel is MIDI.
    if (m_meterSource && m_meterSource->countMeters() <= meterCapacity(meter))
        meter.setChannel(m_meterSource.get(), midi);
    else if (m_allMeterValue || m_meterMaxValue)
        meter.setChannels(m_allMeterValue, m_meterMaxValue, midi);
    else
        meter.clearChannels(midi);
}

// Returns whether the object was observed. Pass false for unregister when the object is already
// destroyed, so that the update handler is not called with it.
bool ChannelCommonView::dropObservedValue(FUnknown* object, bool unregister)
{
    if (!object)
        return false;
    // Compared as FUnknown pointers, because callers may hold nothing more specific than the
    // changed object.
    auto found = std::find_if(m_observedChannelValues.begin(), m_observedChannelValues.end(),
        [object](IValue* value) { return static_cast<FUnknown*>(value) == object; });
    if (found == m_observedChannelValues.end())
        return false;
    IValue* value = *found;
    m_observedChannelValues.erase(found);
    if (unregister) {
        if (IUpdateHandler* handler = updateHandler())
            handler->removeDependent(value, this);
    }
    return true;
}

// Swaps one observed value for another outside the fields that listenTo manages. Either side may
// be null, which turns the call into a plain add or a plain drop.
void ChannelCommonView::replaceObservedValue(IValue* oldValue, IValue* newValue)
{
    if (oldValue == newValue)
        return;
    dropObservedValue(oldValue, true);
    if (newValue
        && std::find(m_observedChannelValues.begin(), m_observedChannelValues.end(), newValue)
            == m_observedChannelValues.end()) {
        m_observedChannelValues.push_back(newValue);
        if (IUpdateHandler* handler = updateHandler())
            handler->addDependent(newValue, this);
    }
}

void ChannelCommonView::bindControlValue(UControl* control, IValue* hostValue, bool permitted)
{
    QM_ASSERT(control, "a control to bind");
    bindValue(control, hostValue);
    // The control is enabled only if the host value exists, is itself enabled and the caller
    // permits it.
    control->setValueEnabled(hostValue && hostValue->isEnabled() && permitted);
}

// The page's own pane comes first, then those of the selector's pages; pages without a pane are
// left out, so the result holds no null.
std::vector<LabelPane*> ChannelCommonView::panes() const
{
    std::vector<LabelPane*> all;
    if (LabelPane* own = labelPane())
        all.push_back(own);
    if (LabelPaneSelector* selector = labelPaneSelector()) {
        for (int32 index = 0; index < selector->pageCount(); ++index) {
            if (LabelPane* pane = selector->paneOfPage(index))
                all.push_back(pane);
        }
    }
    return all;
}

void ChannelCommonView::bindChannelValues()
{
    if (!isActive() || !m_levelOnKnob8)
        return;
    // The level style is for channels other than MIDI; with a MIDI channel or no channel the slot
    // gets the plain one.
    const uint32 style = m_channel && !isMidiChannel() ? kLevelStyle : kPlainStyle;
    for (LabelPane* pane : panes()) {
        pane->setValue(kLevelSlot, m_volumeValue, style);
        pane->setSecondValue(kLevelSlot, m_readEnableValue, false);
        pane->setThirdValue(kLevelSlot, m_writeEnableValue, false);
    }
}

void ChannelCommonView::unbindChannelValues()
{
    if (!isActive() || !m_levelOnKnob8)
        return;
    for (LabelPane* pane : panes()) {
        pane->clearValue(kLevelSlot);
        pane->clearSecondValue(kLevelSlot);
        pane->clearThirdValue(kLevelSlot);
    }
}

// Unlike bindChannelValues this sets up the whole slot, text, icons and flags included, and does
// not ask whether the page is active. Both branches write the same set of fields, so that
// switching the level on or off leaves nothing behind from the other state.
void ChannelCommonView::refreshLabelSlot7()
{
    const uint32 style = m_channel && !isMidiChannel() ? kLevelStyle : kPlainStyle;
    for (LabelPane* pane : panes()) {
        LabelPane::Slot& slot = pane->slotData(kLevelSlot);
        if (m_levelOnKnob8) {
            slot.ledColor = kSlotFlagShown;
            pane->setFirstText(kLevelSlot, utf8String(kLevelText));
            pane->setValue(kLevelSlot, m_volumeValue, style);
            pane->setSecondValue(kLevelSlot, m_readEnableValue, false);
            slot.secondIcon = m_headerBitmaps[kReadIcon];
            slot.secondColor = kSecondRowFlag;
            pane->setThirdValue(kLevelSlot, m_writeEnableValue, false);
            slot.thirdIcon = m_headerBitmaps[kWriteIcon];
            slot.thirdColor = kThirdRowFlag;
        } else {
            slot.ledColor = kSlotFlagNone;
            pane->setFirstText(kLevelSlot, String());
            pane->setValue(kLevelSlot, nullptr, kPlainStyle);
            pane->setSecondValue(kLevelSlot, nullptr, false);
            slot.secondIcon = nullptr;
            slot.secondColor = kSlotFlagNone;
            pane->setThirdValue(kLevelSlot, nullptr, false);
            slot.thirdIcon = nullptr;
            slot.thirdColor = kSlotFlagNone;
        }
        // Marked last, when the slot data written directly above is complete.
        pane->markDirty(kLevelSlot);
    }
}

void ChannelCommonView::activate()
{
    m_channelListStale = false;
    // The selection and the channel list must both be current before updateChannel, which matches
    // one against the other. The update is forced so that values are taken afresh even for the
    // same host channel.
    updateSelection();
    refillChannelList();
    updateChannel(true);
    TouchPanelView::activate();
    // Comes after the base class has activated the page, because bindChannelValues, reached
    // through updateChannel above, skips an inactive page.
    refreshLabelSlot7();
    // The flags keep a repeated activate from registering the page twice.
    if (m_projectInterface && !m_projectListening) {
        m_projectInterface->addProjectNotification(this);
        m_projectListening = true;
    }
    if (m_idleRegistry && !m_idleRegistered) {
        m_idleRegistry->addIdleHandler(this);
        m_idleRegistered = true;
    }
}

void ChannelCommonView::deactivate()
{
    // Callbacks are stopped first, so that neither the idle service nor a project notification is
    // still registered while the state below is taken apart.
    if (m_idleRegistered) {
        m_idleRegistry->removeIdleHandler(this);
        m_idleRegistered = false;
    }
    if (m_projectListening) {
        m_projectInterface->removeProjectNotification(this);
        m_projectListening = false;
    }
    stopListeningToChannel();
    clearChannelValues();
    // Read before the base class deactivates the page, since isActive belongs to the state that
    // call ends.
    const bool levelShown = m_levelOnKnob8 && isActive();
    TouchPanelView::deactivate();
    m_channel = nullptr;
    m_hostChannel = nullptr;
    m_channelList.removeAll();
    // With the list empty no channel can be found, so this forced pass resets the speaker masks
    // and feeds the slider without a channel.
    updateChannel(true);
    forgetSelection();
    if (!levelShown && !m_levelOnKnob8)
        return;
    // Done by hand because unbindChannelValues returns at once on an inactive page.
    for (LabelPane* pane : panes()) {
        pane->clearValue(kLevelSlot);
        pane->clearSecondValue(kLevelSlot);
        pane->clearThirdValue(kLevelSlot);
    }
}

void ChannelCommonView::onIdle()
{
    if (!isActive())
        return;
    checkSelection();
    // The notifications only mark the list as stale; the refill and the forced update happen here,
    // once for however many changes came in since the last idle call.
    if (m_channelListStale) {
        m_channelListStale = false;
        refillChannelList();
        updateChannel(true);
        invalidate(kColorBox);
        return;
    }
    // Catches a selection that moved without a notification reaching update.
    if (wantedHostChannel() != m_hostChannel)
        updateChannel(false);
}

// Runs when the shown channel's name value goes away. The observed list is emptied first, so that
// stopListeningToChannel, reached through updateChannel, has nothing left to unregister.
void ChannelCommonView::forgetShownChannel()
{
    for (IValue* channelValue : m_observedChannelValues)
        forgetObserved(channelValue);
    m_observedChannelValues.clear();
    auto shown = std::find_if(m_channelList.begin(), m_channelList.end(),
        [this](const IPtr<KIV_Channel>& entry) { return entry.get() == m_channel.get(); });
    // With its entry gone from the list, updateChannel finds the host channel unlisted and forgets
    // it.
    if (shown != m_channelList.end())
        m_channelList.removeAt(int32(shown - m_channelList.begin()));
    updateChannel(false);
}

void ChannelCommonView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    ZSelectedNotification::update(changed, message);
    // The changed object is asked for both interfaces; the branches below depend on which of them
    // it answers.
    OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed));
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (message == IDependent::kChanged) {
        if (object && object.get() == m_mixer.get()) {
            // The list is refilled at once, while the stale mark has onIdle refill it again and
            // force an update of the shown values.
            refillChannelList();
            m_channelListStale = true;
        }
        if (!value)
            return;
        if (value.get() == m_mixerSelectedValue.get()) {
            // A new selection is followed immediately rather than at the next idle call.
            refillChannelList();
            updateChannel(true);
        } else if (value.get() == m_nameValue) {
            invalidate(kNameArea);
        } else if (value.get() == m_colorValue) {
            invalidate(kColorBox);
        } else if (value.get() == m_outputBusValue) {
            // Forced because the host channel is still the same one; an unforced call would return
            // before the output bus's speakers are worked out again.
            updateChannel(true);
        }
        return;
    }
    if (message != IDependent::kDestroyed && message != IDependent::kAboutToBeDestroyed)
        return;
    // An object about to be destroyed can still be unregistered; one already destroyed is just
    // struck from the list.
    const bool unregister = message == IDependent::kAboutToBeDestroyed;
    if (object) {
        dropObservedValue(object.get(), unregister);
        if (object.get() == m_mixer.get()) {
            // An empty list makes updateChannel release the channel that is shown.
            m_channelList.removeAll();
            updateChannel(false);
        }
    }
    if (value) {
        dropObservedValue(value.get(), unregister);
        // The name value stands for the channel as a whole: when it ends, the channel is given up.
        // The field still holds the pointer here, as dropObservedValue touches only the list.
        if (value.get() == m_nameValue)
            forgetShownChannel();
    }
    // Meant for an object that answered neither query; a value already dropped above is simply not
    // found again.
    dropObservedValue(changed, unregister);
}

void ChannelCommonView::projectActivated(FUnknown*) { }

void ChannelCommonView::projectDeactivated(FUnknown*)
{
    forgetSelection();
    // Emptying the list before the update releases the shown channel, and the stale mark lets
    // onIdle look for channels again while the page is active.
    m_channelList.removeAll();
    updateChannel(false);
    m_channelListStale = true;
}

void ChannelCommonView::projectChanged(FUnknown*) { }

void ChannelCommonView::projectClosed(FUnknown*)
{
    // Works like projectDeactivated except that the selection is kept.
    m_channelList.removeAll();
    updateChannel(false);
    m_channelListStale = true;
}

tresult ChannelCommonView::canCloseProject(FUnknown*)
{
    // The page has no objection to any project being closed.
    return kResultOk;
}

void ChannelCommonView::invalidate(const Rect& rect)
{
    // An inactive page requests no repaint.
    if (isActive() && viewManager())
        viewManager()->invalidRect(URect(rect));
}

UBitmap* ChannelCommonView::kindIcon() const
{
    // Needs a channel: m_channel is used untested, and draw checks it before the header is drawn.
    // Kinds outside this list get no icon.
    switch (m_channel->kind()) {
    case KIV_Model::kAudioChannel:
        return m_headerBitmaps[kAudioIcon].get();
    case kGroupKind:
        return m_headerBitmaps[kGroupIcon].get();
    case kVcaKind:
        return m_headerBitmaps[kVcaIcon].get();
    case KIV_Model::kFxChannel:
        return m_headerBitmaps[kFxIcon].get();
    case KIV_Model::kSynth:
        return m_headerBitmaps[kInstrumentIcon].get();
    case kRewireKind:
        return m_headerBitmaps[kRewireIcon].get();
    case kMidiKind:
        return m_headerBitmaps[kMidiIcon].get();
    case KIV_Model::kSamplerChannel:
        return m_headerBitmaps[kSamplerIcon].get();
    default:
        return nullptr;
    }
}

bool ChannelCommonView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    // The header is skipped when the update touches neither of its two areas, and when there is no
    // channel to describe.
    if (!m_channel || !(update.intersects(kColorBox) || update.intersects(kNameArea)))
        return true;
    UDrawPort port(this);
    drawHeader(port);
    return true;
}

void ChannelCommonView::drawHeader(UDrawDevice& port)
{
    // The host's value is used as the colour directly; without one the default colour stands in.
    const uint32 argb = m_colorValue ? uint32(m_colorValue->getValue()) : kDefaultChannelColor;
    port.setBrush(UBrush(UColor(argb)));
    // The colour goes down first, and the edge, the icon and the number are painted over it.
    port.fillRect(kColorBox);
    if (UBitmap* edge = m_headerBitmaps[kColorEdge].get())
        port.drawBitmapAt(edge, kColorEdgePlace, 0);
    if (UBitmap* icon = kindIcon())
        port.drawBitmapAt(icon, kKindIconPlace, 0);
    const UColor textColor(numberColor(m_channel->kind(), argb));
    UFont numberFont(kSansFont, kNumberFontSize, UFont::kBold);
    numberFont.setColor(textColor);
    port.setFont(numberFont);
    char8 number[16];
    // The model counts channels from 0 and the header from 1, so index 0 prints "1". Sixteen
    // characters hold any 32-bit number with its sign and terminator.
    std::snprintf(number, sizeof number, "%d", int(m_channel->index() + 1));
    const String numberText = utf8String(number);
    // With an arrangement to show, the number moves up from top 8 to top 2 to make room for the
    // small line between 28 and 39.
    if (m_channelSpeakerMask == 0) {
        drawPanelText(port, numberText.wideText(), kNumberRect, kRightAligned);
    } else {
        drawPanelText(port, numberText.wideText(), kNumberAboveArrangement, kRightAligned);
        UFont arrangementFont(kSansFont, kArrangementFontSize, UFont::kBold);
        arrangementFont.setColor(textColor);
        port.setFont(arrangementFont);
        const String arrangement = utf8String(arrangementText(m_channelSpeakerMask).c_str());
        drawPanelTextClipped(port, arrangement.wideText(), kArrangementRect, kRightBottom);
    }
    if (!m_nameValue)
        return;
    UFont nameFont(kSansFont, kNameFontSize, UFont::kBold);
    nameFont.setColor(UColor(kNameColor));
    port.setFont(nameFont);
    // The name may wrap past its area, so drawing is clipped to it, and the earlier clip is put
    // back for whatever the port draws next.
    Rect savedClip;
    port.getClipRect(savedClip);
    port.setClipRect(kNameArea);
    drawPanelTextWrapped(port, valueText(m_nameValue).c_str(), kNameArea, kLeftAligned);
    port.setClipRect(savedClip);
}
