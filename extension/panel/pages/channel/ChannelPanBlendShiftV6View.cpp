/*
 * Binds the values of a panner to two speaker diagrams, a set of side switches and the slots of a
 * label pane, and keeps them in step with the channel's layouts. createContent builds the controls
 * without values; bindChannelValues then picks the value that signals a layout change, binds the
 * fixed controls and calls updateOutputBus, which fills both diagrams. The diagrams share one code
 * path through Diagram, which refers to the view's own switch array and value list. Changes return
 * through update, which either rebinds the page or passes the value to its diagram. createContent
 * must run before any binding, because the diagram code dereferences the switches directly.
 */
#include "extension/panel/pages/channel/ChannelPanBlendShiftV6View.h"

#include "extension/model/KIV_BasicParameters.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_DirectRouting.h"
#include "extension/model/KIV_DirectRoutingSlot.h"
#include "extension/model/KIV_Pan.h"
#include "extension/model/SpeakerArrangementNames.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <bit>
#include <string>

using namespace Quillmark;

namespace {

constexpr const char8* kV6Background = "ch_Pan_back_Sur_2";
constexpr const char8* kV6SendsBackground = "ch_Pan_sends_back_Sur_2";
constexpr int32 kV6ToggleStyle = 1;
constexpr int32 kSpeakerStyle = 0x101;
constexpr int32 kV6BypassEntry = 50;
constexpr int32 kV6PresetEntry = 51;
constexpr int32 kLowPassEntry = 4;
// The fifteen output speakers take positions 8 to 22 and the input speakers 23 to 37, so no value
// belongs to both diagrams. The side switches start right after, at 38.
constexpr int32 kOutputSpeakerFirst = 8;
constexpr int32 kInputSpeakerFirst = 23;
constexpr int32 kLayoutSourceEntry = 9;
constexpr int32 kDirectRoutingEntry = 1;
constexpr int32 kV6NameFontSize = 12;
constexpr Point kInputOrigin { 45, 156 };
constexpr Point kOutputOrigin { 536, 156 };

// The switches beside the diagrams: rectangle, bitmap and the value's position.
struct SideSwitch {
    Rect rect;
    const char8* bitmap;
    int32 entry;
};
constexpr SideSwitch kSideSwitches[ChannelPanBlendShiftV6View::kSwitchCount] = {
    { { 324, 128, 384, 162 }, "ch_btn_front", 43 },
    { { 324, 171, 384, 205 }, "ch_btn_s_lfe", 45 },
    { { 324, 214, 384, 248 }, "ch_btn_rear", 44 },
    { { 324, 257, 384, 291 }, "ch_btn_side", 46 },
    { { 324, 300, 384, 334 }, "ch_btn_top", 47 },
    { { 415, 128, 475, 162 }, "ch_btn_front", 38 },
    { { 415, 171, 475, 205 }, "ch_btn_s_lfe", 40 },
    { { 415, 214, 475, 248 }, "ch_btn_rear", 39 },
    { { 415, 257, 475, 291 }, "ch_btn_side", 41 },
    { { 415, 300, 475, 334 }, "ch_btn_top", 42 },
    { { 307, 353, 367, 387 }, "ch_btn_ch_center", 48 },
    { { 369, 353, 429, 387 }, "ch_btn_ch_front", 49 },
    { { 432, 353, 492, 387 }, "ch_btn_lowpass", kLowPassEntry },
};

// The speakers of a diagram: offset rectangle, layout bits, the value's place among the
// fifteen speaker values and the icon pair.
struct Speaker {
    Rect offset;
    uint64 bits;
    int32 value;
    int32 icon;
};
enum Icon { kFl,
    kFr,
    kFc,
    kLfe,
    kMl,
    kMr,
    kRl,
    kRr,
    kRc };
// The row number is the switch index in both diagrams, while the value column has its own order:
// row 3 uses value 5, which is position 13 for output and 28 for input. A row with two bits is
// shown when the layout has either of them. A layout bit that no row lists gets no switch.
constexpr Speaker kSpeakers[ChannelPanBlendShiftV6View::kSpeakerCount] = {
    { { 0, 0, 35, 35 }, 0x1, 0, kFl },
    { { 183, 0, 218, 35 }, 0x2, 1, kFr },
    { { 85, 0, 133, 26 }, 0x4 | 0x80000, 2, kFc },
    { { 35, 0, 83, 26 }, 0x40, 5, kFc },
    { { 134, 0, 182, 26 }, 0x80, 6, kFc },
    { { 92, 92, 126, 126 }, 0x8, 12, kLfe },
    { { 0, 85, 26, 119 }, 0x200 | 0x80000000, 8, kMl },
    { { 192, 85, 218, 119 }, 0x400 | 0x100000000, 9, kMr },
    { { 50, 85, 76, 119 }, 0x1000000, 13, kMl },
    { { 142, 85, 168, 119 }, 0x2000000, 14, kMr },
    { { 0, 183, 35, 218 }, 0x10, 3, kRl },
    { { 183, 183, 218, 218 }, 0x20, 4, kRr },
    { { 85, 192, 133, 218 }, 0x100, 7, kRc },
    { { 35, 192, 83, 218 }, 0x4000000, 10, kRc },
    { { 134, 192, 182, 218 }, 0x8000000, 11, kRc },
};
// Must stay in the order of Icon, whose numbers index this table when the bitmaps are loaded.
constexpr const char8* kIconNames[] = { "fl", "fr", "fc", "lfe", "ml", "mr", "rl", "rr", "rc" };

// The knobs: text and the main value's position; slot 2 shows the low-pass state.
constexpr const char8* kKnobTexts[] = { "Center", "LFE", "Surround", "Side", "Top", "Global Gain" };
// Runs parallel to kKnobTexts: slot 2, "Surround", shows position 1.
constexpr int32 kKnobEntries[] = { 2, 3, 1, 6, 7, 5 };
constexpr uint8 kLowPassSlot = 2;
constexpr uint8 kLowPassRowKind = 1;

// Lets one table of offsets serve both diagrams. The second speaker's offset 183, 0, 218, 35
// becomes 228, 156, 263, 191 at the input origin and 719, 156, 754, 191 at the output origin.
Rect placed(const Rect& offset, const Point& origin)
{
    return Rect(offset.left + origin.x, offset.top + origin.y, offset.right + origin.x, offset.bottom + origin.y);
}

} // namespace

