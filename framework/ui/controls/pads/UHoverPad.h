#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UTimer;

// An invisible control whose value is its hover value while the pointer rests over it and
// 0 otherwise. The window's HoverHandler polls the pointer for every hover pad of the
// window; the pad turns what it finds into its value after an enter delay and a leave
// delay. A pad whose value is not 0 counts as hovering, so a pointer that comes back while
// the leave delay runs does not cancel the leave.
class UHoverPad : public UControl {
    QM_CLASS(UHoverPad, UControl)
public:
    // Style flags.
    // The enter waits the enter delay (else kShortDelay).
    static constexpr uint32 kEnterDelay = 0x1;
    // The leave waits the leave delay (else kShortDelay).
    static constexpr uint32 kLeaveDelay = 0x2;
    // An enter starts only while a modifier key is held.
    static constexpr uint32 kNeedsModifier = 0x4;
    // The value goes to 0 when the pad leaves its window.
    static constexpr uint32 kResetOnRemove = 0x8;

    // The delays (milliseconds) that a delay of 0 or below stands for.
    static constexpr int32 kDefaultEnterDelay = 75;
    static constexpr int32 kDefaultLeaveDelay = 500;
    static constexpr int32 kShortDelay = 1;

    // The tags of the two timers.
    static constexpr int32 kEnterTimerTag = 1000;
    static constexpr int32 kLeaveTimerTag = 2000;

    // Pointer state flags of the last poll.
    static constexpr uint32 kPointerInside = 0x1;
    static constexpr uint32 kButtonDown = 0x2;

    UHoverPad(const URect& frame, UValue* value, uint32 style, int32 enterDelay, int32 leaveDelay, int32 hoverValue);
    // The delays, hover value, pointer state and last pointer; no timers.
    UHoverPad(const UHoverPad& other);
    // Stops both timers.
    ~UHoverPad() override;

    [[nodiscard]] CmObject* clone() const override { return new UHoverPad(*this); }

    // "Timer" of the pad's timers; "Wheel" is left to others (0); the rest as a control.
    int32 handleMessage(FMessage& message) override;
    // Deactivated: both timers stop and the value goes to 0.
    bool onActivate(bool active) override;
    // The pad joins and leaves its window's HoverHandler.
    bool attached(UView* parent) override;
    bool removed(UView* parent) override;

    // The value is not 0, or an enter is pending.
    bool isHovering();
    // Starts the enter delay unless one runs (with kNeedsModifier only while a modifier
    // key is held).
    void startEnter();
    // Cancels a pending enter and starts the leave delay unless one runs.
    void startLeave();
    // Both timers stop and a value that is not 0 goes to 0.
    void releaseHover();

    // The handler's poll: the pointer in client coordinates and the pointer state flags.
    void setPointer(const UPoint& pointer, uint32 state);
    uint32 getPointerState() const { return m_pointerState; }
    const UPoint& getLastPointer() const { return m_lastPointer; }
    int32 getEnterDelay() const { return m_enterDelay; }
    int32 getLeaveDelay() const { return m_leaveDelay; }
    int32 getHoverValue() const { return m_hoverValue; }
    // The pending timers; null when none runs. Borrowed.
    UTimer* getEnterTimer() const { return m_enterTimer.get(); }
    UTimer* getLeaveTimer() const { return m_leaveTimer.get(); }

private:
    void onEnterTimer();
    void onLeaveTimer();
    bool isInside(const UPoint& p) { return Rect(0, 0, getWidth(), getHeight()).pointInside(p); }
    static void stopTimer(OPtr<UTimer>& timer);

    OPtr<UTimer> m_enterTimer;
    OPtr<UTimer> m_leaveTimer;
    int32 m_enterDelay;
    int32 m_leaveDelay;
    int32 m_hoverValue;
    uint32 m_pointerState = 0;
    UPoint m_lastPointer;
};

} // namespace Quillmark
