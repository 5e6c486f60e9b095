// Drawing into an 800 x 480 page through the offscreen draw device (the physical device
// over the Cairo back end), beside the same calls made straight on Cairo.
#include "IterationSeconds.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

using namespace Quillmark;

namespace {

// Times lines, filled rectangles and short strings drawn through UOffscreen onto a bitmap, and the
// same shapes drawn by direct Cairo and Pango calls onto a page of equal size. Both sides take
// their positions from coordinate(), so they draw at the same places in the same order. The lines
// alternate between both sides within one benchmark, while rectangles and strings have a benchmark
// for each side. Pages, devices and fonts are set up before the timed loops.
constexpr int32 kWidth = 800;
constexpr int32 kHeight = 480;

// A page bitmap of the back end.
class PageBitmap : public UBitmap {
public:
    PageBitmap()
        : UBitmap(adoptRef(new Graphics::CairoBitmap(kWidth, kHeight)).get())
    {
    }
};

// The same page straight on Cairo.
struct CairoPage {
    // Members are initialised in the order of their declaration, so pixels must stay first: the
    // surface draws straight into that buffer without owning it, and the context draws on the
    // surface. A row takes 800 * 4 = 3,200 bytes, the page 1,536,000.
    CairoPage()
        : pixels(size_t(kWidth) * kHeight * 4)
        , surface(cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4))
        , context(cairo_create(surface))
    {
        cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgba(context, 1, 1, 1, 1);
        cairo_set_line_width(context, 1);
    }
    // The body runs before the members are destroyed, so context and surface are gone before the
    // pixels they use are freed.
    ~CairoPage()
    {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    std::vector<uint8> pixels;
    cairo_surface_t* surface;
    cairo_t* context;
};

// Scatters positions repeatably over 0 to range - 1: for a range of 480, i = 1 gives 239 and i = 2
// gives 478. The int32 product holds up to i = 271,181, far above the loops here.
int32 coordinate(int32 i, int32 range)
{
    return (i * 7919) % range;
}

constexpr int32 kAliasedLines = 10000;

// The lines from (x, y) 200 pixels to the right, every third one slanting.
template<typename Draw>
void drawAliasedLines(Draw draw)
{
    for (int32 i = 0; i < kAliasedLines; ++i) {
        int32 y = coordinate(i, kHeight);
        int32 x = coordinate(i, kWidth / 2);
        draw(x, y, x + 200, i % 3 == 0 ? coordinate(i + 1, kHeight) : y);
    }
}

// The lines through the device, and after each pass the same lines straight on Cairo (pixel
// centres, as the device draws them), in turn: the benchmark's time is the device's (manual
// time), the counter "straight on Cairo" Cairo's time per pass.
void aliasedLines(benchmark::State& state)
{
    PageBitmap page;
    UOffscreen device(&page);
    device.setPenColor(kWhite);
    CairoPage straight;
    const double cairoSeconds = referenceSecondsInTurn(
        state,
        [&] {
            drawAliasedLines([&](int32 x0, int32 y0, int32 x1, int32 y1) {
                device.moveTo(Point(x0, y0));
                device.lineTo(Point(x1, y1));
            });
        },
        [&] {
            drawAliasedLines([&](int32 x0, int32 y0, int32 x1, int32 y1) {
                cairo_move_to(straight.context, x0 + 0.5, y0 + 0.5);
                cairo_line_to(straight.context, x1 + 0.5, y1 + 0.5);
                // Stroking also clears the path, so each line is a stroke of its own, as on the
                // device side.
                cairo_stroke(straight.context);
            });
        });
    state.SetItemsProcessed(state.iterations() * kAliasedLines);
    state.counters["straight on Cairo"] = cairoSeconds;
}
// Manual time is needed because the loop also contains Cairo's passes, which the loop's own clock
// would add to the device's.
BENCHMARK(aliasedLines)->UseManualTime()->Unit(benchmark::kMillisecond);

void fillRectThroughTheDevice(benchmark::State& state)
{
    PageBitmap page;
    UOffscreen device(&page);
    device.setBrushColor(kGold);
    for (auto _ : state) {
        for (int32 i = 0; i < 10000; ++i) {
            // The ranges leave room for the 40 x 20 rectangle, so none is clipped at the page's
            // edge. For i = 1 it is Rect(319, 396, 359, 416).
            int32 x = coordinate(i, kWidth - 40);
            int32 y = coordinate(i + 3, kHeight - 20);
            device.fillRect(Rect(x, y, x + 40, y + 20));
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(fillRectThroughTheDevice)->Unit(benchmark::kMillisecond);

void fillRectStraightOnCairo(benchmark::State& state)
{
    CairoPage page;
    for (auto _ : state) {
        for (int32 i = 0; i < 10000; ++i) {
            // Cairo takes width and height where Rect takes the right and bottom edges; the area
            // covered is the same.
            cairo_rectangle(page.context, coordinate(i, kWidth - 40), coordinate(i + 3, kHeight - 20), 40, 20);
            cairo_fill(page.context);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(fillRectStraightOnCairo)->Unit(benchmark::kMillisecond);

void drawStringThroughTheDevice(benchmark::State& state)
{
    PageBitmap page;
    UOffscreen device(&page);
    device.setFont(UFont(kSansFont, 14));
    for (auto _ : state) {
        for (int32 i = 0; i < 1000; ++i) {
            int32 x = coordinate(i, kWidth - 100);
            int32 y = coordinate(i + 5, kHeight - 20);
            device.drawString(u"Channel 12", Rect(x, y, x + 100, y + 20), 0, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(drawStringThroughTheDevice)->Unit(benchmark::kMillisecond);

void drawStringStraightOnCairo(benchmark::State& state)
{
    CairoPage page;
    // The px suffix makes the size absolute, independent of the resolution. Pango copies the
    // description into each layout, so one serves all strings and is freed after the loop.
    PangoFontDescription* description = pango_font_description_from_string("Liberation Sans 14px");
    for (auto _ : state) {
        for (int32 i = 0; i < 1000; ++i) {
            // A new layout per string means that the text is laid out again each time instead of
            // being reused.
            PangoLayout* layout = pango_cairo_create_layout(page.context);
            pango_layout_set_font_description(layout, description);
            pango_layout_set_text(layout, "Channel 12", -1);
            cairo_move_to(page.context, coordinate(i, kWidth - 100), coordinate(i + 5, kHeight - 20));
            pango_cairo_show_layout(page.context, layout);
            // The layout belongs to the caller; without this, every pass would leak 1,000 of them.
            g_object_unref(layout);
        }
    }
    pango_font_description_free(description);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(drawStringStraightOnCairo)->Unit(benchmark::kMillisecond);

} // namespace
