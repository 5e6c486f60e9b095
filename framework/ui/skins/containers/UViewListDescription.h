#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/FString.h"
#include "base/core/templates/TArray.h"
#include "ui/skins/containers/UViewListItem.h"

namespace Quillmark {

class UIElement;
class UIViewListElement;

// What a view list shows: its items in skin order, the controller id under which its
// injection controller is offered, and its style. Shared by the views made from one skin
// element and their copies.
class UViewListDescription : public FObject {
    QM_CLASS(UViewListDescription, FObject)
public:
    // The keywords of the "viewlist" element's "style".
    enum Style : uint32 {
        kHorizontal = 0x0,
        kVertical = 0x1,
        kSizeToContent = 0x2,
        kSizeUpstream = 0x4,
    };

    UViewListDescription(const char8* name, uint32 style);
    UViewListDescription(const UViewListDescription&) = delete;
    UViewListDescription& operator=(const UViewListDescription&) = delete;
    ~UViewListDescription() override;

    // From the element's "style" and "controller-id" and its "item" children.
    static OPtr<UViewListDescription> createViewListDescription(UIViewListElement& element);
    // From the item's name (or "template"), "style", "title", "value", "min", "max",
    // "default" and "compress-order".
    static OPtr<UViewListItem> createViewListItem(UIElement& element);

    void addItem(OPtr<UViewListItem> item) { m_items.add(IPtr<UViewListItem>(item.get())); }
    int32 countItems() const { return m_items.count(); }
    // index in 0 .. countItems() - 1.
    UViewListItem* getItem(int32 index) const { return m_items.begin()[index].get(); }
    const FString& getName() const { return m_name; }
    uint32 getStyle() const { return m_style; }
    bool hasStyle(uint32 bits) const { return (m_style & bits) != 0; }
    bool isVertical() const { return hasStyle(kVertical); }

private:
    TArray<IPtr<UViewListItem>> m_items { 0, 10 };
    FString m_name;
    uint32 m_style;
};

} // namespace Quillmark
