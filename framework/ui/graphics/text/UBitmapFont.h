#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

#include <array>

namespace Quillmark {

class Rect;
class UBitmap;
class UDrawDevice;
class UFont;

// A font cut from a bitmap whose glyphs sit in a grid of equal cells, one cell per
// character of a character set in cell order. A character is found by the low byte of its
// UTF-16 code unit; each code has its own advance width in cell pixels, and glyphs are
// drawn scaled from the cell size to the display size. A fallback font, when set, draws
// and measures every text that holds a code unit of 256 or above.
//
// Alignment flags of the measuring and drawing: the low 4 bits 1 left, 2 right, else
// centred; 0x10 top, 0x20 bottom, else centred; kMultiLine wraps the text into lines.
class UBitmapFont : public CmObject {
    QM_CLASS(UBitmapFont, CmObject)
public:
    static constexpr int32 kAlignLeft = 0x1;
    static constexpr int32 kAlignRight = 0x2;
    static constexpr int32 kAlignTop = 0x10;
    static constexpr int32 kAlignBottom = 0x20;
    static constexpr int32 kMultiLine = 0x40;
    static constexpr int32 kCodeCount = 256;
    static constexpr int16 kNoGlyph = -1;

    // The transparency state.
    enum Transparency : int32 { kNotChecked = 0,
        kTransparent = 1,
        kOpaque = 2 };

    // The character sets by name: "standard" (U+0020 to U+007E), "extended" (standard and
    // 121 more) and "capitals" (A to Z); any other text is the set itself. Null without a
    // bitmap or characters, and for sizes that cannot divide: columns below 1, or a bitmap
    // and set that give a cell width or height of 0 (logged).
    static OPtr<UBitmapFont> create(UBitmap* bitmap, const char16* characters, int16 columns, int16 givenWidth);

    UBitmapFont(const UBitmapFont& other);
    UBitmapFont& operator=(const UBitmapFont&) = delete;
    ~UBitmapFont() override;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapFont(*this); }

    // Only the low 8 bits of code count.
    void setCharWidth(int32 code, int32 width);
    // int(cell width x factor).
    void setCharWidthFactor(int32 code, float factor);
    // The display height; the display width follows in proportion and is answered.
    int32 setHeight(int32 height);
    // Keeps a copy of font in place of the one held before.
    void setFallbackFont(const UFont& font);
    // Every code that has a glyph, in ascending order, one character each.
    String getCharacters() const;
    // Some pixel of the bitmap has an alpha other than 255; scanned once.
    bool hasTransparency();

    // The measuring and drawing operations map the text through the installed text hook
    // first.
    virtual int32 getStringWidth(const char16* text);
    // The display height; with kMultiLine the height of the text wrapped to width.
    virtual int32 getTextHeight(const char16* text, int32 width, int32 flags);
    // From the rectangle's left and top: right and bottom to fit the text (with kMultiLine
    // only the bottom, wrapped to the rectangle's width).
    virtual void getStringExtent(const char16* text, Rect& rect, int32 flags);
    // Right and bottom from the text laid out without bounds: widest line + 1, all lines.
    virtual void getTextBounds(const char16* text, Rect& rect, int32 flags);
    // Aligned in rect with a horizontal margin; mode is the bitmap draw mode.
    virtual void drawString(const char16* text, UDrawDevice& port, const Rect& rect, int32 flags, int32 margin, int16 mode);
    // From the rectangle's left and top.
    virtual void drawText(const char16* text, UDrawDevice& port, const Rect& rect, int16 mode);
    virtual void drawGlyphsAligned(const char16* text, UDrawDevice& port, const Rect& rect, int32 flags, int32 margin, int16 mode);
    virtual void drawGlyphs(const char16* text, UDrawDevice& port, const Rect& rect, int16 mode);
    // The fallback font draws through the port; nothing without one.
    virtual void drawFallbackAligned(const char16* text, UDrawDevice& port, const Rect& rect, int32 flags, int32 margin);
    virtual void drawFallback(const char16* text, UDrawDevice& port, const Rect& rect);

    int32 getCellWidth() const { return m_cellWidth; }
    int32 getCellHeight() const { return m_cellHeight; }
    int32 getDisplayWidth() const { return m_displayWidth; }
    int32 getDisplayHeight() const { return m_displayHeight; }
    int16 getColumns() const { return m_columns; }
    UBitmap* getBitmap() const { return m_bitmap.get(); }
    // kNoGlyph for a code without one.
    int16 getGlyphIndex(int32 code) const { return m_glyphIndex[size_t(code & 0xFF)]; }
    int16 getCharWidth(int32 code) const { return m_advance[size_t(code & 0xFF)]; }
    // Null without one.
    UFont* getFallbackFont() const { return m_fallback.get(); }
    int32 getTransparencyState() const { return m_transparency; }

private:
    UBitmapFont(UBitmap* bitmap, const char16* characters, int16 columns, int16 givenWidth);

    // A fallback is set and the text holds a code unit of 256 or above.
    bool takesFallback(const char16* text) const;
    // The sum of the advances scaled to the display width, without the text hook.
    int32 measure(const char16* text) const;

    int32 m_cellWidth = 0;
    int32 m_cellHeight = 0;
    int32 m_displayWidth = 0;
    int32 m_displayHeight = 0;
    IPtr<UBitmap> m_bitmap;
    int16 m_columns = 1;
    std::array<int16, kCodeCount> m_glyphIndex;
    std::array<int16, kCodeCount> m_advance;
    OPtr<UFont> m_fallback;
    int32 m_transparency = kNotChecked;
};

} // namespace Quillmark
