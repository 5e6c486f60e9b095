// The channel displays of a console's surface: 48 displays of 96 x 39 pixels, each a small
// view tree (frame, name, value, level bar and scale) rendered into its bitmap through an
// offscreen device and draw ports, once per 10 ms tick. Beside it the same drawing made
// straight on the offscreen devices, without views and ports.

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Quillmark {
namespace {

// Draws the same displays by two routes that share the drawing functions, the bitmaps' size and
// the sequence of levels. On the view route each tick writes new levels into the channel states,
// and the views, which hold references into those states, read them when they are painted. On the
// direct route the functions get the offscreen device and the areas in display coordinates. The
// view route ends with a look at the pixels, so that a run without text is reported as an error.
constexpr int32 kDisplays = 48;
constexpr int32 kWidth = 96;
constexpr int32 kHeight = 39;

// What each display shows; the level changes every tick.
struct ChannelState {
    const char16* name;
    const char16* value;
    int32 level;
};

// Draws one part of a display on any device, in the part's own coordinates.
void drawFrame(UDrawDevice& device)
{
    device.setBrushColor(kBlack);
    device.fillRect(Rect(0, 0, kWidth, kHeight));
    device.setPenColor(kWhite);
    device.drawRect(Rect(0, 0, kWidth, kHeight));
}

void drawText(UDrawDevice& device, const char16* text, const Rect& area)
{
    UFont font(kSansFont, 9);
    font.setColor(UColor(kWhite));
    device.setFont(font);
    device.drawString(text, area, 0x1, 2);
}

void drawLevel(UDrawDevice& device, int32 level, const Rect& bar)
{
    device.setPenColor(kWhite);
    device.drawRect(bar);
    device.setBrushColor(kWhite);
    // The level is a percentage from 0 to 100 of the width inside the outline, multiplied before
    // the division to keep precision. For kBar, 4 to 92, the inside is 86 wide: level 50 fills 43
    // pixels, from 5 to 48, and level 100 ends at 91, just inside the right edge.
    device.fillRect(Rect(bar.left + 1, bar.top + 1, bar.left + 1 + level * (bar.right - bar.left - 2) / 100,
        bar.bottom - 1));
    int32 ticks[4 * 5];
    for (int32 i = 0; i < 5; ++i) {
        // Spreads five ticks from the bar's first pixel column to its last; for kBar they fall on
        // 4, 25, 47, 69 and 91. The - 1 keeps the last one inside the bar's width.
        int32 x = bar.left + i * (bar.right - bar.left - 1) / 4;
        ticks[i * 4] = x;
        ticks[i * 4 + 1] = bar.bottom;
        ticks[i * 4 + 2] = x;
        ticks[i * 4 + 3] = bar.bottom + 2;
    }
    // The count is that of the array's values, four for each line, not of the lines.
    device.drawLines(ticks, 20);
}

const Rect kNameArea(0, 1, kWidth, 13);
const Rect kValueArea(0, 13, kWidth, 25);
const Rect kBar(4, 27, kWidth - 4, 33);

class TextView : public UView {
public:
    TextView(const Rect& frame, const char16*& text)
        : UView(URect(frame), nullptr)
        , m_text(text)
    {
    }
    bool draw(const URect& update) override
    {
        UDrawPort port(this);
        drawText(port, m_text, Rect(0, 0, getWidth(), getHeight()));
        return UView::draw(update);
    }

private:
    // A reference to the pointer in the channel state, not a copy, so a changed text shows at the
    // next draw. The state must outlive the view and stay at its address.
    const char16*& m_text;
};

class LevelView : public UView {
public:
    LevelView(const Rect& frame, int32& level)
        : UView(URect(frame), nullptr)
        , m_level(level)
    {
    }
    bool draw(const URect& update) override
    {
        UDrawPort port(this);
        // The view is 3 pixels taller than the bar, which leaves room for the ticks under it: a
        // view 9 high has its bar from 0 to 6 and its ticks from 6 to 8.
        drawLevel(port, m_level, Rect(0, 0, getWidth(), getHeight() - 3));
        return UView::draw(update);
    }

private:
    int32& m_level;
};

class DisplayView : public UView {
public:
    explicit DisplayView(ChannelState& state)
        : UView(URect(0, 0, kWidth, kHeight), nullptr)
    {
        addSubview(new TextView(kNameArea, state.name));
        addSubview(new TextView(kValueArea, state.value));
        addSubview(new LevelView(Rect(kBar.left, kBar.top, kBar.right, kBar.bottom + 3), state.level));
    }
    bool draw(const URect& update) override
    {
        {
            // The frame fills the whole display with black, so it has to come before the subviews
            // or it would cover them. The braces end this port before UView::draw runs.
            UDrawPort port(this);
            drawFrame(port);
        }
        return UView::draw(update);
    }
};

// Whether the name's area holds anything but the black background: a display without its text
// would measure less than the work asked for.
bool showsText(UBitmap& bitmap)
{
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    // The margins keep the search clear of the white outline, which would otherwise count as text:
    // rows 2 to 11 and columns 3 to 92 are read.
    for (int32 y = kNameArea.top + 1; y < kNameArea.bottom - 1; ++y) {
        const uint8* row = access.row(y);
        for (int32 x = 3; x < kWidth - 3; ++x) {
            if (access.argb(row + x * 4) != 0xFF000000)
                return true;
        }
    }
    return false;
}

struct Surface {
    Surface()
    {
        for (int32 i = 0; i < kDisplays; ++i) {
            states.push_back({ u"Ch Name", u"-12.5 dB", 0 });
            bitmaps.push_back(adoptRef(new UBitmap(Point(kWidth, kHeight), 0)));
        }
        // A second loop, because the views keep references into states: growing the vector after a
        // view is made could move the elements and leave those references dangling.
        for (ChannelState& state : states)
            views.push_back(adoptRef(new DisplayView(state)));
    }
    void nextTick(int32 tick)
    {
        // The remainder keeps levels within 0 to 100. At tick 1, display 0 gets 7 and display 1
        // gets 20; each tick moves a level on by 7, modulo 101, so it never stays the same.
        for (int32 i = 0; i < kDisplays; ++i)
            states[size_t(i)].level = (tick * 7 + i * 13) % 101;
    }

    std::vector<ChannelState> states;
    std::vector<OPtr<UBitmap>> bitmaps;
    std::vector<OPtr<DisplayView>> views;
};

void channelDisplaysPerTick(benchmark::State& state)
{
    Surface surface;
    int32 tick = 0;
    for (auto _ : state) {
        surface.nextTick(++tick);
        for (int32 i = 0; i < kDisplays; ++i) {
            // Made afresh for each display and tick, as in the direct benchmark, so both times
            // include setting up the device.
            UOffscreen offscreen(surface.bitmaps[size_t(i)].get(), surface.views[size_t(i)].get());
            surface.views[size_t(i)]->paint(URect(0, 0, kWidth, kHeight));
        }
    }
    state.counters["displays per tick"] = kDisplays;
    // Checked after the loop, outside the timing, and on the first display only.
    if (!showsText(*surface.bitmaps[0]))
        state.SkipWithError("the displays show no text");
}
BENCHMARK(channelDisplaysPerTick)->Unit(benchmark::kMillisecond);

void channelDisplaysStraightOnTheDevice(benchmark::State& state)
{
    Surface surface;
    int32 tick = 0;
    for (auto _ : state) {
        surface.nextTick(++tick);
        for (int32 i = 0; i < kDisplays; ++i) {
            const ChannelState& channel = surface.states[size_t(i)];
            UOffscreen offscreen(surface.bitmaps[size_t(i)].get());
            drawFrame(offscreen);
            drawText(offscreen, channel.name, kNameArea);
            drawText(offscreen, channel.value, kValueArea);
            drawLevel(offscreen, channel.level, kBar);
        }
    }
}
BENCHMARK(channelDisplaysStraightOnTheDevice)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
