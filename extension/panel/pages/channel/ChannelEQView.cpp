/*
 * Shows and edits the four-band EQ of the current channel through a touch graph, two pages of knob
 * labels and two popup lists. takeValues fetches the channel's host values and the bind methods
 * hand them to the buttons and panes; host changes come back through update, which handles them at
 * once or sets m_rebindPending for the next onIdle. While that flag is set, drawing and touches
 * leave the graph alone. Edits opened by a drag and the count on the analyser have to be closed
 * before the value pointers are replaced or forgotten, and the methods here are ordered around
 * that rule.
 */
#include "extension/panel/pages/channel/ChannelEQView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_EQ.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Value.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/labelpane/LabelPaneSelectorFixed.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IEQResponse.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr const char8* kEqBackground = "ch_eq_back";
constexpr const char8* kEqInputFilterName = "InputFilter";
constexpr const char8* kEqPresetSyncName = "soundshelfPresetSyncronous";

constexpr Rect kEqEditButtonRect { 5, 43, 61, 75 };
constexpr Rect kEqBypassRect { 553, 48, 613, 82 };
constexpr Rect kEqPresetButtonRect { 615, 48, 675, 82 };
constexpr Point kEqPresetListOrigin { 479, 86 };
constexpr Rect kEqPresetAnchor { 616, 49, 674, 81 };
constexpr Point kEqTypeListOrigins[ChannelEQView::kBandCount] = { { 5, 86 }, { 203, 86 }, { 401, 86 }, { 599, 86 } };
// Anchor b lies over label slot 2b + 1, the slot that carries the band's type: slots are 99 pixels
// apart, so band 1 uses slot 3, at 5 + 3 * 99 = 302.
constexpr Rect kEqTypeAnchors[ChannelEQView::kBandCount]
    = { { 104, 414, 201, 480 }, { 302, 414, 399, 480 }, { 500, 414, 597, 480 }, { 698, 414, 795, 480 } };

constexpr int32 kEqPushStyle = 0;
constexpr int32 kEqToggleStyle = 1;

// Value positions: the basic part's input-filter bypass, and the EQ part's.
constexpr int32 kEqInputFilterBypassPosition = 28;
constexpr int32 kEqFftUseCountPosition = 0;
constexpr int32 kEqPresetPosition = 1;
constexpr int32 kEqEditSettingPosition = 2;
constexpr int32 kEqBypassValuePosition = 3;
constexpr int32 kEqSlotOnPosition = 24;
// Offsets from a band's first position, in the order in which the EQ part keeps them.
// eqBandPosition adds them as they are, so reordering the enumerators would bind the wrong values.
enum EqBandValue : int32 { kEqBandOn,
    kEqBandType,
    kEqBandGain,
    kEqBandFreq,
    kEqBandQ };

// The label pane's pages, kinds, styles and flags.
constexpr int32 kEqGainPage = 0;
constexpr int32 kEqQPage = 1;
constexpr int32 kEqPageCount = 2;
constexpr uint8 kEqGainKind = 5;
constexpr uint8 kEqPlainKind = 6;
constexpr uint8 kEqOnRowKind = 1;
constexpr uint8 kEqIconRowKind = 3;
constexpr uint8 kEqNoKind = 255;
constexpr uint32 kEqGainStyle = 0x25;
constexpr uint32 kEqFrequencyStyle = 6;
constexpr uint32 kEqQStyle = 0;
constexpr uint32 kEqTypeStyle = 0x450;
constexpr int32 kEqPaneWidth = 800;

// The graph.
constexpr double kEqAxisExponent = 0.001;
// The inverse of kEqAxisExponent, so the two have to change together. Because x^0.001 is close to
// 1 + 0.001 ln x, the small exponent spreads frequencies almost logarithmically over the axis, and
// this power turns a position back into a frequency.
constexpr double kEqAxisPower = 1000;
constexpr float kEqSpectrumScale = 58;
constexpr int32 kEqSpectrumZeroBelowTop = 51;
constexpr int32 kEqFaderPointerTravel = 203;
constexpr uint32 kEqSingleBandOutline = 0xC040C040;
constexpr uint32 kEqSpectrumColours[2] = { 0xFF40E000, 0xFF408040 };
constexpr uint32 kEqDotFill = 0x8040C000;
constexpr uint32 kEqDotRing = 0x80FFFFFF;
constexpr uint32 kEqHandleText = 0xFF8A9BAC;
constexpr uint16 kEqHighlightAlpha = 0x7FFF;
constexpr int32 kEqNumberFontSize = 14;
constexpr int32 kEqValueFontSize = 12;
constexpr int32 kEqDotRadius = 3;
constexpr int32 kEqHighlightRadius = 3;

int32 eqBandPosition(int32 band, EqBandValue which)
{
    return KIV_EQ::kFirstBandPosition + KIV_EQ::kValuesPerBand * band + which;
}

int32 eqRounded(double value)
{
    return int32(value + 0.5);
}

// A response of 0 lies on the centre line and 1 lies kHalfHeight above it; the sign is turned
// because y grows downwards.
int32 eqResponseY(float r)
{
    return int32(float(ChannelEQView::kCentreLine) - float(ChannelEQView::kHalfHeight) * r);
}

// A level of 0 lies 51 pixels below the plot's top, and a level of 58 lies kHalfHeight higher,
// which the plot's clip may cut off.
int32 eqSpectrumY(float s)
{
    return int32(float(ChannelEQView::kPlotArea.top) - float(ChannelEQView::kHalfHeight) * s / kEqSpectrumScale
        + float(kEqSpectrumZeroBelowTop));
}

// A curve buffer for one call.
using EqCurve = std::unique_ptr<float[]>;
EqCurve makeEqCurve()
{
    // One float per pixel column of the plot, set to zero by make_unique.
    return std::make_unique<float[]>(size_t(ChannelEQView::kPlotWidth));
}

// The closed outline of a response: from the centre line left of the plot, along the
// curve, back to the centre line at its right.
void buildEqResponse(UPolygon& polygon, const float* r)
{
    const int32 left = ChannelEQView::kPlotArea.left;
    const int32 last = ChannelEQView::kPlotWidth - 1;
    // The outline starts a pixel left of the plot so that the clip to kPlotArea, set by drawGraph,
    // hides its upright side. The first and last responses are repeated at the sides to keep the
    // curve level up to the edge.
    polygon.addPoint(Graphics::Point { double(left - 1), double(ChannelEQView::kCentreLine) });
    polygon.addPoint(Graphics::Point { double(left - 1), double(eqResponseY(r[0])) });
    for (int32 j = 0; j <= last; ++j)
        polygon.addPoint(Graphics::Point { double(left + j), double(eqResponseY(r[j])) });
    polygon.addPoint(Graphics::Point { double(ChannelEQView::kPlotArea.right), double(eqResponseY(r[last])) });
    polygon.addPoint(Graphics::Point { double(ChannelEQView::kPlotArea.right), double(ChannelEQView::kCentreLine) });
}

