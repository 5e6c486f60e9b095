#pragma once

#include "base/core/object/Types.h"
#include "ui/views/view/UView.h"

namespace JMU {

// What the master unit's panel shows until the touch pages come: eight vertical colour bars
// over the top, and a chequer of 40-pixel squares in the bottom band, so that a client's
// picture shows both the colours and the geometry.
class JMU_PanelPattern : public Quillmark::UView {
public:
    static constexpr Quillmark::int32 kBarCount = 8;
    static constexpr Quillmark::int32 kChequerTop = 400;
    static constexpr Quillmark::int32 kSquare = 40;

    JMU_PanelPattern(Quillmark::int32 width, Quillmark::int32 height);

    // The colour of a pixel of the pattern (0xAARRGGBB, opaque).
    static Quillmark::uint32 colourAt(Quillmark::int32 x, Quillmark::int32 y, Quillmark::int32 width);

    bool draw(const Quillmark::URect& update) override;
};

} // namespace JMU
