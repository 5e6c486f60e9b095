/*
 * Holds a family name with a template LogFont, and makes faces by copying the template and setting
 * size and style in the copy, so the family itself never changes.
 */
#include "ui/graphics/cairo/fonts/CairoFontFamily.h"

#include "ui/graphics/cairo/fonts/CairoFontFace.h"

#include <cmath>

namespace Quillmark::Graphics {

CairoFontFamily::CairoFontFamily(const char16* name)
    : m_name(name)
{
    m_name.toWideString();
    m_logFont.weight = LogFont::kWeightNormal;
    m_logFont.charSet = LogFont::kDefaultCharSet;
    const char16* text = m_name.wideText();
    // Copies at most kFaceNameSize - 1 characters; a longer name is cut here, while getName still
    // returns it whole.
    for (int32 i = 0; i < LogFont::kFaceNameSize - 1 && text && text[i]; ++i)
        m_logFont.faceName[i] = text[i];
}

tresult CairoFontFamily::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IFontFamily>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IFontFace* CairoFontFamily::createFontFace(double size, int32 style)
{
    LogFont logFont = m_logFont;
    logFont.weight = (style & kFontBold) ? LogFont::kWeightBold : LogFont::kWeightNormal;
    logFont.italic = (style & kFontItalic) ? 1 : 0;
    logFont.underline = 0;
    logFont.strikeOut = 0;
    // The size is cut and stored negated: 12.7 becomes -12, which CairoFontFace turns back into
    // 12. Sizes that are not finite or reach a million become 0, as converting them to int32 could
    // be undefined.
    logFont.height = std::isfinite(size) && std::fabs(size) < 1e6 ? -int32(std::trunc(size)) : 0;
    logFont.width = 0;
    if (logFont.charSet != LogFont::kSymbolCharSet) {
        logFont.charSet = LogFont::kDefaultCharSet;
        logFont.quality = LogFont::kProofQuality;
    }
    // The new face goes to the caller, who must release it.
    return new CairoFontFace(this, logFont);
}

} // namespace Quillmark::Graphics