void drawEqResponse(UDrawDevice& port, const float* r, uint32 fill, uint32 outline)
{
    // Room for the curve's points plus the four that buildEqResponse adds, two at either side.
    UPolygon polygon(int16(ChannelEQView::kPlotWidth + 4));
    buildEqResponse(polygon, r);
    port.setBrush(UBrush(UColor(fill)));
    port.fillPolygon(polygon);
    port.setPen(UPen(UColor(outline), 1, true));
    port.drawPolyline(polygon);
}

// toY turns a value into a y coordinate, so responses and spectra share this code with their
// different scales. The line stays open and unfilled.
void drawEqCurve(UDrawDevice& port, const float* values, uint32 colour, int32 (*toY)(float))
{
    UPolygon polygon(static_cast<int16>(ChannelEQView::kPlotWidth));
    for (int32 j = 0; j < ChannelEQView::kPlotWidth; ++j)
        polygon.addPoint(Graphics::Point { double(ChannelEQView::kPlotArea.left + j), double(toY(values[j])) });
    port.setPen(UPen(UColor(colour), 1, true));
    port.drawPolyline(polygon);
}

void drawEqHandle(UDrawDevice& port, const Point& at, int32 band)
{
    UFont font(kSansFont, kEqNumberFontSize, UFont::kBold);
    font.setColor(UColor(kEqHandleText));
    port.setFont(font);
    // Band 0 is shown as "1". One character is enough only for up to nine bands.
    char16 number[4] = { char16(u'1' + band), 0 };
    drawPanelText(port, number, Rect(at.x - 10, at.y - 20, at.x + 10, at.y - 4), 0);
    const Rect dot(at.x - kEqDotRadius, at.y - kEqDotRadius, at.x + kEqDotRadius, at.y + kEqDotRadius);
    port.setBrush(UBrush(UColor(kEqDotFill)));
    port.fillArc(dot, 0, 360);
    port.setPen(UPen(UColor(kEqDotRing), 1, true));
    port.drawArc(dot, 0, 360);
}

} // namespace

// Turns a share t of the plot's width into a frequency, the inverse of the x part of handlePoint.
// From 20 to 20000, t = 0.5 gives about 636, near the geometric mean of 632. The result is held
// inside the range because a drag can leave the plot, giving t below 0 or above 1, and because the
// powers round.
float eqFrequencyAt(double t, float lowest, float highest)
{
    const double low = double(std::pow(lowest, float(kEqAxisExponent)));
    const double high = double(std::pow(highest, float(kEqAxisExponent)));
    const float f = float(std::pow(low + t * (high - low), kEqAxisPower));
    if (f < lowest)
        return lowest;
    return f > highest ? highest : f;
}

// Places a band's handle in the plot. With a gain range of -24 to 24, a gain of 0 gives gy = 0.5,
// half the plot's height above its bottom. The highest frequency and gain have to differ from the
// lowest, since their differences are divided by.
Point ChannelEQView::handlePoint(float frequency, float gain, float lowestFrequency, float highestFrequency,
    float lowestGain, float highestGain)
{
    const float e = float(kEqAxisExponent);
    const double fx = double(std::pow(frequency, e) - std::pow(lowestFrequency, e))
        / double(std::pow(highestFrequency, e) - std::pow(lowestFrequency, e));
    const double gy = double(gain - lowestGain) / double(highestGain - lowestGain);
    return Point(kPlotArea.left + eqRounded(fx * kPlotWidth), kPlotArea.bottom - eqRounded(gy * kPlotHeight));
}

ChannelEQView::ChannelEQView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, kEqBackground)
{
}

ChannelEQView::~ChannelEQView()
{
    // The meter is stopped and the selector's registration from createLabelPanes taken back here,
    // before the members and base classes are destroyed.
    if (m_meter)
        m_meter->stop();
    if (m_selector)
        setLabelPaneSelector(nullptr);
}

// Content.

void ChannelEQView::createPageValues()
{
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    for (int32 band = 0; band < kBandCount; ++band) {
        if (const OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(directory.get())) {
            // The type knob turns this value of the page's own, not the band's type. Turning it
            // therefore only moves the highlighted row of an open list; the band's type is written
            // on a push of the knob or a choice in the list.
            m_typeSelection[size_t(band)] = adoptRef(queryInterfaceOf<IValue>(made.get()));
            observe(m_typeSelection[size_t(band)].get());
        }
    }
    m_faderPointer = getPanelBitmap(*this, "triangle_index");
    m_bypassIcon = getPanelBitmap(*this, "label_icon_byp");
    m_onIcon = getPanelBitmap(*this, "label_icon_on");
    m_invertIcon = getPanelBitmap(*this, "label_icon_inv");
    for (int32 band = 0; band < kBandCount; ++band) {
        if (const OPtr<IHostBoolValue> made = lookupHostService<IHostBoolValue>(directory.get())) {
            // Used as a trigger rather than a state: when it becomes nonzero, bandValueChanged
            // mirrors the band's gain.
            m_gainInvert[size_t(band)] = adoptRef(queryInterfaceOf<IValue>(made.get()));
            observe(m_gainInvert[size_t(band)].get());
        }
    }
}

