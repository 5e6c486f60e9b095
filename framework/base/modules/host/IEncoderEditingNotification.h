#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A listener of the host's encoder editing (IHostEncoderEditing); called on the main thread.
class IEncoderEditingNotification : public FUnknown {
public:
    static constexpr FUID iid { 0x3074285A, 0xA7104EC4, 0xBAF6846F, 0xCDC156FF };

    // The object under edit changed; the listener reads it again.
    virtual tresult editObjectChanged() = 0;
    // Editing ended: no object is under edit.
    virtual tresult editingEnded() = 0;

protected:
    ~IEncoderEditingNotification() = default;
};

} // namespace Quillmark
