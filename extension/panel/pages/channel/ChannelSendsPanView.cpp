/*
 * Chooses and shows the panner page for one send of the selected channel. bindChannelValues()
 * fetches the send's destination and panner type and observes them; update() reacts to a change of
 * either by running selectPannerPage() again, which activate() and unbindChannelValues() also use.
 * m_sendBus and m_pannerType are plain pointers to values the sends part may own, so they are
 * dropped before that part is replaced and when a value reports its destruction.
 */
#include "extension/panel/pages/channel/ChannelSendsPanView.h"

#include "extension/model/KIV_BusSlot.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Pan.h"
#include "extension/model/KIV_Sends.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdio>

using namespace Quillmark;

namespace {

constexpr int32 kOutputBusEntry = 3;
constexpr int32 kUpPushStyle = 0;
constexpr int32 kLabelFontSize = 12;
constexpr int32 kDestinationFontSize = 14;
constexpr int32 kLabelFlags = 0;
constexpr int32 kDestinationCentred = 0x1;

} // namespace

ChannelSendsPanView::ChannelSendsPanView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : PannerChooserView(viewManager, hostContext, model, displayManager, owner)
{
}

ChannelSendsPanView::~ChannelSendsPanView() = default;

void ChannelSendsPanView::createContent()
{
    buildPannerPages(kSubPageCount, true, kEditButtonRect, "btn_tessly_mark_2", "btn_lumbra_mark_2");
    // The view tree takes over the creation reference; m_upButton is only a plain pointer to the
    // button.
    m_upButton = adopt(*this, new USwitch(URect(kUpButtonRect), getPanelBitmap(*this, "ch_insertplugin_btn_up"), kUpPushStyle));
    m_upButton->setTarget(this, 0);
    ChannelCommonView::createContent();
}

void ChannelSendsPanView::selectPannerPage()
{
    // Stays at no page unless there is a channel and a send with a non-zero destination.
    PannerPage number = kNoPannerPage;
    KIV_Channel* shown = channel();
    if (shown && m_sendBus && m_sendBus->getValue() != 0) {
        // Passing false asks for the present sends part, where bindChannelValues() passes true to
        // have it made anew. Replacing it here could free the values that m_sendBus and
        // m_pannerType point to.
        auto* sends = dynamic_cast<KIV_Sends*>(shown->getParameters(KIV_ChParameters::kSends, false));
        KIV_BusSlot* slot = sends ? sends->slot(owner()->tabContext().sendIndex) : nullptr;
        KIV_Pan* panner = slot ? slot->panner() : nullptr;
        number = pageOfKind(panner ? panner->kind() : 0);
    }
    showPannerPage(number);
}

void ChannelSendsPanView::forgetSendValues()
{
    // Observation ends before the pointers are cleared, since the call needs the old value.
    replaceObservedValue(m_sendBus, nullptr);
    replaceObservedValue(m_pannerType, nullptr);
    m_sendBus = nullptr;
    m_pannerType = nullptr;
}

void ChannelSendsPanView::bindChannelValues()
{
    IValue* editSetting = nullptr;
    IValue* sendBus = nullptr;
    IValue* pannerType = nullptr;
    // The old sends part may hold the last references to the send's values: they are let go
    // before the part is made anew.
    forgetSendValues();
    if (KIV_Channel* shown = channel()) {
        editSetting = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kEQ, true), kEditSettingEntry);
        auto* sends = dynamic_cast<KIV_Sends*>(shown->getParameters(KIV_ChParameters::kSends, true));
        KIV_BusSlot* slot = sends ? sends->slot(owner()->tabContext().sendIndex) : nullptr;
        sendBus = KIV_ChParameters::hostValueAt(slot, kOutputBusEntry);
        pannerType = KIV_ChParameters::hostValueAt(slot ? slot->panner() : nullptr, kPannerTypeEntry);
    }
    setEditSetting(editSetting);
    // forgetSendValues() has already dropped the old value, so only the new one is named.
    replaceObservedValue(nullptr, sendBus);
    m_sendBus = sendBus;
    replaceObservedValue(nullptr, pannerType);
    m_pannerType = pannerType;
    if (editButton())
        editButton()->setValueEnabled(channel() != nullptr);
    selectPannerPage();
    ChannelCommonView::bindChannelValues();
}

void ChannelSendsPanView::unbindChannelValues()
{
    // The channel went: its values are not called again.
    setEditSetting(nullptr);
    m_sendBus = nullptr;
    m_pannerType = nullptr;
    selectPannerPage();
}

void ChannelSendsPanView::update(FUnknown* changed, int32 message)
{
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    // Both matches are settled before the base class runs, so whatever it does with the message
    // cannot change the answer.
    const bool bus = m_sendBus && value.get() == m_sendBus;
    const bool type = m_pannerType && value.get() == m_pannerType;
    ChannelCommonView::update(changed, message);
    if (!bus && !type)
        return;
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        // A value that is going away is only forgotten: nothing is called on it here, and the page
        // stays until the next selection.
        if (bus)
            m_sendBus = nullptr;
        if (type)
            m_pannerType = nullptr;
        return;
    }
    if (message != IDependent::kChanged)
        return;
    selectPannerPage();
    if (bus && isActive() && viewManager())
        viewManager()->invalidRect(URect(kDestinationRect));
}

void ChannelSendsPanView::notify(CmObject* sender, int32 message)
{
    PannerChooserView::notify(sender, message);
    UValue* up = m_upButton ? m_upButton->getValueObject() : nullptr;
    // The test of up itself matters when both it and sender are null, as the comparison alone
    // would then pass. Value 0 is the release.
    if (sender == up && up && up->getValue() == 0)
        owner()->selectTab(IChannelTabOwner::kSendsTab);
}

bool ChannelSendsPanView::draw(const URect& update)
{
    PannerChooserView::draw(update);
    UDrawPort port(this);
    Rect saved;
    port.getClipRect(saved);
    if (update.intersects(kSendLabelRect)) {
        UFont font(kSansFont, kLabelFontSize, UFont::kBold);
        font.setColor(UColor(kOrange));
        port.setFont(font);
        char8 label[16];
        // sendIndex counts from 0 and the label from 1: index 0 gives "s1".
        std::snprintf(label, sizeof label, "s%d", int(owner()->tabContext().sendIndex + 1));
        drawPanelText(port, utf8String(label).wideText(), kSendLabelRect, kLabelFlags);
    }
    if (m_sendBus && m_sendBus->getValue() > 0 && update.intersects(kDestinationRect)) {
        UFont font(kSansFont, kDestinationFontSize, UFont::kBold);
        font.setColor(UColor(kWhite));
        port.setFont(font);
        // Long names are cut at the destination's rectangle; the clip saved above comes back
        // afterwards.
        port.setClipRect(kDestinationRect);
        drawPanelTextWrapped(port, valueText(m_sendBus).c_str(), kDestinationRect, kDestinationCentred);
        port.setClipRect(saved);
    }
    return true;
}

void ChannelSendsPanView::activate()
{
    ChannelCommonView::activate();
    // The page is chosen first, because activateCurrentPage() works on the one selected at that
    // moment.
    selectPannerPage();
    activateCurrentPage();
}

void ChannelSendsPanView::deactivate()
{
    setEditSetting(nullptr);
    // With both pointers null, a later change no longer gets past the match in update(), so it
    // cannot select a page while this one closes.
    forgetSendValues();
    deactivateCurrentPage();
    ChannelCommonView::deactivate();
}