ChannelPanBlendShiftV6View::ChannelPanBlendShiftV6View(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner)
    : ChannelPanCommonView(viewManager, hostContext, model, displayManager, owner,
        isSendsPanner ? kV6SendsBackground : kV6Background, isSendsPanner)
{
}

String ChannelPanBlendShiftV6View::layoutName(uint64 layout)
{
    String name = utf8String(getSpeakerArrangementName(layout));
    if (!name.isEmpty())
        return name;
    // One set bit is one speaker, so layout 0x7 without an arrangement name gives three speaker
    // names joined by two spaces. Layout 0 skips the loop and leaves the name empty.
    const int32 count = std::popcount(layout);
    for (int32 n = 0; n < count; ++n) {
        if (n > 0)
            name.append(utf8String(" "));
        name.append(utf8String(getSpeakerName(layout, n)));
    }
    return name;
}

void ChannelPanBlendShiftV6View::createContent()
{
    for (size_t icon = 0; icon < std::size(kIconNames); ++icon) {
        for (size_t on = 0; on < 2; ++on) {
            const std::string name = std::string("button_cr_spk_icon_") + kIconNames[icon] + (on == 0 ? "_on" : "_off");
            // Each icon takes two neighbouring places, lit first: kLfe is 3, so its "_on" bitmap
            // is at 6 and its "_off" bitmap at 7. updateIcons relies on this order.
            m_speakerIcons[2 * icon + on] = getPanelBitmap(*this, name.c_str());
        }
    }
    createPannerControls();
    for (size_t n = 0; n < m_switches.size(); ++n) {
        m_switches[n] = adopt(*this, new USwitch(URect(kSideSwitches[n].rect), getPanelBitmap(*this, kSideSwitches[n].bitmap), kV6ToggleStyle));
    }
    // Created without a bitmap, since the image depends on the diagram's state; updateIcons
    // supplies it once the values are bound.
    for (size_t n = 0; n < std::size(kSpeakers); ++n)
        m_inputSpeakers[n] = adopt(*this, new USwitch(URect(placed(kSpeakers[n].offset, kInputOrigin)), nullptr, kSpeakerStyle));
    for (size_t n = 0; n < std::size(kSpeakers); ++n)
        m_outputSpeakers[n] = adopt(*this, new USwitch(URect(placed(kSpeakers[n].offset, kOutputOrigin)), nullptr, kSpeakerStyle));
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = adopt(*this, new LabelPane(directory.get(), model(), displayManager(), 0));
    for (uint8 slot = 0; slot < std::size(kKnobTexts); ++slot) {
        pane->slotData(slot).ledColor = kKnobLedColour;
        pane->setFirstText(slot, utf8String(kKnobTexts[slot]));
    }
    pane->slotData(kLowPassSlot).secondIcon = getPanelBitmap(*this, "label_icon_lpf");
    pane->slotData(kLowPassSlot).secondColor = kLowPassRowKind;
    setLabelPane(pane);
    ChannelCommonView::createContent();
}

