#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/devices/IDeviceView.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

#include <cstdint>
#include <vector>

namespace Quillmark {

class CmObjectFilter;
class FAttributes;
class UBitmap;
class UBrush;
class UCursor;
struct UKeyCode;
class UScheme;
class UScrollView;
class UValue;
class UWindow;

// The node of the view tree: a frame in the parent's client coordinates, a client
// rectangle inside it, flag bits, a name, a tool-tip text, named attributes and the
// subviews it owns, drawn first to last (the last is on top).
//
// A view owns one reference to each subview: adding takes over the caller's reference,
// removeSubview hands it back unreleased, removeAll and destruction release it. The parent
// pointer is not counted. A view is attached while its tree hangs on a window; only
// attached views invalidate on insertion and removal.
//
// A view that holds a draw device (a window's screen, an offscreen that renders it) makes
// its whole subtree draw on it; a view draws through a draw port on that device.
class UView : public CmObject, public FStringIDAttributeList, public IDeviceView {
    QM_CLASS(UView, CmObject)
public:
    enum Flags : uint32 {
        kVisible = 0x1,
        kWantsFocus = 0x4,
        kRightClickTarget = 0x8,
        kPressed = 0x10,
        kChildLayoutLocked = 0x20,
        kParentSizeNotify = 0x40,
        kDisabled = 0x80,
        kAttachLeft = 0x100,
        kAttachTop = 0x200,
        kAttachRight = 0x400,
        kAttachBottom = 0x800,
        kAttachMask = 0xF00,
        kSavesState = 0x1000,
        // The view takes no part in the auto-scrolling of a drag over it.
        kNoAutoScroll = 0x2000,
        kMouseOver = 0x4000,
        kVisibleChildrenOnly = 0x8000,
        kSkipFocusNavigation = 0x10000,
        kAncestorSizeDependent = 0x20000,
        kAncestorSizeRelay = 0x40000,
        kAncestorMoveDependent = 0x80000,
        kAncestorMoveRelay = 0x100000,
        kAttached = 0x200000,
        kNoGrow = 0x400000,
        kGrowing = 0x800000,
    };

    // Directions of the stacking helpers: bit 0 vertical, bit 1 the positive side.
    enum StackDirection : uint32 {
        kStackLeft = 0,
        kStackAbove = 1,
        kStackRight = 2,
        kStackBelow = 3,
    };

    UView();
    // name may be null.
    UView(const URect& frame, const char16* name);
    // Copies the attributes (except those marked not to be copied), the parent pointer, the
    // flags, both rectangles, the name and the tooltip. The copy starts with no subviews:
    // it owns nothing of the source's.
    UView(const UView& other);
    UView& operator=(const UView&) = delete;
    // Destroys the subviews, leaves the desktop and the event collection, tells the
    // dependents UValue::kDestroyed and forgets them.
    ~UView() override;

    [[nodiscard]] CmObject* clone() const override { return new UView(*this); }

    // The named attributes.
    FStringIDAttributeList& attributes() { return *this; }
    // The object of the attribute name (shared or owned), or null; no reference added.
    CmObject* getObjectAttribute(const char8* name) { return attributes().getObject(name); }
    // The attribute name holds object: with shared a reference of its own, else the plain
    // pointer. A null object removes the attribute.
    bool setObjectAttribute(const char8* name, CmObject* object, bool shared)
    {
        return attributes().setObject(name, object, shared ? CmContainer::kShared : CmContainer::kNotOwned);
    }

    // Invalidation (the window marks the area dirty).
    // r in client coordinates, cut to the visible rectangle and handed to the window.
    virtual bool invalidate(const URect& r);
    // The parent's answer; a root answers true.
    virtual bool isCollectingUpdates();
    // The whole client area.
    bool invalidate();

