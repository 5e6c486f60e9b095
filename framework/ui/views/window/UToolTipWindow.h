#pragma once

#include "base/core/string/String.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

// The native tip of a window on an X display: a popup drawn by the framework (an
// override-redirect window there) that shows a text in the scheme colours "tooltipback"
// and "tooltipfore", "&" taken literally, the lines wrapped at half the width of the
// monitor that holds its place (1000 pixels on none), and that closes itself after
// 32 767 ms on the controller's tick. It never takes the focus.
class UToolTipWindow : public UWindow {
    QM_CLASS(UToolTipWindow, UWindow)
public:
    static constexpr int32 kHideAfter = 32767;
    static constexpr int32 kWrapWidthOffMonitors = 1000;
    // Space between the frame and the text.
    static constexpr int32 kTextMargin = 3;

    // Sized to text and placed at where (screen); shown by the caller.
    UToolTipWindow(const char16* text, const UPoint& where);
    UToolTipWindow(const UToolTipWindow&) = delete;
    UToolTipWindow& operator=(const UToolTipWindow&) = delete;

    // Half the width of the monitor that holds point.
    static int32 wrapWidthAt(const UPoint& point);

    const String& getText() const { return m_text; }

    int32 getWindowType() override { return kPopup; }
    // Starts the time after which it closes.
    bool show() override;
    using UWindow::show;
    bool draw(const URect& update) override;
    void onIdle(const uint32* tick) override;
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

private:
    // The text block's rectangle inside the margin.
    Rect textRect() const;
    static uint32 currentTick();

    String m_text;
    UColor m_back;
    UColor m_fore;
    uint32 m_shownAt = 0;
};

} // namespace Quillmark
