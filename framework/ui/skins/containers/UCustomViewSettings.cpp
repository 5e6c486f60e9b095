/*
 * Keeps the items and variants of a customisable view, fills the bound view from them, and carries
 * menu choices, presets and stored state into them. findCustomSettings reads both lists from a
 * skin description, and bind connects view, controller and layout. Toggling an item, choosing a
 * variant or applying a preset ends in rebuild, which empties the view and fills it with either
 * the visible items or one variant. Stored state, presets and the Default command share the format
 * of storeSetup and restoreSetup. Menu commands return to menuSelect as tags, so its ranges must
 * match the tags the menu builders hand out.
 */
#include "ui/skins/containers/UCustomViewSettings.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/TranslatableText.h"
#include "base/preferences/FDefaultPool.h"
#include "base/presets/FPreset.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/skins/containers/UCustomSettingsItem.h"
#include "ui/skins/containers/UCustomView.h"
#include "ui/skins/containers/UCustomViewSetupController.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/document/UICustomItemElement.h"
#include "ui/skins/elements/document/UICustomSettingsElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/views/layout/ULayout.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/UWindowUpdateCollector.h"

#include <cstring>
#include <map>

namespace Quillmark {

namespace {

TranslatableText customizeViewTitle { u"Customize View" };
TranslatableText showAllTitle { u"Show All" };
TranslatableText defaultTitle { u"Default" };
TranslatableText setupEntryTitle { u"Setup..." };
TranslatableText setupDialogTitle { u"Setup" };

// These names are keys in stored states and presets; under a changed name, values stored earlier
// are no longer found. Hidden, DynamicSize and Order sit in an entry per item, Variant beside
// those entries.
constexpr const char8* kHiddenAttribute = "Hidden";
constexpr const char8* kDynamicSizeAttribute = "DynamicSize";
constexpr const char8* kOrderAttribute = "Order";
constexpr const char8* kVariantAttribute = "Variant";
constexpr const char8* kCustomResetStateMessage = "Reset State";
constexpr const char8* kMenuSeparatorTitle = "~-~";
// An item's tag is its index plus one, so tags 1 to 1000 reach the items 0 to 999, and 0 is left
// for the separators.
constexpr int32 kLastItemTag = 1000;
constexpr int32 kLastVariantTag = 2000;
constexpr uint32 kDialogFlags = 0x2000;

// Looks at the direct children of the section only. A null section has no children, so the answer
// is null.
UIElement* findCustomSettingsElement(UIElement* section, const char8* name)
{
    for (int32 i = 0; section && i < section->countChildren(); i++) {
        UIElement* child = section->getChild(i);
        if (child->getKind() == UICustomSettingsElement::kKind && child->getName() == name)
            return child;
    }
    return nullptr;
}

OPtr<UCustomSettingsItem> customItemFrom(const UICustomItemElement& element)
{
    OPtr<UCustomSettingsItem> item = adoptRef(new UCustomSettingsItem);
    item->name = element.getName();
    item->title = UIWizard::wideViewText(element.title);
    item->condition = element.condition;
    // The element's style bits are taken over as they are, so they must have the same values as
    // UCustomSettingsItem::Flags.
    item->flags = uint16(element.style);
    item->controller = element.controller;
    item->family = element.family;
    item->alternative = element.alternative;
    return item;
}

// An index outside the list gives null, which lets callers pass on a menu tag or a variant number
// without testing its range first.
UCustomSettingsItem* customItemAt(const CmLinkedList& list, int32 index)
{
    if (index < 0 || index >= list.count())
        return nullptr;
    return static_cast<UCustomSettingsItem*>(list.at(index));
}

} // namespace

// The controller forwarder.

int32 UCustomViewSettings::ControllerForwarder::interpret(FMessage& message)
{
    // Without a target, each forwarder method answers as if nothing were found: 0, null or false.
    return target() ? target()->interpret(message) : 0;
}

UValue* UCustomViewSettings::ControllerForwarder::findValue(const char8* name)
{
    return target() ? target()->findValue(name) : nullptr;
}

bool UCustomViewSettings::ControllerForwarder::checkCondition(const char8* name)
{
    return target() && target()->checkCondition(name);
}

CmObject* UCustomViewSettings::ControllerForwarder::getObject(const char8* name)
{
    return target() ? target()->getObject(name) : nullptr;
}

IController* UCustomViewSettings::ControllerForwarder::getSubController(const char8* name)
{
    return target() ? target()->getSubController(name) : nullptr;
}

UView* UCustomViewSettings::ControllerForwarder::createView(UIElement* element)
{
    return target() ? target()->createView(element) : nullptr;
}

// The settings.

UCustomViewSettings::UCustomViewSettings(const char16* name, const char16* title)
    : m_name(name ? name : u"")
    , m_title(title ? title : u"")
{
    // The lists own their items: an item passed to addItem or addVariant belongs to the settings
    // from then on, and removing it from the list gives it up. restoreSetup has to suspend this
    // while it reorders.
    m_items.setOwnership(CmContainer::kOwned);
    m_variants.setOwnership(CmContainer::kOwned);
}

// The view, the layout and the forwarder are left out: a binding belongs to one settings object,
// and the copy gets its own through bind.
UCustomViewSettings::UCustomViewSettings(const UCustomViewSettings& other)
    : CmObject(other)
    , IPresetDataHandler()
    , m_items(other.m_items)
    , m_variants(other.m_variants)
    , m_name(other.m_name)
    , m_title(other.m_title)
    , m_style(other.m_style)
    , m_currentVariant(other.m_currentVariant)
    , m_controller(other.m_controller)
{
}

UCustomViewSettings::~UCustomViewSettings() = default;

tresult UCustomViewSettings::queryInterface(const FUID& iid, void** obj)
{
    if (iid == IController::iid) {
        // The forwarder is a member of the settings, so the reference is counted on the settings,
        // which must live as long as the forwarder is in use.
        addRef();
        *obj = static_cast<IController*>(&m_forwarder);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

OPtr<UCustomViewSettings> UCustomViewSettings::findCustomSettings(UIDescription* description, const char16* name)
{
    if (!description || !name)
        return nullptr;
    const String wanted(name);
    UIRootElement* root = description->getRoot();
    // The root's own children are searched before the resources section, so settings directly
    // under the root win over resources of the same name.
    UIElement* element = findCustomSettingsElement(root, wanted.narrowText());
    if (!element)
        element = findCustomSettingsElement(root->getResources(), wanted.narrowText());
    if (!element)
        return nullptr;
    auto& settingsElement = static_cast<UICustomSettingsElement&>(*element);
    OPtr<UCustomViewSettings> settings = adoptRef(new UCustomViewSettings(
        UIWizard::wideViewText(settingsElement.getName()).wideText(), UIWizard::wideViewText(settingsElement.title).wideText()));
    settings->setStyle(uint16(settingsElement.style));
    for (int32 i = 0; i < element->countChildren(); i++) {
        UIElement* child = element->getChild(i);
        if (child->getKind() != UICustomItemElement::kKind)
            continue;
        OPtr<UCustomSettingsItem> item = customItemFrom(static_cast<UICustomItemElement&>(*child));
        // The style bit alone decides the list. take hands the item over to the list that owns it.
        if (item->hasFlag(UCustomSettingsItem::kVariant))
            settings->addVariant(item.take());
        else
            settings->addItem(item.take());
    }
    settings->itemsLoaded();
    return settings;
}

void UCustomViewSettings::addItem(UCustomSettingsItem* item)
{
    m_items.append(item);
}

void UCustomViewSettings::addVariant(UCustomSettingsItem* item)
{
    m_variants.append(item);
}

UCustomSettingsItem* UCustomViewSettings::getItem(int32 index) const
{
    return customItemAt(m_items, index);
}

UCustomSettingsItem* UCustomViewSettings::getVariant(int32 index) const
{
    return customItemAt(m_variants, index);
}

UCustomSettingsItem* UCustomViewSettings::findItem(const char8* name) const
{
    // Items come before variants, so an item hides a variant of the same name.
    for (const CmLinkedList* list : { &m_items, &m_variants }) {
        for (int32 i = 0; i < list->count(); i++) {
            UCustomSettingsItem* item = customItemAt(*list, i);
            if (std::strcmp(item->name.narrowText(), name) == 0)
                return item;
        }
    }
    return nullptr;
}

// UCustomView's destructor calls this with a null view and layout but keeps the controller, so
// code that runs after it must be ready for a missing view even when a controller is there.
void UCustomViewSettings::bind(UCustomView* view, IController* controller, ULayout* layout)
{
    m_view = view;
    m_layout = layout;
    m_controller = controller;
}

void UCustomViewSettings::sendCloseState()
{
    if (!m_controller)
        return;
    FMessage message(kCloseStateMessage);
    m_controller->interpret(message);
}

// An item without a condition is enabled. One with a condition is disabled when there is no wizard
// to evaluate it. The forwarder stands in as the controller that the condition is evaluated
// against.
bool UCustomViewSettings::isItemEnabled(UCustomSettingsItem& item)
{
    if (item.condition.isEmpty())
        return true;
    UIWizard* holder = UIWizard::current();
    return holder && holder->evaluateCondition(item.condition.narrowText(), &m_forwarder);
}

OPtr<UView> UCustomViewSettings::createItemView(UCustomSettingsItem& item, IController* controller)
{
    UIWizard* holder = UIWizard::current();
    if (!holder)
        return nullptr;
    if (controller && !item.controller.isEmpty()) {
        if (CmObject* object = controller->getObject(item.controller.narrowText())) {
            IPtr<IController> named;
            if (object->queryInterface(IController::iid, reinterpret_cast<void**>(&named)) == kResultOk && named) {
                named->release();
                controller = named.get();
            }
        }
    }
    // The alternative is tried only after the name gave no view. When both fail the result is
    // null, and the callers leave the item out.
    OPtr<UView> view = holder->createView(item.name.narrowText(), controller);
    if (!view && !item.alternative.isEmpty())
        view = holder->createView(item.alternative.narrowText(), controller);
    // The handle goes onto the item's view before the caller sizes it, so its bar is placed from
    // the template's size and follows later changes through its attachment.
    if (view && item.hasFlag(UCustomSettingsItem::kSizable))
        UCustomView::addSizeHandle(*view, isVertical());
    return view;
}

// Tells the controller which content is about to be built: the names of all items not hidden, or
// the one variant's name. Conditions are not looked at here, so an item that is visible but
// disabled is named too.
void UCustomViewSettings::sendResetState()
{
    if (!UIWizard::current() || !m_controller)
        return;
    FMessage message(kCustomResetStateMessage);
    message.setObject("Parent", m_view, false);
    OPtr<CmLinkedList> names = adoptRef(new CmLinkedList);
    // The list owns the strings made below, so they go away together with it.
    names->setOwnership(CmContainer::kOwned);
    if (m_currentVariant == kNoVariant) {
        for (int32 i = 0; i < m_items.count(); i++) {
            if (!getItem(i)->isHidden())
                names->append(new CmString(getItem(i)->name.narrowText()));
        }
    } else if (UCustomSettingsItem* variant = getVariant(m_currentVariant)) {
        names->append(new CmString(variant->name.narrowText()));
    }
    message.setObject("Current Custom Item Names", names.take(), true);
    m_controller->interpret(message);
}

void UCustomViewSettings::rebuild()
{
    if (!m_view)
        return;
    // Sent while the old content is still in place, before removeAll takes it away.
    sendResetState();
    {
        // The collector lives to the end of this block, so that emptying, filling and sizing the
        // view all fall within its lifetime.
        UWindowUpdateCollector collector(m_view, UWindowUpdateCollector::kRedraw);
        m_view->removeAll();
        // Settings made up of variants alone have no items to show, so the first variant is
        // chosen. Without variants either, showVariant finds nothing and the view stays empty.
        if (m_items.count() == 0 && m_currentVariant == kNoVariant)
            m_currentVariant = 0;
        if (m_currentVariant == kNoVariant)
            buildItems();
        else
            showVariant();
        m_view->invalidate();
        sizeWindowToView();
    }
}

// Gives the view the size of the variant's template and then adds the variant as its content. A
// variant that is unknown or makes no view leaves the view empty at its present size.
void UCustomViewSettings::showVariant()
{
    UCustomSettingsItem* variant = getVariant(m_currentVariant);
    if (!variant)
        return;
    OPtr<UView> view = createItemView(*variant, m_controller.get());
    if (!view)
        return;
    const Rect& frame = m_view->getFrame();
    const Rect& size = view->getFrame();
    // The top left corner stays and the size comes from the variant: a frame starting at (10, 20)
    // and a variant of 200 by 50 give (10, 20, 210, 70).
    URect wanted(frame.left, frame.top, frame.left + size.right - size.left, frame.top + size.bottom - size.top);
    if (Rect(wanted) != frame) {
        // An attached view is resized through its parent, which can then respond, as UCustomView
        // does by laying out again. This happens before the variant is added, so the variant is
        // not resized along with the view.
        if (m_view->getParent())
            m_view->getParent()->resizeSubview(m_view, wanted, false);
        else
            m_view->setSize(wanted, false);
    }
    m_view->addSubview(view.take());
    variantShown();
}

void UCustomViewSettings::sizeWindowToView()
{
    if (!hasStyle(kSizeWindow))
        return;
    if (UWindow* window = m_view->getWindow())
        window->autoSize(0, 0);
}

// Puts the visible, enabled items one after another along the axis, with united as the area used
// so far. In a row, items 30 and 50 wide land at x 0 to 30 and 30 to 80. An item whose view cannot
// be made takes no space.
void UCustomViewSettings::buildItems()
{
    if (!m_view || !m_layout)
        return;
    m_layout->setBusy(true);
    Rect united;
    for (int32 i = 0; i < m_items.count(); i++) {
        UCustomSettingsItem& item = *getItem(i);
        if (item.isHidden() || !isItemEnabled(item))
            continue;
        OPtr<UView> view = createItemView(item, m_controller.get());
        if (!view)
            continue;
        const Rect& frame = view->getFrame();
        if (item.hasFlag(UCustomSettingsItem::kSizable)) {
            // 0 and kNotMeasured both mean that no size is remembered, and the template's size
            // stays. In a row a size of 150 turns a view of 100 by 20 into 150 by 20; in a column
            // it replaces the height.
            if (item.dynamicSize > 0) {
                URect sized(frame.left, frame.top, isVertical() ? frame.right : frame.left + item.dynamicSize,
                    isVertical() ? frame.top + item.dynamicSize : frame.bottom);
                view->setSize(sized, false);
            }
            // Read back from the view, so the item remembers the size the view really has, also
            // when the template's size was used.
            item.dynamicSize = int16(isVertical() ? view->getHeight() : view->getWidth());
        }
        const int32 left = isVertical() ? united.left : united.right;
        const int32 top = isVertical() ? united.bottom : united.top;
        URect placed(left, top, left + view->getWidth(), top + view->getHeight());
        view->setSize(placed, true);
        united.join(placed);
        m_view->addSubview(view.take());
    }
    // Busy is cleared before the layout call, which then runs once over the complete set of views.
    m_layout->setBusy(false);
    m_layout->layout(*m_view);
}

// Counts by the hidden flag alone, so fixed items and items disabled by their condition are
// included.
int32 UCustomViewSettings::countVisibleItems() const
{
    int32 count = 0;
    for (int32 i = 0; i < m_items.count(); i++)
        count += getItem(i)->isHidden() ? 0 : 1;
    return count;
}

void UCustomViewSettings::showItem(UCustomSettingsItem& item, bool show, bool notifyFamilies)
{
    // The last visible item cannot be hidden. With two visible items the first can go, and the
    // request for the second changes nothing.
    if (!show && !item.isHidden() && countVisibleItems() == 1)
        return;
    item.setFlag(UCustomSettingsItem::kHidden, !show);
    // The size must be read before rebuild removes the item's view; it is what buildItems gives
    // the view when the item is shown again.
    if (!show && item.hasFlag(UCustomSettingsItem::kSizable))
        item.dynamicSize = int16(measureItem(item));
    // Receivers of the family message call showItem with notifyFamilies false, so a change is
    // announced once and does not circle between the views.
    if (notifyFamilies && !item.family.isEmpty())
        notifyFamily(String(item.family), show);
    rebuild();
}

// Tells every custom view in the desktop's windows, this one included, to show or hide its items
// of the family. Nothing is announced without a desktop or a messenger.
void UCustomViewSettings::notifyFamily(const String& family, bool show)
{
    UDesktop* desktop = UDesktop::instance();
    FMessenger* messenger = FMessenger::instance();
    if (!desktop || !messenger)
        return;
    CmLinkedList views;
    for (int32 i = 0; i < desktop->getWindows().count(); i++) {
        auto* window = static_cast<UView*>(desktop->getWindows().at(i));
        window->findSubviewsOfClass("UCustomView", views, true);
    }
    for (int32 i = 0; i < views.count(); i++) {
        // Each receiver gets a message of its own, because take hands it over to the messenger.
        OPtr<FMessage> message = adoptRef(new FMessage(kShowFamilyMessage));
        message->setWideString("FamilyName", String(family).wideText());
        message->setInt("Show", show ? 1 : 0);
        // Posted messages are delivered later, so a receiver may be gone by then; UCustomView's
        // destructor cancels them under the same UView pointer.
        messenger->postMessage(static_cast<UView*>(views.at(i)), message.take());
    }
}

// Finds the item's view by its template name and returns its extent along the axis, the width in a
// row and the height in a column. The alternative is tried too, since createItemView may have
// built the view from it.
int32 UCustomViewSettings::measureItem(UCustomSettingsItem& item)
{
    if (!m_view)
        return UCustomSettingsItem::kNotMeasured;
    for (const FString* name : { &item.name, &item.alternative }) {
        if (name->isEmpty())
            continue;
        int32 found = UCustomSettingsItem::kNotMeasured;
        m_view->forEachSubview([&](UView* view) {
            // found still holding kNotMeasured means no match yet, so the first matching view is
            // the one measured.
            if (found == UCustomSettingsItem::kNotMeasured && view->isTypeOf("UBaseView", true)
                && static_cast<UBaseView*>(view)->getTemplateName() == *name)
                found = isVertical() ? view->getHeight() : view->getWidth();
        });
        if (found != UCustomSettingsItem::kNotMeasured)
            return found;
    }
    return UCustomSettingsItem::kNotMeasured;
}

int32 UCustomViewSettings::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    if (std::strcmp(name, GCommand::kMenuSelect) == 0) {
        CmObject* item = message.getObject(GCommand::kMenuItemAttribute);
        if (item && item->isTypeOf("UMenuItem", true))
            menuSelect(*static_cast<UMenuItem*>(item));
        return 1;
    }
    if (std::strcmp(name, kShowFamilyMessage) != 0)
        return 0;
    const char16* family = message.getString16("FamilyName");
    const bool show = message.getInt("Show") == 1;
    // showItem guards the last visible item here as well: if hiding a family would empty the view,
    // the last of its visible items stays.
    for (int32 i = 0; family && i < m_items.count(); i++) {
        UCustomSettingsItem& item = *getItem(i);
        if (!item.family.isEmpty() && UIWizard::wideViewText(item.family) == String(family))
            showItem(item, show, false);
    }
    return 1;
}

// The preset list is looked up by the settings' name, so settings without a name have no presets.
FPresetList* UCustomViewSettings::getPresetList() const
{
    if (m_name.isEmpty())
        return nullptr;
    return FPresetPool::instance().getPresetList(m_name.wideText(), FPresetList::kMemory, nullptr);
}

// The sections follow in a fixed order: items, variants, presets, setup. These settings are the
// target of each entry, which is how the choice arrives in handleMessage.
OPtr<UMenu> UCustomViewSettings::buildMenu()
{
    OPtr<UMenu> menu = adoptRef(new UMenu(customizeViewTitle.get(), kMenuFlags));
    addItemEntries(*menu);
    if (m_variants.count() > 0) {
        // A separator is needed only when item entries stand above the variants.
        if (menu->countItems() > 0)
            menu->addCommandItem(String(kMenuSeparatorTitle).wideText(), 0, this);
        for (int32 j = 0; j < m_variants.count(); j++) {
            UCommandMenuItem* entry = menu->addCommandItem(getVariant(j)->title.wideText(), kFirstVariantTag + j, this);
            entry->setChecked(j == m_currentVariant);
        }
    }
    addPresetEntries(*menu);
    UIWizard* holder = UIWizard::current();
    UIDescription* description = holder ? holder->findDescription() : nullptr;
    // The setup entry is offered only when the skin has the template for the dialog.
    if (description && description->findTemplate(kSetupTemplate)) {
        menu->addCommandItem(String(kMenuSeparatorTitle).wideText(), 0, this);
        menu->addCommandItem(setupEntryTitle.get(), kSetupTag, this);
    }
    return menu;
}

void UCustomViewSettings::addItemEntries(UMenu& menu)
{
    bool someUnchecked = false;
    for (int32 i = 0; i < m_items.count(); i++) {
        UCustomSettingsItem& item = *getItem(i);
        if (item.hasFlag(UCustomSettingsItem::kFixed) || !isItemEnabled(item))
            continue;
        // While a variant is shown no item counts as checked, whatever its hidden flag says; the
        // check mark is then on the variant.
        const bool checked = m_currentVariant == kNoVariant && !item.isHidden();
        someUnchecked = someUnchecked || !checked;
        menu.addCommandItem(item.title.wideText(), i + 1, this)->setChecked(checked);
    }
    if (m_items.count() == 0)
        return;
    menu.addCommandItem(String(kMenuSeparatorTitle).wideText(), 0, this);
    UCommandMenuItem* showAll = menu.addCommandItem(showAllTitle.get(), kShowAllTag, this);
    // Show All has something to do when an optional item is unchecked or when a variant has to
    // give way to the items.
    showAll->setEnabled(someUnchecked || m_currentVariant != kNoVariant);
    menu.addCommandItem(defaultTitle.get(), kDefaultTag, this);
}

void UCustomViewSettings::addPresetEntries(UMenu& menu)
{
    FPresetList* presets = getPresetList();
    const int32 count = presets ? presets->countPresets(false) : 0;
    if (count == 0)
        return;
    menu.addCommandItem(String(kMenuSeparatorTitle).wideText(), 0, this);
    // The entries stop at kMaxPresetEntries because menuSelect accepts exactly that many preset
    // tags; a further entry would do nothing.
    for (int32 j = 0; j < count && j < kMaxPresetEntries; j++)
        menu.addCommandItem(presets->getPresetName(j), kFirstPresetTag + j, this);
}

bool UCustomViewSettings::showContextMenu(const UPoint& screenPoint)
{
    if (!m_view || !m_controller)
        return false;
    // Keeps the view alive until popup has returned, even if it is removed meanwhile, and through
    // the view's own reference these settings as well.
    IPtr<UView> held(m_view);
    OPtr<UMenu> menu = buildMenu();
    menu->popup(screenPoint, -1, nullptr, UMenu::kNoPreselectTag);
    return true;
}

void UCustomViewSettings::menuSelect(UMenuItem& entry)
{
    const int32 tag = entry.getTag();
    if (tag == kShowAllTag) {
        showAllItems();
    } else if (tag >= 1 && tag <= kLastItemTag) {
        // Choosing an item leaves the variant, and this has to be set before showItem, whose
        // rebuild would otherwise show the variant again.
        m_currentVariant = kNoVariant;
        // Passing the present hidden state as show turns it round: a hidden item is shown and a
        // visible one hidden.
        if (UCustomSettingsItem* item = getItem(tag - 1))
            showItem(*item, item->isHidden(), true);
    } else if (tag == kDefaultTag) {
        applyDefaults();
    } else if (tag >= kFirstVariantTag && tag <= kLastVariantTag) {
        // The number is checked before it is stored, so a tag without a variant changes nothing.
        if (getVariant(tag - kFirstVariantTag)) {
            m_currentVariant = int16(tag - kFirstVariantTag);
            rebuild();
        }
    } else if (tag >= kFirstPresetTag && tag < kFirstPresetTag + kMaxPresetEntries) {
        FPresetList* presets = getPresetList();
        // The list is fetched and counted again, because it may have changed since the menu was
        // built.
        if (presets && tag - kFirstPresetTag < presets->countPresets(false))
            applyPresetAttributes(presets->getPresetObject(tag - kFirstPresetTag));
    } else if (tag == kSetupTag) {
        runSetupDialog();
    }
}

// Sets the flags directly instead of calling showItem, so there is one rebuild for all items and
// no family message.
void UCustomViewSettings::showAllItems()
{
    m_currentVariant = kNoVariant;
    for (int32 i = 0; i < m_items.count(); i++)
        getItem(i)->setFlag(UCustomSettingsItem::kHidden, false);
    rebuild();
}

void UCustomViewSettings::applyDefaults()
{
    UIWizard* holder = UIWizard::current();
    // Reads a second, unbound settings object from the skin and takes over its setup. Without a
    // view measureItem reports kNotMeasured, so sizable items return to their template's size.
    OPtr<UCustomViewSettings> defaults
        = findCustomSettings(holder ? holder->findDescription() : nullptr, m_name.wideText());
    if (!defaults)
        return;
    OPtr<FAttributes> setup = adoptRef(new FAttributes);
    defaults->storeSetup(*setup);
    applyPresetAttributes(setup.get());
}

void UCustomViewSettings::runSetupDialog()
{
    OPtr<UCustomViewSetupController> setup = adoptRef(new UCustomViewSetupController(this));
    setup->runModal(kDialogFlags, setupDialogTitle.get());
}

// Writes one entry per item under the item's name. A hidden item in third place gets Hidden 1 and
// Order 2; a visible one gets no Hidden value, which restoreSetup reads as 0.
bool UCustomViewSettings::storeSetup(FAttributes& attributes)
{
    for (int32 i = 0; i < m_items.count(); i++) {
        UCustomSettingsItem& item = *getItem(i);
        OPtr<FAttributes> entry = adoptRef(new FAttributes);
        if (item.isHidden())
            entry->setInt64(kHiddenAttribute, 1);
        if (item.hasFlag(UCustomSettingsItem::kSizable))
            entry->setInt64(kDynamicSizeAttribute, measureItem(item));
        entry->setInt64(kOrderAttribute, i);
        attributes.setObject(item.name.narrowText(), entry.take(), true);
    }
    return true;
}

// Hidden flags and sizes are taken from each entry found, but the order only if it is complete and
// free of conflicts; otherwise the items stay in their present order. With items A, B, C and the
// stored orders 2, 0, 1, the new list is B, C, A. The caller has to rebuild the view.
bool UCustomViewSettings::restoreSetup(FAttributes& attributes)
{
    const int32 count = m_items.count();
    // Stored orders at or above the item count cannot be a position: the order is invalid.
    std::map<int32, UCustomSettingsItem*> slots;
    bool valid = true;
    bool changed = false;
    int32 counted = 0;
    for (int32 i = 0; i < count; i++) {
        UCustomSettingsItem& item = *getItem(i);
        FAttributes* entry = attributes.getAttributes(item.name.narrowText());
        if (!entry) {
            // An item that the stored setup does not know, such as one the skin has gained since,
            // makes the stored order incomplete.
            valid = false;
            continue;
        }
        int32 hidden = 0;
        entry->getInt32(kHiddenAttribute, hidden);
        // Fixed items stay visible whatever was stored.
        item.setFlag(UCustomSettingsItem::kHidden, hidden >= 1 && !item.hasFlag(UCustomSettingsItem::kFixed));
        if (item.hasFlag(UCustomSettingsItem::kSizable)) {
            int16 size = 0;
            entry->getInt16(kDynamicSizeAttribute, size);
            item.dynamicSize = size;
        }
        int32 order = 0;
        if (!entry->getInt32(kOrderAttribute, order) || order >= count) {
            valid = false;
        } else {
            const int32 slot = order < 0 ? 0 : order;
            // Two items in one slot, such as the orders 0, 0, 1, would lose one of them. With this
            // test and the upper limit, a valid result fills each slot from 0 to count - 1 exactly
            // once.
            if (slots.count(slot))
                valid = false;
            slots[slot] = &item;
            if (order != counted) {
                changed = true;
                // A fixed item may not move, so a stored order that moves one is refused as a
                // whole.
                if (item.hasFlag(UCustomSettingsItem::kFixed))
                    valid = false;
            }
        }
        counted++;
    }
    if (valid && changed) {
        const int16 ownership = m_items.getOwnership();
        // The list must not own its items while it is emptied, or removeAll would give up the very
        // items that slots still points to. The map runs in ascending slot order, so appending
        // yields the new sequence.
        m_items.setOwnership(CmContainer::kNotOwned);
        m_items.removeAll();
        for (auto& [slot, item] : slots)
            m_items.append(item);
        m_items.setOwnership(ownership);
    }
    // A setup describes items, not a variant; restoreState sets the variant afterwards from its
    // own value.
    m_currentVariant = kNoVariant;
    return true;
}

CmObject* UCustomViewSettings::createPresetData(CmObject*)
{
    return createPresetAttributes().take();
}

OPtr<FAttributes> UCustomViewSettings::createPresetAttributes()
{
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    if (!storeSetup(*attributes))
        return nullptr;
    return attributes;
}

bool UCustomViewSettings::applyPresetAttributes(CmObject* object)
{
    // The type is checked before the cast below; null, as from a missing preset, is refused here
    // too.
    if (!object || !object->isTypeOf("FAttributes", true))
        return false;
    if (!restoreSetup(static_cast<FAttributes&>(*object)))
        return false;
    // The view is rebuilt first, so dependents told of the change find the new content.
    rebuild();
    changed(UValue::kChanged);
    return true;
}

void UCustomViewSettings::saveState()
{
    if (m_name.isEmpty())
        return;
    OPtr<FAttributes> state = adoptRef(new FAttributes);
    storeSetup(*state);
    state->setInt64(kVariantAttribute, m_currentVariant);
    // take gives up this method's hold on the attributes. When the pool does not accept them,
    // nobody else has taken them over, and they are released here.
    FAttributes* handed = state.take();
    if (!FDefaultPool::global().setObject(m_name.narrowText(), kSetupKey, handed, 0))
        handed->release();
}

void UCustomViewSettings::restoreState()
{
    if (m_name.isEmpty())
        return;
    CmObject* stored = FDefaultPool::global().getObject(m_name.narrowText(), kSetupKey, "FAttributes", 0);
    if (!stored)
        return;
    auto& state = static_cast<FAttributes&>(*stored);
    // Must run before the variant is read, because restoreSetup resets it to kNoVariant. A state
    // without a variant value therefore shows the items.
    restoreSetup(state);
    int16 variant = 0;
    if (state.getInt16(kVariantAttribute, variant))
        m_currentVariant = variant;
}

} // namespace Quillmark
