#pragma once

#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// A colour packed as 0xAARRGGBB, which is also its integer value; shown as a standard
// colour's name or "#RRGGBB" ("#RRGGBBAA" when not opaque).
class UColorValue : public UValue {
    QM_CMOBJECT_CLASS(UColorValue, UValue)
public:
    // Opaque black.
    UColorValue() = default;
    explicit UColorValue(const UColor& color);
    UColorValue(const UColorValue& other) = default;
    UColorValue& operator=(const UColorValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UColorValue(*this); }

    // A change reports kChanged.
    void setValue(int32 packed) override;
    int32 getValue() override { return int32(m_packed); }
    int32 getMin() override;
    int32 getMax() override;
    void setMin(int32) override { }
    void setMax(int32) override { }
    // With notify the target is told, also when nothing changed.
    void setColor(const UColor& color, bool notify);
    void getColor(UColor& color) const { color.setArgb(m_packed); }
    void toText(String& text) override;
    // Text that does not read as a colour changes nothing.
    void setText(const char16* text) override;

private:
    uint32 m_packed { 0xFF000000 };
};

} // namespace Quillmark
