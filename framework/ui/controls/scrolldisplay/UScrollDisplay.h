#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UBrush;
class UFont;
class UIntValue;
class UScrollDisplayDef;
class UScrollView;
class UTimer;

// A text value shown as one line that scrolls sideways like a ticker: on a timer the text
// moves left step by step and repeats seamlessly after a gap. By default a change of the
// text runs one cycle and stops; with the mode value on (fast mode) or with
// kScrollViaModeValue it cycles on. A click starts or stops it, a drag moves the text.
// Its definition makes the two text views (plain or bitmap font) and measures the text.
//
// The display owns its definition, its position value and its timer, and holds a
// reference to its mode value, whose dependent it is.
class UScrollDisplay : public UControl {
    QM_CLASS(UScrollDisplay, UControl)
public:
    // The keywords of the element "scrolldisplay".
    enum Style : uint32 {
        kClickThrough = 0x1,
        kNoDrag = 0x2,
        kScrollViaModeValue = 0x4,
        kScrollOnHover = 0x8,
        kOnlyIfHidden = 0x10,
    };
    static constexpr int32 kDefaultGap = 10;
    static constexpr int32 kDefaultStep = 1;
    static constexpr int32 kDefaultPeriod = 40;
    // The hover pad's first delay with kScrollOnHover.
    static constexpr int32 kHoverDelay = 300;
    // In fast mode the timer runs ten times as often and each tick moves three steps.
    static constexpr int32 kFastDivisor = 10;
    static constexpr int32 kFastSteps = 3;

    // value null: a string value of its own; definition null: a plain one (taken over
    // otherwise); modeValue null: an on/off value of its own (with kScrollOnHover driven by
    // a hover pad over the display).
    UScrollDisplay(const URect& frame, UValue* value, uint64 innerStyle, UScrollDisplayDef* definition,
        UValue* modeValue, const char16* name, uint32 style);
    // A copy with text views of its own, over the same values.
    UScrollDisplay(const UScrollDisplay& other);
    UScrollDisplay& operator=(const UScrollDisplay&) = delete;
    ~UScrollDisplay() override;

    [[nodiscard]] CmObject* clone() const override { return new UScrollDisplay(*this); }

    // Changes of the text and of the mode value.
    void notify(CmObject* sender, int32 message) override;
    // "Timer" moves the text on.
    int32 handleMessage(FMessage& message) override;
    // Invalidated in a window that collects updates, else drawn at once.
    bool redrawRect(const URect& rect);
    bool onMouseDown(UPoint& p) override;
    void onSize(const URect& oldClient) override;

    // Only while the control is shown.
    void setRunning(bool on);
    void setRate(int32 milliseconds);
    void setBackground(const UBrush& brush);
    void setFont(const UFont& font);
    void layoutTexts();
    // The position a drag reaches: start moved by the pointer's way, wrapped into the
    // period.
    int32 dragPosition(int32 startPosition, int32 startX, int32 currentX) const;

    void setGap(int32 gap) { m_gap = gap; }
    void setStep(int32 step) { m_step = step; }
    int32 getGap() const { return m_gap; }
    int32 getStep() const { return m_step; }
    int32 getPeriod() const { return m_period; }
    bool isRunning() const { return m_running; }
    bool hasTextOverflow() const { return m_textOverflow; }
    // 1 fast, 0 plain, -1 stopped by the mode value.
    int32 getRunMode();
    UTimer* getTimer() const { return m_timer.get(); }
    UIntValue* getPosition() const { return m_position.get(); }
    UValue* getModeValue() const { return m_modeValue.get(); }
    UScrollView* getScroller() const { return m_scroller; }
    UView* getFirstText() const { return m_firstText; }
    UView* getSecondText() const { return m_secondText; }
    // The second text's left edge: the text's width and the gap, at least the control's.
    int32 getCyclePeriod() const;

private:
    bool hasStyle(uint32 bits) { return (getStyle() & bits) != 0; }
    bool isModeOn() const;
    void build(uint64 innerStyle);
    void stop();
    void jumpToEnd();
    void dragText(const UPoint& start);

    int32 m_gap = kDefaultGap;
    int32 m_step = kDefaultStep;
    int32 m_period = kDefaultPeriod;
    bool m_running = false;
    bool m_textOverflow = false;
    IPtr<UValue> m_modeValue;
    UScrollView* m_scroller = nullptr;
    OPtr<UIntValue> m_position;
    UView* m_firstText = nullptr;
    UView* m_secondText = nullptr;
    OPtr<UTimer> m_timer;
    OPtr<UScrollDisplayDef> m_definition;
};

} // namespace Quillmark
