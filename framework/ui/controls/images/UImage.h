#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "ui/graphics/bitmaps/UBitmapResource.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UBitmap;
class UValue;

// The view that shows a bitmap of its list: plain, unscaled at its top left corner. Its
// kinds (made by create from an image type) stretch, repeat, nine-patch or snap-scale the
// bitmap, or play a film strip. A bound value picks the bitmap: an integer value by index,
// a UBitmapValue by holding it. A listener, when set, is told of the mouse.
//
// The list holds one reference per entry; the current bitmap is one of its entries or null.
class UImage : public UView {
    QM_CLASS(UImage, UView)
public:
    // The kinds of the low 16 bits of an image type.
    enum Kind : int32 {
        kScale = 0x1,
        kRepeatAcross = 0x2,
        kRepeatDown = 0x4,
        kRepeatBoth = 0x6,
        kAcrossMargin = 0x8,
        kDownMargin = 0x10,
        kAnimate = 0x28,
        kAnimateScaled = 0x29,
        kTiledMargin = 0x80,
        kScaledMargin = 0x81,
        kTiledBorder = 0x100,
        kSnapWidth = 0x200,
        kSnapHeight = 0x400,
    };
    // The flag of the high 16 bits that keeps a stretched bitmap's aspect ratio.
    static constexpr int32 kKeepAspect = 0x10000;
    // The margin width on every side of the margin kinds made without margins.
    static constexpr int32 kDefaultMargin = 18;
    // The entries of the list grow in steps of this.
    static constexpr int32 kListStep = 5;

    // The kind for the low 16 bits of type (read as a signed 16-bit number); margins are
    // widths (left, top, right, bottom) in bitmap pixels. Null when it cannot be made.
    static OPtr<UImage> create(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins);

    // With a bitmap, the list starts with it selected; a frame side that is not positive
    // takes the bitmap's size.
    UImage(const URect& frame, UBitmap* bitmap);
    // count bitmaps of consecutive resource ids of the module from firstResourceId upward.
    UImage(const URect& frame, int32 firstResourceId, int32 count, UBitmapResource::ModuleHandle module);
    // The same frame, list, current bitmap, listener, value and draw mode; takes its own
    // references and follows the value too. No subviews.
    UImage(const UImage& other);
    UImage& operator=(const UImage&) = delete;
    ~UImage() override;

    [[nodiscard]] CmObject* clone() const override { return new UImage(*this); }

    // A change (UValue::kChanged) of the bound value selects its bitmap.
    void notify(CmObject* changed, int32 message) override;
    // The current bitmap, cut to the bitmap's size, 1:1 at the same place; false without one.
    bool drawBackground(const URect& update) override;
    // The listener gets "MouseDown", "MouseUp", "MouseMove" with "Where" (a UPoint) and
    // "View" (this image).
    bool onMouseDown(UPoint& p) override;
    bool onMouseUp(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    // True with a listener, so that only an image with one tracks the mouse.
    bool onMouseEnter(UPoint& p) override;

    // The entry of the index (a signed 16-bit number) or none becomes current; redraws
    // when that changes. True.
    virtual bool selectBitmap(int32 index);
    // Replaces the current entry (released) by bitmap, appended and selected. True.
    virtual bool setBitmap(UBitmap* bitmap);
    // Releases every entry; no current bitmap.
    virtual void removeAllBitmaps();
    // Follows value (may be null) in place of the one before and defers a change of it;
    // a UBitmapValue's bitmap becomes the only entry.
    virtual void setValueObject(UValue* value);

    // Appends with a reference; entry 0 is selected when none is current. False for null.
    bool addBitmap(UBitmap* bitmap);
    // Appends the module's resource bitmap.
    bool addResourceBitmap(int32 resourceId, UBitmapResource::ModuleHandle module);

    void setDrawMode(int16 mode) { m_drawMode = mode; }
    int16 getDrawMode() const { return m_drawMode; }
    // Not owned.
    void setListener(CmObject* listener) { m_listener = listener; }
    CmObject* getListener() const { return m_listener; }
    UValue* getValueObject() const { return m_value.get(); }
    // Borrowed; null without one.
    UBitmap* getBitmap() const { return m_current; }
    int32 countBitmaps() const { return m_bitmaps.count(); }
    UBitmap* getBitmapAt(int32 index) const;

protected:
    // The client area in the port's coordinates.
    Rect clientArea() const { return Rect(0, 0, getWidth(), getHeight()); }
    // 18 on every side when the four margins add up to 0.
    static URect defaultedMargins(const URect& margins);
    // The current bitmap over the client area in a WeaveMode (drawImageMode), only the
    // pieces that meet update; false without a current bitmap.
    bool drawWoven(int32 weaveMode, const URect& update, const Rect& margins);

private:
    // Sends the listener a mouse message; false without a listener.
    bool tellListener(const char8* name, const UPoint& where);
    // A UBitmapValue's bitmap becomes the only entry, selected.
    void takeBitmapOf(UValue* value);

    UBitmap* m_current = nullptr;
    CmArray m_bitmaps;
    CmObject* m_listener = nullptr;
    IPtr<UValue> m_value;
    int16 m_drawMode = 0;
};

} // namespace Quillmark