void ChannelPanBlendShiftV6View::bindChannelValues()
{
    m_outputLayout = 0;
    // Stays null without a channel. Otherwise it is the basic parameters' value, replaced by that
    // of the first direct routing slot when the channel has at least one slot.
    IValue* source = nullptr;
    if (KIV_Channel* shown = channel()) {
        source = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kBasicParameters, true),
            kLayoutSourceEntry);
        auto* direct = dynamic_cast<KIV_DirectRouting*>(shown->getParameters(KIV_ChParameters::kDirectRouting, true));
        if (direct && direct->countSlots() > 0)
            source = KIV_ChParameters::hostValueAt(direct->slot(0), kDirectRoutingEntry);
    }
    holdValue(m_layoutSource, source, true);
    KIV_Pan* panner = pagePanner();
    bindPannerControls(entry(panner, kV6BypassEntry), entry(panner, kV6PresetEntry));
    for (size_t n = 0; n < m_switches.size(); ++n)
        bindControlValue(m_switches[n], entry(panner, kSideSwitches[n].entry), true);
    if (LabelPane* pane = labelPane()) {
        for (uint8 slot = 0; slot < std::size(kKnobTexts); ++slot)
            pane->setValue(slot, entry(panner, kKnobEntries[slot]), 0);
        // The same value also drives the last side switch, so slot 2 shows the state which that
        // switch sets.
        pane->setSecondValue(kLowPassSlot, entry(panner, kLowPassEntry), false);
    }
    updateOutputBus();
    bindSendDestination();
    ChannelCommonView::bindChannelValues();
}

void ChannelPanBlendShiftV6View::updateOutputBus()
{
    ChannelPanCommonView::updateOutputBus();
    // A mask of 0 from outputSpeakers falls back to the channel's own layout, so both diagrams
    // then show the same speakers. The result is kept because draw needs it for the output name.
    m_outputLayout = outputSpeakers() ? outputSpeakers() : channelSpeakerMask();
    KIV_Pan* panner = pagePanner();
    bindDiagram(inputDiagram(), channelSpeakerMask(), panner);
    bindDiagram(outputDiagram(), m_outputLayout, panner);
    invalidate(Rect());
}

void ChannelPanBlendShiftV6View::bindDiagram(const Diagram& diagram, uint64 layout, KIV_Pan* panner)
{
    // The old values must be released before the list is cleared, as the list is the record of
    // what this diagram observes.
    for (IValue* value : diagram.values)
        replaceObservedValue(value, nullptr);
    diagram.values.clear();
    const int32 first = diagram.output ? kOutputSpeakerFirst : kInputSpeakerFirst;
    for (size_t n = 0; n < std::size(kSpeakers); ++n) {
        USwitch* speaker = diagram.switches[n];
        IValue* value = (layout & kSpeakers[n].bits) != 0 ? entry(panner, first + kSpeakers[n].value) : nullptr;
        // Also done with null, so a switch whose speaker has left the layout does not keep its
        // earlier value.
        bindControlValue(speaker, value, true);
        if (!value) {
            speaker->hide();
            continue;
        }
        speaker->show();
        // Only speakers with a value enter the list, so hidden ones do not count when the diagram
        // is tested for any or all being on.
        diagram.values.push_back(value);
        replaceObservedValue(nullptr, value);
    }
    updateIcons(diagram);
}