void ChannelEQView::createButtons()
{
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_editButton = new USwitch(URect(kEqEditButtonRect),
        getPanelBitmap(*this, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1"), kEqPushStyle);
    addSubview(m_editButton);
    m_editButton->setTarget(this, 0);
    // This switch gets no target, as bindBypassButton ties it to the host's value. The other two
    // have no value of their own in the host and report to notify.
    m_bypassButton = new USwitch(URect(kEqBypassRect), getPanelBitmap(*this, "ch_btn_bypass"), kEqToggleStyle);
    addSubview(m_bypassButton);
    m_presetListButton
        = new USwitch(URect(kEqPresetButtonRect), getPanelBitmap(*this, "ch_eq_btn_push_list"), kEqPushStyle);
    addSubview(m_presetListButton);
    m_presetListButton->setTarget(this, 0);
}

void ChannelEQView::createLabelPanes()
{
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* selector = new LabelPaneSelectorFixed(this);
    for (int32 page = 0; page < kEqPageCount; ++page) {
        const OPtr<LabelPanePageFixed> made = adoptRef(new LabelPanePageFixed);
        const OPtr<LabelPane> pane = adoptRef(new LabelPane(URect(0, LabelPanePageFixed::kPaneTop, kEqPaneWidth,
                                                                LabelPanePageFixed::kHeight),
            directory.get(), model(), displayManager(), 0));
        made->setPane(pane.get());
        selector->addPage(made.get());
    }
    LabelPane* gains = selector->paneOfPage(kEqGainPage);
    LabelPane* qs = selector->paneOfPage(kEqQPage);
    for (int32 band = 0; band < kBandCount; ++band) {
        // Band b owns slots 2b and 2b + 1 on both pages: band 2 has its gain and frequency, or its
        // Q and type, on slots 4 and 5. bandInUse and the slot setters rely on this layout.
        const uint8 left = uint8(2 * band);
        const uint8 right = uint8(left + 1);
        char8 text[8];
        std::snprintf(text, sizeof text, "G%d", int(band + 1));
        gains->setFirstText(left, utf8String(text));
        LabelPane::Slot& gain = gains->slotData(left);
        gain.ledColor = kEqGainKind;
        gain.secondIcon = m_onIcon;
        gain.secondColor = kEqOnRowKind;
        gain.thirdIcon = m_invertIcon;
        gain.thirdColor = kEqIconRowKind;
        gains->setFirstText(right, utf8String("F"));
        gains->slotData(right).ledColor = kEqPlainKind;
        qs->setFirstText(left, utf8String("Q"));
        qs->slotData(left).ledColor = kEqPlainKind;
        qs->setFirstText(right, utf8String("Type"));
        qs->slotData(right).ledColor = kEqPlainKind;
        if (displayManager()) {
            // The push of the band's right-hand knob is observed so that update can pass it to
            // typeKnobPushed. Without a display manager the pointer stays as it was and no push is
            // seen.
            m_typeKnobPush[size_t(band)] = displayManager()->knob(right).ownValue(JMU::MFC_Values::kPush);
            if (m_typeKnobPush[size_t(band)])
                observe(m_typeKnobPush[size_t(band)]);
        }
    }
    // The EQ's bypass takes the third row of the last band's frequency slot, the slot that
    // refreshLabelSlot7 can give over to the level.
    LabelPane::Slot& bypass = gains->slotData(kLevelSlot);
    bypass.thirdIcon = m_bypassIcon;
    bypass.thirdColor = kEqIconRowKind;
    addSubview(selector);
    m_selector = selector;
    setLabelPaneSelector(selector);
}

void ChannelEQView::createContent()
{
    createPageValues();
    createButtons();
    // The meter needs the host's meter scale; without it the page shows no meter.
    if (queryHostService<IMeterScale>(hostContext()))
        m_meter = adoptRef(new LevelMeter(hostContext(), this, URect(kMeterRect), LevelMeter::kVertical));
    // No origin is given here because the one list serves four bands; typeKnobPushed sets the
    // origin and anchor each time it opens the list.
    m_typeList = adoptRef(new ListBoxPopupSingle(this));
    m_presetList = adoptRef(new ListBoxPopupSingle(this, kEqPresetListOrigin));
    createLabelPanes();
    ChannelCommonView::createContent();
}

LabelPane* ChannelEQView::pane(int32 page) const
{
    return m_selector ? m_selector->paneOfPage(page) : nullptr;
}

// Binding.

void ChannelEQView::takeValues()
{
    KIV_ChParameters* basic = nullptr;
    KIV_ChParameters* eq = nullptr;
    if (KIV_Channel* shown = channel()) {
        basic = shown->getParameters(KIV_ChParameters::kBasicParameters, true);
        eq = shown->getParameters(KIV_ChParameters::kEQ, true);
    }
    // Observed values are swapped through replaceObservedValue, so that update hears of their
    // changes. The edit setting, frequency and Q are merely stored, as update has no reaction to
    // them and the graph is redrawn from onIdle anyway.
    auto take = [this](IValue*& field, IValue* value, bool observed) {
        if (observed)
            replaceObservedValue(field, value);
        field = value;
    };
    take(m_inputFilterBypass, KIV_ChParameters::hostValueAt(basic, kEqInputFilterBypassPosition), true);
    take(m_editSetting, KIV_ChParameters::hostValueAt(eq, kEqEditSettingPosition), false);
    take(m_eqSlotOn, KIV_ChParameters::hostValueAt(eq, kEqSlotOnPosition), true);
    take(m_presetValue, KIV_ChParameters::hostValueAt(eq, kEqPresetPosition), true);
    take(m_eqBypass, KIV_ChParameters::hostValueAt(eq, kEqBypassValuePosition), true);
    for (int32 band = 0; band < kBandCount; ++band) {
        const size_t b = size_t(band);
        take(m_bandOn[b], KIV_ChParameters::hostValueAt(eq, eqBandPosition(band, kEqBandOn)), true);
        take(m_bandType[b], KIV_ChParameters::hostValueAt(eq, eqBandPosition(band, kEqBandType)), true);
        take(m_bandGain[b], KIV_ChParameters::hostValueAt(eq, eqBandPosition(band, kEqBandGain)), true);
        take(m_bandFreq[b], KIV_ChParameters::hostValueAt(eq, eqBandPosition(band, kEqBandFreq)), false);
        take(m_bandQ[b], KIV_ChParameters::hostValueAt(eq, eqBandPosition(band, kEqBandQ)), false);
        // The knob's own selection takes over the range of the band's type, so that both count the
        // same indices and a list row is the value less the minimum.
        if (m_bandType[b] && m_typeSelection[b]) {
            m_typeSelection[b]->setMin(m_bandType[b]->getMin());
            m_typeSelection[b]->setMax(m_bandType[b]->getMax());
        }
    }
    // Remembered rather than asked for each time: drawing, touches and the preset list go by this
    // flag, and update compares it with the new state when the slot switches off.
    m_eqPresent = m_eqSlotOn && m_eqSlotOn->getValue() != 0;
    // Comes after the slot values, and passes the count of the new EQ so that the old one is left
    // and the new one entered in one step.
    countFftUse(KIV_ChParameters::hostValueAt(eq, kEqFftUseCountPosition));
}

// Each page that holds the EQ counts once on its analyser use count.
void ChannelEQView::countFftUse(IValue* held)
{
    // A rebind to the same EQ stops here, so the page is not counted twice.
    if (held == m_fftUseCount)
        return;
    // The old count goes down before the new one goes up: moving from an EQ with count 1 to one
    // with count 0 leaves 0 and 1. Passing null just leaves the old one.
    if (m_fftUseCount)
        m_fftUseCount->setValueNotify(m_fftUseCount->getValue() - 1, true);
    m_fftUseCount = held;
    if (m_fftUseCount)
        m_fftUseCount->setValueNotify(m_fftUseCount->getValue() + 1, true);
}

void ChannelEQView::refreshPresetButton()
{
    // Needs a preset value as well as an enabled bypass value, so a change of the bypass also has
    // to refresh this button.
    m_presetListButton->setValueEnabled(m_presetValue && m_eqBypass && m_eqBypass->isEnabled());
}

void ChannelEQView::bindBypassButton(IValue* value)
{
    bindValue(m_bypassButton, value);
    m_bypassButton->setValueEnabled(value && value->isEnabled());
}

void ChannelEQView::setGainSlot(int32 band)
{
    LabelPane* gains = pane(kEqGainPage);
    if (!gains)
        return;
    const size_t b = size_t(band);
    const uint8 slot = uint8(2 * band);
    gains->setValue(slot, usableValue(m_bandGain[b]), kEqGainStyle);
    gains->setSecondValue(slot, usableValue(m_bandOn[b]), false);
    // The invert row is offered only together with a usable gain, since there would be nothing for
    // it to mirror.
    gains->setThirdValue(slot, usableValue(m_bandGain[b]) ? m_gainInvert[b].get() : nullptr, true);
}

void ChannelEQView::setFrequencySlot(int32 band)
{
    LabelPane* gains = pane(kEqGainPage);
    const uint8 slot = uint8(2 * band + 1);
    // While the level is on knob 8, the last band's right-hand slot belongs to the base class and
    // must not be overwritten. setTypeSlot keeps the same rule.
    if (!gains || (slot == kLevelSlot && levelOnKnob8()))
        return;
    gains->setValue(slot, usableValue(m_bandFreq[size_t(band)]), kEqFrequencyStyle);
    if (slot == kLevelSlot)
        gains->setThirdValue(slot, usableValue(m_eqBypass), false);
}

void ChannelEQView::setQSlot(int32 band)
{
    if (LabelPane* qs = pane(kEqQPage))
        qs->setValue(uint8(2 * band), usableValue(m_bandQ[size_t(band)]), kEqQStyle);
}

void ChannelEQView::setTypeSlot(int32 band)
{
    LabelPane* qs = pane(kEqQPage);
    const uint8 slot = uint8(2 * band + 1);
    if (!qs || (slot == kLevelSlot && levelOnKnob8()))
        return;
    const size_t b = size_t(band);
    IValue* type = usableValue(m_bandType[b]);
    // The knob gets the page's own selection, but the text beneath comes from the band's real
    // type, so turning the knob does not pretend that the type has changed.
    qs->setValue(slot, type ? m_typeSelection[b].get() : nullptr, kEqTypeStyle);
    qs->setSecondText(slot, valueString(m_bandType[b]));
}

void ChannelEQView::bindPanes()
{
    for (int32 band = 0; band < kBandCount; ++band) {
        setGainSlot(band);
        setFrequencySlot(band);
        setQSlot(band);
        setTypeSlot(band);
    }
}

void ChannelEQView::bindChannelValues()
{
    // Open edits have to be ended on the old values. After takeValues the pointers lead to the new
    // channel, and edit(false) would go to values that were never opened.
    endAllBandEdits();
    takeValues();
    m_editButton->setValueEnabled(channel() != nullptr);
    refreshPresetButton();
    bindBypassButton(m_eqBypass);
    if (m_meter)
        feedMeter(*m_meter);
    bindPanes();
    // The lists and the preset menu were filled from the previous values, so they close with the
    // rebind.
    if (m_typeList)
        m_typeList->buttonReleased(true);
    if (m_presetList)
        m_presetList->buttonReleased(true);
    releasePresetMenu();
    ChannelCommonView::bindChannelValues();
}

// Drops the pointers without calling the values, ending edits or lowering the analyser count.
// Where the values are still alive, the caller has to do that first, as deactivate does.
void ChannelEQView::forgetValues()
{
    m_inputFilterBypass = nullptr;
    m_editSetting = nullptr;
    m_eqSlotOn = nullptr;
    m_presetValue = nullptr;
    m_eqBypass = nullptr;
    m_fftUseCount = nullptr;
    m_bandOn.fill(nullptr);
    m_bandType.fill(nullptr);
    m_bandGain.fill(nullptr);
    m_bandFreq.fill(nullptr);
    m_bandQ.fill(nullptr);
    m_eqPresent = false;
}

void ChannelEQView::clearPaneSlots()
{
    LabelPane* gains = pane(kEqGainPage);
    LabelPane* qs = pane(kEqQPage);
    if (!gains || !qs)
        return;
    for (int32 band = 0; band < kBandCount; ++band) {
        const uint8 left = uint8(2 * band);
        gains->clearValue(left);
        gains->clearSecondValue(left);
        gains->clearThirdValue(left);
        gains->clearValue(uint8(left + 1));
    }
    for (uint8 slot = 0; slot < LabelPane::kSlotCount; ++slot)
        qs->clearValue(slot);
}

void ChannelEQView::unbindChannelValues()
{
    // The channel is gone: its edits and values are dropped without calling them.
    m_draggedBand = -1;
    // With the flags cleared, a later endAllBandEdits finds nothing open and does not call
    // edit(false) on whatever is bound by then.
    m_gainEditOpen.fill(false);
    m_freqEditOpen.fill(false);
    m_qEditOpen.fill(false);
    forgetValues();
    bindValue(m_bypassButton, nullptr);
    m_bypassButton->setValueEnabled(false);
    if (m_meter)
        m_meter->clear();
    clearPaneSlots();
    ChannelCommonView::unbindChannelValues();
}

// Switches the last slot between the level and the EQ. With the level on knob 8 the meter stops
// and the base class fills the slot; otherwise the meter runs while the page is active, and texts,
// values, icons and kinds are set again in full so that nothing of the level display is left over.
void ChannelEQView::refreshLabelSlot7()
{
    LabelPane* gains = pane(kEqGainPage);
    LabelPane* qs = pane(kEqQPage);
    if (levelOnKnob8()) {
        if (m_meter)
            m_meter->stop();
        ChannelCommonView::refreshLabelSlot7();
        return;
    }
    if (m_meter && isActive())
        m_meter->start();
    if (!gains || !qs)
        return;
    constexpr int32 kLastBand = kBandCount - 1;
    LabelPane::Slot& frequency = gains->slotData(kLevelSlot);
    frequency.ledColor = kEqPlainKind;
    gains->setFirstText(kLevelSlot, utf8String("F"));
    gains->setValue(kLevelSlot, usableValue(m_bandFreq[kLastBand]), kEqFrequencyStyle);
    gains->setSecondValue(kLevelSlot, nullptr, false);
    frequency.secondIcon = nullptr;
    frequency.secondColor = kEqNoKind;
    gains->setThirdValue(kLevelSlot, usableValue(m_eqBypass), false);
    frequency.thirdIcon = m_bypassIcon;
    frequency.thirdColor = kEqIconRowKind;
    // Icons and kinds were written straight into the slot, past the pane's setters, so the slot is
    // marked for redrawing explicitly.
    gains->markDirty(kLevelSlot);
    LabelPane::Slot& type = qs->slotData(kLevelSlot);
    type.ledColor = kEqPlainKind;
    qs->setFirstText(kLevelSlot, utf8String("Type"));
    IValue* bandType = usableValue(m_bandType[kLastBand]);
    qs->setValue(kLevelSlot, bandType ? m_typeSelection[kLastBand].get() : nullptr, kEqTypeStyle);
    qs->setSecondValue(kLevelSlot, nullptr, false);
    type.secondIcon = nullptr;
    type.secondColor = kEqNoKind;
    qs->setThirdValue(kLevelSlot, nullptr, false);
    type.thirdIcon = nullptr;
    type.thirdColor = kEqNoKind;
    qs->setSecondText(kLevelSlot, valueString(m_bandType[kLastBand]));
    qs->markDirty(kLevelSlot);
}

// Value changes.

std::vector<String> ChannelEQView::typeTexts(IValue& type)
{
    std::vector<String> texts;
    // A type's name can be read only while the value stands on it, so the loop steps through the
    // range and then restores the old index. Passing false keeps the steps from being announced as
    // changes. A range of 0 to 3 gives four texts, and row i stands for the minimum plus i.
    const int32 before = type.getValue();
    for (int32 index = type.getMin(); index <= type.getMax(); ++index) {
        type.setValueNotify(index, false);
        texts.push_back(valueString(&type));
    }
    type.setValueNotify(before, false);
    return texts;
}

// Opens the type list of a band, or takes the highlighted row if that band's list is already open.
// A push while another band's list is open closes that one and opens this band's instead.
void ChannelEQView::typeKnobPushed(int32 band)
{
    const size_t b = size_t(band);
    IValue* type = usableValue(m_bandType[b]);
    // The value is 0 on the knob's release, which is ignored. The same knob carries the frequency
    // on the gain page, and knob 8 may carry the level, so pushes count only while the knob really
    // shows a type.
    if (!type || !m_typeKnobPush[b] || m_typeKnobPush[b]->getValue() == 0 || !m_selector
        || m_selector->currentPage() != kEqQPage || (2 * band + 1 == kLevelSlot && levelOnKnob8()))
        return;
    if (m_typeList->isOpen() && m_typeListBand == band) {
        // Rows start at 0 but types at their minimum: with a minimum of 1, row 2 is type 3.
        type->setValueNotify(type->getMin() + m_typeList->chosen(), true);
        m_typeList->buttonReleased(true);
        return;
    }
    // Closes the other popups of the channel page before m_typeListBand changes, so that no open
    // list is matched with the wrong band.
    if (owner())
        owner()->closePopups();
    m_typeListBand = band;
    const int32 index = type->getValue();
    // The selection is brought to the current type before the list opens; otherwise the first turn
    // of the knob would start from wherever it was last left.
    if (m_typeSelection[b])
        m_typeSelection[b]->setValueNotify(index, true);
    m_typeList->setItems(typeTexts(*type));
    m_typeList->setOrigin(kEqTypeListOrigins[b]);
    m_typeList->setPopupRect(URect(kEqTypeAnchors[b]));
    m_typeList->buttonPressed();
    m_typeList->select(index - type->getMin());
}

// Finds the band and role of a changed value by comparing pointers. The value passed in is not
// null, so fields that are null never match. Returns false if the value belongs to no band.
bool ChannelEQView::bandValueChanged(IValue* value)
{
    for (int32 band = 0; band < kBandCount; ++band) {
        const size_t b = size_t(band);
        if (value == m_bandGain[b]) {
            if (LabelPane* gains = pane(kEqGainPage))
                gains->setThirdValue(uint8(2 * band), usableValue(m_bandGain[b]) ? m_gainInvert[b].get() : nullptr, true);
            return true;
        }
        if (value == m_gainInvert[b].get()) {
            // Mirrors the gain within its range: a normalized 0.75 becomes 0.25, and 0.5 stays.
            // The change back to 0 does nothing, so one push inverts once.
            if (value->getValue() != 0 && m_bandGain[b])
                m_bandGain[b]->setNormalized(1 - m_bandGain[b]->getNormalized(), true);
            return true;
        }
        if (value == m_typeKnobPush[b]) {
            typeKnobPushed(band);
            return true;
        }
        if (value == m_typeSelection[b].get()) {
            IValue* type = usableValue(m_bandType[b]);
            // Matters only while this band's list is open, where it lets the highlighted row
            // follow the knob.
            if (type && m_typeList->isOpen() && m_typeListBand == band)
                m_typeList->select(value->getValue() - type->getMin());
            return true;
        }
        if (value == m_bandType[b]) {
            setTypeSlot(band);
            return true;
        }
    }
    return false;
}

void ChannelEQView::update(FUnknown* changed, int32 message)
{
    ChannelCommonView::update(changed, message);
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        // The rebind is left to onIdle rather than done inside the notification of a dying value.
        // Until then the flag keeps draw and onMouseDown away from the graph.
        m_rebindPending = true;
        return;
    }
    if (message != IDependent::kChanged)
        return;
    IValue* v = value.get();
    if (v == m_presetValue) {
        invalidate(Rect());
    } else if (v == m_eqBypass) {
        bindBypassButton(m_eqBypass);
        refreshPresetButton();
    } else if (v == volumeValue()) {
        invalidate(kFaderPointerStrip);
    } else if (v == m_eqSlotOn) {
        // The EQ has been switched out, so its count is lowered at once. Clearing the pointer
        // keeps the countFftUse call of the coming rebind from lowering it a second time.
        if (m_eqPresent && v->getValue() == 0 && m_fftUseCount) {
            m_fftUseCount->setValueNotify(m_fftUseCount->getValue() - 1, true);
            m_fftUseCount = nullptr;
        }
        // Switching the slot in either direction changes which values can be shown, so both lead
        // to a full rebind.
        m_rebindPending = true;
    } else {
        bandValueChanged(v);
    }
}

void ChannelEQView::releasePresetMenu()
{
    m_presetMenu = nullptr;
}

void ChannelEQView::openPresetList()
{
    KIV_Channel* shown = channel();
    if (!shown || !m_eqPresent)
        return;
    auto* eq = static_cast<KIV_EQ*>(shown->getParameters(KIV_ChParameters::kEQ, true));
    if (!eq || !buildValueMenu(eq->currentObject(), m_presetMenu, kEqPresetSyncName, false) || !m_presetMenu)
        return;
    // Separators and disabled items go; a sub-menu keeps its place unless it is empty.
    m_presetMenu->flattenSubMenus(1);
    // The menu stays in m_presetMenu after this, because popupEvent needs it to turn the chosen
    // row into a tag.
    m_presetList->openMenu(*m_presetMenu, m_presetValue, URect(kEqPresetAnchor));
}

void ChannelEQView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    UValue* edit = m_editButton->getValueObject();
    UValue* presets = m_presetListButton->getValueObject();
    // Acts on the button's release, value 0. The extra check of the pointer keeps a null sender
    // from matching a missing value object.
    if (sender == edit && edit && edit->getValue() == 0 && m_editSetting)
        m_editSetting->setValueNotify(1 - m_editSetting->getValue(), true);
    else if (sender == presets && presets && presets->getValue() == 0)
        openPresetList();
}

