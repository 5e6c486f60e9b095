#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class UValue;

// The progress of a long operation as the operation sees it: nested begins and ends, a
// value range with the current position, an info text, an on/off state, a cancel flag the
// user side sets, and a divisor that scales 64-bit amounts into the value range.
//
// What shows the progress is a subclass's concern: it hands in the value that receives
// range and position and the value that receives the text (neither is referenced: the
// subclass keeps them alive), or overrides the operations. The context itself is made by
// its owner and passed down the call chain; lower layers hold and call it, and its
// operations are defined beside the value objects they drive.
class UProgressContext {
public:
    UProgressContext();
    UProgressContext(const UProgressContext&) = delete;
    UProgressContext& operator=(const UProgressContext&) = delete;
    virtual ~UProgressContext();

    // Between an outer begin and its end.
    virtual bool isActive() const { return m_nesting > 0; }
    virtual bool isCanceled() const { return m_cancelFlag && *m_cancelFlag; }
    virtual void begin() { ++m_nesting; }
    virtual void end() { --m_nesting; }
    // Into the text value when there is one.
    virtual void setText(const char16* text);
    // The flag stays the caller's; null removes it.
    virtual void setCancelFlag(bool* flag) { m_cancelFlag = flag; }
    virtual bool* getCancelFlag() const { return m_cancelFlag; }
    // Range and position go to the progress value when there is one.
    virtual void setMinimum(int32 value);
    virtual void setMaximum(int32 value);
    virtual void setPosition(int32 value);
    // 0 without a progress value.
    virtual int32 getPosition() const;
    virtual void advance(int32 delta) { setPosition(getPosition() + delta); }
    virtual void setState(bool on);
    virtual bool getState() const;
    virtual int32 getScale() const { return m_scale; }

    // Sets the caller's flag, when there is one.
    void cancel();
    void setScale(int32 scale) { m_scale = scale; }
    void setProgressValue(UValue* value) { m_progressValue = value; }
    void setTextValue(UValue* value) { m_textValue = value; }

    // The divisor that brings total into the int32 range: 1 below 0x80000000, else the
    // smallest power of ten that does.
    static int32 scaleFor(int64 total);

private:
    UValue* m_progressValue = nullptr;
    UValue* m_textValue = nullptr;
    OPtr<UValue> m_stateValue;
    bool* m_cancelFlag = nullptr;
    int32 m_nesting = 0;
    int32 m_scale = 1;
};

} // namespace Quillmark
