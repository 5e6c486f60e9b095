#pragma once

#include "extension/panel/base/LabelPaneSelector.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <utility>
#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
class IUpdateHandler;
class IValue;
class UBitmap;
class UDrawPort;
class UTimer;
} // namespace Quillmark

class ScrollBar;

// A selector that shows only its current page, in the bottom 83 pixels of the panel. A touch
// on its top strip expands it into a stack of up to four pages that slides up over 350 ms;
// with more than four pages the stack scrolls by its arrows or by a drag with the panel's Ctrl
// modifier held, with a flick. A tap on a page of the stack makes it current and the stack
// slides back down; a touch on the collapsed selector below the strip steps to the next page.
// The owner page is told of every choice, expansion, collapse and slide end, and reads
// isExpanded and getExpansion to veil itself.
//
// Rules of use: as for every selector; pages are LabelPanePageVariable, added while
// collapsed. Its touch loops flush the display through the framework's event controller and
// end when the touch is lifted, the selector deactivated or its window hidden.
class LabelPaneSelectorVariable : public LabelPaneSelector {
    QM_CLASS(LabelPaneSelectorVariable, LabelPaneSelector)
public:
    static constexpr Quillmark::int32 kPagePitch = 85;
    static constexpr Quillmark::int32 kMaximumVisible = 4;
    static constexpr Quillmark::int32 kCollapsedTop = 397;
    static constexpr Quillmark::int32 kCollapsedHeight = 83;
    static constexpr Quillmark::int32 kHeaderHeight = 40;
    static constexpr Quillmark::int32 kExpandStripHeight = 32;
    static constexpr Quillmark::int32 kSlideMs = 350;
    static constexpr Quillmark::int32 kTimerMs = 20;
    // The arrow buttons' repeat: the first after the delay, then one per interval.
    static constexpr Quillmark::int32 kRepeatDelayMs = 650;
    static constexpr Quillmark::int32 kRepeatIntervalMs = 50;
    // The drag's flick looks at the samples of the last 300 ms.
    static constexpr Quillmark::int32 kFlickWindowMs = 300;
    // Bit 0 of the panel's modifier keys: Ctrl.
    static constexpr Quillmark::int32 kCtrlBit = 1;
    static const Quillmark::URect kUpArrow;
    static const Quillmark::URect kDownArrow;

    // hostContext gives the update handler through which the selector watches the panel's
    // modifier keys; without one the keys are not watched.
    LabelPaneSelectorVariable(TouchPanelView* owner, Quillmark::IHostServiceDirectory* hostContext);
    ~LabelPaneSelectorVariable() override;

    void activate() override;
    void deactivate(bool send) override;
    bool addPage(LabelPanePage* page) override;
    Quillmark::int32 getFirstVisiblePage() const override { return m_firstVisible; }
    bool setFirstVisiblePage(Quillmark::int32 first) override;
    bool isExpanded() const override { return m_expanded || m_sliding; }
    double getExpansion() const override;

    // False unless active, not sliding, and index lies in the stack's window.
    bool selectPage(Quillmark::int32 index);
    Quillmark::int32 visibleCount() const { return m_visibleCount; }
    bool isSliding() const { return m_sliding; }
    bool isScrolling() const { return m_scrolling; }
    double scrollPosition() const { return m_scrollPosition; }
    Quillmark::UView* container() const { return m_container.get(); }
    // The timer of the slide and the scroll animation; tests tick it.
    Quillmark::UTimer& timer() const { return *m_timer; }

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

private:
    void expand();
    void collapse();
    // Resting form, or moving form while scrolling or dragging.
    void layoutPages();
    void scrollUp();
    void scrollDown();
    // Starts the scroll animation towards the first visible page; false when the timer
    // does not start.
    bool startScrolling();
    void slideStep();
    void endSlide();
    void scrollStep();
    // Back to the collapsed shape at once, each page shown when current, detached with send.
    void cutShort(bool send);
    void setCollapsedFrames();
    // Takes page index out of the container and adds it back on top.
    void bringToFront(Quillmark::int32 index);
    bool ctrlHeld() const;
    Quillmark::IValue* modifiers() const;
    Quillmark::int32 now() const;
    Quillmark::int32 containerHeight() const;
    // A touch still held while the selector can follow it.
    bool touchHeld();
    bool pressArrow(bool up);
    bool tapStack(Quillmark::int32 y);
    bool dragStack(Quillmark::int32 y);
    void drawArrow(Quillmark::UDrawPort& port, const Quillmark::URect& update, bool up);

    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::UBitmap> m_barBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_upArrow;
    Quillmark::IPtr<Quillmark::UBitmap> m_downArrow;
    Quillmark::OPtr<Quillmark::UBitmap> m_disabledUp;
    Quillmark::OPtr<Quillmark::UBitmap> m_disabledDown;
    Quillmark::IPtr<Quillmark::UBitmap> m_scrollIndicator;
    Quillmark::IPtr<Quillmark::UView> m_container;
    Quillmark::OPtr<ScrollBar> m_scrollBar;
    Quillmark::int32 m_visibleCount = 0;
    Quillmark::int32 m_firstVisible = 0;
    Quillmark::int32 m_rememberedFirst = 0;
    bool m_expanded = false;
    bool m_dragging = false;
    bool m_upHeld = false;
    bool m_downHeld = false;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    bool m_sliding = false;
    Quillmark::int32 m_slideClock = 0;
    double m_slideProgress = 0.0;
    bool m_scrolling = false;
    double m_scrollPosition = 0.0;
    // The panel's modifier-key value while the selector watches it.
    Quillmark::IValue* m_watchedKeys = nullptr;
};