void ChannelEQView::popupEvent(UView* popup)
{
    if (popup == m_typeList.get()) {
        // The list does not know its band; m_typeListBand, set when it was opened, tells which
        // type to write.
        IValue* type = m_bandType[size_t(m_typeListBand)];
        if (type)
            type->setValueNotify(type->getMin() + m_typeList->chosen(), true);
        if (m_typeList->isOpen())
            m_typeList->buttonReleased(true);
        invalidate(Rect());
        return;
    }
    if (popup != m_presetList.get())
        return;
    KIV_Channel* shown = channel();
    // Checked again because a rebind may have dropped the menu, or the EQ may have gone, since the
    // list was opened. The list closes in either case.
    if (shown && m_eqPresent && m_presetMenu) {
        auto* eq = static_cast<KIV_EQ*>(shown->getParameters(KIV_ChParameters::kEQ, true));
        UMenuItem* item = m_presetMenu->getItem(m_presetList->chosen());
        if (eq && item)
            setSoundshelfPresetSync(eq->currentObject(), item->getTag());
    }
    m_presetList->buttonReleased(true);
    releasePresetMenu();
}

void ChannelEQView::closePopups()
{
    if (m_typeList && m_typeList->isOpen())
        m_typeList->buttonReleased(true);
    if (m_presetList && m_presetList->isOpen())
        m_presetList->buttonReleased(true);
    releasePresetMenu();
}