    // Drawing (in UViewDrawing.cpp).
    // update in frame-local coordinates: the background with it, then draw with it cut to
    // the client area, then the focus mark of a view that wants the focus.
    virtual bool paint(const URect& update);
    // update in client coordinates: paints the visible subviews that meet it, first to
    // last. Views that draw themselves override it and call it for their subviews.
    virtual bool draw(const URect& update);
    // Draws nothing.
    virtual bool drawBackground(const URect& update);
    // The brush that views drawing over this one fill with: the parent's answer; at a root
    // the scheme brush "windowback" (a default brush without a scheme).
    virtual UBrush getBackgroundBrush();
    // Invalidates r and has the window draw it at once unless updates are collected.
    virtual bool redraw(const URect& r);
    // The visible part; true when nothing is visible.
    bool redraw();
    // Invalidates the client area when kPressed changes; answers on.
    virtual bool setPressed(bool on);
    // The parent invalidates the frame when kMouseOver changes; answers on.
    virtual bool setMouseOver(bool on);
    // Passed to the nearest scroll view above; controls draw or erase their focus mark.
    virtual void drawFocus(bool focused);
    // Holds a reference to device (or none) in place of the one held before.
    void setDrawDevice(UDrawDevice* device);
    // The device of the nearest view up the tree that holds or links one, with a reference
    // for the caller; offset gains the way from this view's client origin to that view's.
    virtual OPtr<UDrawDevice> getDrawDevice(UPoint& offset);
    void linkDrawDevice(UDrawDevice* device, bool link) override;
    // The view drawn into a new bitmap: the window's view of it when it lies in a window,
    // else itself alone (a detached root through a render window). Null for a view
    // without a window that has a parent or is attached.
    OPtr<UBitmap> createSnapshot(bool includeFrame);

    // Showing and enabling.
    virtual bool isShown();
    virtual bool show();
    virtual bool hide();
    // The parent's scheme; at a root the application's current one. Null without either.
    virtual UScheme* getScheme();
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled();

    // Subviews.
    // Takes over the caller's reference; false for a null view.
    virtual bool addSubview(UView* view);
    virtual bool insertSubview(int32 index, UView* view);
    // Hands the reference back to the caller; false, changing nothing, for a view that is
    // not a subview of this one.
    virtual bool removeSubview(UView* view);
    virtual void removeAll();
    virtual bool contains(UView* view);
    virtual bool bringToFront(UView* view);
    virtual bool sendToBack(UView* view);

    // Texts.
    virtual void setName(const char16* name);
    virtual bool hasTooltip();
    virtual String& getTooltip(String& out);
    // False: plain views are bound to no command.
    virtual bool getCommand(String& category, String& name);

    // Geometry and layout.
    virtual const URect& getClientRect() { return m_clientRect; }
    virtual bool setSize(const URect& frame, bool redraw);
    virtual void onMove();
    virtual void onSize(const URect& oldClient);
    virtual bool resizeSubview(UView* view, const URect& frame, bool redraw);
    virtual bool checkSize(URect& proposed);
    virtual void onPositionChanged() { }
    virtual bool autoSize(int32 extraWidth, int32 extraHeight);
    virtual void updateClientRect();
    // A new frame asked by the view itself: through the parent's resizeSubview (redrawn
    // when the view is shown), or setSize without redraw at a root.
    bool applyFrame(const URect& frame);

    // The window of the tree: the parent's; null at a root.
    virtual UWindow* getWindow();
    virtual bool isWindowOpen();
    // Adds the client origin's position in window coordinates.
    virtual bool addWindowOffset(UPoint& point);

    // The view leaves or joins a live tree.
    virtual bool removed(UView* parent);
    virtual bool attached(UView* parent);

    // Tree.
    UView* getParent() const { return m_parent; }
    const String& getName() const { return m_name; }
    void setTooltip(const char16* text) { m_tooltip = String(text ? text : u""); }
    int32 getSubviewCount() const { return int32(m_subviews.size()); }
    UView* getFirstSubview() const { return m_subviews.empty() ? nullptr : m_subviews.front(); }
    UView* getLastSubview() const { return m_subviews.empty() ? nullptr : m_subviews.back(); }
    // Null for an index out of range.
    UView* getSubviewAt(int32 index) const;
    int32 indexOfSubview(const UView* view) const;
    bool isDescendantOf(const UView* ancestor) const;
    int32 getDepth() const;
    // Adds the view to the desktop's idle list or removes it.
    void setIdleEnabled(bool enabled);

