#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

// A date held as its day number, from 1 January 1601 to 31 December 32767, shown and read
// in the user-interface language's date forms.
class UDateValue : public UIntValue {
    QM_CMOBJECT_CLASS(UDateValue, UIntValue)
public:
    // Today's date; formatMode is the CmDate format of the text.
    explicit UDateValue(int32 formatMode = 0);
    UDateValue(const UDateValue& other) = default;
    UDateValue& operator=(const UDateValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UDateValue(*this); }
    int32 getFormatMode() const { return m_formatMode; }

    void toText(String& text) override;
    // Text that does not read as a date changes nothing.
    void setText(const char16* text) override;

private:
    int32 m_formatMode;
};

} // namespace Quillmark
