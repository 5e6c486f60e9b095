#pragma once

#include "base/runtime/valueobjects/UStringListValue.h"

namespace Quillmark {

// A most-recently-used list: a text added through addString goes to the top (position 0),
// an earlier copy of it goes away, and the oldest text is dropped when the list is full.
class URecentStringListValue : public UStringListValue {
    QM_CMOBJECT_CLASS(URecentStringListValue, UStringListValue)
public:
    static constexpr int32 kDefaultMaxRecent = 5;

    URecentStringListValue() = default;
    URecentStringListValue(const URecentStringListValue& other) = default;
    URecentStringListValue& operator=(const URecentStringListValue&) = delete;

    // Drops texts from the end down to count, then keeps count as the maximum; answers the
    // number of texts left.
    virtual int32 setMaxRecent(int32 count);
    int32 maxRecent() const { return m_maxRecent; }

    // Also "Max Recent"; restoring does not trim the list.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override { return new URecentStringListValue(*this); }

    // IStringListValue: to the top, as described above.
    bool addString(const char16* text) override;

private:
    int32 m_maxRecent = kDefaultMaxRecent;
};

} // namespace Quillmark