    // Flags.
    uint32 getFlags() const { return m_flags; }
    bool hasFlags(uint32 flags) const { return (m_flags & flags) != 0; }
    void setFlags(uint32 flags, bool on)
    {
        if (flags & kVisible)
            noteChangeInParent();
        m_flags = on ? (m_flags | flags) : (m_flags & ~flags);
    }
    bool isVisible() const { return hasFlags(kVisible); }
    bool isAttached() const { return hasFlags(kAttached); }
    void setWantsFocus(bool on) { setFlags(kWantsFocus, on); }
    void setParentSizeNotify(bool on) { setFlags(kParentSizeNotify, on); }
    // Only bit 0 of mask (keyboard navigation skips the view) means something.
    void setNavigationFlags(uint32 mask, bool on);
    bool hasNavigationFlags(uint32 mask) const;
    void setAttach(uint16 bits) { m_flags = (m_flags & ~uint32(kAttachMask)) | (bits & kAttachMask); }
    uint32 getAttach() const { return m_flags & kAttachMask; }
    void setChildLayoutLocked(bool locked, bool recursive);

    // Counts the changes of the subview list and of the subviews' frames and visibility:
    // while the count stays, the subviews stand where they stood (layouts resume on it).
    uint32 getSubviewChangeCount() const { return m_subviewChanges; }

    // Geometry (in UViewGeometry.cpp).
    const URect& getFrame() const { return m_frame; }
    int32 getWidth() const { return m_clientRect.right - m_clientRect.left; }
    int32 getHeight() const { return m_clientRect.bottom - m_clientRect.top; }
    URect& getClientSize(URect& out) const;
    URect& getFrameSize(URect& out) const;
    UPoint& clientToParent(UPoint& point) const;
    UPoint& parentToClient(UPoint& point) const;
    UPoint& frameToParent(UPoint& point) const;
    UPoint& parentToFrame(UPoint& point) const;
    UPoint& clientToWindow(UPoint& point);
    UPoint& windowToClient(UPoint& point);
    UPoint& frameToWindow(UPoint& point);
    UPoint& windowToFrame(UPoint& point);
    UPoint& clientToScreen(UPoint& point);
    UPoint& screenToClient(UPoint& point);
    UPoint& frameToScreen(UPoint& point);
    UPoint& screenToFrame(UPoint& point);
    // The client area cut by every ancestor's client area, in client coordinates; true
    // when it is not empty.
    bool getVisibleRect(URect& out) const;
    // The same for the whole frame, in frame-local coordinates.
    bool getVisibleFrameRect(URect& out) const;
    // The parent invalidates this view's frame; false without a parent.
    bool invalidateFrame();

    // Resizes the view to size's width and height and every ancestor by the same amounts;
    // size ends as the size reached.
    void growTo(URect& size, bool lockChildLayout);
    bool insertSubviewPushing(UView* view, int32 spacing, uint32 direction);
    bool removeSubviewPulling(UView* view, int32 spacing, uint32 direction);
    void notifyAncestorSizeDependents();

    // State and searches (in UViewSearch.cpp).
    bool storeViewState(FAttributes& attributes);
    bool restoreViewState(FAttributes& attributes);
    void setTipexId(const char8* id);
    // Null without one.
    const char8* getTipexId() const;
    UView* findParent(CmObjectFilter& filter, bool outermost) const;
    UView* findParentIsA(const char8* className) const;
    // The nearest scroll view of any class among the levels closest ancestors (kAllLevels:
    // among all of them).
    UScrollView* findScrollView(uint32 levels) const;
    static constexpr uint32 kAllLevels = UINT32_MAX;
    UView* findSubview(CmObjectFilter& filter, bool recursive) const;
    bool findSubviews(CmObjectFilter& filter, CmContainer& list, bool recursive) const;
    bool findSubviewsOfClass(const char8* className, CmContainer& list, bool recursive) const;
    bool collectInnermostViews(CmObjectFilter& filter, CmContainer& list) const;
    // p in client coordinates; filter may be null.
    UView* findViewAt(const UPoint& p, bool recursive, CmObjectFilter* filter);
    bool collectViewsAt(const UPoint& p, CmContainer& list, bool recursive, CmObjectFilter* filter);

