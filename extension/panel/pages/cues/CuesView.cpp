/*
 * Shows one column per cue, each bound to the nth "StudioChannel" of the control room: switches,
 * number fields, a level marker, a peak text, a meter and two knob slots. bindAll is the centre:
 * it drops what was recorded earlier, binds switches and fields cue by cue, then brings knobs and
 * meters up to date. Host values are kept as plain pointers in m_values and m_switchValues, so
 * code that lets go of them first checks by address whether they still belong to a channel, then
 * either releases or merely forgets them. Notifications arrive in update, which rebinds everything
 * for the control room itself and passes single values to valueChanged.
 */
#include "extension/panel/pages/cues/CuesView.h"

#include "extension/model/MixerChildLookup.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelBox.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdio>
#include <string>

using namespace Quillmark;
using Quillmark::TrackMixer::IMeterSource;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// Switch kinds: 1 toggles, 2 sets on; 0x100 acts on touch-down.
constexpr int32 kCuToggleOnTouch = 0x101;
constexpr int32 kCuOnOnTouch = 0x102;

constexpr int32 kCuColumnStep = 198;
constexpr uint32 kCuTitleColour = 0xFFC8C8C8;
constexpr uint32 kCuGreyFieldColour = 0xFFA0A0A0;
constexpr uint32 kCuWhite = 0xFFFFFFFF;
constexpr uint32 kCuBlack = 0xFF000000;
constexpr int32 kCuFieldLength = 6;
// Standard colour 0.
constexpr int32 kCuBlackStandard = 0;
// Knob styles: a plain value, a pan from the centre.
constexpr uint32 kCuPlainStyle = 1;
constexpr uint32 kCuPanStyle = LabelPane::kBarFromCentre;
// Knob modes sent with a slot (a level knob, a pan knob) and the button backgrounds of the
// click knob's lamps (green for level, red for pan).
constexpr uint8 kCuLevelKnobFlag = 8;
constexpr uint8 kCuPanKnobFlag = 0;
constexpr uint8 kCuGreenRowIcon = 1;
constexpr uint8 kCuRedRowIcon = 0;
constexpr int32 kCuCentred = 0;
constexpr int32 kCuLeftAligned = 1;

// Indexed by the same name index as m_values, so the order here must match the name constants;
// recordedValuesLive and recordCueValues look up by it.
const char8* const kCuValueNames[] { "name", "volumeMerger", "inputMergerSelected", "clickVolume", "clickPan", "click",
    "volume", "peak" };
// The host value of each switch, in the order of the switch indexes.
const char8* const kCuSwitchValues[] { "inputExtReturnProxy", "inputAuxProxy", "inputMixProxy", "inputMergerSelected",
    "click", "mute" };

URect cuShifted(const URect& rect, int32 dx)
{
    return URect(rect.left + dx, rect.top, rect.right + dx, rect.bottom);
}

const URect kCuTitle = panelBox(26, 53, 171, 15);
const URect kCuMarker = panelBox(191, 102, 5, 226);
// The peak text of the last cue stands four pixels left of the column spacing.
constexpr int32 kCuLastPeakLeft = 758;

} // namespace

CuesView::CuesView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "cues")
    , CR_Device(hostContext)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
{
}

CuesView::~CuesView()
{
    // activate starts the meters and deactivate stops them; this stops them for a view destroyed
    // while active. The pointers are null if createContent never ran.
    for (OPtr<LevelMeter>& meter : m_meters) {
        if (meter)
            meter->stop();
    }
}

URect CuesView::fieldRect(int32 column, int32 cue)
{
    static const URect firstCue[] { panelBox(25, 284, 56, 22), panelBox(25, 345, 56, 22), panelBox(25, 368, 56, 22),
        panelBox(110, 365, 62, 21), panelBox(168, 350, 26, 15), panelBox(115, 106, 76, 218) };
    // An index outside the table gives an empty rectangle rather than a read past its end.
    if (column < kTalkbackLevel || column > kMeter || cue < 0 || cue >= kCueCount)
        return URect(0, 0, 0, 0);
    // By the column spacing the last peak text would stand at 168 + 3 * 198 = 762; the shift is
    // chosen so that its left edge lands on 758.
    if (column == kPeakText && cue == kCueCount - 1)
        return cuShifted(firstCue[kPeakText], kCuLastPeakLeft - firstCue[kPeakText].left);
    return cuShifted(firstCue[column], kCuColumnStep * cue);
}