void ChannelEQView::closeListsAtOnce()
{
    for (ListBoxPopupSingle* list : { m_typeList.get(), m_presetList.get() }) {
        if (!list)
            continue;
        // Gives back the reference taken in activate, and only if the list really was a subview,
        // so that a second call releases nothing.
        if (viewManager() && viewManager()->removeSubview(list))
            list->release();
        list->buttonReleased(false);
    }
}

// Activation.

void ChannelEQView::activate()
{
    // Cleared before the base class runs, so that a rebind asked for during activation is kept for
    // the next idle.
    m_rebindPending = false;
    ChannelCommonView::activate();
    if (viewManager()) {
        for (ListBoxPopupSingle* list : { m_typeList.get(), m_presetList.get() }) {
            // The view manager's tree holds this reference while the page is active;
            // closeListsAtOnce releases it.
            list->addRef();
            viewManager()->addSubview(list);
        }
    }
    setIdleEnabled(true);
}

void ChannelEQView::deactivate()
{
    // Idle calls stop first, as onIdle could otherwise carry out a pending rebind and take up
    // values that are just being let go.
    setIdleEnabled(false);
    closeListsAtOnce();
    releasePresetMenu();
    // Edits and the analyser count are settled while the pointers still lead to live values. After
    // forgetValues there would be nothing left to call, and the EQ would keep counting this page.
    endAllBandEdits();
    countFftUse(nullptr);
    // The base stops listening to the observed values.
    forgetValues();
    bindValue(m_bypassButton, nullptr);
    m_bypassButton->setValueEnabled(false);
    if (m_meter) {
        m_meter->clearChannels(false);
        m_meter->stop();
    }
    ChannelCommonView::deactivate();
    clearPaneSlots();
}

