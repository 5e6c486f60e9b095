#pragma once

#include "base/objects/containers/CmArray.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UDragSession;

// A nearly invisible control that the user drags onto another drag pad of matching type.
// The pad's value is at its maximum while the pad is the dragged source or a target under
// the pointer that accepts it (the highlight), and a completed drop pulses the values of
// both pads: source to maximum, target to maximum, target to minimum, source to minimum.
class UDragPad : public UControl {
    QM_CLASS(UDragPad, UControl)
public:
    // Style flags.
    // A pad refuses a source whose client area, grown by kNearDistance on every side,
    // overlaps its own grown alike (either pad having the flag is enough).
    static constexpr uint32 kRefuseNear = 0x1;
    // The highlight as a 2-pixel frame.
    static constexpr uint32 kFrameHighlight = 0x2;
    // The highlight as a filled area (before kFrameHighlight).
    static constexpr uint32 kFillHighlight = 0x4;
    // Drops may be copies.
    static constexpr uint32 kCopyDrop = 0x8;

    static constexpr int32 kNearDistance = 10;

    // dragTypes and acceptTypes are split at '|'; either may be null. highlightInsets are
    // the left, top, right and bottom insets of the highlight within the client area.
    UDragPad(const URect& frame, UValue* value, const char8* dragTypes, const char8* acceptTypes, uint32 style,
        const UColor& highlightColor, const URect& highlightInsets);
    // Copies both type lists, the colour and the insets.
    UDragPad(const UDragPad& other);

    [[nodiscard]] CmObject* clone() const override { return new UDragPad(*this); }

    // "Wheel" is left to others (0), so that it reaches an enclosing scroll view; the rest
    // as a control.
    int32 handleMessage(FMessage& message) override;
    // The highlight while the value is at its maximum.
    bool draw(const URect& update) override;
    // Starts a drag once the pointer leaves the drag threshold; else a plain click.
    bool onMouseDown(UPoint& p) override;
    bool onDragEnter(CmObject* data) override;
    bool onDragLeave(CmObject* data) override;
    bool onDragOver(CmObject* data) override;
    // kNothingDropped when not accepted, else kMoved, or kCopied with kCopyDrop and the
    // copy key held.
    int32 onDrop(CmObject* data) override;

    // The dragged object is a drag pad whose every drag type is one of this pad's accept
    // types (case-sensitive), and not too near with kRefuseNear.
    bool acceptsDrag(CmObject* data);

    const CmArray& getDragTypes() const { return m_dragTypes; }
    const CmArray& getAcceptTypes() const { return m_acceptTypes; }

private:
    bool acceptsTypesOf(UDragPad& source) const;
    bool isNear(UDragPad& source);
    // The client area in window coordinates.
    Rect windowArea();
    void setToMax() { setValue(getMax()); }
    void setToMin() { setValue(getMin()); }
    bool runDrag();

    CmArray m_dragTypes;
    CmArray m_acceptTypes;
    UColor m_highlightColor;
    URect m_highlightInsets;
};

} // namespace Quillmark
