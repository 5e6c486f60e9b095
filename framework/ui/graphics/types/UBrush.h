#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// How areas are filled. Devices copy the brush when it is set.
class UBrush : public CmObject {
    QM_CMOBJECT_CLASS(UBrush, CmObject)
public:
    // Written before brushes in object streams; from 2 on the stream form carries the
    // antialias flag.
    static constexpr uint16 kStreamVersion = 2;

    // Opaque white, not antialiased.
    UBrush()
        : m_color(kWhite)
    {
    }
    UBrush(StandardColor color)
        : m_color(color)
    {
    }
    UBrush(const UColor& color)
        : m_color(color)
    {
    }
    // Copies the colour only: a copy starts without antialiasing, an assignment takes it.
    UBrush(const UBrush& other)
        : CmObject(other)
        , m_color(other.m_color)
    {
    }
    UBrush& operator=(const UBrush& other) = default;

    // The colours as full 16-bit values and the antialias flags.
    bool equals(const UBrush& other) const
    {
        return m_color.equals(other.m_color) && m_antialias == other.m_antialias;
    }

    // The colour, without antialiasing.
    [[nodiscard]] CmObject* clone() const override { return new UBrush(*this); }

    const UColor& getColor() const { return m_color; }
    void setColor(const UColor& color) { m_color = color; }
    bool isAntialias() const { return m_antialias; }
    void setAntialias(bool antialias) { m_antialias = antialias; }

    // The colour's stream form, int16 0, int16 1, float 1.0, bool antialias; a stream of a
    // version below 2 leaves the flag as it is.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // The colour as the sub-tree "Color", the flag as the integer "Antialias". True.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

private:
    UColor m_color;
    bool m_antialias = false;
};

} // namespace Quillmark
