#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The progress of a long operation as the operation sees it: a begin and an end, a value
// range with the current value, an info text, a cancel flag the user side sets, and a
// divisor that scales byte counts into the value range. What shows the progress is a
// subclass's concern: begin, end, the value and the text do nothing here.
class UProgressContext {
public:
    UProgressContext() = default;
    UProgressContext(const UProgressContext&) = delete;
    UProgressContext& operator=(const UProgressContext&) = delete;
    virtual ~UProgressContext() = default;

    virtual bool isCancelled() const { return m_cancelFlag && *m_cancelFlag; }
    virtual void begin() { }
    virtual void end() { }
    virtual void setInfoText(const char16* /*text*/) { }
    // The flag stays the caller's; null removes it.
    virtual void setCancelFlag(bool* flag) { m_cancelFlag = flag; }
    virtual bool* getCancelFlag() const { return m_cancelFlag; }
    virtual void setMinimum(int64 /*value*/) { }
    virtual void setMaximum(int64 /*value*/) { }
    virtual void setValue(int64 /*value*/) { }

    int32 getScale() const { return m_scale; }
    void setScale(int32 scale) { m_scale = scale; }

private:
    bool* m_cancelFlag = nullptr;
    int32 m_scale = 1;
};

} // namespace Quillmark
