#pragma once

#include "ui/graphics/interfaces/IPlatformFontFace.h"
#include "ui/graphics/cairo/fonts/CairoFontFamily.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"

typedef struct _PangoFontDescription PangoFontDescription;

namespace Quillmark::Graphics {

// A font family at a size in whole pixels and a style, described for Pango. Its metrics
// are those of the platform's text: ascent, descent and the line spacing (ascent, descent
// and the font's line gap). Metrics and widths need the started back end; afterwards they
// answer kResultUnexpected.
class CairoFontFace : public FObject, public IPlatformFontFace {
    QM_CLASS(CairoFontFace, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // Size and style are read from the description: the absolute height, bold above
    // weight 500, italic when set.
    CairoFontFace(CairoFontFamily* family, const LogFont& logFont);
    CairoFontFace(const CairoFontFace&) = delete;
    CairoFontFace& operator=(const CairoFontFace&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    IFontFamily* getFamily() override { return m_family; }
    tresult getMetrics(FontMetrics& metrics) override;
    double getSize() override { return m_size; }
    int32 getStyle() override { return m_style; }
    // The advance width of the text plus one pixel.
    tresult measureString(const char16* text, double& width) override;
    tresult getLogFont(LogFont& logFont) override;

    // The face of this back end behind an interface, or null for any other object.
    static CairoFontFace* fromInterface(FUnknown* object);
    // What Pango lays the face's text out with.
    const PangoFontDescription* getDescription() const { return m_description; }

private:
    ~CairoFontFace() override;

    IPtr<CairoFontFamily> m_family;
    double m_size;
    int32 m_style;
    LogFont m_logFont;
    PangoFontDescription* m_description;
    // The metrics once read; they do not change.
    FontMetrics m_metrics;
    bool m_hasMetrics = false;
};

} // namespace Quillmark::Graphics
