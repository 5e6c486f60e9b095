#include "ui/controls/bitmaptext/BitmapFontSet.h"

#include "ui/graphics/text/UBitmapFont.h"

namespace Quillmark {

void BitmapFontSet::readFonts(const FontOfProperty& fontOf)
{
    for (int32 look = kNormal; look < kLookCount; ++look)
        m_fonts[size_t(look)] = fontOf(kPropertyNames[look]);
    // Each look after the normal one falls back on the look before it.
    for (int32 look = kPressed; look < kLookCount; ++look) {
        if (!m_fonts[size_t(look)])
            m_fonts[size_t(look)] = m_fonts[size_t(look - 1)];
    }
}

} // namespace Quillmark
