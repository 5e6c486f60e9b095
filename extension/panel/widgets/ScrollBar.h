#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/graphics/types/URect.h"

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {
class UBitmap;
class UDrawDevice;
} // namespace Quillmark

// The position indicator of a scrolled list on a touch page: inside a vertical strip, a
// thumb whose length is the visible share of the list and whose place is the scroll
// position, drawn with a grey body and the skin's caps "scroll_top" and "scroll_bottom"
// and grip "scroll_mid". It is no view and takes no touches: the owner calls a draw
// operation from its own draw with the list's numbers, and may move the strip at any time.
// A skin without one of the bitmaps leaves that piece undrawn. Main thread of the panel.
class ScrollBar : public Quillmark::CmObject, public BitmapLoader {
public:
    // The body's columns: the left edge, the middle and the right edge.
    static constexpr Quillmark::uint16 kLeftEdgeGrey = 0xCC00;
    static constexpr Quillmark::uint16 kMiddleGrey = 0x9900;
    static constexpr Quillmark::uint16 kRightEdgeGrey = 0x6600;

    // The strip in the owner's coordinates; empty with the default constructor.
    explicit ScrollBar(const Quillmark::URect& frame);
    ScrollBar();
    ~ScrollBar() override;

    const Quillmark::URect& frame() const { return m_frame; }
    void setFrame(const Quillmark::URect& frame) { m_frame = frame; }

    // The thumb for a list of count items, visible of them shown from item first; nothing
    // when the whole list fits (count <= visible); visible is not negative. Clipped to the strip, or with
    // clipToPort to its overlap with the port's clip; the port's clip is restored after.
    // A position outside 0 .. count - visible is drawn where it falls, clipped.
    void drawInt(Quillmark::UDrawDevice& port, Quillmark::int32 first, Quillmark::int32 count,
        Quillmark::int32 visible, bool clipToPort);
    // The same for a fractional position while the list scrolls smoothly.
    void drawFraction(Quillmark::UDrawDevice& port, double position, Quillmark::int32 count,
        Quillmark::int32 visible, bool clipToPort);

private:
    void loadBitmaps();

    Quillmark::URect m_frame;
    Quillmark::IPtr<Quillmark::UBitmap> m_topBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_midBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_bottomBitmap;
};
