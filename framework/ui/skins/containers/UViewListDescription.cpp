/*
 * Turns a "viewlist" skin element into the shared description that UViewListView works from.
 * createViewListDescription reads the list's style and controller id, then passes its item
 * children in order to createViewListItem, so skin order becomes the order of the views along the
 * axis.
 */
#include "ui/skins/containers/UViewListDescription.h"

#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/lists/UIViewListElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

namespace {

// A null keyword ends the table. "horizontal" stands for 0 and adds no bit, so a list with neither
// direction keyword is horizontal.
const SkinWord viewListStyles[] = {
    { "horizontal", UViewListDescription::kHorizontal },
    { "vertical", UViewListDescription::kVertical },
    { "size-to-content", UViewListDescription::kSizeToContent },
    { "size-upstream", UViewListDescription::kSizeUpstream },
    { nullptr, 0 },
};

const SkinWord viewListItemStyles[] = {
    { "sizable", UViewListItem::kSizable },
    { "compressible", UViewListItem::kCompressible },
    { "optional", UViewListItem::kOptional },
    { "default-hide", UViewListItem::kDefaultHide },
    { nullptr, 0 },
};

} // namespace

UViewListDescription::UViewListDescription(const char8* name, uint32 style)
    : m_name(name ? name : "")
    , m_style(style)
{
}

UViewListDescription::~UViewListDescription() = default;

OPtr<UViewListDescription> UViewListDescription::createViewListDescription(UIViewListElement& element)
{
    uint32 style = 0;
    element.getKeptStyle(viewListStyles, style);
    const char8* controllerId = element.getKeptText("controller-id");
    OPtr<UViewListDescription> description = adoptRef(new UViewListDescription(controllerId, style));
    for (int32 i = 0; i < element.countChildren(); i++) {
        UIElement* child = element.getChild(i);
        // Children of another kind are skipped; createViewListItem relies on this check, because
        // it casts to UIItemElement without one of its own.
        if (child->getKind() == UIItemElement::kKind)
            description->addItem(createViewListItem(*child));
    }
    return description;
}

OPtr<UViewListItem> UViewListDescription::createViewListItem(UIElement& element)
{
    auto& itemElement = static_cast<UIItemElement&>(element);
    OPtr<UViewListItem> item = adoptRef(new UViewListItem);
    item->name = itemElement.getName();
    itemElement.getKeptStyle(viewListItemStyles, item->flags);
    item->title = UIWizard::wideViewText(itemElement.title);
    // Without a "value" the name stays empty; UViewListView::attachValues then gives the item no
    // value, and rebuild treats it as shown.
    if (const char8* value = itemElement.getKeptText("value"))
        item->valueName = value;
    itemElement.getKeptInt("min", item->minLength);
    itemElement.getKeptInt("max", item->maxLength);
    itemElement.getKeptInt("default", item->defaultLength);
    itemElement.getKeptInt("compress-order", item->compressOrder);
    return item;
}

} // namespace Quillmark
