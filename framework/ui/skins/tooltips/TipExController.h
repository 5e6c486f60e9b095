#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/application/tooltips/UTipExItem.h"
#include "ui/controls/container/UValueContainer.h"

namespace Quillmark {

class UView;

// The controller of one shown extended tip ("TipExView"): the item's title (with the key
// text of the view's command for key-text items), brief and link as values, the
// conditions the tip template asks for, and the "More..." button, which opens the item's
// link. It keeps the class name of its base.
class TipExController : public UValueContainer {
public:
    // Conditions.
    static constexpr int32 kHasTitle = 0x1;
    static constexpr int32 kHasBrief = 0x2;
    static constexpr int32 kHasLink = 0x4;
    static constexpr int32 kHasExpansionBox = 0x8;
    // Tags of the link button's value and of the expansion box's.
    static constexpr int32 kLinkTag = 100;
    static constexpr int32 kExpandTag = 101;

    explicit TipExController(UTipExItem* item);

    // A controller built for view, or null when it has no item.
    static OPtr<TipExController> create(UView* view, UTipExItem* item);

    // Adds the values of the item's parts; false without an item.
    bool build(UView* view);
    int32 getConditions() const { return m_conditions; }

    // The link button pressed: the tool-tip handler opens the item's link.
    void notify(CmObject* changed, int32 message) override;
    // "hasTitle", "hasBrief", "hasLink" and "hasExansionBox"; any other name is false.
    bool checkCondition(const char8* name) override;

private:
    // The title with the key text of the view's command, when the item asks for it and
    // the command has keys.
    String titleOf(UView* view) const;

    IPtr<UTipExItem> m_item;
    int32 m_conditions = 0;
};

} // namespace Quillmark
