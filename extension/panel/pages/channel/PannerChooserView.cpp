/*
 * Holds one sub-page for each panner page number and shows one of them at a time, with an edit
 * button beside them. buildPannerPages() makes the pages hidden and must run before a page can be
 * selected. After that a panner kind becomes a page number in pageOfKind(), and showPannerPage()
 * passes it to selectTab(), which swaps the current page. The chooser's own active state decides
 * whether the swap also activates the new page; activateCurrentPage() and deactivateCurrentPage()
 * bring the current page into line at other times.
 */
#include "extension/panel/pages/channel/PannerChooserView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/ChannelPanBlendShiftV6View.h"
#include "extension/panel/pages/channel/ChannelPanMIDIPanView.h"
#include "extension/panel/pages/channel/ChannelPanNoPannerView.h"
#include "extension/panel/pages/channel/ChannelPanOmnimixProView.h"
#include "extension/panel/pages/channel/ChannelPanRoundPlacerV5View.h"
#include "extension/panel/pages/channel/ChannelPanRoundPlacerView.h"
#include "extension/panel/pages/channel/ChannelPanStereoPanView.h"
#include "extension/panel/pages/channel/ChannelPanVodazIrirediView.h"

#include "platform/system/Assert.h"
#include "ui/controls/switches/USwitch.h"

#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <type_traits>

using namespace Quillmark;

namespace {

constexpr int32 kChooserPushStyle = 0;

using PageMaker = ChannelCommonView* (*)(ViewManager*, FUnknown*, KIV_Model*, JMU::MultiFunctionDisplayManager*,
    IChannelTabOwner*, bool);

template<class Page>
ChannelCommonView* makePage(ViewManager* manager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner)
{
    // Chosen at compile time for each page class, so all makers share one signature. A page whose
    // constructor takes no sends flag is built without it, and isSendsPanner is then ignored.
    if constexpr (std::is_constructible_v<Page, ViewManager*, FUnknown*, KIV_Model*,
                      JMU::MultiFunctionDisplayManager*, IChannelTabOwner*, bool>)
        return new Page(manager, hostContext, model, displayManager, owner, isSendsPanner);
    else
        return new Page(manager, hostContext, model, displayManager, owner);
}

// The sub-pages by number.
constexpr PageMaker kPageMakers[PannerChooserView::kPannerPageCount] = {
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
constexpr PannerChooserView::PannerPage kPageOfKind[] = { PannerChooserView::kNoPannerPage,
    PannerChooserView::kStereoPage, PannerChooserView::kVodazIrirediPage, PannerChooserView::kBlendShiftV6Page,
    PannerChooserView::kRoundPlacerPage, PannerChooserView::kRoundPlacerV5Page, PannerChooserView::kOmnimixProPage,
    PannerChooserView::kRoundPlacerV5Page };

} // namespace

PannerChooserView::PannerChooserView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, nullptr)
{
}

ChannelCommonView* PannerChooserView::makePannerPage(PannerPage number, ViewManager* viewManager,
    FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner,
    bool isSendsPanner)
{
    QM_ASSERT(number >= 0 && number < kPannerPageCount, "a panner page number");
    // The number indexes the table directly, so the order of kPageMakers and the values of
    // PannerPage have to change together.
    return kPageMakers[size_t(number)](viewManager, hostContext, model, displayManager, owner, isSendsPanner);
}

PannerChooserView::PannerPage PannerChooserView::pageOfKind(int32 kind)
{
    // Kinds outside the table, such as -1 or 8, fall back to the page for no panner. Kinds 5 and 7
    // share one page.
    if (kind < 0 || kind >= int32(std::size(kPageOfKind)))
        return kNoPannerPage;
    return kPageOfKind[size_t(kind)];
}

ChannelCommonView* PannerChooserView::pannerPage(int32 number) const
{
    auto found = m_pages.find(number);
    return found == m_pages.end() ? nullptr : found->second;
}

// Makes pages 0 to count - 1. With a count below kPannerPageCount the higher numbers have no page,
// and selectTab() refuses them.
void PannerChooserView::buildPannerPages(
    int32 count, bool isSendsPanner, const Rect& editRect, const char8* tesslyBitmap, const char8* lumbraBitmap)
{
    QM_ASSERT(count > 0 && count <= kPannerPageCount && m_pages.empty(), "a chooser builds its pages once");
    for (int32 number = 0; number < count; ++number) {
        ChannelCommonView* page = makePannerPage(PannerPage(number), viewManager(), hostContext(), model(),
            displayManager(), owner(), isSendsPanner);
        page->createContent();
        // Hidden before it joins the view tree, so no page shows until selectTab() picks one.
        page->hide();
        addSubview(page);
        m_pages.emplace(number, page);
    }
    // Without a view manager the lumbra bitmap is used.
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_editButton = adopt(*this,
        new USwitch(URect(editRect), getPanelBitmap(*this, tessly ? tesslyBitmap : lumbraBitmap), kChooserPushStyle));
    m_editButton->setTarget(this, 0);
}

bool PannerChooserView::selectTab(int32 id)
{
    ChannelCommonView* page = pannerPage(id);
    // An unknown number leaves the current page showing.
    if (!page)
        return false;
    if (page == m_current)
        return true;
    // The old page is hidden and deactivated before the new one is activated, so the two are not
    // active together during the swap. The new page is activated before it is shown.
    if (m_current) {
        m_current->hide();
        if (isActive() && m_current->isActive())
            m_current->deactivate();
    }
    m_current = page;
    // While the chooser is inactive the page is only shown; activateCurrentPage() can activate it
    // later.
    if (isActive() && !page->isActive())
        page->activate();
    page->show();
    return true;
}

void PannerChooserView::showPannerPage(PannerPage number)
{
    ChannelCommonView* before = m_current;
    selectTab(number);
    // selectTab() does nothing when the page stays the same, yet the panner behind it may be
    // another one, so an active page that stays is rebound here. Going from page 4 to 4 rebinds;
    // going from 4 to 5 does not, as the swap has already activated page 5. Pages not derived from
    // ChannelPanCommonView are left alone.
    auto* stays = dynamic_cast<ChannelPanCommonView*>(m_current);
    if (stays && stays == before && stays->isActive())
        stays->rebindPanner();
}

void PannerChooserView::activateCurrentPage()
{
    // The check lets this be called repeatedly without activating a page twice.
    if (m_current && !m_current->isActive())
        m_current->activate();
}

void PannerChooserView::deactivateCurrentPage()
{
    if (m_current && m_current->isActive())
        m_current->deactivate();
}

void PannerChooserView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    UValue* edit = m_editButton ? m_editButton->getValueObject() : nullptr;
    // Acts when the button's value is back at 0, so a push that goes to 1 and returns flips the
    // setting once: 0 becomes 1, and 1 becomes 0. The test of edit keeps a null sender from
    // matching a missing button.
    if (sender == edit && edit && edit->getValue() == 0 && m_editSetting)
        m_editSetting->setValueNotify(1 - m_editSetting->getValue(), true);
}

bool PannerChooserView::draw(const URect& update)
{
    // The sub-pages draw the channel header.
    return TouchPanelView::draw(update);
}

void PannerChooserView::setSuspended(bool on)
{
    ChannelCommonView::setSuspended(on);
    // Hidden pages are told too, so one selected later already has the right state.
    for (const auto& [number, page] : m_pages)
        page->setSuspended(on);
}

void PannerChooserView::closePopups()
{
    for (const auto& [number, page] : m_pages)
        page->closePopups();
}
