#pragma once

#include "ui/views/controls/UPlatformControl.h"

namespace Quillmark {

class UScrollValue;

// A scroll bar over a value, normally a UScrollValue, shown through a native scroll
// bar that steps it with the arrows and the track and sets it with the thumb. The style
// word is the orientation; the bar steps its value with the mouse wheel.
class UScrollBar : public UPlatformControl {
    QM_CMOBJECT_CLASS(UScrollBar, UPlatformControl)
public:
    static constexpr uint32 kHorizontal = 0;
    static constexpr uint32 kVertical = 1;

    UScrollBar() = default;
    // value null: a new UScrollValue. The thickness is the scheme's scroll-bar width.
    UScrollBar(const URect& frame, uint32 orientation, UValue* value);
    UScrollBar(const UScrollBar& other) = default;
    UScrollBar& operator=(const UScrollBar&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UScrollBar(*this); }

    bool isVertical() { return getStyle() != kHorizontal; }
    // Those of a UScrollValue; else 5, 1 and 1.
    int32 getPageStep();
    int32 getLineStep();
    int32 getVisibleRange();

    // Value changes reach only an existing native control.
    void notify(CmObject* sender, int32 message) override;
    // "Wheel" steps the value; other messages as any control.
    int32 handleMessage(FMessage& message) override;
    bool onActivate(bool) override { return true; }
    // The native control does the work.
    bool onMouseDown(UPoint&) override { return true; }
    bool onKeyDown(const UKeyCode&) override { return true; }
    bool onKeyUp(const UKeyCode&) override { return true; }
    void onSize(const URect& oldClient) override;
    // The new native control takes range, page and position at once.
    bool attached(UView* parent) override;

private:
    UScrollValue* scrollValue();
    void wheel(FMessage& message);
};

} // namespace Quillmark
