#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IProgressDisplay;

// The progress of a long operation as the operation sees it: nested begins and ends, a
// value range with the current position, an info text, an on/off state, a cancel flag the
// user side sets, and a divisor that scales 64-bit amounts into the value range.
//
// What shows the progress is its owner's concern: it installs a display (IProgressDisplay,
// not referenced: the owner keeps it alive) that receives range, position and text, or a
// subclass overrides the operations. The context itself is made by its owner and passed
// down the call chain; lower layers hold and call it.
class UProgressContext {
public:
    UProgressContext() = default;
    UProgressContext(const UProgressContext&) = delete;
    UProgressContext& operator=(const UProgressContext&) = delete;
    virtual ~UProgressContext();

    // Between an outer begin and its end.
    virtual bool isActive() const { return m_nesting > 0; }
    virtual bool isCanceled() const { return m_cancelFlag && *m_cancelFlag; }
    virtual void begin() { ++m_nesting; }
    virtual void end() { --m_nesting; }
    // Into the display when there is one.
    virtual void setText(const char16* text);
    // The flag stays the caller's; null removes it.
    virtual void setCancelFlag(bool* flag) { m_cancelFlag = flag; }
    virtual bool* getCancelFlag() const { return m_cancelFlag; }
    // Range and position go to the display when there is one.
    virtual void setMinimum(int32 value);
    virtual void setMaximum(int32 value);
    virtual void setPosition(int32 value);
    // 0 without a display.
    virtual int32 getPosition() const;
    virtual void advance(int32 delta) { setPosition(getPosition() + delta); }
    virtual void setState(bool on) { m_state = on; }
    virtual bool getState() const { return m_state; }
    virtual int32 getScale() const { return m_scale; }

    // Sets the caller's flag, when there is one.
    void cancel();
    void setScale(int32 scale) { m_scale = scale; }
    // Installs display (null removes it); returns the one installed before.
    IProgressDisplay* setDisplay(IProgressDisplay* display);

    // The divisor that brings total into the int32 range: 1 below 0x80000000, else the
    // smallest power of ten that does.
    static int32 scaleFor(int64 total);

private:
    IProgressDisplay* m_display = nullptr;
    bool m_state = false;
    bool* m_cancelFlag = nullptr;
    int32 m_nesting = 0;
    int32 m_scale = 1;
};

} // namespace Quillmark
