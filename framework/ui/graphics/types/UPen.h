#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/StrokeStyle.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// How lines and outlines are stroked. Devices copy the pen when it is set.
class UPen : public CmObject {
    QM_CMOBJECT_CLASS(UPen, CmObject)
public:
    enum Style : int32 {
        kSolid = 0,
        kDotted = 1,
        // The pen's own stroke style. Devices take any other value for kSolid.
        kCustom = 2,
    };

    // Opaque black, width 1, solid, not antialiased.
    UPen() = default;
    UPen(StandardColor color)
        : m_color(color)
    {
    }
    UPen(const UColor& color)
        : m_color(color)
    {
    }
    UPen(const UColor& color, int32 width, bool antialias)
        : m_width(width)
        , m_color(color)
        , m_antialias(antialias)
    {
    }
    UPen(const UPen& other) = default;
    UPen& operator=(const UPen& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UPen(*this); }

    int32 getStyle() const { return m_style; }
    void setStyle(int32 style) { m_style = style; }
    const StrokeStyle& getStrokeStyle() const { return m_strokeStyle; }
    void setStrokeStyle(const StrokeStyle& strokeStyle) { m_strokeStyle = strokeStyle; }
    // The stroke style the devices use: the pen's own for kCustom, else solid or dotted.
    StrokeStyle effectiveStrokeStyle() const;
    int32 getWidth() const { return m_width; }
    void setWidth(int32 width) { m_width = width; }
    const UColor& getColor() const { return m_color; }
    void setColor(const UColor& color) { m_color = color; }
    bool isAntialias() const { return m_antialias; }
    void setAntialias(bool antialias) { m_antialias = antialias; }

    // The colour's stream form, int16 0, int16 style, int32 width, float 1.0, bool
    // antialias; the stroke style is not streamed.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;

private:
    int32 m_style = kSolid;
    StrokeStyle m_strokeStyle = solidStrokeStyle();
    int32 m_width = 1;
    UColor m_color;
    bool m_antialias = false;
};

} // namespace Quillmark
