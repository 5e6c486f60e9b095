#include "ui/graphics/cairo/CairoProcessState.h"

#include "base/core/runtime/Assert.h"
#include "ui/graphics/text/Utf8Text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <array>
#include <string>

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

// A text laid out in one font, with the count of layoutOf calls when it was last asked for.
struct KeptLayout {
    std::string text;
    PangoFontDescription* description = nullptr;
    PangoLayout* layout = nullptr;
    uint64 lastUse = 0;
};
// Enough for the texts that the displays of a screen show at a time. Static storage, so
// that layouts kept until the process ends stay reachable like the font map.
constexpr size_t kKeptLayoutCount = 64;
std::array<KeptLayout, kKeptLayoutCount> keptLayouts;
size_t keptCount = 0;
uint64 layoutCalls = 0;

void dropKeptLayouts()
{
    for (size_t i = 0; i < keptCount; ++i) {
        g_object_unref(keptLayouts[i].layout);
        pango_font_description_free(keptLayouts[i].description);
        keptLayouts[i] = {};
    }
    keptCount = 0;
}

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
    dropKeptLayouts();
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
    dropKeptLayouts();
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap));
    pango_context_changed(context);
}

PangoLayout* CairoProcessState::layoutOf(const PangoFontDescription* description, const char16* text)
{
    if (!context || !description)
        return nullptr;
    std::string utf8 = utf8Of(text);
    ++layoutCalls;
    KeptLayout* oldest = nullptr;
    for (size_t i = 0; i < keptCount; ++i) {
        KeptLayout& kept = keptLayouts[i];
        if (kept.text == utf8 && pango_font_description_equal(kept.description, description)) {
            kept.lastUse = layoutCalls;
            return kept.layout;
        }
        if (!oldest || kept.lastUse < oldest->lastUse)
            oldest = &kept;
    }
    // When all are kept, the layout asked for longest ago takes the new text: set anew, it is
    // laid out as a new one would be, without making and ending one. Its font stays when it is
    // the same, as it mostly is.
    if (keptCount < kKeptLayoutCount) {
        oldest = &keptLayouts[keptCount++];
        oldest->layout = pango_layout_new(context);
    }
    if (!oldest->description || !pango_font_description_equal(oldest->description, description)) {
        if (oldest->description)
            pango_font_description_free(oldest->description);
        oldest->description = pango_font_description_copy(description);
        pango_layout_set_font_description(oldest->layout, description);
    }
    pango_layout_set_text(oldest->layout, utf8.c_str(), static_cast<int>(utf8.size()));
    oldest->text = std::move(utf8);
    oldest->lastUse = layoutCalls;
    return oldest->layout;
}

} // namespace Quillmark::Graphics
