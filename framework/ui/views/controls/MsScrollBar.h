#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/runtime/Timer.h"
#include "ui/views/controls/MsControl.h"

namespace Quillmark {

class UScrollBar;

// The native scroll bar of a UScrollBar: a range of minimum .. maximum + page - 1 with
// the page as thumb size. Arrow and track presses and thumb drags come in as scroll
// requests (onScroll); a gesture tells the owner's window "VerticalScroll" or
// "HorizontalScroll" at its first request and "ScrollDone" at its end, and while it
// runs outside changes of the value leave the bar alone. Before the first message the
// nearest view around the bar that lends its controller the focus (IControllerFocusView)
// makes that controller the window's controller focus.
//
// A press on an arrow or on the track repeats its step while the button is held, from the
// thread's event loop: first after kRepeatDelay, then every kRepeatInterval. A page step
// repeats only while the pointer stays on the part of the track it pressed, so the thumb
// stops under the pointer.
class MsScrollBar : public MsControl, private ITimerCallback {
    QM_CLASS(MsScrollBar, MsControl)
public:
    // Scroll requests.
    enum Request : int32 {
        kLineUp = 0,
        kLineDown = 1,
        kPageUp = 2,
        kPageDown = 3,
        kThumbPosition = 4,
        kThumbTrack = 5,
        kTop = 6,
        kBottom = 7,
        kEndScroll = 8,
    };

    struct ScrollInfo {
        int32 min = 0;
        int32 max = 0;
        int32 page = 0;
        int32 pos = 0;
    };

    static constexpr int32 kRepeatDelay = 250;
    static constexpr int32 kRepeatInterval = 50;

    using MsControl::MsControl;
    ~MsScrollBar() override;

    // The range, position and tracking flag; a press, drag or repeat of the source is not
    // copied.
    [[nodiscard]] CmObject* clone() const override { return new MsScrollBar(*this); }

    void valueChanged(UValue* value) override;
    void onScroll(int32 request);

    // Presses on the arrows and the track step the value and repeat; the thumb is
    // dragged. Releasing ends the gesture.
    bool mouseDown(const Point& p) override;
    bool mouseMove(const Point& p) override;
    bool mouseUp(const Point& p) override;

    bool isTracking() const { return m_tracking; }
    bool isRepeating() const { return m_repeatTimer; }
    const ScrollInfo& getScrollInfo() const { return m_info; }
    // False when the range is empty: both arrows are off.
    bool arrowsEnabled() const { return m_arrowsEnabled; }
    // The position the thumb is dragged to.
    void setTrackPosition(int32 position) { m_trackPos = position; }

    // Parts of the bar along its axis, in window coordinates.
    Rect thumbRect();

protected:
    // The track, the two arrow buttons and the thumb (none while the arrows are off).
    void paintFace(UDrawPort& port, UScheme& scheme, const URect& rect) override;

private:
    MsScrollBar(const MsScrollBar& other);

    UScrollBar* scrollBar();
    bool vertical();
    void updateScrollInfo(UValue* value);
    void sendToWindow(const char8* name);
    // Along the bar's axis: where the track starts, its length and the thumb's length.
    int32 axisStart();
    int32 arrowLength();
    int32 trackLength();
    int32 thumbLength();
    int32 positionAt(int32 offset);
    // The request a press at the point makes; -1 on the thumb.
    int32 requestAt(const Point& p);
    void startRepeat(int32 request, int32 milliseconds);
    void stopRepeat();
    void onTimer(Timer* timer) override;

    ScrollInfo m_info;
    int32 m_trackPos = 0;
    bool m_tracking = false;
    bool m_arrowsEnabled = true;
    bool m_held = false;
    bool m_dragging = false;
    int32 m_dragOffset = 0;
    OPtr<Timer> m_repeatTimer;
    int32 m_repeatRequest = -1;
    bool m_repeatStarted = false;
    Point m_pointer;
};

} // namespace Quillmark
