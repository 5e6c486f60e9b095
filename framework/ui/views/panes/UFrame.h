#pragma once

#include "ui/graphics/types/UBrush.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class FMessage;

// A decoration: a scheme element (frame, group box, tab, separator) or a plain or rounded
// rectangle, filled with a brush and optionally titled with the view's name. Two kinds
// swallow input instead: clicks (kMouseDownTrue) or the wheel (kWheelMoveTrue).
class UFrame : public UView {
    QM_CLASS(UFrame, UView)
public:
    enum Kind : int32 {
        kWorkArea = 0,
        kDialogFrame = 2,
        kGroupFrame = 3,
        kTopTabInactive = 14,
        kSeparator = 17,
        kMenuArrow = 18,
        kSolidRect = -1,
        kSolidRoundRect = -2,
        kFrameRect = -3,
        kFrameRoundRect = -4,
        kInvisible = -5,
        kMouseDownTrue = -6,
        kWheelMoveTrue = -7,
    };

    // Filled with the scheme brush "windowback"; title may be null.
    UFrame(const URect& frame, int32 kind, const char16* title);
    // Filled with the scheme brush of the index.
    UFrame(const URect& frame, int32 kind, int32 brushIndex, const char16* title);
    // Filled with the colour 0xAARRGGBB.
    UFrame(const URect& frame, int32 kind, uint32 argb, const char16* title);
    // Kind and brush.
    UFrame(const UFrame& other);
    UFrame& operator=(const UFrame&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UFrame(*this); }

    // "Wheel" is swallowed by kWheelMoveTrue; nothing else is handled.
    int32 handleMessage(FMessage& message) override;
    bool drawBackground(const URect& update) override;
    // The parent's brush for the scheme's elements, else the frame's own fill.
    UBrush getBackgroundBrush() override;
    bool onMouseDown(UPoint& p) override;
    void setName(const char16* name) override;
    void updateClientRect() override;

    void setBrush(const UBrush& brush) { m_brush = brush; }
    const UBrush& getBrush() const { return m_brush; }
    int32 getKind() const { return m_kind; }

private:
    int32 m_kind;
    UBrush m_brush;
};

} // namespace Quillmark
