#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"

namespace Quillmark {

class ConstString;
class UBitmap;
class UDrawPort;
class UView;

// A bitmap that fills a view in one way (the kinds), aligned to a reference frame so that
// neighbouring views continue one picture: the view itself, an ancestor, the window, the
// monitor under the view or the desktop. It is drawn at alpha / 255.
class UTexture : public FObject {
public:
    // Kind flags.
    static constexpr int32 kTiled = 0x1;
    static constexpr int32 kScaled = 0x2;
    // Reference frames.
    static constexpr int32 kClient = 0;
    static constexpr int32 kParent = 1;
    static constexpr int32 kLastAncestor = 8;
    static constexpr int32 kWindow = 9;
    static constexpr int32 kMonitor = 10;
    static constexpr int32 kGlobal = 11;
    static constexpr int32 kOpaque = 255;

    UTexture(UBitmap* bitmap, int32 alignment, int32 alpha);
    ~UTexture() override;
    UTexture(const UTexture&) = delete;
    UTexture& operator=(const UTexture&) = delete;

    // A tiled texture for kTiled, else a scaled one for kScaled, else null.
    [[nodiscard]] static UTexture* create(UBitmap* bitmap, int32 kindFlags, int32 alignment, int32 alpha);
    // The words of a skin attribute: "tiled" 0x1, "scale" 0x2, else 0.
    static int32 parseKind(const char8* text);
    // "client" ... "global" as whole words, the first of the table found; else 0.
    static int32 parseAlignment(const char8* text);
    // "#" and two hex digits, or a decimal number; an empty or unreadable "#" form is 255.
    static int32 parseAlpha(const char8* text);

    // Draws at the bitmap's opacity alpha / 255, restored afterwards.
    void drawIn(UDrawPort& port, UView& view, const Rect& client, const Rect& update);

    UBitmap* getBitmap() const { return m_bitmap; }
    int32 getAlignment() const { return m_alignment; }
    int32 getAlpha() const { return m_alpha; }

    // The view's client origin in the reference frame's coordinates; false for an
    // alignment outside the table.
    bool viewOrigin(UView& view, Point& origin) const;
    // The reference frame's size; 0, 0 when it is not there.
    Point frameSize(UView& view) const;

protected:
    virtual void draw(UDrawPort& port, UView& view, const Rect& client, const Rect& update) = 0;

private:
    IPtr<UBitmap> m_bitmap;
    int32 m_alignment;
    int32 m_alpha;
};

} // namespace Quillmark
