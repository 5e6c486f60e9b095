#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/views/animation/IAnimationTarget.h"
#include "ui/views/view/UView.h"

#include <string>

namespace Quillmark {

class CmContainer;
class IController;
class UCurtainView;
class UFocusPath;
class UValue;

// A collapsible container: a header built from one template shows while the view is
// collapsed, and a content built from a second template is added below the header (with
// kVertical) or beside it when the view expands and taken away when it collapses. The
// change of size is animated, the keyboard focus survives the relayout, an enclosing scroll
// view is asked to show the expanded area, and the expand views under one expand-aware
// ancestor can open like an accordion. A state value (0 collapsed, else expanded) and a
// size value (the content's extent) may drive it.
//
// The extent is the height with kVertical, else the width.
class UExpandView : public UView, public IAnimationTarget {
    QM_CLASS(UExpandView, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    enum Style : uint32 {
        kVertical = 0x1,
        kStartExpand = 0x2,
        // Collapsing keeps the content for the next expand.
        kStaticExpand = 0x4,
        // A click on the header area toggles the view.
        kTitleExpand = 0x8,
        // The content takes the header's place.
        kOverlap = 0x10,
        kAnimationDeny = 0x20,
        // Expands when attached and refuses to collapse.
        kAlwaysOpen = 0x80,
        // No enclosing scroll view is asked to show the expanded area.
        kNoShowRect = 0x100,
    };
    // Animation tags, and the time of either animation in milliseconds.
    static constexpr int32 kExpandAnimation = 0;
    static constexpr int32 kCollapseAnimation = 1;
    static constexpr int32 kAnimationTime = 350;
    // The message an expand-aware ancestor answers with 1.
    static constexpr const char8* kExpandAwareMessage = "UExpandViewAware";
    // The message the controller gets for a content that is thrown away; "Parent" is the
    // expand view.
    static constexpr const char8* kResetStateMessage = "Reset State";

    // The collapsed extent starts as the frame's. controller, stateValue and the texts may
    // be null; the view takes references on controller and stateValue and watches it.
    UExpandView(const URect& frame, uint32 style, const char16* name, const char8* baseTemplate,
        const char8* expandTemplate, IController* controller, UValue* stateValue, const char16* id);
    // Shares header, content, controller and values; the curtain is copied.
    UExpandView(const UExpandView& other);
    UExpandView& operator=(const UExpandView&) = delete;
    ~UExpandView() override;
    [[nodiscard]] CmObject* clone() const override { return new UExpandView(*this); }

    tresult queryInterface(const FUID& iid, void** obj) override;

    // Watches value (or none) in place of the size value held before.
    void setSizeValue(UValue* value);

    // Shows the content; false when the view is hidden, animating or the content cannot be
    // built. An expanded view animates again to the content's target extent.
    bool expand(bool noAnimation);
    // Takes the content away; false when the view is hidden, already collapsing, always
    // open or without content.
    bool collapse(bool noAnimation);
    // This view alone, animated when allowed.
    bool setExpanded(bool expand);
    // exclusive: every expand view under the nearest expand-aware ancestor, this one as
    // asked, the others expanding with it when othersFollow and expand, else collapsing.
    // False without such an ancestor.
    bool setExpanded(bool expand, bool exclusive, bool othersFollow);
    // The header click: the controller's modifier keys choose between this view alone
    // (Control), all views alike (Alt) and the accordion.
    bool toggle(bool expand);
    // The nearest ancestor that answers kExpandAwareMessage with 1, or null.
    UView* findExpandAware() const;
    // Every expand view below ancestor (the nearest expand-aware one when null), in tree
    // order; true when there is more than one.
    bool collectExpandViews(CmContainer& list, UView* ancestor) const;

    bool isExpanded() const { return m_expanded; }
    bool isCollapsing() const { return m_collapsing; }
    uint32 getStyle() const { return m_style; }
    int32 getHeaderExtent() const { return m_headerExtent; }
    int32 getTargetExtent() const { return m_targetExtent; }
    const String& getId() const { return m_id; }
    UView* getHeader() const { return m_header.get(); }
    UView* getContent() const { return m_content.get(); }
    UValue* getStateValue() const { return m_stateValue.get(); }
    UValue* getSizeValue() const { return m_sizeValue.get(); }
    UCurtainView* getCurtain() const { return m_curtain.get(); }
    UFocusPath* getFocusKeeper() const { return m_focusKeeper.get(); }

    // The state value's changes expand or collapse; the size value's changes animate the
    // content to its new extent.
    void notify(CmObject* changed, int32 message) override;
    // The subviews first; then, with kTitleExpand, a click on the header area toggles.
    bool onMouseDown(UPoint& p) override;
    // The subtree, and the content and its subtree while the content is out of the tree.
    bool contains(UView* view) override;
    // Refused while animating; a resized header or content resizes the view.
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override;
    // Stops the animations; an expanded state value is marked as editing for the next
    // attach.
    bool removed(UView* parent) override;
    // Expands at once when asked by the style and the state value, builds the header and
    // takes up the state value.
    bool attached(UView* parent) override;

    // IAnimationTarget: the content's extent during the animation of tag.
    bool setAnimatedValue(int32 tag, double value) override;

private:
    bool hasStyle(uint32 bit) const { return (m_style & bit) != 0; }
    bool isVertical() const { return hasStyle(kVertical); }
    int32 extentOf(const Rect& r) const;
    void setExtent(Rect& r, int32 extent) const;
    // The controller's animation flag and the style, unless noAnimation.
    bool mayAnimate(bool noAnimation) const;
    bool isAnimating() const;
    // The view to its subviews' extent, keeping the other dimension.
    void fitAlongAxis();
    // The view's new frame through the parent, or set directly at a root; redrawn.
    void resizeSelf(const Rect& frame);
    void setContentExtent(int32 extent);

    void createHeader();
    // Removes view from the subviews when it is one; the view keeps its own reference.
    void takeOut(UView* view);
    void releaseHeader();
    bool ensureContent();
    // The content's rectangle when expanded, in this view's client coordinates.
    Rect placeContent() const;
    void showExpandedArea(const Rect& target, bool animate);
    void startExpandAnimation(const Rect& target);
    void finishCollapse();
    void setStateValue(int32 value);

    uint32 m_style;
    bool m_expanded = false;
    bool m_collapsing = false;
    bool m_restartExpand = false;
    int32 m_headerExtent = 0;
    int32 m_targetExtent = 0;
    std::string m_baseTemplate;
    IPtr<UView> m_header;
    std::string m_expandTemplate;
    IPtr<UView> m_content;
    IPtr<IController> m_controller;
    String m_id;
    IPtr<UValue> m_stateValue;
    IPtr<UValue> m_sizeValue;
    OPtr<UCurtainView> m_curtain;
    OPtr<UFocusPath> m_focusKeeper;
};

} // namespace Quillmark