URect CuesView::levelMarkerRect(int32 cue)
{
    if (cue < 0 || cue >= kCueCount)
        return URect(0, 0, 0, 0);
    return cuShifted(kCuMarker, kCuColumnStep * cue);
}

int32 CuesView::levelMarkerTop(int32 cue, double position, int32 height)
{
    const URect lane = levelMarkerRect(cue);
    // The marker travels the lane's height less its own. In a lane 226 high with a marker 10 high,
    // position 1 gives the lane's top, 0.5 gives 108 below it and 0 gives 216 below it, where the
    // marker's foot meets the lane's end. Adding 0.5 rounds to the nearest pixel.
    return lane.top + int32(double(lane.bottom - lane.top - height) * (1.0 - position) + 0.5);
}

IMixerObject* CuesView::studioChannel(int32 cue)
{
    // Looked up anew at each call, so a cue number means whichever channel is nth at that moment.
    // When an earlier channel is removed, the later ones move down a cue.
    return findNthMixerChannel(controlRoom(), "StudioChannel", cue);
}

IValue* CuesView::cueValue(int32 cue, const char8* name)
{
    IMixerObject* channel = studioChannel(cue);
    return channel ? channel->findValue(name) : nullptr;
}

IValue* CuesView::recorded(int32 name, int32 cue) const
{
    auto entry = m_values[name].find(cue);
    // Null has two meanings here: no entry for the cue, or an entry made for a value the channel
    // did not have.
    return entry == m_values[name].end() ? nullptr : entry->second;
}

