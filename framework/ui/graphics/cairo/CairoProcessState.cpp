#include "ui/graphics/cairo/CairoProcessState.h"

#include "base/core/runtime/Assert.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace Quillmark::Graphics {

namespace {

// Faces that the system's texts name and that no free font carries under that name: they
// resolve to the metric-compatible free sans-serif face.
constexpr const char8* kFontAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>Microsoft Sans Serif</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>System</family><prefer><family>Liberation Sans</family></prefer></alias>
</fontconfig>
)";

int32 factoryCount = 0;
FcConfig* fontConfig = nullptr;
PangoFontMap* fontMap = nullptr;
PangoContext* context = nullptr;

FcConfig* makeFontConfig()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return nullptr;
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontAliases), FcFalse);
    return config;
}

PangoFontMap* makeFontMap(FcConfig* config)
{
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map && config)
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    return map;
}

// Metrics and widths are kept in fractions of a pixel, so that they add up and do not
// depend on the hinting of the machine.
PangoContext* makeContext(PangoFontMap* map)
{
    PangoContext* context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

} // namespace

void CairoProcessState::start()
{
    if (factoryCount++ > 0)
        return;
    fontConfig = makeFontConfig();
    fontMap = makeFontMap(fontConfig);
    if (fontMap)
        context = makeContext(fontMap);
}

void CairoProcessState::shutDown()
{
    QM_ASSERT(factoryCount > 0);
    if (--factoryCount > 0)
        return;
    if (context)
        g_object_unref(context);
    context = nullptr;
    if (fontMap)
        g_object_unref(fontMap);
    fontMap = nullptr;
    if (fontConfig)
        FcConfigDestroy(fontConfig);
    fontConfig = nullptr;
}

bool CairoProcessState::isStarted()
{
    return factoryCount > 0;
}

PangoFontMap* CairoProcessState::getFontMap()
{
    return fontMap;
}

PangoContext* CairoProcessState::getContext()
{
    return context;
}

FcConfig* CairoProcessState::getFontConfig()
{
    return fontConfig;
}

void CairoProcessState::refreshFontMap()
{
    if (!fontMap)
        return;
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap));
    pango_context_changed(context);
}

} // namespace Quillmark::Graphics
