#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class UView;
}

// The control-room page as its tabs reach it: the tab ids, the switch to another tab, the
// insert slot that the insert tab stores and the plug-in tab shows, and the page's view
// tree, which holds the plug-in tab's label-pane selector while that tab is shown. The page
// makes its tabs with itself as this owner, which outlives them; main thread only.
class IControlRoomTabOwner {
public:
    // Tab ids.
    static constexpr Quillmark::int32 kMainTab = 0;
    static constexpr Quillmark::int32 kSpeakerControlTab = 1;
    static constexpr Quillmark::int32 kInsertTab = 2;
    static constexpr Quillmark::int32 kInsertPlugInTab = 3;
    // The channels of the selection that the insert and plug-in tabs share.
    static constexpr Quillmark::int32 kChannelCount = 12;

    // Shows the tab of index; false for an index without a tab.
    virtual bool selectTab(Quillmark::int32 index) = 0;
    virtual Quillmark::int32 insertSlot() const = 0;
    virtual void setInsertSlot(Quillmark::int32 slot) = 0;
    // Puts a view of a tab's into the page's view tree, above the tabs; the tree then holds
    // the reference the caller gave it.
    virtual void addTabOverlay(Quillmark::UView* view) = 0;
    // Takes such a view out of the page's view tree and hands the tree's reference back to
    // the caller; false, and nothing changes, when the view is not in it.
    virtual bool removeTabOverlay(Quillmark::UView* view) = 0;

protected:
    ~IControlRoomTabOwner() = default;
};