// Touch editing.

void ChannelEQView::openEdit(IValue* value, bool& open)
{
    // The flag lets dragStep call this on each move while the value sees a single edit(true) per
    // gesture.
    if (open || !usableValue(value))
        return;
    value->edit(true);
    open = true;
}

void ChannelEQView::closeEdit(IValue* value, bool& open)
{
    if (!open)
        return;
    // Cleared before the call, so a nested closeEdit does nothing. It is also cleared when the
    // value has gone, which leaves no open mark for the next value.
    open = false;
    if (value)
        value->edit(false);
}

void ChannelEQView::endBandEdits(int32 band)
{
    const size_t b = size_t(band);
    closeEdit(m_bandGain[b], m_gainEditOpen[b]);
    closeEdit(m_bandFreq[b], m_freqEditOpen[b]);
    closeEdit(m_bandQ[b], m_qEditOpen[b]);
}

void ChannelEQView::endAllBandEdits()
{
    // Also ends a running drag: dragGoesOn checks this field, so a rebind or deactivation in the
    // middle of a drag breaks the loop in dragBand.
    m_draggedBand = -1;
    for (int32 band = 0; band < kBandCount; ++band)
        endBandEdits(band);
}

// Chooses the band for a touch. The nearest band that is on wins if it is closer than
// kPickDistance; failing that, the first band that is off is switched on and taken; failing that,
// the nearest band is taken at any distance. The result is -1 if no band can be used.
int32 ChannelEQView::pickBand(IEQBandResponse& bands, const UPoint& p, const float* gainRange,
    const float* frequencyRange)
{
    int32 nearest = -1;
    double nearestDistance = 0;
    int32 firstOff = -1;
    for (int32 band = 0; band < kBandCount; ++band) {
        IValue* on = usableValue(m_bandOn[size_t(band)]);
        if (!on)
            continue;
        if (on->getValue() == 0) {
            if (firstOff < 0)
                firstOff = band;
            continue;
        }
        float frequency = 0;
        float gain = 0;
        if (bands.getBandPoint(band, frequency, gain) != kResultOk)
            continue;
        const Point at = handlePoint(frequency, gain, frequencyRange[0], frequencyRange[1], gainRange[0], gainRange[1]);
        const double dx = double(p.x - at.x);
        const double dy = double(p.y - at.y);
        const double distance = std::sqrt(dy * dy + dx * dx);
        // The strict comparison leaves the lower band as the winner when two handles are equally
        // far away.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = band;
            nearestDistance = distance;
        }
    }
    if (nearest >= 0 && nearestDistance < kPickDistance)
        return nearest;
    if (firstOff >= 0) {
        // A side effect of picking: the band is switched on in the host before the drag begins,
        // and the first drag step then brings it to the finger.
        m_bandOn[size_t(firstOff)]->setValueNotify(1, true);
        return firstOff;
    }
    return nearest;
}