void CuesView::createContent()
{
    IPtr<UBitmap> levelIcon = getPanelBitmap(*this, "label_icon_level");
    IPtr<UBitmap> panIcon = getPanelBitmap(*this, "label_icon_pan");
    UFont font(kSansFont, 18, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kCuWhite));
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        // Columns up to kLevel get an edit field; the peak text and the meter have rectangles in
        // fieldRect but are drawn by draw.
        for (int32 column = kTalkbackLevel; column <= kLevel; ++column) {
            auto* edit = new NumKeyEdit(fieldRect(column, cue), nullptr, updateHandler(), kCuFieldLength, font, 0, u'.',
                UColor(kCuWhite), UColor(kCuBlack));
            addNumEdit(edit);
            addSubview(edit);
            m_fields[cue][column] = edit;
        }
    }
    struct SwitchSpec {
        URect rect;
        const char8* bitmap;
        int32 style;
    };
    // The rows follow the switch indexes, as kCuSwitchValues does, so both tables must be
    // reordered together. The last row has no bitmap of its own because its picture depends on the
    // cue.
    const SwitchSpec specs[] {
        { panelBox(24, 119, 58, 40), "button_cue_ext", kCuToggleOnTouch },
        { panelBox(24, 203, 58, 40), "button_cue_cues", kCuOnOnTouch },
        { panelBox(24, 161, 58, 40), "button_cue_mix", kCuToggleOnTouch },
        { panelBox(23, 250, 58, 34), "button_cue_te", kCuToggleOnTouch },
        { panelBox(23, 311, 58, 34), "button_cue_clk", kCuToggleOnTouch },
        { panelBox(23, 76, 58, 30), nullptr, kCuToggleOnTouch },
    };
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        for (int32 index = 0; index < kSwitchCount; ++index) {
            const SwitchSpec& spec = specs[index];
            // Kept in a named string because bitmap may point into it until getPanelBitmap has
            // been called; the first cue uses "button_cue_cue1".
            const std::string muteBitmap = "button_cue_cue" + std::to_string(cue + 1);
            const char8* bitmap = spec.bitmap ? spec.bitmap : muteBitmap.c_str();
            m_switches[cue][index] = adoptRef(
                new USwitch(cuShifted(spec.rect, kCuColumnStep * cue), getPanelBitmap(*this, bitmap), spec.style));
            // Two references are needed: the adopted one stays with m_switches, and this one goes
            // to the view tree.
            m_switches[cue][index]->addRef();
            addSubview(m_switches[cue][index].get());
        }
    }

    // These three values belong to the view. Mode 0 puts the click level on the click knob and
    // mode 1 the click pan; the two selected values mirror the mode as 1 and 0 and serve as the
    // knob's lamps.
    m_clickKnobMode = makeOwnValue(0);
    m_clickLevelSelected = makeOwnValue(1);
    m_clickPanSelected = makeOwnValue(0);
    observe(m_clickKnobMode.get());
    observe(m_clickLevelSelected.get());
    observe(m_clickPanSelected.get());

    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 1));
    addSubview(pane.get());
    // Makes up for the reference that the local pointer gives back at the end of this method, so
    // the view tree keeps its own.
    pane->addRef();
    setLabelPane(pane.get());
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        char8 text[32] = {};
        // Each cue has two neighbouring slots, click first and level second: the third cue, index
        // 2, uses slots 4 and 5.
        const uint8 clickSlot = uint8(2 * cue);
        std::snprintf(text, sizeof(text), "CUE%d Click", int(cue + 1));
        pane->setFirstText(clickSlot, String(text));
        LabelPane::Slot& click = pane->slotData(clickSlot);
        click.secondIcon = levelIcon;
        click.secondColor = kCuGreenRowIcon;
        click.thirdIcon = panIcon;
        click.thirdColor = kCuRedRowIcon;
        // The level slot's knob mode never changes, so it is set once here; the click slot's
        // depends on the level or pan choice and is set in updateKnobs.
        pane->setLedColor(uint8(clickSlot + 1), kCuLevelKnobFlag);
        std::snprintf(text, sizeof(text), "CUE%d Level", int(cue + 1));
        pane->setFirstText(uint8(clickSlot + 1), String(text));
    }

    if (IMixerObject* room = controlRoom())
        m_disableControlRoom = room->findValue("disableControlRoom");
    m_marker = getPanelBitmap(*this, "triangle_index");
    for (int32 cue = 0; cue < kCueCount; ++cue)
        m_meters[cue] = adoptRef(new LevelMeter(hostContext(), this, fieldRect(kMeter, cue), LevelMeter::kVertical));
}

void CuesView::bindAll()
{
    const bool externalReturn = findMixerChannel(controlRoom(), "ExternalReturnChannel") != nullptr;
    // Old pointers go before anything new is bound, since the channels they came from may have
    // been removed or have moved to another cue.
    dropStaleCues();
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        if (!studioChannel(cue)) {
            unbindSwitches(cue, Release::kForget);
            // A cue without a studio channel keeps its switches in the view tree but disabled.
            for (OPtr<USwitch>& control : m_switches[cue]) {
                if (control->isValueEnabled())
                    control->setValueEnabled(false);
            }
            releaseCue(cue, Release::kForget);
            continue;
        }
        for (int32 index = 0; index < kSwitchCount; ++index)
            bindCueControl(cue, kCuSwitchValues[index], index);
        // Has to follow the loop above, because bindCueControl enables a switch when it finds the
        // value, whether or not the room has an external return.
        m_switches[cue][kExtReturn]->setValueEnabled(externalReturn);
        bindFields(cue);
    }
    updateKnobs();
    updateMeters();
}

