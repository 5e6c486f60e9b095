/*
 * Connects the buttons and the two popup lists that a dynamics page shares to the host's values.
 * Button releases arrive in notify, list choices in popupEvent and host changes in update, while
 * the concrete page supplies the part, the type menu and the reactions through its virtual
 * methods. The menu behind an open list is kept in m_typeMenu or m_presetMenu, because a chosen
 * row means nothing without the tags of the menu's items. Buttons and lists are used without null
 * checks, so createTabButtons and createLists have to run before events arrive or lists are
 * attached or closed.
 */
#include "extension/panel/pages/channel/ChannelDynamicsTabView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/EffectMenus.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/switches/USwitch.h"

#include "base/core/object/IDependent.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace {

constexpr const char8* kTabPresetListName = "soundshelfPresetSyncronous";
constexpr int32 kTabPush = 0;
constexpr int32 kTabToggle = 1;
constexpr Rect kTabEditRect { 5, 43, 61, 75 };
constexpr Rect kTabPresetButtonRect { 615, 48, 675, 82 };
constexpr Rect kTabPresetAnchor { 616, 49, 674, 81 };
constexpr Rect kTabOtherPageRect { 702, 422, 791, 480 };
constexpr Rect kTabTypeAnchor { 5, 414, 102, 480 };
const Point kTabTypeListOrigin(5, 86);
const Point kTabPresetListOrigin(479, 86);

} // namespace

ChannelDynamicsTabView::ChannelDynamicsTabView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, const char8* background,
    TouchPanelView* dynamicsPage, int32 otherPage)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, background)
    , m_dynamicsPage(dynamicsPage)
    , m_otherPage(otherPage)
{
}

ChannelDynamicsTabView::~ChannelDynamicsTabView() = default;

