/*
 * Reads a window composer element of a skin into a description that owns its panes. findDefinition
 * locates the element by kind and name, and createWindowComposerDescription turns its item
 * children into panes in skin order, with the keyword tables giving the bits of location and
 * style. A call that finds the element builds a new description, so show names that a controller
 * wrote into earlier items are not carried over.
 */
#include "ui/skins/containers/UWindowComposerDescription.h"

#include "ui/skins/containers/UWindowComposerItem.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/layout/UIWindowComposerElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

namespace {

// A side and "inner" combine into one number: left with inner is 0x4 + 0x20 = 0x24, from which
// side() takes 0x4. The null word ends the table, since parseStyle is given no length.
const SkinWord composerLocations[] = {
    { "center", UWindowComposerItem::kCenter },
    { "top", UWindowComposerItem::kTop },
    { "left", UWindowComposerItem::kLeft },
    { "right", UWindowComposerItem::kRight },
    { "bottom", UWindowComposerItem::kBottom },
    { "inner", UWindowComposerItem::kInner },
    { nullptr, 0 },
};

const SkinWord composerItemStyles[] = {
    { "optional", UWindowComposerItem::kOptional },
    { "default-show", UWindowComposerItem::kDefaultShow },
    { "sizable", UWindowComposerItem::kSizable },
    { "attach-invert", UWindowComposerItem::kAttachInvert },
    { "resize", UWindowComposerItem::kResize },
    { nullptr, 0 },
};

// The bits of the item's attribute name; false when it is missing.
bool composerWords(UIItemElement& element, const char8* name, const SkinWord* table, int32& bits)
{
    String text;
    // bits stays untouched when the attribute is missing, so the caller's default holds.
    if (!element.getKeptString(name, text))
        return false;
    bits = int32(SkinSyntax::parseStyle(text.narrowText(), table));
    return true;
}

UIElement* findComposerElement(UIElement* section, const char8* name)
{
    // A null section ends the loop at once. Only direct children are looked at, and the first
    // match wins.
    for (int32 i = 0; section && i < section->countChildren(); i++) {
        UIElement* child = section->getChild(i);
        // The kind test is what makes the cast in findDefinition valid.
        if (child->getKind() == UIWindowComposerElement::kKind && child->getName() == name)
            return child;
    }
    return nullptr;
}

} // namespace

UWindowComposerDescription::UWindowComposerDescription(const char8* storageId, const char8* controllerId)
    : m_storageId(storageId ? storageId : "")
    , m_controllerId(controllerId ? controllerId : "")
{
    // The array releases its items, so addItem must be handed a reference that the caller gives
    // up.
    m_items.setOwnership(CmContainer::kOwned);
}

UWindowComposerDescription::~UWindowComposerDescription() = default;

void UWindowComposerDescription::addItem(UWindowComposerItem* item)
{
    m_items.add(item);
}

UWindowComposerItem* UWindowComposerDescription::getItem(int32 index) const
{
    // The controller's loops stay below countItems and use the result without a null test.
    if (index < 0 || index >= m_items.count())
        return nullptr;
    return static_cast<UWindowComposerItem*>(m_items.at(index));
}

OPtr<UWindowComposerDescription> UWindowComposerDescription::createWindowComposerDescription(
    UIWindowComposerElement& element)
{
    OPtr<UWindowComposerDescription> description = adoptRef(
        new UWindowComposerDescription(element.storageId.narrowText(), element.controllerId.narrowText()));
    for (int32 i = 0; i < element.countChildren(); i++) {
        UIElement* child = element.getChild(i);
        if (child->getKind() != UIItemElement::kKind)
            continue;
        auto& itemElement = static_cast<UIItemElement&>(*child);
        OPtr<UWindowComposerItem> item = adoptRef(new UWindowComposerItem);
        // The location is required: without it the item is dropped, and its smart pointer releases
        // it.
        if (!composerWords(itemElement, "location", composerLocations, item->location))
            continue;
        // The answer can be ignored, as a missing style leaves 0, which means no options.
        composerWords(itemElement, "style", composerItemStyles, item->style);
        item->name = itemElement.getName();
        item->title = UIWizard::wideViewText(itemElement.title);
        item->valueName = itemElement.getKeptText("value");
        item->exclusive = itemElement.getKeptText("exclusive");
        description->addItem(item.take());
    }
    return description;
}

OPtr<UWindowComposerDescription> UWindowComposerDescription::findDefinition(UIDescription* description, const char8* name)
{
    if (!description || !name)
        return nullptr;
    UIRootElement* root = description->getRoot();
    // When a name occurs more than once, the root's own children win over the resources, and these
    // over the definitions.
    UIElement* found = findComposerElement(root, name);
    if (!found)
        found = findComposerElement(root->getResources(), name);
    if (!found)
        found = findComposerElement(root->getDefinitions(), name);
    if (!found)
        return nullptr;
    return createWindowComposerDescription(static_cast<UIWindowComposerElement&>(*found));
}

} // namespace Quillmark