    // Input (in UViewInput.cpp). Points are in this view's client coordinates; the window
    // converts platform input and calls these on itself.
    virtual bool onMouseDown(UPoint& p);
    virtual bool onMouseUp(UPoint& p);
    virtual bool onMouseMove(UPoint&) { return true; }
    virtual bool onMouseEnter(UPoint&) { return false; }
    virtual bool onMouseLeave(UPoint&) { return true; }
    // A click on the frame outside the hit area; p in frame-local coordinates.
    virtual bool onFrameMouseDown(UPoint&) { return false; }
    virtual bool hitTest(const UPoint& q);
    // The mouse position in client coordinates; false without a window that can tell it.
    virtual bool getMousePos(UPoint& p);
    // The buttons held now (IViewEventController's button bits); 0 without a window.
    virtual uint16 getMouseButtons();
    // Makes this view the window's mouse view.
    virtual void trackMouse();
    virtual bool onKeyDown(const UKeyCode& key);
    virtual bool onKeyUp(const UKeyCode&) { return false; }
    // Asked with the rectangle the view is to take: true when it takes it, false after
    // changing it to what it takes.
    virtual bool constrainSize(URect&) { return true; }
    // Asked for a context menu at where (client coordinates; atMouse when the mouse asked):
    // true when one was built into menu (one reference for the caller) and text.
    virtual bool onContextMenu(const UPoint&, bool, FUnknown**, String*) { return false; }
    virtual bool wantsFocus() { return hasFlags(kWantsFocus); }
    virtual bool canTakeFocus() { return wantsFocus() && isEnabled(); }
    virtual bool hasFocus();
    virtual void takeFocus();
    virtual void onFocus() { }
    virtual void onFocusLost() { }
    virtual bool onActivate(bool active);
    // tick points to the current millisecond tick.
    virtual void onIdle(const uint32*) { }
    virtual bool onDragEnter(CmObject*) { return false; }
    virtual bool onDragLeave(CmObject*) { return false; }
    virtual bool onDragOver(CmObject*) { return true; }
    // The drop effect taken; 0 for nothing.
    virtual int32 onDrop(CmObject*) { return 0; }
    // Enables or disables the values of the controls of the subtree (UControl answers for
    // its value).
    virtual void setControlsEnabled(bool on);
    // The value that the host may automate under p (in client coordinates), not
    // referenced, and its name; check asks only for a value the view edits. False for
    // plain views.
    virtual bool getAutomationValue(const UPoint&, bool, UValue*&, String&) { return false; }
    virtual bool makePointVisible(const UPoint& p, uint32 how);
    virtual bool makeRectVisible(const URect& r, uint32 how);
    // Scrolls the nearest of the first three ancestors that scrolls so that the view's
    // window position reaches target on each axis whose target is not negative.
    bool scrollViewTo(const UPoint& target);
    // Asks the desktop to show the cursor for this view; false without a desktop.
    bool setCursor(UCursor* cursor);
    bool setCursorByName(const char8* name);
    // Asks the desktop to show its default cursor again; false without a desktop.
    bool resetCursor() { return setCursor(nullptr); }

    // Focus navigation (in UViewInput.cpp). options bit 0 (kSkipFocusNavigation) refuses
    // the views that navigation skips.
    static constexpr uint32 kNavigationSkips = 0x1;
    // Wants the focus, is shown and enabled, passes options and has a visible area.
    bool isFocusable(uint32 options);
    // The deep searches: each subview's subtree before the subview itself.
    UView* findFirstFocusable(uint32 options);
    UView* findLastFocusable(uint32 options);
    // The first view after (or before) after in the same walk that filter accepts; the
    // subtree of after is skipped. Null when none.
    UView* findNextView(CmObjectFilter& filter, UView* after);
    UView* findPreviousView(CmObjectFilter& filter, UView* after);
    // One level.
    UView* getNextSibling(UView* view) const;
    UView* getPreviousSibling(UView* view) const;
    UView* findFirstSubview(CmObjectFilter& filter) const;
    UView* findLastSubview(CmObjectFilter& filter) const;
    UView* findSubviewAfter(CmObjectFilter& filter, UView* view) const;
    UView* findSubviewBefore(CmObjectFilter& filter, UView* view) const;

