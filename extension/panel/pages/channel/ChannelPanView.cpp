/*
 * Chooses which panner page is visible and keeps that choice in step with the channel's panner
 * type. bindChannelValues fetches the type value, observes it and selects a page, and update
 * selects again whenever that value changes. m_pannerType marks the observed value and is null
 * when there is none. Activation selects before it activates the page, and deactivation stops
 * observing before the page goes idle.
 */
#include "extension/panel/pages/channel/ChannelPanView.h"

#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Pan.h"

#include "ui/controls/switches/USwitch.h"

#include "base/core/object/IDependent.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

ChannelPanView::ChannelPanView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : PannerChooserView(viewManager, hostContext, model, displayManager, owner)
{
}

ChannelPanView::~ChannelPanView() = default;

void ChannelPanView::createContent()
{
    buildPannerPages(kPannerPageCount, false, kEditButtonRect, "btn_tessly_mark_1", "btn_lumbra_mark_1");
    ChannelCommonView::createContent();
}

void ChannelPanView::selectPannerPage()
{
    PannerPage number = kNoPannerPage;
    if (KIV_Channel* shown = channel()) {
        // The MIDI test comes first, so such a channel is not asked for a panner part. Otherwise a
        // missing part, or one that is not a KIV_Pan, counts as kind 0.
        if (isMidiChannel()) {
            number = kMidiPage;
        } else {
            auto* panner = dynamic_cast<KIV_Pan*>(shown->getParameters(KIV_ChParameters::kPan, false));
            number = pageOfKind(panner ? panner->kind() : 0);
        }
    }
    showPannerPage(number);
}

void ChannelPanView::bindChannelValues()
{
    IValue* editSetting = nullptr;
    IValue* pannerType = nullptr;
    // The old panner part may hold the last reference to its "pannerType" (a panner the host
    // replaced): it is let go before the part is made anew.
    replaceObservedValue(m_pannerType, nullptr);
    m_pannerType = nullptr;
    if (KIV_Channel* shown = channel()) {
        // Parts made anew, so that a changed panner kind is seen.
        editSetting = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kEQ, true), kEditSettingEntry);
        pannerType = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kPan, true), kPannerTypeEntry);
    }
    setEditSetting(editSetting);
    replaceObservedValue(nullptr, pannerType);
    m_pannerType = pannerType;
    if (editButton())
        editButton()->setValueEnabled(channel() != nullptr);
    // Selecting comes after the parts are remade, because selectPannerPage reads the existing
    // panner part without asking for a new one.
    selectPannerPage();
    ChannelCommonView::bindChannelValues();
}

void ChannelPanView::unbindChannelValues()
{
    // The channel went: its values are not called again.
    setEditSetting(nullptr);
    m_pannerType = nullptr;
    selectPannerPage();
}

void ChannelPanView::update(FUnknown* changed, int32 message)
{
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    // Without the null test, a sender that is no IValue would match an empty m_pannerType. The
    // match is taken before the base class runs, so it is judged against the value observed when
    // the message arrived.
    const bool type = m_pannerType && value.get() == m_pannerType;
    ChannelCommonView::update(changed, message);
    if (!type)
        return;
    // A dying value is only forgotten; it is not called to end the observation.
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed)
        m_pannerType = nullptr;
    else if (message == IDependent::kChanged)
        selectPannerPage();
}

void ChannelPanView::activate()
{
    ChannelCommonView::activate();
    selectPannerPage();
    // Follows the selection, so that the page activated is the one that fits the channel now.
    activateCurrentPage();
}

void ChannelPanView::deactivate()
{
    if (m_pannerType) {
        replaceObservedValue(m_pannerType, nullptr);
        m_pannerType = nullptr;
    }
    deactivateCurrentPage();
    setEditSetting(nullptr);
    ChannelCommonView::deactivate();
}