void CuesView::bindFields(int32 cue)
{
    IMixerObject* channel = studioChannel(cue);
    // The enabled state that bindCueControl has just left on the switches decides which fields get
    // a value, so bindFields must run after the switches of the same cue are bound. A room without
    // a talkback channel therefore has an empty talkback field.
    const bool talkback = m_switches[cue][kTalkback]->isValueEnabled();
    const bool click = m_switches[cue][kClick]->isValueEnabled();
    m_fields[cue][kTalkbackLevel]->setValue(talkback ? channel->findValue("volumeMerger") : nullptr);
    applyColour(cue, kTalkbackLevel, kInputMergerSelected);
    m_fields[cue][kClickLevel]->setValue(click ? channel->findValue("clickVolume") : nullptr);
    applyColour(cue, kClickLevel, kClickValue);
    // A pan needs at least two meters on the channel; a mono channel, or one whose width is
    // unknown (-1), leaves the field empty.
    const bool pan = click && channelWidth(channel) > 1;
    m_fields[cue][kClickPan]->setValue(pan ? channel->findValue("clickPan") : nullptr);
    applyColour(cue, kClickPan, kClickValue);
    m_fields[cue][kLevel]->setValue(channel->findValue("volume"));
}

void CuesView::applyColour(int32 cue, int32 column, int32 governing)
{
    IValue* value = recorded(governing, cue);
    // Grey needs a recorded governing value that reads 0; when none is recorded the field is
    // white.
    const bool grey = value && value->getValue() == 0;
    m_fields[cue][column]->setColorA(UColor(grey ? kCuGreyFieldColour : kCuWhite));
}

bool CuesView::recordedValuesLive(int32 cue)
{
    // Compared by address only: a recorded value may be gone.
    auto belongs = [this](IValue* value, const char8* name) {
        // Every cue is searched, not just the value's own, because a value recorded for the third
        // cue is still alive when its channel has become the second.
        for (int32 other = 0; other < kCueCount; ++other) {
            if (cueValue(other, name) == value)
                return true;
        }
        // A null pointer counts as belonging, since there is nothing behind it to release.
        return value == nullptr;
    };
    for (int32 name = 0; name < kValueNameCount; ++name) {
        if (!belongs(recorded(name, cue), kCuValueNames[name]))
            return false;
    }
    // One pointer that is no longer found is enough to have the whole cue forgotten instead of
    // released.
    for (int32 index = 0; index < kSwitchCount; ++index) {
        if (!belongs(m_switchValues[cue][index], kCuSwitchValues[index]))
            return false;
    }
    return true;
}

void CuesView::dropStaleCues()
{
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        // Settled before either release, because unbindSwitches clears the pointers that the check
        // reads.
        const Release mode = recordedValuesLive(cue) ? Release::kRelease : Release::kForget;
        unbindSwitches(cue, mode);
        releaseCue(cue, mode);
    }
}

void CuesView::unbindSwitches(int32 cue, Release mode)
{
    for (int32 index = 0; index < kSwitchCount; ++index) {
        IValue*& bound = m_switchValues[cue][index];
        // kRelease unbinds the switch from a value known to exist. kForget avoids that call and
        // only has the observation of the bound pointer forgotten, for a value that may be gone.
        if (mode == Release::kRelease)
            bindValue(m_switches[cue][index].get(), nullptr);
        else if (bound)
            forgetObserved(bound);
        bound = nullptr;
    }
}

void CuesView::bindCueControl(int32 cue, const char8* name, int32 index)
{
    IMixerObject* channel = studioChannel(cue);
    if (!channel)
        return;
    USwitch* control = m_switches[cue][index].get();
    // Talkback depends on a channel of the room, not of the cue, so the value may exist on the
    // studio channel and the switch still be disabled.
    if (index == kTalkback && !findMixerChannel(controlRoom(), "TalkbackChannel")) {
        bindValue(control, nullptr);
        m_switchValues[cue][index] = nullptr;
        control->setValueEnabled(false);
        return;
    }
    IValue* value = channel->findValue(name);
    bindValue(control, value);
    m_switchValues[cue][index] = value;
    // The copy from the host value is made only as the switch goes from disabled to enabled; one
    // that is already enabled skips it.
    if (value && !control->isValueEnabled()) {
        control->setValueEnabled(true);
        control->getValueObject()->setValue(value->getValue());
    }
    // Called for each switch that gets this far, so the cue's values may be recorded at the first
    // one found and completed by later ones.
    recordCueValues(cue, value != nullptr);
}