    // Calls visit for each subview in order; visit must not change the list.
    template<class Visit>
    void forEachSubview(Visit visit) const
    {
        for (UView* view : m_subviews)
            visit(view);
    }

protected:
    void setFrameRect(const Rect& frame)
    {
        m_frame = frame;
        noteChangeInParent();
    }
    // Sizes the frame so the client reaches content's right and bottom plus the extras (a
    // negative extra keeps that side), without laying out the subviews on the way.
    bool autoSizeToContent(const Rect& content, int32 extraWidth, int32 extraHeight);
    // The device this view itself links or holds, borrowed; null without one.
    UDrawDevice* getOwnDrawDevice() const { return m_linkedDevice ? m_linkedDevice : m_drawDevice.get(); }
    void setClientRectValue(const Rect& client)
    {
        m_clientRect = client;
        noteGeometryChange();
    }
    // The layout passes find their views' invalidation targets again: called when what a
    // window's takesInvalidations answers may have changed.
    static void noteInvalidationTargetsChanged();

private:
    // What invalidate hands to the window, and the layout pass that keeps it for the view
    // whose subviews it lays out (in UViewGeometry.cpp).
    struct InvalidationTarget;
    class LayoutPass;
    InvalidationTarget findInvalidationTarget();
    // invalidate for a view whose subviews no innermost layout pass is laying out: finds
    // the target.
    [[gnu::noinline]] bool invalidateOutsidePass(const URect& r);

    void noteChangeInParent()
    {
        if (m_parent)
            ++m_parent->m_subviewChanges;
        noteGeometryChange();
    }
    // Called when the frame, client rectangle, visibility or parent of this view changes:
    // the invalidation target kept by a layout pass is found again, unless this view is
    // one of the subviews the pass lays out (their changes leave their parent's target).
    void noteGeometryChange();
    // The subviews as they are now, for walks that call code that may change the list.
    std::vector<UView*> copySubviews() const;
    // Takes view out of the subviews without touching its reference; false when it is not
    // one of them.
    bool takeOutSubview(const UView* view);
    void layoutSubviews(const URect& oldClient);
    // newFrame has the frame's top-left.
    void invalidateChangedStrips(const URect& newFrame);
    // Whether the parent's invalidate drops every rectangle now: a plain view whose layout
    // pass keeps a target without a window.
    bool parentDropsInvalidations();
    void growStep(int32& dw, int32& dh);
    std::vector<UView*> collectSavedViews() const;
    // Mouse-down dispatch to the subviews alone, without this view's own override.
    bool dispatchMouseDown(UPoint& p);
    void moveFocusOnClick(UView* subview, const UPoint& q);
    // The walks of findNextView and findPreviousView; passed turns true at after.
    UView* findViewInWalk(CmObjectFilter& filter, UView* after, bool forward, bool& passed);
    UView* findViewAtSubview(UView* subview, const UPoint& p, bool recursive, CmObjectFilter* filter);
    static Rect cutByAncestors(const UView* parent, Rect r, UPoint origin);
    // Whether the view holds the keyboard focus, for its focus mark.
    bool holdsFocus();
    OPtr<UBitmap> snapshotInWindow(UWindow& window, bool includeFrame);
    void noteSubviews() { m_hasSubviews = !m_subviews.empty(); }

    // The parent, flags and rectangles come first, together: a layout pass reads them in
    // every subview.
    UView* m_parent = nullptr;
    uint32 m_flags = kVisible;
    uint32 m_subviewChanges = 0;
    URect m_clientRect;
    URect m_frame;
    // The innermost layout pass over the subviews while it runs over them; else null.
    LayoutPass* m_layoutPass = nullptr;
    // Whether the view is a UView itself, of no class derived from it (found as it joins a
    // parent): its virtual operations are UView's own.
    bool m_plainClass = false;
    // Whether m_subviews holds any, beside the fields a layout pass reads in every subview,
    // so that a pass over views without subviews reads no cache line of the list. Set by
    // noteSubviews after each change of the list.
    bool m_hasSubviews = false;
    // Owns one reference to each subview, first to last; removeSubview takes a subview out
    // and hands its reference back.
    std::vector<UView*> m_subviews;
    String m_name;
    String m_tooltip;
    // The device set by setDrawDevice, and the one a device linked itself as (no
    // reference), which wins while it is there.
    IPtr<UDrawDevice> m_drawDevice;
    UDrawDevice* m_linkedDevice = nullptr;
};

} // namespace Quillmark
