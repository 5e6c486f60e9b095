#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

// A number of seconds, 0 up to the largest int32, shown and read as a time of day.
class USecondsValue : public UIntValue {
    QM_CMOBJECT_CLASS(USecondsValue, UIntValue)
public:
    // The display mode is kept for the value's users; the text does not depend on it.
    explicit USecondsValue(int32 displayMode = 0);
    USecondsValue(const USecondsValue& other) = default;
    USecondsValue& operator=(const USecondsValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new USecondsValue(*this); }
    int32 getDisplayMode() const { return m_displayMode; }

    void toText(String& text) override;
    // Text that does not read as a time changes nothing.
    void setText(const char16* text) override;

private:
    int32 m_displayMode;
};

} // namespace Quillmark
