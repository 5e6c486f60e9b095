#pragma once

#include "base/core/object/Types.h"

#include <utility>
#include <vector>

// The pointer's recent heights during a drag of a scrolling grid, and the fling that ends the
// drag. The touch is the first sample; each later pointer reading (tick, y) is kept once, and
// none older than the window behind the newest stays. Rows scroll up as the pointer moves up.
class DragSamples {
public:
    // How a fling's travel maps to rows: none up to round pixels, a page of rows up to page
    // pixels, beyond that factor rows a pixel.
    struct FlingRule {
        Quillmark::int32 round;
        Quillmark::int32 page;
        double factor;
    };

    DragSamples(Quillmark::uint32 windowMs, Quillmark::uint32 tick, Quillmark::int32 y);

    void add(Quillmark::uint32 tick, Quillmark::int32 y);
    // The pointer's travel over the window, newest height minus oldest (up is negative).
    Quillmark::int32 travel() const;
    // The first row after the fling: from base by the rule's rows against the travel, or
    // restRow when the travel is within the rule's round.
    Quillmark::int32 flingRow(const FlingRule& rule, Quillmark::int32 pageRows, Quillmark::int32 base,
        Quillmark::int32 restRow) const;

private:
    Quillmark::uint32 m_windowMs;
    std::vector<std::pair<Quillmark::uint32, Quillmark::int32>> m_samples;
};
