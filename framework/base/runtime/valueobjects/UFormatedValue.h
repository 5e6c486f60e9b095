#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

class CmTime;
class ConstString;

// An integer value shown with its unit: a sample rate, a channel count, a bit depth, a bit
// rate, a byte size, a date and time, a duration or a hexadecimal number (the kinds
// below). A date and time takes the whole int32 range: it holds the bits of a CmTime's
// seconds.
class UFormatedValue : public UIntValue {
    QM_CMOBJECT_CLASS(UFormatedValue, UIntValue)
public:
    enum Kind : int32 {
        kPlainNumber = -1,
        // Hz, shown in kHz with three decimals.
        kFrequency = 0,
        kChannelCount = 1,
        kBitDepth = 2,
        // bit/s, shown in whole kBit/s.
        kBitRate = 3,
        kByteSize = 4,
        kDateTime = 5,
        // Seconds, smaller units dropped.
        kDuration = 6,
        kHexadecimal = 7,
    };

    UFormatedValue(int32 kind, int32 minimum, int32 maximum);
    UFormatedValue(const UFormatedValue& other) = default;
    UFormatedValue& operator=(const UFormatedValue&) = delete;

    int32 getKind() const { return m_kind; }

    // Appends the text of value shown as kind.
    static void formatValue(String& text, int64 value, int32 kind);
    // A byte size or a date and time for those kinds, else the first decimal integer of
    // the text; false when nothing reads.
    static bool parseText(const ConstString& text, int32 kind, int64& value);

    // For a date and time only: the value as a time, or the time's seconds as the value.
    bool getTime(CmTime& time);
    void setTime(const CmTime& time);

    // The formatter's text, else the kind's.
    void toText(String& text) override;
    // A date and time reads its text; every other kind as an integer value does.
    void setText(const char16* text) override;
    [[nodiscard]] CmObject* clone() const override { return new UFormatedValue(*this); }

private:
    int32 m_kind;
};

} // namespace Quillmark
