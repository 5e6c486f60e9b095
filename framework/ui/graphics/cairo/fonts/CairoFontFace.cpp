/*
 * Turns a family and a LogFont into a Pango font description, and uses it to answer metrics and
 * text widths. The description is built once in the constructor, owned by the face and freed in
 * its destructor. Pango reports lengths in units of 1/PANGO_SCALE, so results are divided by that
 * before they are returned. Metrics are cached after the first successful read, while each width
 * is measured anew.
 */
#include "ui/graphics/cairo/fonts/CairoFontFace.h"

#include "ui/graphics/cairo/CairoProcessState.h"
#include "base/core/string/String.h"
#include "ui/graphics/text/Utf8Text.h"

#include <pango/pango.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Quillmark::Graphics {

namespace {

// The comparison is strict: weight 500 is not reported as bold, 501 is. This affects only the
// style bits, as Pango receives the weight itself.
constexpr int32 kBoldWeight = 500;
PangoFontDescription* describe(const char16* faceName, double size, const LogFont& logFont)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, utf8Of(faceName).c_str());
    // An absolute size is in device units rather than points, scaled by PANGO_SCALE (1024): size
    // 12 is passed as 12288.
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    // Zero or a negative weight means normal, and 1000 is the top of Pango's range, so 1200
    // becomes 1000.
    int32 weight = logFont.weight <= 0 ? LogFont::kWeightNormal : std::min(logFont.weight, 1000);
    pango_font_description_set_weight(description, PangoWeight(weight));
    pango_font_description_set_style(description, logFont.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

} // namespace

// The description is built from m_size, so m_size must stay declared before m_description: members
// are initialised in declaration order.
CairoFontFace::CairoFontFace(CairoFontFamily* family, const LogFont& logFont)
    : m_family(family)
    , m_size(std::abs(double(logFont.height)))
    , m_style((logFont.weight > kBoldWeight ? kFontBold : 0) | (logFont.italic ? kFontItalic : 0))
    , m_logFont(logFont)
    , m_description(describe(family->getName(), m_size, logFont))
{
}

CairoFontFace::~CairoFontFace()
{
    pango_font_description_free(m_description);
}

tresult CairoFontFace::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformFontFace>(iid, this, obj) || answerInterface<IFontFace>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

CairoFontFace* CairoFontFace::fromInterface(FUnknown* object)
{
    FObject* identity = queryInterfaceOf<FObject>(object);
    if (!identity)
        return nullptr;
    bool own = identity->isTypeOf("CairoFontFace", true);
    identity->release();
    return own ? static_cast<CairoFontFace*>(identity) : nullptr;
}

tresult CairoFontFace::getMetrics(FontMetrics& metrics)
{
    // Tested before the cache, so that a face without a context reports kResultUnexpected even if
    // its metrics were read earlier.
    PangoContext* context = CairoProcessState::getContext();
    if (!context)
        return kResultUnexpected;
    if (m_hasMetrics) {
        metrics = m_metrics;
        return kResultOk;
    }
    PangoFontMetrics* fontMetrics = pango_context_get_metrics(context, m_description, nullptr);
    if (!fontMetrics)
        return kResultFalse;
    metrics.ascent = double(pango_font_metrics_get_ascent(fontMetrics)) / PANGO_SCALE;
    metrics.descent = double(pango_font_metrics_get_descent(fontMetrics)) / PANGO_SCALE;
    metrics.lineSpacing = double(pango_font_metrics_get_height(fontMetrics)) / PANGO_SCALE;
    // The cap height is not measured; the ascent stands in for it.
    metrics.capHeight = metrics.ascent;
    pango_font_metrics_unref(fontMetrics);
    m_metrics = metrics;
    m_hasMetrics = true;
    return kResultOk;
}

tresult CairoFontFace::measureString(const char16* text, double& width)
{
    PangoLayout* layout = CairoProcessState::layoutOf(m_description, text);
    if (!layout)
        return kResultUnexpected;
    // The logical rectangle is used, not the ink one, so surrounding spaces count towards the
    // width. A logical width of 30720 gives 30720 / 1024 + 1 = 31.
    PangoRectangle logical {};
    pango_layout_get_extents(layout, nullptr, &logical);
    width = double(logical.width) / PANGO_SCALE + 1.0;
    return kResultOk;
}

tresult CairoFontFace::getLogFont(LogFont& logFont)
{
    logFont = m_logFont;
    return kResultOk;
}

} // namespace Quillmark::Graphics
