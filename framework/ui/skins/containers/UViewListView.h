#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class IController;
class UViewListDescription;
class UViewListInjectionController;
class UViewListItem;
class ViewListLayout;

// Lines up the children of its description's items along one axis without gaps, each
// built from the item's template while the item's on/off value is on. When the view's
// length changes, or a child is shown, hidden or resized, the difference is handed out by
// the rules of ViewListLayout; the user drags the boundaries next to sizable items. The
// values come from the controller by their names (else the view makes them), and an
// injection controller under the description's controller id lets other controls reach
// them.
//
// The view holds references to its description, its controller and its injection
// controller; it is the target of its items' values until it goes.
class UViewListView : public UView {
    QM_CLASS(UViewListView, UView)
public:
    // Modes of layout.
    static constexpr uint32 kFitEmptyFrame = 0x1;
    static constexpr uint32 kChildChanged = 0x2;
    // stateFlags.
    static constexpr uint32 kDragging = 0x1;
    static constexpr uint32 kLeadingEdge = 0x2;
    // How far from a boundary the pointer still grabs it.
    static constexpr int32 kGrabDistance = 2;

    UViewListView(const URect& size, UViewListDescription* description, IController* controller);
    // Shares the description, the controllers and the hot item; not registered with the
    // injection controller, and builds nothing.
    UViewListView(const UViewListView& other);
    UViewListView& operator=(const UViewListView&) = delete;
    ~UViewListView() override;

    [[nodiscard]] CmObject* clone() const override { return new UViewListView(*this); }

    void notify(CmObject* sender, int32 message) override;
    bool onMouseDown(UPoint& p) override;
    bool onMouseUp(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;
    void onSize(const URect& oldClient) override;
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override;
    // The size limit of the list: the proposed extent kept between the entries' least
    // and largest totals; false when it had to change.
    bool checkSize(URect& proposed) override;

    void rebuild(bool initial);
    void layout(uint32 mode, UViewListItem* fixed);
    // The item whose boundary lies at p (client coordinates), with leading set when its
    // leading edge moves; null when none.
    UViewListItem* findBoundary(const UPoint& p, bool& leading);
    void drag(const UPoint& p);

    UViewListDescription* getDescription() const { return m_description.get(); }
    UViewListInjectionController* getInjectionController() const { return m_injectionController.get(); }
    UViewListItem* getHotItem() const { return m_hotItem.get(); }
    uint32 getStateFlags() const { return m_stateFlags; }

private:
    bool isVertical() const;
    int32 along(const Point& p) const { return isVertical() ? p.y : p.x; }
    int32 lengthOf(const Rect& r) const { return isVertical() ? r.bottom - r.top : r.right - r.left; }
    void attachValues();
    void findInjectionController();
    // The entries of the shown children, in description order.
    ViewListLayout makeEntries();
    bool buildChild(UViewListItem& item);
    void fitEmptyFrame();
    void placeChildren(const ViewListLayout& entries, Point& end);
    bool mayGrowUpstream(bool grow);
    void setSplitCursor();

    IPtr<UViewListDescription> m_description;
    IPtr<IController> m_controller;
    IPtr<UViewListInjectionController> m_injectionController;
    IPtr<UViewListItem> m_hotItem;
    uint32 m_stateFlags = 0;
};

} // namespace Quillmark