void CuesView::recordCueValues(int32 cue, bool found)
{
    IMixerObject* channel = studioChannel(cue);
    const bool pan = channelWidth(channel) > 1;
    for (int32 name = 0; name < kValueNameCount; ++name) {
        // bindCueControl comes here several times for one cue; this test keeps a value from being
        // recorded and observed twice.
        if (m_values[name].count(cue))
            continue;
        IValue* value = channel->findValue(kCuValueNames[name]);
        if (name == kName || name == kVolumeMerger) {
            // Entered once a switch of the cue is bound, even when absent.
            if (!found)
                continue;
        } else if (!value || (name == kClickPanValue && !pan)) {
            // Left without an entry, so the next switch of the cue tries again. The pan is passed
            // over for a channel with fewer than two meters, as in bindFields.
            continue;
        }
        m_values[name].emplace(cue, value);
        observe(value);
    }
}

void CuesView::releaseCue(int32 cue, Release mode)
{
    const bool release = mode == Release::kRelease;
    for (auto& values : m_values) {
        auto entry = values.find(cue);
        if (entry == values.end())
            continue;
        // An entry may hold null, in which case neither call is made and just the entry is erased.
        if (entry->second && release)
            unobserve(entry->second);
        else if (entry->second)
            forgetObserved(entry->second);
        values.erase(entry);
    }
    // The fields were given their values apart from m_values, so they let go separately but in the
    // same mode.
    for (NumKeyEdit* edit : m_fields[cue]) {
        if (!edit->getValue())
            continue;
        if (release)
            edit->setValue(nullptr);
        else
            edit->forgetValue();
    }
}

void CuesView::detachStaleKnob(uint8 slot, IValue* current, const char8* name)
{
    IValue* held = labelPane()->slotData(slot).mainValue;
    // Nothing to do for an empty slot or one that already holds the right value; updateKnobs then
    // sets the same value again.
    if (!held || held == current)
        return;
    // Compared by address only: a held value of a removed channel may be gone.
    bool live = false;
    // Looks through all cues, because the value in this slot may now belong to a neighbouring cue
    // after a channel was removed.
    for (int32 cue = 0; cue < kCueCount && !live; ++cue)
        live = cueValue(cue, name) == held;
    // A value that is still there is taken out through setValue with null; one that was not found
    // is dropped with clearValue.
    if (live)
        labelPane()->setValue(slot, nullptr, 0);
    else
        labelPane()->clearValue(slot);
}

void CuesView::detachStaleKnobs()
{
    const bool level = m_clickLevelSelected->getValue() != 0;
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        // A cue without a channel is left to updateKnobs, which clears its slots.
        if (!studioChannel(cue))
            continue;
        detachStaleKnob(uint8(2 * cue + 1), cueValue(cue, "volume"), "volume");
        const char8* click = level ? "clickVolume" : "clickPan";
        detachStaleKnob(uint8(2 * cue), cueValue(cue, click), click);
    }
}

void CuesView::updateKnobs()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    // Comes before the new values are set, so that a slot holding the value of a removed channel
    // is emptied first.
    detachStaleKnobs();
    const bool level = m_clickLevelSelected->getValue() != 0;
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        const uint8 clickSlot = uint8(2 * cue);
        IMixerObject* channel = studioChannel(cue);
        if (!channel) {
            pane->clearValue(uint8(clickSlot + 1));
            pane->clearValue(clickSlot);
            pane->clearSecondValue(clickSlot);
            pane->clearThirdValue(clickSlot);
            continue;
        }
        if (IValue* volume = channel->findValue("volume"))
            pane->setValue(uint8(clickSlot + 1), volume, kCuPlainStyle);
        IValue* clickVolume = channel->findValue("clickVolume");
        // In pan mode a channel with fewer than two meters gives null here, and the cue is skipped
        // below with its knob mode and lamps as they were.
        IValue* clickPan = channelWidth(channel) > 1 ? channel->findValue("clickPan") : nullptr;
        IValue* shown = level ? clickVolume : clickPan;
        if (!shown)
            continue;
        pane->setLedColor(clickSlot, level ? kCuLevelKnobFlag : kCuPanKnobFlag);
        pane->setValue(clickSlot, shown, level ? kCuPlainStyle : kCuPanStyle);
        // The same two lamp values are given to the click slot of every cue shown, so choosing
        // level or pan on one knob switches them all.
        pane->setSecondValue(clickSlot, m_clickLevelSelected.get(), true);
        pane->setThirdValue(clickSlot, m_clickPanSelected.get(), true);
    }
}

