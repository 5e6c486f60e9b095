#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/view/UView.h"

#include <vector>

namespace Quillmark {

class UDrawPort;
class UScheme;
class UValue;

// Several panes of which one is shown, with tabs drawn by the scheme above or below them.
// Only the shown pane is a subview; the multi-pane owns one reference to every pane. A
// value can select the pane (the multi-pane follows it and sets it), a click on a tab
// selects that pane and Ctrl+Tab (Ctrl+Shift+Tab) steps to the next (previous) one.
class UMultiPane : public UView {
    QM_CLASS(UMultiPane, UView)
public:
    enum Style : uint32 {
        kTabsTop = 0x1,
        kTabsBottom = 0x2,
        kHideTabs = 0x4,
        kHideFrame = 0x8,
        kSkipResize = 0x10,
        kRespectValue = 0x20,
        kNoPlatformTabs = 0x40,
    };

    UMultiPane(const URect& frame, uint32 style);
    // Style, tab metrics, the active index and the value; the copy holds its own
    // references to the same panes. Like every view copy it starts without subviews: the
    // shown pane stays in the original's tree.
    UMultiPane(const UMultiPane& other);
    UMultiPane& operator=(const UMultiPane&) = delete;
    ~UMultiPane() override;

    [[nodiscard]] CmObject* clone() const override { return new UMultiPane(*this); }

    // The value's changes select the pane of its integer.
    void notify(CmObject* sender, int32 message) override;
    bool drawBackground(const URect& update) override;
    // Always the scheme brush "windowback".
    UBrush getBackgroundBrush() override;
    bool onKeyDown(const UKeyCode& key) override;
    // Appends a pane, taking over the caller's reference; the first is shown at once
    // unless the value decides (kRespectValue).
    bool addSubview(UView* view) override;
    // Takes a pane out and hands its reference back; the first remaining pane is shown in
    // place of a removed shown one. False for a view that is no pane.
    bool removeSubview(UView* view) override;
    void onSize(const URect& oldClient) override;
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    void updateClientRect() override;
    // The subviews first; a click that none takes selects the tab under it.
    bool onMouseDown(UPoint& p) override;
    // A click on the tabs (outside the client area) selects the tab's pane; a disabled
    // value takes the click and changes nothing.
    bool onFrameMouseDown(UPoint& p) override;
    bool attached(UView* parent) override;

    // Shows the pane at index (nothing at all for an index past the panes) and sets the
    // value to it.
    virtual void selectPane(int32 index);
    // Follows value (may be null) from now on.
    void setValue(UValue* value);
    void setFixedTabWidth(int32 width) { m_fixedTabWidth = width; }

    int32 getActiveIndex() const { return m_activeIndex; }
    int32 getPaneCount() const { return int32(m_panes.size()); }
    // Borrowed; null outside the panes.
    UView* getPane(int32 index) const;
    int32 getTabWidth() const { return m_tabWidth; }
    const Rect& getTabStrip() const { return m_tabStrip; }
    uint32 getStyle() const { return m_style; }

private:
    void updateTabs();
    int32 measureTabWidth();
    int32 indexOfPane(const UView* view) const;
    void fitValueMaximum();
    void drawTabs(UDrawPort& port, UScheme& scheme);

    std::vector<OPtr<UView>> m_panes;
    uint32 m_style;
    int32 m_tabWidth = 0;
    int32 m_fixedTabWidth = 0;
    Rect m_tabStrip;
    int32 m_activeIndex = -1;
    IPtr<UValue> m_value;
};

} // namespace Quillmark
