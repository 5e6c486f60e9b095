#pragma once

#include "ui/application/popups/UPopupWindow.h"

namespace Quillmark {

class UPopupSelector;
class UScrollView;

// The popup window of a UPopupSelector: it shows the content view, follows the pointer
// with the selector's highlight, scrolls the content's scroll view while the held pointer
// is above or below it, and writes the chosen cell and the result into the caller's
// variables. It closes itself when deactivated.
class UPopupSelectorWindow : public UPopupWindow {
public:
    // The scroll interval at the content's edge, less kScrollIntervalStep for every
    // kScrollDistanceStep pixels further out, never below kMinimumScrollInterval.
    static constexpr int32 kBaseScrollInterval = 105;
    static constexpr int32 kScrollIntervalStep = 15;
    static constexpr int32 kScrollDistanceStep = 10;
    static constexpr int32 kMinimumScrollInterval = 5;

    // The content becomes the window's subview; the caller's coordinates are set to the
    // selector's current cell, the result to false.
    UPopupSelectorWindow(const URect& frame, uint32 style, UView* content, UPopupSelector& selector, int32& first,
        int32& second, bool& result);

    // The scroll interval in milliseconds for a pointer distance pixels outside the content.
    static int32 scrollInterval(int32 distance);
    // The scroll view that auto-scrolls: the content's single UScrollView, the content itself
    // when it is one, else null.
    UScrollView* getScrollView() const { return m_scrollView; }

    bool onMouseDown(UPoint& point) override;
    bool onMouseMove(UPoint& point) override;
    bool onMouseUp(UPoint& point) override;
    bool onMouseLeave(UPoint& point) override;
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode& key) override;

    // Clears the result unless chosen, and closes (deferred, through deactivation).
    void finish(bool chosen);

private:
    UView* content() const;
    // point from window client coordinates to content coordinates.
    UPoint toContent(const UPoint& point) const;
    // Moves the highlight to the cell under the point (content coordinates).
    void updateHighlight(const UPoint& contentPoint);
    // Follows the pointer while the button is held.
    void track();
    // One scroll step when the pointer has been outside long enough; lastScroll is the tick
    // of the previous step.
    void autoScroll(const UPoint& contentPoint, int32& lastScroll);
    bool hasCell() const { return *m_first != -1 || *m_second != -1; }

    UScrollView* m_scrollView = nullptr;
    UPopupSelector& m_selector;
    int32* m_first;
    int32* m_second;
    bool* m_result;
};

} // namespace Quillmark