USwitch* ChannelDynamicsTabView::createTabButtons(const Rect& bypassRect, UBitmap* bypassPicture)
{
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_editButton = adopt(*this,
        new USwitch(URect(kTabEditRect), getPanelBitmap(*this, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1"),
            kTabPush));
    m_editButton->setTarget(this, 0);
    USwitch* bypass = adopt(*this, new USwitch(URect(bypassRect), bypassPicture, kTabToggle));
    m_presetListButton = adopt(*this,
        new USwitch(URect(kTabPresetButtonRect), getPanelBitmap(*this, "ch_dyn_btn_push_list"), kTabPush));
    m_presetListButton->setTarget(this, 0);
    m_otherPageButton
        = adopt(*this, new USwitch(URect(kTabOtherPageRect), getPanelBitmap(*this, "ch_dyn_btn_label"), kTabPush));
    m_otherPageButton->setTarget(this, 0);
    return bypass;
}

void ChannelDynamicsTabView::createLists()
{
    m_typeList = adoptRef(new ListBoxPopupSingle(this, kTabTypeListOrigin));
    m_typeList->setPopupRect(URect(kTabTypeAnchor));
    m_presetList = adoptRef(new ListBoxPopupSingle(this, kTabPresetListOrigin));
}

void ChannelDynamicsTabView::closePopups()
{
    closeLists(true);
}

void ChannelDynamicsTabView::attachLists(bool attach)
{
    ViewManager* manager = viewManager();
    if (!manager)
        return;
    for (ListBoxPopupSingle* list : { m_typeList.get(), m_presetList.get() }) {
        if (attach && !list->getParent()) {
            // The view tree gets a reference of its own, which the branch below gives back once
            // removeSubview has succeeded; the OPtr member keeps the list alive in between.
            list->addRef();
            manager->addSubview(list);
        } else if (!attach && list->getParent() == manager && manager->removeSubview(list)) {
            list->release();
        }
    }
}

void ChannelDynamicsTabView::closeLists(bool animate)
{
    for (ListBoxPopupSingle* list : { m_typeList.get(), m_presetList.get() }) {
        // Read before buttonReleased, which changes the state asked about here.
        const bool shown = list->isOpen() || list->isFading();
        // An animated close passes over a list that is closed or already fading; closeLists(false)
        // releases both lists whatever their state.
        if (animate && !list->isOpen())
            continue;
        list->buttonReleased(animate);
        if (shown)
            invalidatePanel();
    }
    m_typeMenu = nullptr;
    m_presetMenu = nullptr;
}

void ChannelDynamicsTabView::openPresetList()
{
    KIV_ChParameters* part = presetPart();
    IPtr<UMenu> menu;
    if (!part || !buildValueMenu(part->currentObject(), menu, kTabPresetListName, false) || !menu)
        return;
    cleanPresetMenu(*menu);
    // Stored only once the menu has been built, so a failed attempt leaves the member as it was.
    // popupEvent looks up the chosen row in it.
    m_presetMenu = menu;
    m_presetList->openMenu(*menu, presetValue(), URect(kTabPresetAnchor));
}

void ChannelDynamicsTabView::showOtherPage()
{
    if (m_dynamicsPage)
        m_dynamicsPage->selectTab(m_otherPage);
}

void ChannelDynamicsTabView::pushTypeKnob()
{
    if (!m_typeList->isOpen()) {
        openTypeList();
        return;
    }
    const int32 row = m_typeList->chosen();
    UMenuItem* item = m_typeMenu && row >= 0 ? m_typeMenu->getItem(row) : nullptr;
    // The tag is copied while m_typeMenu still holds the item. typeChosen runs last, with the list
    // released and the menu dropped, so the page can load the effect without a stale menu around.
    const int32 tag = item ? item->getTag() : 0;
    m_typeList->buttonReleased(true);
    m_typeMenu = nullptr;
    if (item)
        typeChosen(tag);
}

void ChannelDynamicsTabView::popupEvent(UView* popup)
{
    if (popup == m_typeList.get()) {
        const int32 row = m_typeList->chosen();
        UMenuItem* item = m_typeMenu && row >= 0 ? m_typeMenu->getItem(row) : nullptr;
        const int32 tag = item ? item->getTag() : 0;
        // This lets go of m_typeMenu, which is why the tag was taken from the item first.
        closeLists(true);
        if (item)
            typeChosen(tag);
        return;
    }
    if (popup != m_presetList.get())
        return;
    // A missing menu or part leaves item null further down, so nothing is loaded but the lists
    // still close.
    KIV_ChParameters* part = m_presetMenu ? presetPart() : nullptr;
    const int32 row = m_presetList->chosen();
    UMenuItem* item = part && row >= 0 ? m_presetMenu->getItem(row) : nullptr;
    if (item)
        setSoundshelfPresetSync(part->currentObject(), item->getTag());
    closeLists(true);
}

void ChannelDynamicsTabView::update(FUnknown* changed, int32 message)
{
    ChannelCommonView::update(changed, message);
    OPtr<IValue> hostValue = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!hostValue)
        return;
    // A value that is ending goes to valueGone alone, so the page can drop its pointer instead of
    // reading from it.
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        valueGone(hostValue.get());
        return;
    }
    if (message == IDependent::kChanged)
        valueChanged(hostValue.get());
}

void ChannelDynamicsTabView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    auto* control = dynamic_cast<UValue*>(sender);
    // A push button's value is nonzero while pressed and 0 on release; acting at 0 gives one
    // action per push.
    if (!control || control->getValue() != 0)
        return;
    if (control == m_editButton->getValueObject()) {
        // Flips a two-state setting: 0 becomes 1, and 1 becomes 0.
        if (m_editSetting)
            m_editSetting->setValueNotify(1 - m_editSetting->getValue(), true);
    } else if (control == m_presetListButton->getValueObject()) {
        openPresetList();
    } else if (control == m_otherPageButton->getValueObject()) {
        showOtherPage();
    }
}
