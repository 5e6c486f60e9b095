#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/cursor/IPlatformCursor.h"

#include <vector>

namespace Quillmark {

class UBitmap;

// One cursor of the platform layer: the record of what the system is asked to show, a
// standard kind with its cursor-theme name, or the size, hot spot and monochrome planes of
// a made cursor. show makes it the process's current cursor, which the static queries
// report; on an X display it also becomes the cursor of every X window: a glyph of the
// standard cursor font for a kind, the planes for a made cursor (a bitmap's in two
// colours).
class PlatformCursor : public CmObject, public IPlatformCursor {
    QM_CLASS(PlatformCursor, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // The kind of a cursor made from a bitmap or from planes.
    static constexpr int32 kMadeCursor = -1;
    // The kinds of the standard cursors.
    enum Kind : int32 {
        kArrow = 0,
        kCross = 1,
        kNo = 2,
        kHelp = 3,
        kBeam = 4,
        kSizeHorizontal = 5,
        kSizeVertical = 6,
        kSizeNwSe = 7,
        kSizeSwNe = 8,
        kSizeAll = 9,
        kWait = 10,
        kCopy = 11,
        kPointHand = 12,
        kMoveHand = 13,
    };

    // A standard cursor; kinds without a cursor of their own are the arrow.
    explicit PlatformCursor(int32 kind);
    // A made cursor; planes hold one bit per pixel, rows top first, each row padded to
    // 16 bits.
    PlatformCursor(const UPoint& size, const UPoint& hotSpot, std::vector<uint8> andPlane,
        std::vector<uint8> xorPlane);
    // A copy makes its own X cursor when shown.
    PlatformCursor(const PlatformCursor& other);
    PlatformCursor& operator=(const PlatformCursor&) = delete;
    ~PlatformCursor() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new PlatformCursor(*this); }

    // IPlatformCursor
    tresult show() override;

    // The standard kind the system was asked for (kArrow for the kinds that fall back to
    // it), or kMadeCursor.
    int32 getKind() const { return m_kind; }
    // The cursor-theme name of a standard kind; empty for a made cursor.
    const char8* getThemeName() const;
    const UPoint& getSize() const { return m_size; }
    const UPoint& getHotSpot() const { return m_hotSpot; }
    const std::vector<uint8>& getAndPlane() const { return m_andPlane; }
    const std::vector<uint8>& getXorPlane() const { return m_xorPlane; }

    // The cursor shown last (compare only: it may be gone); null before the first show.
    static const IPlatformCursor* currentCursor();
    // How many times a cursor was made current.
    static int32 showCount();

private:
    uint32 xCursor();

    int32 m_kind;
    UPoint m_size;
    UPoint m_hotSpot;
    std::vector<uint8> m_andPlane;
    std::vector<uint8> m_xorPlane;
    // The X cursor made from the planes, 0 until shown on a display.
    uint32 m_madeXCursor = 0;
};

// The shared system cursor of a kind (PlatformCursor::Kind); any other kind gives the
// arrow.
OPtr<IPlatformCursor> createStandardCursor(int32 kind);
// A cursor showing the bitmap with its hot spot in two colours: its opaque pixels, white
// where they are light and black where they are dark. Null without a bitmap, for an empty
// one or one whose pixels cannot be read.
OPtr<IPlatformCursor> createBitmapCursor(UBitmap* bitmap, const UPoint& hotSpot);
// A monochrome cursor of size from its AND and XOR planes (rows top first, one bit per
// pixel, each row padded to 16 bits); null when a plane is too short for the size.
OPtr<IPlatformCursor> createPlaneCursor(const UPoint& size, const uint8* andPlane,
    const uint8* xorPlane, int32 planeBytes, const UPoint& hotSpot);

} // namespace Quillmark
