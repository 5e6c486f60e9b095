#pragma once

#include "ui/controls/images/UImage.h"

#include <array>

namespace Quillmark {

// A nine-patch by the margins: the four corners unscaled from the current bitmap, the four
// edges and the centre stretched over the rest of the client area. Edges and centre are
// sections of the bitmap that BitmapSectionCache cuts once and shares between every image
// with the same bitmap and margins; this image holds one use of each while it holds them.
//
// Margins larger than the bitmap are lowered to fit it (each pair at most its size, as
// fitInsets does) and a section that is then empty is left out.
class UScaledMarginImage : public UImage {
    QM_CLASS(UScaledMarginImage, UImage)
public:
    // The pieces, in the order they are cut.
    enum Piece : int32 {
        kTopEdge = 0,
        kLeftEdge = 1,
        kCentre = 2,
        kRightEdge = 3,
        kBottomEdge = 4,
        kPieceCount = 5,
    };
    using Sections = std::array<Rect, kPieceCount>;

    // Margins that add up to 0 become 18 on every side; the pieces of the selected bitmap
    // are cut.
    UScaledMarginImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins);
    // Shares the pieces, with a use of its own of each.
    UScaledMarginImage(const UScaledMarginImage& other);
    ~UScaledMarginImage() override;

    [[nodiscard]] CmObject* clone() const override { return new UScaledMarginImage(*this); }

    // In three bands, drawing only the parts that meet update, in mode 0.
    bool drawBackground(const URect& update) override;
    // Every resize redraws the whole view.
    void updateClientRect() override;
    // A different current bitmap gets its own pieces.
    bool selectBitmap(int32 index) override;
    bool setBitmap(UBitmap* bitmap) override;
    void removeAllBitmaps() override;

    const URect& getMargins() const { return m_margins; }
    int32 getType() const { return m_type; }
    // Borrowed; null when there is none.
    UBitmap* getPiece(int32 piece) const;
    UBitmap* getPiecesSource() const { return m_piecesSource; }

    // The margins fitted to a bitmap of width x height: none below 0, each pair at most
    // the size.
    static Rect fitMargins(const Rect& margins, int32 width, int32 height);
    // The rectangles of the five pieces of a bitmap of width x height with fitted margins.
    static Sections sectionsOf(const Rect& fitted, int32 width, int32 height);

private:
    // Drops the pieces when the current bitmap is not their source, then cuts those of the
    // current one.
    void cutPieces();
    void acquirePieces(UBitmap* source);
    void dropPieces();
    Rect fittedMargins(UBitmap* bitmap) const;

    std::array<UBitmap*, kPieceCount> m_pieces {};
    URect m_margins;
    int32 m_type;
    UBitmap* m_piecesSource = nullptr;
};

} // namespace Quillmark
