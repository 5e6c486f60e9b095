#pragma once

#include "ui/controls/edit/UTextEdit.h"

namespace Quillmark {

class UDrawPort;
class UWindow;

// A text edit for one number that also changes without typing: by the arrow column at its
// right edge, by clicks and drags as the process-wide mouse mode says, by the middle
// button as a joystick, by the wheel and the arrow keys, by a popup slider and through a
// thin value bar under the text. Every gesture is one edit of the value.
class UValueBox : public UTextEdit {
    QM_CMOBJECT_CLASS(UValueBox, UTextEdit)
public:
    // Style bits besides those of the text edit.
    static constexpr uint32 kNoUpDown = 0x1000000;
    static constexpr uint32 kPopupSlider = 0x2000000;
    static constexpr uint32 kPopupVerticalSlider = 0x4000000;
    static constexpr uint32 kNoSlider = 0x8000000;
    static constexpr uint32 kHorizontalValueBar = 0x10000000;
    static constexpr uint32 kBilinear = 0x20000000;
    static constexpr uint32 kCloseAfterChange = 0x40000000;
    static constexpr uint32 kAltPopupHorizontalSlider = 0x80000000;

    // The mouse modes that all value boxes share.
    enum MouseMode : int32 {
        kTextInputMode = 0,
        kClickStepMode = 1,
        kDragStepMode = 2,
        // As kDragStepMode; the left button never takes the focus.
        kDragStepLeftNoFocusMode = 3,
    };

    // The arrow column's width, and the value bar's height under the client rectangle.
    static constexpr int32 kArrowWidth = 10;
    static constexpr int32 kLedArrowWidth = 7;
    static constexpr int32 kValueBarHeight = 7;
    // Repeat timings in milliseconds: the arrows step at the press, after kFirstArrowDelay
    // and then every kArrowDelay; clicks of kClickStepMode after kFirstClickDelay, then
    // kSecondClickDelay, then every kClickDelay.
    static constexpr int32 kFirstArrowDelay = 200;
    static constexpr int32 kArrowDelay = 50;
    static constexpr int32 kFirstClickDelay = 300;
    static constexpr int32 kSecondClickDelay = 100;
    static constexpr int32 kClickDelay = 30;

    UValueBox() = default;
    // value null: a new integer value 0..100.
    UValueBox(const URect& frame, uint32 style, UValue* value, const char16* title, int32 displayWidth);
    UValueBox(const UValueBox& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UValueBox(*this); }

    static int32 getMouseMode();
    static void setMouseMode(int32 mode);

    // A change of the value draws the value bar at once.
    void notify(CmObject* sender, int32 message) override;
    // "Wheel" moves the value one step, whatever its distance.
    int32 handleMessage(FMessage& message) override;
    bool drawBackground(const URect& update) override;
    // The arrows and the value bar first (preMouseDown), then the mouse mode's gesture.
    bool onMouseDown(UPoint& p) override;
    // The arrow keys and the page keys step; Ctrl with "+" or "-" steps once.
    bool onKeyDown(const UKeyCode& key) override;
    // Asked with the event under way: the mouse mode, the popup styles and the value bar
    // decide.
    bool wantsFocus() override;
    // The value box draws no focus mark.
    void drawFocus(bool) override { }
    // Only with a title: the title, arrow column and frame beside the client area.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    // The text display's, less the arrow column and the value bar's margins.
    void updateClientRect() override;
    // A click on the arrows or the value bar, p in client coordinates; true when taken.
    virtual bool preMouseDown(const UPoint& p);

    // Moves the value by steps: by a hundredth of the range (fine: a twentieth of that)
    // where the range is wide and not stepped in units, else by units.
    void stepValue(int32 steps);
    // Ends the edit and closes the window with "close-after-change".
    void finishValueEdit();
    // state: 0 none pressed, 1 the upper, 2 the lower arrow.
    void drawArrows(UDrawPort& port, int32 state);
    void drawValueBar(UDrawPort& port);

private:
    enum Arrow : int32 {
        kNoArrow = 0,
        kUpArrow = 1,
        kDownArrow = 2,
    };

    int32 arrowColumnWidth() { return hasStyle(kLed) ? kLedArrowWidth : kArrowWidth; }
    // (1 - "datafieldborder") with "border", else 0: how far the arrows and bar move in.
    int32 borderShrink();
    // The point p of the mouse-down dispatch in the coordinates of the client rectangle.
    Point frameLocal(const UPoint& p);
    Arrow arrowAt(const Point& at);
    bool hitsValueBar(const Point& at);
    bool trackArrows(const Point& at);
    void trackJoystick(const Point& at);
    void trackClickSteps(uint16 buttons);
    void trackDrag();
    bool onModeMouseDown(UPoint& p, uint16 buttons, int32 modifiers);
    bool onDoubleClick();
    void stepByKey(bool up, int32 count);
    // Steps up (true) or down as a gesture asks, reversed for a value of the reversed kind.
    void stepDirection(bool up);
    void drawArrowHalf(UDrawPort& port, const Rect& half, bool up);
    // Opens the popup slider on the value, anchored by the client area.
    void openPopupSlider(bool horizontal);
    // "Touch (Control)" is the framework's slider mode.
    bool isTouchSliderMode();
};

} // namespace Quillmark
