/*
 * Presents a panner through knobs alone, with no position field, meter or drag of its own. The
 * kKnobs table drives everything: createContent writes its texts and icons into the label pane,
 * bindChannelValues attaches the values, and dropPanner and deactivate detach them again. These
 * loops use the table index as the slot number and skip the same empty entries, so a slot row that
 * was not bound is not cleared either.
 */
#include "extension/panel/pages/channel/ChannelPanVodazIrirediView.h"

#include "extension/model/KIV_Pan.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/widgets/PanelText.h"

#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace {

constexpr const char8* kVodazBackground = "ch_Pan_back_Sur_no";
constexpr const char8* kVodazSendsBackground = "ch_Pan_sends_back_Sur_no";
constexpr int32 kVodazBypassEntry = 7;
constexpr int32 kVodazPresetEntry = 8;

// The knobs: text, the main value's entry and the second row's entry and icon (0: none).
struct Knob {
    const char8* text;
    int32 mainEntry;
    int32 secondEntry;
    const char8* icon;
};
// The order here is the order of the slots. "LFE" binds entry 3 as its main value and entry 4 in
// the second row, while "Normalize" has main entry 0 and so binds entry 5 in the second row alone.
// As 0 means none, the value at position 0 cannot be put on a knob through this table.
constexpr Knob kKnobs[] = {
    { "Global Gain", 6, 0, nullptr },
    { "Surround", 1, 0, nullptr },
    { "Center", 2, 0, nullptr },
    { "LFE", 3, 4, "label_icon_lpf" },
    { "Normalize", 0, 5, "label_icon_on" },
};
constexpr uint8 kIconFlag = 1;

} // namespace

ChannelPanVodazIrirediView::ChannelPanVodazIrirediView(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner)
    : ChannelPanCommonView(viewManager, hostContext, model, displayManager, owner,
        isSendsPanner ? kVodazSendsBackground : kVodazBackground, isSendsPanner)
{
}

void ChannelPanVodazIrirediView::createContent()
{
    createPannerControls();
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = adopt(*this, new LabelPane(directory.get(), model(), displayManager(), 0));
    for (uint8 slot = 0; slot < std::size(kKnobs); ++slot) {
        LabelPane::Slot& data = pane->slotData(slot);
        data.ledColor = kKnobLedColour;
        pane->setFirstText(slot, utf8String(kKnobs[slot].text));
        // Only knobs with an icon get second-row decoration; the others keep the slot's initial
        // second-row data.
        if (kKnobs[slot].icon) {
            data.secondIcon = getPanelBitmap(*this, kKnobs[slot].icon);
            data.secondColor = kIconFlag;
        }
    }
    setLabelPane(pane);
    ChannelCommonView::createContent();
}

void ChannelPanVodazIrirediView::bindChannelValues()
{
    KIV_Pan* panner = pagePanner();
    bindPannerControls(entry(panner, kVodazBypassEntry), entry(panner, kVodazPresetEntry));
    if (LabelPane* pane = labelPane()) {
        for (uint8 slot = 0; slot < std::size(kKnobs); ++slot) {
            // The test keeps 0 from being looked up as a real position, which would put an
            // unrelated value on the knob.
            if (kKnobs[slot].mainEntry)
                pane->setValue(slot, entry(panner, kKnobs[slot].mainEntry), 0);
            if (kKnobs[slot].secondEntry)
                pane->setSecondValue(slot, entry(panner, kKnobs[slot].secondEntry), false);
        }
    }
    updateOutputBus();
    bindSendDestination();
    ChannelCommonView::bindChannelValues();
}

// Undoes the bindings of bindChannelValues row by row. Without a label pane there is nothing to
// clear.
void ChannelPanVodazIrirediView::clearSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (uint8 slot = 0; slot < std::size(kKnobs); ++slot) {
        if (kKnobs[slot].mainEntry)
            pane->clearValue(slot);
        if (kKnobs[slot].secondEntry)
            pane->clearSecondValue(slot);
    }
}

void ChannelPanVodazIrirediView::dropPanner()
{
    clearSlots();
}

// The base class goes first, then each bound row is set to null. The knobs therefore hold no
// panner values while the page is inactive, and bindChannelValues has to run again before they
// show any.
void ChannelPanVodazIrirediView::deactivate()
{
    ChannelPanCommonView::deactivate();
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (uint8 slot = 0; slot < std::size(kKnobs); ++slot) {
        if (kKnobs[slot].mainEntry)
            pane->setValue(slot, nullptr, 0);
        if (kKnobs[slot].secondEntry)
            pane->setSecondValue(slot, nullptr, false);
    }
}