void ChannelPanBlendShiftV6View::updateIcons(const Diagram& diagram)
{
    // One lit speaker gives every switch of the diagram its "_on" image; an empty list counts as
    // off.
    const bool on = std::any_of(diagram.values.begin(), diagram.values.end(),
        [](IValue* value) { return value->getValue() != 0; });
    for (size_t n = 0; n < std::size(kSpeakers); ++n)
        diagram.switches[n]->setImage(m_speakerIcons[size_t(2 * kSpeakers[n].icon + (on ? 0 : 1))].get());
}

bool ChannelPanBlendShiftV6View::speakerChanged(const Diagram& diagram, IValue* value)
{
    if (std::find(diagram.values.begin(), diagram.values.end(), value) == diagram.values.end())
        return false;
    // The list cannot be empty here, because the changed value was found in it. With a single
    // speaker, switching it on already counts as all on, so it goes straight back to 0.
    const bool allOn = std::all_of(diagram.values.begin(), diagram.values.end(),
        [](IValue* speaker) { return speaker->getValue() != 0; });
    if (allOn) {
        for (IValue* speaker : diagram.values)
            speaker->setValueNotify(0, true);
    }
    // Runs after the reset, so the icons are chosen from the cleared values.
    updateIcons(diagram);
    return true;
}

void ChannelPanBlendShiftV6View::update(FUnknown* changed, int32 message)
{
    ChannelPanCommonView::update(changed, message);
    if (!isActive() || message != IDependent::kChanged)
        return;
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    // A layout change can alter which speakers exist, so the whole page is bound again instead of
    // one diagram being refreshed.
    if (value.get() == m_layoutSource) {
        bindChannelValues();
        invalidate(Rect());
        return;
    }
    // The output diagram is asked only if the input diagram does not hold the value; a value in
    // neither list changes nothing.
    if (!speakerChanged(inputDiagram(), value.get()))
        speakerChanged(outputDiagram(), value.get());
}

bool ChannelPanBlendShiftV6View::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    UFont font(kSansFont, kV6NameFontSize, UFont::kBold);
    font.setColor(UColor(kWhite));
    port.setFont(font);
    // The temporary string lives until the end of the full statement, so its text stays valid
    // throughout the drawing call.
    if (channel() && update.intersects(kInputName))
        drawPanelText(port, layoutName(channelSpeakerMask()).wideText(), kInputName, 1);
    if (channel() && update.intersects(kOutputName))
        drawPanelText(port, layoutName(m_outputLayout).wideText(), kOutputName, 1);
    return true;
}

void ChannelPanBlendShiftV6View::clearSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (uint8 slot = 0; slot < std::size(kKnobTexts); ++slot)
        pane->clearValue(slot);
    pane->clearSecondValue(kLowPassSlot);
}

void ChannelPanBlendShiftV6View::dropPanner()
{
    m_layoutSource = nullptr;
    // Observation ends before the lists are emptied, as in bindDiagram, so no entry is forgotten
    // while still observed.
    for (std::vector<IValue*>* values : { &m_inputValues, &m_outputValues }) {
        for (IValue* value : *values)
            replaceObservedValue(value, nullptr);
        values->clear();
    }
    for (USwitch* control : m_switches) {
        // The arrays start out as null pointers, so this also works before createContent has
        // filled them.
        if (control) {
            unbindValue(control);
            control->setValueEnabled(false);
        }
    }
    for (auto* speakers : { &m_inputSpeakers, &m_outputSpeakers }) {
        for (USwitch* speaker : *speakers) {
            if (!speaker)
                continue;
            unbindValue(speaker);
            speaker->setValueEnabled(false);
            // Side switches are only disabled, but speaker switches are hidden too, since which of
            // them belong on the page depends on a layout. bindDiagram shows the needed ones
            // again.
            speaker->hide();
        }
    }
    clearSlots();
}

void ChannelPanBlendShiftV6View::deactivate()
{
    ChannelPanCommonView::deactivate();
    // Undoes the pane part of bindChannelValues, including the second value of slot 2; the pane
    // itself may not exist yet.
    if (LabelPane* pane = labelPane()) {
        for (uint8 slot = 0; slot < std::size(kKnobTexts); ++slot)
            pane->setValue(slot, nullptr, 0);
        pane->setSecondValue(kLowPassSlot, nullptr, false);
    }
}