void ChannelEQView::dragStep(int32 band, const UPoint& p, const float* gainRange, const float* frequencyRange,
    UPoint& qStart, int32& qStartValue)
{
    const size_t b = size_t(band);
    IValue* gain = m_bandGain[b];
    IValue* freq = m_bandFreq[b];
    IValue* q = m_bandQ[b];
    auto setGain = [&] {
        // The plot's bottom stands for the lowest gain and a point kPlotHeight above it for the
        // highest. In a range of -24 to 24, a quarter of the way up gives -12. The clamp holds the
        // gain in range when the finger leaves the plot.
        const double g = std::clamp(double(gainRange[0]) + double(kPlotArea.bottom - p.y) / kPlotHeight * double(gainRange[1] - gainRange[0]),
            double(gainRange[0]), double(gainRange[1]));
        char8 text[64];
        // The gain is passed as text with its unit, such as "-12.000000dB", leaving the conversion
        // to the value's own scale.
        std::snprintf(text, sizeof text, "%fdB", g);
        gain->setText(utf8String(text).wideText());
    };
    auto setFrequency = [&] {
        const float f = eqFrequencyAt(double(p.x - kPlotArea.left) / kPlotWidth, frequencyRange[0], frequencyRange[1]);
        char8 text[64];
        std::snprintf(text, sizeof text, "%fHz", double(f));
        freq->setText(utf8String(text).wideText());
    };
    const IValue* dragMode = displayManager() ? displayManager()->dragMode() : nullptr;
    // Read at each step, so a change of mode during a drag takes effect at once: the branches open
    // the edits they need and close the others.
    const int32 mode = dragMode ? const_cast<IValue*>(dragMode)->getValue() : 0;
    switch (mode) {
    case JMU::MultiFunctionDisplayManager::kDragGain:
        openEdit(gain, m_gainEditOpen[b]);
        closeEdit(freq, m_freqEditOpen[b]);
        closeEdit(q, m_qEditOpen[b]);
        if (usableValue(gain))
            setGain();
        break;
    case JMU::MultiFunctionDisplayManager::kDragQ:
        closeEdit(gain, m_gainEditOpen[b]);
        closeEdit(freq, m_freqEditOpen[b]);
        // Q moves relative to where its edit began, so both the point and the value are noted
        // once, at the opening. This keeps Q from jumping when the finger goes down or the mode
        // changes.
        if (!m_qEditOpen[b] && usableValue(q)) {
            openEdit(q, m_qEditOpen[b]);
            qStart = p;
            qStartValue = q->getValue();
        }
        // Moving left or down raises the value, right or up lowers it. From the start, 5 pixels
        // left and 10 down add 15 * kQStepsPerPixel.
        if (m_qEditOpen[b])
            q->setValueNotify(qStartValue + kQStepsPerPixel * ((qStart.x - p.x) + (p.y - qStart.y)), true);
        break;
    case JMU::MultiFunctionDisplayManager::kDragFrequency:
        openEdit(freq, m_freqEditOpen[b]);
        closeEdit(gain, m_gainEditOpen[b]);
        closeEdit(q, m_qEditOpen[b]);
        if (usableValue(freq))
            setFrequency();
        break;
    default:
        openEdit(gain, m_gainEditOpen[b]);
        openEdit(freq, m_freqEditOpen[b]);
        closeEdit(q, m_qEditOpen[b]);
        // Free dragging moves gain and frequency together, or neither if one of them is not
        // usable.
        if (usableValue(gain) && usableValue(freq)) {
            setGain();
            setFrequency();
        }
        break;
    }
}

// Tested around each step because the display flush in the loop can run other code: the page may
// be deactivated, the drag ended by a rebind or the window hidden.
bool ChannelEQView::dragGoesOn()
{
    UWindow* window = getWindow();
    return isActive() && m_draggedBand >= 0 && window && window->isShown();
}

void ChannelEQView::dragBand(int32 band, const float* gainRange, const float* frequencyRange)
{
    m_draggedBand = band;
    UPoint qStart;
    int32 qStartValue = 0;
    UPoint point;
    do {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        if (!dragGoesOn())
            break;
        // The first step runs before the button is looked at, so even a short tap moves the band
        // to the touched point.
        getMousePos(point);
        dragStep(band, point, gainRange, frequencyRange, qStart, qStartValue);
    } while (dragGoesOn() && getMouseButtons() != 0);
    m_draggedBand = -1;
    // Closes whatever edits the last step left open; if a rebind has already ended them, the flags
    // make this do nothing.
    endBandEdits(band);
}

bool ChannelEQView::onMouseDown(UPoint& p)
{
    const bool inside = p.x >= kGraphArea.left && p.x < kGraphArea.right && p.y >= kGraphArea.top
        && p.y < kGraphArea.bottom;
    // With a rebind pending, the stored values may already be gone, so the touch goes to the base
    // class like one outside the graph. The right and bottom edges count as outside.
    if (!channel() || !m_eqPresent || m_rebindPending || !inside)
        return ChannelCommonView::onMouseDown(p);
    auto* eq = static_cast<KIV_EQ*>(channel()->getParameters(KIV_ChParameters::kEQ, false));
    IEQResponse* response = eq ? eq->responseInterface() : nullptr;
    const OPtr<IEQBandResponse> bands = adoptRef(queryInterfaceOf<IEQBandResponse>(response));
    // A touch on the graph counts as handled even when the EQ offers no bands to drag.
    if (!bands)
        return true;
    float gainRange[2] = {};
    float frequencyRange[2] = {};
    // Both ranges are read once and used for the whole drag, so picking and moving work on the
    // same scale.
    response->getGainRange(gainRange[0], gainRange[1]);
    response->getFrequencyRange(frequencyRange[0], frequencyRange[1]);
    const int32 band = pickBand(*bands, p, gainRange, frequencyRange);
    if (band >= 0)
        dragBand(band, gainRange, frequencyRange);
    return true;
}

// Drawing.

void ChannelEQView::invalidate(const Rect& rect)
{
    if (isActive() && viewManager())
        viewManager()->invalidRect(URect(rect));
}

void ChannelEQView::onIdle(const uint32*)
{
    if (m_rebindPending) {
        // Cleared before the rebind, so that a request made during it is kept for the next idle.
        m_rebindPending = false;
        bindChannelValues();
        invalidate(Rect());
        return;
    }
    // The spectrum and the unobserved frequency and Q change without a message to this page, so
    // the graph is redrawn on each idle that has no rebind to do.
    invalidate(kGraphArea);
}