void CuesView::updateMeters()
{
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        OPtr<IMeterSource> source = meterSourceOf(studioChannel(cue));
        auto entry = m_meterSources.find(cue);
        if (entry != m_meterSources.end()) {
            // The map keeps the bare address without a reference. If the cue's present source has
            // that address, the meter's channels are cleared; otherwise the old source may be gone
            // and the meter just forgets them.
            if (entry->second && entry->second == source.get())
                m_meters[cue]->clearChannels(false);
            else
                m_meters[cue]->forgetChannels();
            m_meterSources.erase(entry);
        }
        // Entered even when null, so the map has an entry for each cue after a refresh.
        m_meterSources.emplace(cue, source.get());
        m_meters[cue]->setChannel(source.get(), false);
    }
}

OPtr<IMeterSource> CuesView::meterSourceOf(IMixerObject* channel)
{
    // The source is the channel's child named "meter". A null channel or a missing child gives a
    // null pointer, which callers test for; otherwise the result owns the reference from the
    // query.
    IMixerObject* child = channel ? JLU::findChildByName(channel, "meter") : nullptr;
    return adoptRef(child ? queryInterfaceOf<IMeterSource>(child) : nullptr);
}

int32 CuesView::channelWidth(IMixerObject* channel)
{
    // The width of a channel is the number of meters of its "meter" child.
    OPtr<IMeterSource> source = meterSourceOf(channel);
    // Without a source the answer is -1, so tests for more than one meter fail just as they do for
    // a mono channel.
    return source ? source->countMeters() : -1;
}

void CuesView::activate()
{
    // A second call would start the meters and observe the control room again, while deactivate
    // undoes this once.
    if (isActive())
        return;
    const int32 mode = m_clickKnobMode->getValue();
    // Both lamps are written from the stored mode, so the choice of level or pan survives a change
    // of page: mode 1 gives 0 for level and 1 for pan.
    m_clickLevelSelected->setValueNotify(mode == 0 ? 1 : 0, true);
    m_clickPanSelected->setValueNotify(mode == 1 ? 1 : 0, true);
    for (OPtr<LevelMeter>& meter : m_meters)
        meter->start();
    bindAll();
    observe(controlRoom());
    observe(m_disableControlRoom.get());
    TouchPanelView::activate();
}

void CuesView::deactivate()
{
    if (!isActive())
        return;
    // The base class goes first here and last in activate, so the view is already inactive while
    // its bindings are taken apart.
    TouchPanelView::deactivate();
    unobserve(m_disableControlRoom.get());
    unobserve(controlRoom());
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        // Chosen as in dropStaleCues, since channels may have been removed since the last refresh.
        const Release mode = recordedValuesLive(cue) ? Release::kRelease : Release::kForget;
        unbindSwitches(cue, mode);
        releaseCue(cue, mode);
        auto entry = m_meterSources.find(cue);
        // Evaluated before the entry is erased; it holds when the recorded address is still the
        // source of this cue's channel, as in updateMeters.
        const bool live = entry != m_meterSources.end() && entry->second
            && entry->second == meterSourceOf(studioChannel(cue)).get();
        m_meterSources.erase(cue);
        if (live)
            m_meters[cue]->clearChannels(false);
        else
            m_meters[cue]->forgetChannels();
        m_meters[cue]->stop();
    }
    if (LabelPane* pane = labelPane()) {
        for (int32 cue = 0; cue < kCueCount; ++cue) {
            for (uint8 slot : { uint8(2 * cue), uint8(2 * cue + 1) }) {
                // The channel's presence decides how the slots are emptied: setValue with null
                // while there is one, clearValue when there is none.
                if (studioChannel(cue))
                    pane->setValue(slot, nullptr, 0);
                else
                    pane->clearValue(slot);
            }
        }
    }
}

