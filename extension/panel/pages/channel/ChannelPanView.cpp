#include "extension/panel/pages/channel/ChannelPanView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Pan.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/ChannelPanBlendShiftV6View.h"
#include "extension/panel/pages/channel/ChannelPanMIDIPanView.h"
#include "extension/panel/pages/channel/ChannelPanNoPannerView.h"
#include "extension/panel/pages/channel/ChannelPanOmnimixProView.h"
#include "extension/panel/pages/channel/ChannelPanRoundPlacerV5View.h"
#include "extension/panel/pages/channel/ChannelPanRoundPlacerView.h"
#include "extension/panel/pages/channel/ChannelPanStereoPanView.h"
#include "extension/panel/pages/channel/ChannelPanVodazIrirediView.h"

#include "ui/controls/switches/USwitch.h"

#include "base/core/object/IDependent.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <type_traits>

using namespace Quillmark;

namespace {

constexpr int32 kChooserPushStyle = 0;
constexpr int32 kEditSettingEntry = 2;
constexpr int32 kPannerTypeEntry = 0;

using PageMaker = ChannelCommonView* (*)(ViewManager*, FUnknown*, KIV_Model*, JMU::MultiFunctionDisplayManager*,
    ChannelView*, bool);

template<class Page>
ChannelCommonView* makePage(ViewManager* manager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, ChannelView* owner, bool isSendsPanner)
{
    if constexpr (std::is_constructible_v<Page, ViewManager*, FUnknown*, KIV_Model*,
                      JMU::MultiFunctionDisplayManager*, ChannelView*, bool>)
        return new Page(manager, hostContext, model, displayManager, owner, isSendsPanner);
    else
        return new Page(manager, hostContext, model, displayManager, owner);
}

// The sub-pages by number.
constexpr PageMaker kPageMakers[ChannelPanView::kPannerPageCount] = {
    &makePage<ChannelPanNoPannerView>,
    &makePage<ChannelPanStereoPanView>,
    &makePage<ChannelPanVodazIrirediView>,
    &makePage<ChannelPanBlendShiftV6View>,
    &makePage<ChannelPanRoundPlacerView>,
    &makePage<ChannelPanRoundPlacerV5View>,
    &makePage<ChannelPanOmnimixProView>,
    &makePage<ChannelPanMIDIPanView>,
};

// The sub-page of each panner kind 0 to 7.
constexpr ChannelPanView::PannerPage kPageOfKind[] = { ChannelPanView::kNoPannerPage, ChannelPanView::kStereoPage,
    ChannelPanView::kVodazIrirediPage, ChannelPanView::kBlendShiftV6Page, ChannelPanView::kRoundPlacerPage,
    ChannelPanView::kRoundPlacerV5Page, ChannelPanView::kOmnimixProPage, ChannelPanView::kRoundPlacerV5Page };

} // namespace

ChannelPanView::ChannelPanView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, ChannelView* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, nullptr)
{
}

ChannelPanView::~ChannelPanView() = default;

ChannelCommonView* ChannelPanView::makePannerPage(PannerPage number, ViewManager* viewManager,
    FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, ChannelView* owner,
    bool isSendsPanner)
{
    QM_ASSERT(number >= 0 && number < kPannerPageCount, "a panner page number");
    return kPageMakers[size_t(number)](viewManager, hostContext, model, displayManager, owner, isSendsPanner);
}

ChannelPanView::PannerPage ChannelPanView::pageOfKind(int32 kind)
{
    if (kind < 0 || kind >= int32(std::size(kPageOfKind)))
        return kNoPannerPage;
    return kPageOfKind[size_t(kind)];
}

ChannelCommonView* ChannelPanView::pannerPage(int32 number) const
{
    auto found = m_pages.find(number);
    return found == m_pages.end() ? nullptr : found->second;
}

void ChannelPanView::createContent()
{
    for (int32 number = 0; number < kPannerPageCount; ++number) {
        ChannelCommonView* page = makePannerPage(PannerPage(number), viewManager(), hostContext(), model(),
            displayManager(), owner(), false);
        page->createContent();
        page->hide();
        addSubview(page);
        m_pages.emplace(number, page);
    }
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_editButton = adopt(*this, new USwitch(URect(kEditButtonRect), getPanelBitmap(*this, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1"), kChooserPushStyle));
    m_editButton->setTarget(this, 0);
    ChannelCommonView::createContent();
}

bool ChannelPanView::selectTab(int32 id)
{
    ChannelCommonView* page = pannerPage(id);
    if (!page)
        return false;
    if (page == m_current)
        return true;
    if (m_current) {
        m_current->hide();
        if (isActive() && m_current->isActive())
            m_current->deactivate();
    }
    m_current = page;
    if (isActive() && !page->isActive())
        page->activate();
    page->show();
    return true;
}

void ChannelPanView::selectPannerPage()
{
    PannerPage number = kNoPannerPage;
    if (KIV_Channel* shown = channel()) {
        if (isMidiChannel()) {
            number = kMidiPage;
        } else {
            auto* panner = dynamic_cast<KIV_Pan*>(shown->getParameters(KIV_ChParameters::kPan, false));
            number = pageOfKind(panner ? panner->kind() : 0);
        }
    }
    selectTab(number);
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
    m_editSetting = editSetting;
    replaceObservedValue(nullptr, pannerType);
    m_pannerType = pannerType;
    if (m_editButton)
        m_editButton->setValueEnabled(channel() != nullptr);
    selectPannerPage();
    ChannelCommonView::bindChannelValues();
}

void ChannelPanView::unbindChannelValues()
{
    // The channel went: its values are not called again.
    m_editSetting = nullptr;
    m_pannerType = nullptr;
    selectPannerPage();
}

void ChannelPanView::update(FUnknown* changed, int32 message)
{
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    const bool type = m_pannerType && value.get() == m_pannerType;
    ChannelCommonView::update(changed, message);
    if (!type)
        return;
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed)
        m_pannerType = nullptr;
    else if (message == IDependent::kChanged)
        selectPannerPage();
}

void ChannelPanView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    UValue* edit = m_editButton ? m_editButton->getValueObject() : nullptr;
    if (sender == edit && edit && edit->getValue() == 0 && m_editSetting)
        m_editSetting->setValueNotify(1 - m_editSetting->getValue(), true);
}

bool ChannelPanView::draw(const URect& update)
{
    // The sub-pages draw the channel header.
    return TouchPanelView::draw(update);
}

void ChannelPanView::activate()
{
    ChannelCommonView::activate();
    selectPannerPage();
    if (m_current && !m_current->isActive())
        m_current->activate();
}

void ChannelPanView::deactivate()
{
    if (m_pannerType) {
        replaceObservedValue(m_pannerType, nullptr);
        m_pannerType = nullptr;
    }
    if (m_current && m_current->isActive())
        m_current->deactivate();
    m_editSetting = nullptr;
    ChannelCommonView::deactivate();
}

void ChannelPanView::setSuspended(bool on)
{
    ChannelCommonView::setSuspended(on);
    for (const auto& [number, page] : m_pages)
        page->setSuspended(on);
}

void ChannelPanView::closePopups()
{
    for (const auto& [number, page] : m_pages)
        page->closePopups();
}