// A band is in use while it is dragged or while the shown label page reports a state for one of
// its two slots. Such bands get their own curve and value texts in drawGraph.
bool ChannelEQView::bandInUse(int32 band) const
{
    if (band == m_draggedBand)
        return true;
    LabelPane* shown = m_selector ? m_selector->paneOfPage(m_selector->currentPage()) : nullptr;
    return shown && (shown->slotState(uint8(2 * band)) || shown->slotState(uint8(2 * band + 1)));
}

void ChannelEQView::drawFaderPointer(UDrawDevice& port, const URect& update)
{
    if (m_meter && update.intersects(kMeterRect))
        m_meter->draw(port, 0);
    IValue* volume = volumeValue();
    if (!volume || isMidiChannel() || !m_faderPointer || !update.intersects(kFaderPointerStrip))
        return;
    port.setClipRect(kFaderPointerStrip);
    const int32 height = m_faderPointer->getHeight();
    // Full volume puts the pointer at the strip's top. With a pointer 23 pixels high the travel is
    // 180, so a normalized volume of 0.25 puts it 180 * 0.75 = 135 pixels lower.
    const int32 y = kFaderPointerStrip.top
        + eqRounded(double(kEqFaderPointerTravel - height) * (1 - double(volume->getNormalized())));
    port.drawBitmapAt(m_faderPointer.get(), Point(kFaderPointerStrip.left, y), 0);
}

// Paints from back to front: the input filter, the single curves of bands in use, the whole
// response, the handles of the other bands, the spectra, and last the bands in use with their
// values. The caller has made sure that a channel is shown, since channel() is used here
// unchecked.
void ChannelEQView::drawGraph(UDrawDevice& port)
{
    const EqCurve curve = makeEqCurve();
    IMixerObject* filter = JLU::findChildByName(hostChannel(), kEqInputFilterName);
    const OPtr<IEQResponse> filterResponse = adoptRef(queryInterfaceOf<IEQResponse>(filter));
    if (filterResponse && filterResponse->getResponse(kPlotWidth, curve.get()) == kResultOk) {
        const bool bypassed = m_inputFilterBypass && m_inputFilterBypass->getValue() != 0;
        port.setClipRect(kPlotArea);
        drawEqResponse(port, curve.get(), bypassed ? kBypassedFill : kFilterFill,
            bypassed ? kBypassedOutline : kFilterOutline);
    }
    auto* eq = static_cast<KIV_EQ*>(channel()->getParameters(KIV_ChParameters::kEQ, false));
    IEQResponse* response = eq ? eq->responseInterface() : nullptr;
    // The curve buffer is used again here, the filter's response having been drawn already.
    // Without an EQ response only the filter remains on the graph.
    if (!response || response->getResponse(kPlotWidth, curve.get()) != kResultOk)
        return;
    float gainRange[2] = {};
    float frequencyRange[2] = {};
    response->getGainRange(gainRange[0], gainRange[1]);
    response->getFrequencyRange(frequencyRange[0], frequencyRange[1]);
    port.setClipRect(kPlotArea);
    const OPtr<IEQBandResponse> bands = adoptRef(queryInterfaceOf<IEQBandResponse>(response));
    if (bands) {
        const EqCurve single = makeEqCurve();
        for (int32 band = 0; band < kBandCount; ++band) {
            if (bandInUse(band) && bands->getBandResponse(band, kPlotWidth, single.get()) == kResultOk)
                drawEqCurve(port, single.get(), kEqSingleBandOutline, &eqResponseY);
        }
    }
    const bool bypassed = m_eqBypass && m_eqBypass->getValue() != 0;
    drawEqResponse(port, curve.get(), bypassed ? kBypassedFill : kResponseFill,
        bypassed ? kBypassedOutline : kResponseOutline);
    if (!bands)
        return;
    auto bandPoint = [&](int32 band, Point& at) {
        float frequency = 0;
        float gain = 0;
        if (bands->getBandPoint(band, frequency, gain) != kResultOk)
            return false;
        at = handlePoint(frequency, gain, frequencyRange[0], frequencyRange[1], gainRange[0], gainRange[1]);
        return true;
    };
    // Handles are clipped to the graph area instead of the plot, because one at the edge of the
    // range reaches past the plot with its dot and number.
    port.setClipRect(kGraphArea);
    for (int32 band = 0; band < kBandCount; ++band) {
        Point at;
        if (!bandInUse(band) && bandPoint(band, at))
            drawEqHandle(port, at, band);
    }
    port.setClipRect(kPlotArea);
    // Spectrum 1 is drawn first, so that spectrum 0 lies on top where they cross.
    for (int32 curveIndex : { 1, 0 }) {
        const EqCurve spectrum = makeEqCurve();
        if (bands->getSpectrum(curveIndex, kPlotWidth, spectrum.get()) == kResultOk)
            drawEqCurve(port, spectrum.get(), kEqSpectrumColours[curveIndex], &eqSpectrumY);
    }
    port.setClipRect(kGraphArea);
    for (int32 band = 0; band < kBandCount; ++band) {
        Point at;
        if (!bandInUse(band) || !bandPoint(band, at))
            continue;
        const UColor black(kBlack);
        // About half of the 16-bit full alpha, so the curves still show through the plate behind
        // the texts.
        port.setBrush(UBrush(UColor(black.getRed(), black.getGreen(), black.getBlue(), kEqHighlightAlpha)));
        port.fillRoundRect(Rect(at.x - 60, at.y - 20, at.x + 60, at.y - 4), kEqHighlightRadius);
        port.fillArc(Rect(at.x - 8, at.y - 20, at.x + 8, at.y - 4), 0, 360);
        IValue* gain = m_bandGain[size_t(band)];
        IValue* freq = m_bandFreq[size_t(band)];
        if (gain && freq) {
            UFont font(kSansFont, kEqValueFontSize);
            font.setColor(UColor(kEqHandleText));
            port.setFont(font);
            // The 120-pixel plate is shared out from left to right: 50 for the frequency, 20 for
            // the band's number, 50 for the gain.
            drawPanelText(port, valueText(freq).c_str(), Rect(at.x - 60, at.y - 20, at.x - 10, at.y - 4), 0);
            drawPanelText(port, valueText(gain).c_str(), Rect(at.x + 10, at.y - 20, at.x + 60, at.y - 4), 0);
        }
        drawEqHandle(port, at, band);
    }
}

bool ChannelEQView::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    Rect savedClip;
    // The helpers set clips of their own and leave them set, so the original clip is put back
    // after each of them.
    port.getClipRect(savedClip);
    if (!levelOnKnob8())
        drawFaderPointer(port, update);
    port.setClipRect(savedClip);
    // The graph is left out while a rebind is pending, as the EQ and its values may no longer
    // exist.
    if (channel() && m_eqPresent && !m_rebindPending && update.intersects(kGraphArea))
        drawGraph(port);
    port.setClipRect(savedClip);
    return true;
}
