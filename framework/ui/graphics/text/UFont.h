#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFontMetrics.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

class Rect;

// How text is drawn: face name, size, style, a mode kept for the font's users, and a
// colour. The back-end face is resolved through the face cache when first needed and
// dropped by every change of size, style or face name.
class UFont : public CmObject {
    QM_CMOBJECT_CLASS(UFont, CmObject)
public:
    enum Style : uint16 {
        kBold = 0x001,
        kItalic = 0x002,
        kUnderline = 0x004,
        kStrikeout = 0x008,
        kAntialiased = 0x100,
        kMonospaced = 0x200,
    };

    // The modes the font's users give it: a label in kOpaque fills its background first.
    enum Mode : uint16 {
        kTransparent = 0,
        kOpaque = 1,
    };

    // Size 12, no style, mode 0, black, no face name.
    UFont();
    // The standard face of the index; an opacity other than exactly 1 sets the colour's
    // alpha to opacity * 65535.
    UFont(StandardFont index, int32 size, uint16 style = 0, uint16 mode = 0, float opacity = 1.0f);
    UFont(const char16* faceName, int32 size, uint16 style = 0, uint16 mode = 0, float opacity = 1.0f);
    // font's colour, face name, mode and style at another size; without a font a "System"
    // font of the size.
    UFont(const UFont* font, int32 size);
    // Shares the face.
    UFont(const UFont& other) = default;
    UFont& operator=(const UFont& other) = default;
    ~UFont() override;

    [[nodiscard]] CmObject* clone() const override { return new UFont(*this); }

    int32 getSize() const { return m_size; }
    void setSize(int32 size);
    uint16 getStyle() const { return m_style; }
    void setStyle(uint16 style);
    void addStyle(uint16 flags) { setStyle(m_style | flags); }
    void removeStyle(uint16 flags) { setStyle(m_style & ~flags); }
    const String& getFace() const { return m_faceName; }
    // Case-sensitive.
    void setFace(const char16* faceName);
    void setStandardFace(int32 index);
    uint16 getMode() const { return m_mode; }
    void setMode(uint16 mode) { m_mode = mode; }
    const UColor& getColor() const { return m_color; }
    void setColor(const UColor& color) { m_color = color; }

    // The resolved face, borrowed; null when none can be made.
    Graphics::IFontFace* getFontFace();
    // Takes the cache's face of the name, size and style; false, and nothing changed, when
    // there is none.
    bool selectFace(const char16* faceName, int32 size, uint16 style);
    // Takes the face, and from it the face name, the size and the bold and italic bits
    // (all other style bits are cleared).
    void setFontFace(Graphics::IFontFace* face);
    bool selectFaceByIndex(int32 familyIndex, int32 size, uint16 style);

    // The font collection's family of exactly that name, or -1.
    static int32 findFamilyIndex(const char16* name);
    // The standard index whose portable name matches, ignoring case, or -1.
    static int32 findPortableFaceIndex(const char16* name);
    // Null outside the table.
    static const char16* getStandardFaceName(int32 index);
    static const char16* getPortableFaceName(int32 index);

    // Face name, mode, size, style and the colour's full components.
    bool equals(const UFont& other) const;

    // The face's width of the text rounded up; the units times the size when the face
    // cannot measure; 0 for null text.
    int32 getStringWidth(const char16* text);
    // (0, 0, width, ascent + descent).
    void getStringExtent(const char16* text, Rect& extent);
    // The face's metrics rounded up; the defaults without a face; unchanged when the face
    // fails.
    void getFontMetrics(UFontMetrics& metrics);

private:
    void dropFace() { m_face = nullptr; }
    int32 fallbackWidth(const char16* text) const;

    int32 m_size = 12;
    uint16 m_style = 0;
    uint16 m_mode = 0;
    UColor m_color;
    String m_faceName;
    IPtr<Graphics::IFontFace> m_face;
};

} // namespace Quillmark