void CuesView::setAvailable(bool live)
{
    if (live == m_panelLive)
        return;
    // Stored before the redraw is requested, because draw reads the flag to choose between the
    // black panel and the cues.
    m_panelLive = live;
    invalidateArea(URect());
    setSuspended(!live);
}

void CuesView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    // The announcement of a destruction is treated as the destruction itself, so recorded pointers
    // are dropped at the first notice; a later notice for the same value finds no entry.
    if (message == IDependent::kAboutToBeDestroyed)
        message = IDependent::kDestroyed;
    if (!changed || (message != IDependent::kChanged && message != IDependent::kDestroyed))
        return;
    // A change of the control room can add, remove or reorder channels, so nothing recorded is
    // relied on and every cue is bound again.
    if (changed == controlRoom() || changed == m_disableControlRoom.get()) {
        bindAll();
        if (message == IDependent::kChanged)
            invalidateArea(URect());
        return;
    }
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (value)
        valueChanged(value.get(), message);
}

void CuesView::clickLampChanged(IValue* lamp, int32 mode)
{
    if (lamp->getValue() != 0) {
        // Example from level to pan: the pan lamp turns 1, the mode goes from 0 to 1, and the
        // mode's change writes 0 to the level lamp. That lamp then arrives here with value 0 and a
        // mode that is not its own, so neither branch acts and the exchange ends.
        if (m_clickKnobMode->getValue() != mode)
            m_clickKnobMode->setValueNotify(mode, true);
    } else if (m_clickKnobMode->getValue() == mode) {
        // The lit lamp stays lit: the pair is a radio pair.
        lamp->setValueNotify(1, true);
    }
    updateKnobs();
}

int32 CuesView::findCue(int32 name, IValue* value) const
{
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        // The null test matters because recorded also returns null for a cue without an entry,
        // which would otherwise match.
        if (value && recorded(name, cue) == value)
            return cue;
    }
    return -1;
}

void CuesView::dropValue(int32 name, int32 cue, IValue* value)
{
    // Erased before valueChanged goes on, so applyColour no longer finds a destroyed governing
    // value and turns the field white instead of reading it.
    m_values[name].erase(cue);
    forgetObserved(value);
}

void CuesView::valueChanged(IValue* value, int32 message)
{
    const bool destroyed = message == IDependent::kDestroyed;
    // The view's own values are told apart first; they are never in m_values. A new mode is copied
    // to both lamps, and their changes come back through clickLampChanged.
    if (value == m_clickKnobMode.get()) {
        if (!destroyed) {
            const int32 mode = m_clickKnobMode->getValue();
            m_clickLevelSelected->setValueNotify(mode == 0 ? 1 : 0, true);
            m_clickPanSelected->setValueNotify(mode == 1 ? 1 : 0, true);
        }
        return;
    }
    if (value == m_clickLevelSelected.get() || value == m_clickPanSelected.get()) {
        if (!destroyed)
            clickLampChanged(value, value == m_clickLevelSelected.get() ? 0 : 1);
        return;
    }
    for (int32 name = 0; name < kValueNameCount; ++name) {
        const int32 cue = findCue(name, value);
        // A value is recorded under one name, so the first match is handled and ends the method.
        if (cue < 0)
            continue;
        if (destroyed)
            dropValue(name, cue, value);
        switch (name) {
        case kName:
            if (!destroyed)
                invalidateArea(URect());
            break;
        case kVolumeMerger:
        case kClickVolume:
        case kClickPanValue:
        case kVolume: {
            // Maps the value's name to the field that shows it. On destruction the field forgets
            // its pointer; on a change the area is redrawn, which for the volume is the marker's
            // lane instead of the field.
            const int32 column = name == kVolumeMerger ? kTalkbackLevel
                : name == kClickVolume                 ? kClickLevel
                : name == kClickPanValue               ? kClickPan
                                                       : kLevel;
            if (destroyed)
                m_fields[cue][column]->forgetValue();
            else
                invalidateArea(name == kVolume ? levelMarkerRect(cue) : fieldRect(column, cue));
            break;
        }
        case kInputMergerSelected:
            // Reached for a change and for a destruction alike; this value governs the talkback
            // field, and the click value below governs both click fields.
            applyColour(cue, kTalkbackLevel, kInputMergerSelected);
            break;
        case kClickValue:
            applyColour(cue, kClickLevel, kClickValue);
            applyColour(cue, kClickPan, kClickValue);
            break;
        case kPeak:
            if (!destroyed)
                invalidateArea(fieldRect(kPeakText, cue));
            break;
        default:
            break;
        }
        return;
    }
    // Values that only a switch uses, such as "mute", have no entry in m_values and end up here.
    if (destroyed)
        forgetObserved(value);
}

