// A synthetic 800 x 480 page redrawn 200 times: 40 scheme frames, 60 strings, 20 bitmaps at
// 0.8 opacity and 4 nine-part stretches, each a view drawing through its port into an
// offscreen device. Beside it a plain Cairo fill of a surface of the same size and format.
// Each reports the median and the 99th percentile of the time of one redraw.

#include "IterationSeconds.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/bitmaps/UDynamicBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <functional>
#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kWidth = 800;
constexpr int32 kHeight = 480;
constexpr int32 kRedraws = 200;
constexpr uint8 kOpacity = 204; // 0.8 of 255

// A view that draws itself with a function of its port and size.
class PaintedView : public UView {
public:
    using Painter = std::function<void(UDrawPort&, const Rect&)>;

    PaintedView(const Rect& frame, Painter painter)
        : UView(URect(frame), nullptr)
        , m_painter(std::move(painter))
    {
    }
    bool draw(const URect& update) override
    {
        {
            UDrawPort port(this);
            m_painter(port, Rect(0, 0, getWidth(), getHeight()));
        }
        return UView::draw(update);
    }

private:
    Painter m_painter;
};

OPtr<UBitmap> filledBitmap(int32 width, int32 height, StandardColor outer, StandardColor inner)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
    UOffscreen device(bitmap.get());
    device.setBrushColor(outer);
    device.fillRect(Rect(0, 0, width, height));
    device.setBrushColor(inner);
    device.fillRect(Rect(width / 4, height / 4, width * 3 / 4, height * 3 / 4));
    return bitmap;
}

// The page: a white background, a grid of 8 x 5 framed cells of 100 x 96, three strings in
// each of 20 cells, a bitmap at 0.8 in each of the other 20, and four nine-part bars across.
struct Page {
    Page()
        : bitmap(adoptRef(new UBitmap(Point(kWidth, kHeight), 0)))
        , scheme(adoptRef(new UScheme))
        , picture(filledBitmap(48, 48, kDarkBlue, kGold))
        , stretchSource(filledBitmap(30, 30, kDarkGreen, kGray80))
        , stretch(adoptRef(new UDynamicBitmap(stretchSource.get(), 0, Rect(10, 10, 20, 20))))
        , root(adoptRef(new PaintedView(Rect(0, 0, kWidth, kHeight), [](UDrawPort& port, const Rect& area) {
            port.setBrushColor(kWhite);
            port.fillRect(area);
        })))
    {
        scheme->resetToSystem();
        constexpr int32 kFrameTypes[] = { UScheme::kFrameSunken, UScheme::kFrameButton, UScheme::kFrameGroup,
            UScheme::kFrameDataField };
        for (int32 cell = 0; cell < 40; ++cell) {
            Rect frame((cell % 8) * 100, (cell / 8) * 96, (cell % 8) * 100 + 100, (cell / 8) * 96 + 96);
            int32 type = kFrameTypes[cell % 4];
            add(frame, [this, type](UDrawPort& port, const Rect& area) {
                scheme->drawFrame(port, URect(area), type, type == UScheme::kFrameGroup ? u"Group" : nullptr);
            });
            Rect inside(frame.left + 10, frame.top + 16, frame.right - 10, frame.bottom - 10);
            if (cell % 2 == 0)
                addStrings(inside);
            else
                add(inside, [this](UDrawPort& port, const Rect& area) {
                    port.drawBitmapAlpha(picture.get(), Rect(0, 0, 48, 48), area, kOpacity);
                });
        }
        for (int32 bar = 0; bar < 4; ++bar)
            add(Rect(20 + bar * 190, 440, 190 + bar * 190, 470), [this](UDrawPort& port, const Rect& area) {
                port.drawBitmap(stretch.get(), Rect(0, 0, 30, 30), area, 0);
            });
    }
    void add(const Rect& frame, PaintedView::Painter painter)
    {
        root->addSubview(new PaintedView(frame, std::move(painter)));
    }
    void addStrings(const Rect& inside)
    {
        static constexpr const char16* kTexts[] = { u"Channel 12", u"-12.5 dB", u"Aux Send 3" };
        for (int32 line = 0; line < 3; ++line) {
            const char16* text = kTexts[line];
            add(Rect(inside.left, inside.top + line * 22, inside.right, inside.top + line * 22 + 20),
                [text](UDrawPort& port, const Rect& area) {
                    port.setFont(UFont(kSansFont, 12));
                    port.drawString(text, area, 0, 2);
                });
        }
    }
    void redraw()
    {
        UOffscreen offscreen(bitmap.get(), root.get());
        root->paint(URect(0, 0, kWidth, kHeight));
    }

    OPtr<UBitmap> bitmap;
    OPtr<UScheme> scheme;
    OPtr<UBitmap> picture;
    OPtr<UBitmap> stretchSource;
    OPtr<UDynamicBitmap> stretch;
    OPtr<PaintedView> root;
};

uint32 pixel(UBitmap& bitmap, int32 x, int32 y)
{
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    return access.argb(access.row(y) + x * 4);
}

// Times each iteration of work and reports the median and the 99th percentile, in seconds.
template<class Work>
void timeEachRedraw(benchmark::State& state, Work work)
{
    std::vector<double> seconds = sortedIterationSeconds(state, work);
    state.counters["median per redraw"] = seconds[seconds.size() / 2];
    state.counters["p99 per redraw"] = seconds[(seconds.size() * 99 + 99) / 100 - 1];
}

void pageRedraw(benchmark::State& state)
{
    Page page;
    timeEachRedraw(state, [&] { page.redraw(); });
    // A bitmap cell shows the picture blended over white, not the picture itself.
    uint32 blended = pixel(*page.bitmap, 100 + 10 + 2, 16 + 2);
    if (blended == 0xFFFFFFFF || blended == pixel(*page.picture, 0, 0) || (blended >> 24) != 0xFF)
        state.SkipWithError("the bitmaps are not drawn at 0.8 over the page");
}
BENCHMARK(pageRedraw)->Iterations(kRedraws)->Unit(benchmark::kMillisecond);

void pageFillStraightOnCairo(benchmark::State& state)
{
    std::vector<uint8> pixels(size_t(kWidth) * kHeight * 4);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgba(context, 1, 1, 1, 1);
    timeEachRedraw(state, [&] {
        cairo_rectangle(context, 0, 0, kWidth, kHeight);
        cairo_fill(context);
        cairo_surface_flush(surface);
    });
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}
BENCHMARK(pageFillStraightOnCairo)->Iterations(kRedraws)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
