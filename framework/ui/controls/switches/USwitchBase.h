#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UBitmap;

// The control behind every button and switch: what a click or Return does to the value is
// decided by the kind in the low byte of the style word, how the switch reacts to the
// pointer, keys, removal and value changes by the option bits above it. It also fixes the
// frame model of the switch image, one column of equal frames: stateCount groups of
// framesPerState frames, the one drawn being frameIndex + framesPerState x stateIndex.
// Drawing is left to the kinds of switch.
//
// The switch holds one reference to its image and one to the greyed copy made of it.
class USwitchBase : public UControl {
    QM_CLASS(USwitchBase, UControl)
public:
    // Kinds (the low byte of the style word).
    enum Kind : int32 {
        kPush = 0,
        kOnOff = 1,
        kOn = 2,
        kOff = 3,
        kButton = 4,
        kIncrement = 5,
        kMenu = 6,
        kCommandMenu = 7,
        kRepeat = 8,
        kMultiple = 9,
        kNotify = 10,
        kPostMessage = 11,
    };
    static constexpr uint32 kKindMask = 0xFF;

    // Options (bits of the style word).
    static constexpr uint32 kImmediate = 0x00000100;
    static constexpr uint32 kHideInactive = 0x00000200;
    static constexpr uint32 kRollover = 0x00000400;
    static constexpr uint32 kNoDraw = 0x00000800;
    static constexpr uint32 kModifiedClick = 0x00001000;
    static constexpr uint32 kClickThrough = 0x00002000;
    static constexpr uint32 kEdit = kClickThrough;
    static constexpr uint32 kDragTransparent = 0x00004000;
    static constexpr uint32 kShaped = 0x00008000;
    static constexpr uint32 kScheme = 0x00010000;
    static constexpr uint32 kFireCommand = 0x00020000;
    static constexpr uint32 kRespectWidth = 0x00080000;
    static constexpr uint32 kRespectHeight = 0x00100000;
    static constexpr uint32 kInvert = 0x00200000;
    static constexpr uint32 kOffOnRemove = 0x00400000;
    static constexpr uint32 kBlend = 0x00800000;
    static constexpr uint32 kAutoWidth = 0x01000000;
    static constexpr uint32 kAutoTextColor = 0x02000000;
    static constexpr uint32 kAllCaps = 0x04000000;

    // The auto-repeat of "repeat": the first repeat after 650 ms, then every 50 ms; a key
    // holds the pressed look for 130 ms.
    static constexpr int32 kFirstRepeatDelay = 650;
    static constexpr int32 kRepeatDelay = 50;
    static constexpr int32 kKeyPressTime = 130;

    // The message "Switch Mouse Down" of "notify" and "postmessage".
    static constexpr const char8* kMouseDownMessage = "Switch Mouse Down";

    // An empty frame, no image, the control's default value.
    USwitchBase();
    // Its own on/off value.
    USwitchBase(const URect& size, UBitmap* image, int32 style);
    // value null: its own on/off value.
    USwitchBase(const URect& size, UValue* value, UBitmap* image, int32 style);
    // The same frame, name, style and value, and the same images.
    USwitchBase(const USwitchBase& other);
    USwitchBase& operator=(const USwitchBase&) = delete;
    ~USwitchBase() override;

    [[nodiscard]] CmObject* clone() const override { return new USwitchBase(*this); }

    // Replaces the image (dropping the greyed copy) and invalidates the switch.
    virtual void setImage(UBitmap* image);
    // A copy of the image at the opacity alpha / 255 becomes the image.
    virtual void setImageOpacity(uint8 alpha);
    // False with "dragtransparent".
    bool isInteractive() override;

    // "firecommand": a value turned non-zero performs the command of the attributes
    // "commandCategory" and "commandName", and the value goes back to 0 silently.
    void notify(CmObject* sender, int32 message) override;
    bool onMouseDown(UPoint& p) override;
    bool onMouseMove(UPoint&) override { return true; }
    // With "rollover" the mouse-over state follows the pointer.
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;
    // Return and Enter.
    bool onKeyDown(const UKeyCode& key) override;
    // The dotted focus outline, drawn or (by a redraw) erased; only while enabled.
    void drawFocus(bool focused) override;
    // "rollover" clears the mouse-over state, "off-on-remove" sets the minimum silently.
    bool removed(UView* parent) override;

    // The frame model.
    int32 getKind() { return static_cast<int32>(getStyle() & kKindMask); }
    bool hasOption(uint32 option) { return (getStyle() & option) != 0; }
    int32 getStateCount();
    int32 getFramesPerState();
    int32 getFrameIndex();
    int32 getStateIndex();
    int32 getFrameNumber();
    int32 getFrameHeight();
    bool isMultiStep();
    // "Switch Mouse Down" to the value's target: handed over at once for "notify" (true
    // when the target handled it), posted for "postmessage" (true); false otherwise, and
    // without target or while disabled.
    bool sendMouseDownMessage();

    UBitmap* getImage() const { return m_image.get(); }

protected:
    // The greyed copy of the image, made once; null without image.
    UBitmap* getInactiveImage();
    void dropInactiveImage();
    // Invalidates the whole client area and draws it at once.
    void redrawNow();

private:
    bool clickAction(bool tracked);
    void toggleOnOff();
    void stepOrSetMaximum();
    void pressAndStep(bool tracked);
    void menuClick();
    void messageClick();
    void keyPress();
    void holdUntilReleased(bool repeat);
    bool isButtonHeld();
    void setNotifying(int32 value);
    void releaseToMinimum();
    void beginEditBracket();
    void endEditBracket();
    void performCommand();

    IPtr<UBitmap> m_image;
    IPtr<UBitmap> m_inactiveImage;
};

} // namespace Quillmark
