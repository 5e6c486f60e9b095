#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/knobs/KnobBitmapHolder.h"
#include "ui/controls/knobs/UKnob.h"

namespace Quillmark {

class UBitmap;

// A knob drawn from a background bitmap and a handle bitmap. The handle is moved along the
// circle to the value's point or, with "rotate-handle", turned to the value's angle; the
// turned handle is made once per value (and per size when handle and background are the
// same size), never per draw. The input is the knob's.
//
// Offset (0, 0) centres the handle on the line from the centre to the value's point, its
// radius (handleRadius) inside the circle; any other offset is where the drawn area starts
// in the background, and the handle's top-left corner then sits on the value's point, the
// circle's radius reduced by the handle's height.
class UBitmapKnob : public UKnob {
    QM_CLASS(UBitmapKnob, UKnob)
public:
    // value null: a new integer value 0..100; handle and background may be null.
    UBitmapKnob(const URect& frame, uint32 style, UValue* value, UBitmap* handle, UBitmap* background,
        const Point& offset);
    // Shares the bitmaps, their scaled copies and the turned handle.
    UBitmapKnob(const UBitmapKnob& other);

    [[nodiscard]] CmObject* clone() const override { return new UBitmapKnob(*this); }

    // A change of the value drops the turned handle.
    void notify(CmObject* sender, int32 message) override;
    void onSize(const URect& oldClient) override;
    // The background under the handle drawn last, or all of it before the first handle.
    void eraseIndicator(UDrawPort& port, bool force) override;
    // The background from the offset on, unless "shaped" (or force).
    void drawFace(UDrawPort& port, bool force) override;
    // The handle (the plain line without one), then with "showvalue" the value's text.
    void drawIndicator(UDrawPort& port, const Point& point) override;
    // The new target size of the background, and of the handle when it is turned and as
    // large as the background.
    virtual void setBitmapSize(const Point& size);

    const Point& getOffset() const { return m_offset; }
    int32 getHandleRadius() const { return m_handleRadius; }
    bool isSameSize() const { return m_sameSize; }
    // Borrowed; null until made.
    UBitmap* getTurnedHandle() const { return m_turnedHandle.get(); }

protected:
    void setHandleRadius(int32 radius) { m_handleRadius = radius; }
    // The bitmaps at their target sizes; null without one. Borrowed.
    UBitmap* getHandleBitmap() { return m_handle.getBitmap(); }
    UBitmap* getBackgroundBitmap() { return m_background.getBitmap(); }
    // The bitmap drawn for the value's point.
    void drawHandleAt(UBitmap* bitmap, UDrawPort& port, const Point& point);
    // The handle turned to the value's angle; null without a handle or graphics.
    OPtr<UBitmap> makeTurnedHandle();

private:
    bool turnsHandle() { return m_handle.getSource() && hasStyle(kRotateHandle); }
    int32 radiusFor(int32 width);
    void releaseTurnedHandle();
    void drawValueText(UDrawPort& port);

    IPtr<UBitmap> m_turnedHandle;
    KnobBitmapHolder m_handle;
    KnobBitmapHolder m_background;
    Point m_offset;
    int32 m_handleRadius = 0;
    bool m_sameSize = false;
};

} // namespace Quillmark