bool CuesView::onMouseDown(UPoint& p)
{
    // A panel that is not live consumes the touch, so no control underneath reacts.
    if (!m_panelLive)
        return true;
    NumKeyEdit* candidate = nullptr;
    for (int32 cue = 0; cue < kCueCount && !candidate; ++cue) {
        for (int32 column = kTalkbackLevel; column <= kLevel && !candidate; ++column) {
            if (fieldRect(column, cue).pointInside(p))
                candidate = m_fields[cue][column];
        }
    }
    // Called with null as well when the touch is outside the number fields. Only if it does not
    // take the touch is this passed to the subviews, and the view reports it handled in either
    // case.
    if (focusTouchedField(candidate))
        return true;
    UView::onMouseDown(p);
    return true;
}

void CuesView::drawTitle(int32 cue)
{
    char8 number[16] = {};
    std::snprintf(number, sizeof(number), "CUE %d", int(cue + 1));
    std::u16string title(number, number + std::char_traits<char8>::length(number));
    // The numbered title, "CUE 1" for the first cue, stands in when the channel or its "name"
    // value is missing.
    if (IValue* name = cueValue(cue, "name"))
        title = valueText(name);
    UDrawPort port(this);
    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kCuTitleColour));
    port.setFont(font);
    drawPanelText(port, title.c_str(), cuShifted(kCuTitle, kCuColumnStep * cue), kCuLeftAligned);
}

void CuesView::drawLevelMarker(int32 cue)
{
    IValue* volume = cueValue(cue, "volume");
    if (!volume || !m_marker)
        return;
    const URect lane = levelMarkerRect(cue);
    UDrawPort port(this);
    // The clip keeps a marker bitmap wider than the lane from painting over its neighbours.
    port.setClipRect(lane);
    const int32 y = levelMarkerTop(cue, volume->getNormalized(), m_marker->getHeight());
    port.drawBitmapAt(m_marker.get(), Point(lane.left, y), 0);
}

void CuesView::drawPeak(int32 cue)
{
    // Looked up again rather than taken from m_values, so a removed channel simply leaves the text
    // out.
    IValue* peak = cueValue(cue, "peak");
    if (!peak)
        return;
    UDrawPort port(this);
    UFont font(kSansFont, 12, 0, 0, 1.0f);
    font.setColor(UColor(kCuWhite));
    port.setFont(font);
    drawPanelText(port, valueText(peak).c_str(), fieldRect(kPeakText, cue), kCuCentred);
}

bool CuesView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    // Painted after the base class has drawn, so the black covers whatever it put in the update
    // area.
    if (!m_panelLive) {
        UDrawPort port(this);
        port.setBrushColor(kCuBlackStandard);
        port.fillRect(update);
        return true;
    }
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        drawTitle(cue);
        IMixerObject* channel = studioChannel(cue);
        auto source = m_meterSources.find(cue);
        if (channel && source != m_meterSources.end() && fieldRect(kMeter, cue).intersects(update)) {
            // The meter was connected to the recorded source; if the channel now has another one,
            // the meter is not drawn until updateMeters has reconnected it.
            if (meterSourceOf(channel).get() == source->second) {
                UDrawPort port(this);
                m_meters[cue]->draw(port, 0);
            }
        }
        // The title, marker and peak are drawn at each call, without the test against the update
        // area that the meter has.
        drawLevelMarker(cue);
        drawPeak(cue);
    }
    return true;
}
