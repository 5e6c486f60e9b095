// A control page of 800 x 480: 24 film-strip knobs of 56 x 56 on one strip of 120 frames,
// 12 option menus over five texts each and a vertical bitmap scroll bar, drawn into an
// offscreen device. The strip comes at double density and the knobs scale it to their
// size, so the first full redraw derives one scaled strip that every knob shares.
//
// One value change (of a knob, an option menu or the scroll bar, in turn over the page's
// controls) is delivered to its control and the control's frame repainted; a full redraw
// paints the whole page. Beside each, the same bitmaps and texts drawn straight onto the
// same offscreen without views. Each reports the median and the 99th percentile, and the
// value changes count the film-strip derivations they cause.

#include "IterationSeconds.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/controls/knobs/UAnimatedKnob.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/scrollbars/UBitmapScrollBar.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kPageWidth = 800;
constexpr int32 kPageHeight = 480;
constexpr int32 kPageRedraws = 200;
constexpr int32 kPageChanges = 2000;
constexpr int32 kKnobs = 24;
constexpr int32 kKnobSize = 56;
constexpr int32 kKnobFrames = 120;
constexpr int32 kSourceDensity = 2;
constexpr int32 kKnobRange = 1000;
constexpr int32 kOptionMenus = 12;
constexpr int32 kBarThickness = 16;
constexpr int32 kBarArrowLength = 16;
constexpr int32 kBarPiece = 8;
constexpr int32 kBarCap = 4;
constexpr int32 kBarRange = 1000;
constexpr int32 kBarVisible = 100;

// Which control a value change goes to.
enum ChangedControl : int32 {
    kChangedKnob = 0,
    kChangedOptionMenu = 1,
    kChangedScrollBar = 2,
};

const char16* const kOptionTexts[] = { u"Off", u"Low cut", u"High cut", u"Band pass", u"Notch", nullptr };

Rect knobFrame(int32 index)
{
    int32 left = 12 + (index % 8) * 90;
    int32 top = 12 + (index / 8) * 80;
    return Rect(left, top, left + kKnobSize, top + kKnobSize);
}

Rect optionMenuFrame(int32 index)
{
    int32 left = 12 + (index % 4) * 180;
    int32 top = 270 + (index / 4) * 32;
    return Rect(left, top, left + 160, top + 20);
}

const Rect kScrollBarFrame(kPageWidth - kBarThickness, 0, kPageWidth, kPageHeight);

OPtr<UBitmap> filledBitmap(int32 width, int32 height, StandardColor colour)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
    UOffscreen device(bitmap.get());
    device.setBrushColor(colour);
    device.fillRect(Rect(0, 0, width, height));
    return bitmap;
}

// A vertical strip whose frames each show a dial face and a bar as long as the frame's
// position in the strip, at double density.
OPtr<UFilmStrip> knobStrip()
{
    constexpr int32 size = kKnobSize * kSourceDensity;
    OPtr<UBitmap> frames = adoptRef(new UBitmap(Point(size, size * kKnobFrames), 0));
    {
        UOffscreen device(frames.get());
        for (int32 frame = 0; frame < kKnobFrames; ++frame) {
            int32 top = frame * size;
            device.setBrushColor(kGray80);
            device.fillRect(Rect(8, top + 8, size - 8, top + size - 8));
            device.setBrushColor(kGold);
            device.fillRect(Rect(16, top + size / 2 - 4, 16 + frame * (size - 32) / (kKnobFrames - 1), top + size / 2 + 4));
        }
    }
    return adoptRef(new UFilmStrip(frames.get(), kKnobFrames, false, 0, 0));
}

// The scroll bar's sections in the order the bar looks them up: arrows of two states,
// track, thumb middle and the thumb's two caps.
OPtr<UBitmapCollection> scrollBarSections()
{
    OPtr<UBitmapCollection> sections = adoptRef(new UBitmapCollection);
    const Point sizes[] = { { kBarThickness, 2 * kBarArrowLength }, { kBarThickness, 2 * kBarArrowLength },
        { kBarThickness, kBarPiece }, { kBarThickness, kBarPiece }, { kBarThickness, kBarCap },
        { kBarThickness, kBarCap } };
    const StandardColor colours[] = { kDarkBlue, kDarkBlue, kGray80, kGold, kDarkGreen, kDarkGreen };
    for (int32 index = 0; index < 6; ++index)
        sections->addBitmap(filledBitmap(sizes[index].x, sizes[index].y, colours[index]).get(), nullptr);
    return sections;
}

// The page's root: it fills what it repaints with the page colour and gives its controls
// the system scheme.
class ControlPageRoot : public UView {
public:
    ControlPageRoot()
        : UView(URect(0, 0, kPageWidth, kPageHeight), nullptr)
        , m_scheme(adoptRef(new UScheme))
    {
        m_scheme->resetToSystem();
    }
    UScheme* getScheme() override { return m_scheme.get(); }
    bool drawBackground(const URect& update) override
    {
        UDrawPort port(this);
        port.setBrushColor(kGray30);
        port.fillRect(update);
        return true;
    }

private:
    OPtr<UScheme> m_scheme;
};

struct ControlPage {
    ControlPage()
        : bitmap(adoptRef(new UBitmap(Point(kPageWidth, kPageHeight), 0)))
        , root(adoptRef(new ControlPageRoot))
        , strip(knobStrip())
        , scrollValue(adoptRef(new UScrollValue))
    {
        for (int32 index = 0; index < kKnobs; ++index) {
            knobValues.push_back(adoptRef(new UIntValue(0, kKnobRange)));
            knobValues.back()->setValue(index * kKnobRange / kKnobs);
            OPtr<UAnimatedKnob> knob = adoptRef(
                new UAnimatedKnob(URect(knobFrame(index)), UKnob::kSizable, knobValues.back().get(), strip.get()));
            knob->setBitmapSize(Point(kKnobSize, kKnobSize));
            knobs.push_back(knob.get());
            root->addSubview(knob.take());
        }
        for (int32 index = 0; index < kOptionMenus; ++index) {
            menuValues.push_back(adoptRef(new UStringListValue(kOptionTexts)));
            menuValues.back()->setValue(index % 5);
            menus.push_back(new UOptionMenu(URect(optionMenuFrame(index)), 0, menuValues.back().get(), nullptr, 0));
            root->addSubview(menus.back());
        }
        scrollValue->setMax(kBarRange);
        scrollValue->setVisibleRange(kBarVisible);
        OPtr<UBitmapCollection> sections = scrollBarSections();
        root->addSubview(new UBitmapScrollBar(URect(kScrollBarFrame), sections.get(), UBitmapScrollBar::kVertical,
            scrollValue.get(), true, 2, 0));
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    }
    ~ControlPage() { root->removeAll(); }

    void paint(const Rect& area)
    {
        UOffscreen offscreen(bitmap.get(), root.get());
        root->paint(URect(area));
    }
    void redraw() { paint(Rect(0, 0, kPageWidth, kPageHeight)); }
    // The change-th value change to the kind of control: the value is set, delivered to its
    // control, and the control's frame repainted.
    void change(int32 kind, int32 change)
    {
        Rect frame = kScrollBarFrame;
        if (kind == kChangedKnob) {
            UIntValue* value = knobValues[change % kKnobs].get();
            value->setValue((value->getValue() + 37) % (kKnobRange + 1));
            frame = knobFrame(change % kKnobs);
        } else if (kind == kChangedOptionMenu) {
            UStringListValue* value = menuValues[change % kOptionMenus].get();
            value->setValue((value->getValue() + 1) % 5);
            frame = optionMenuFrame(change % kOptionMenus);
        } else {
            scrollValue->setValue((scrollValue->getValue() + 10) % (kBarRange - kBarVisible));
        }
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        paint(frame);
    }
    // Whether the bar's track below the thumb differs from the page colour beside it: a bar
    // missing from the offscreen measures less than the work asked for.
    bool showsScrollBar()
    {
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
        const uint8* row = access.row(kPageHeight - 2 * kBarArrowLength);
        return access.argb(row + (kPageWidth - kBarThickness / 2) * 4)
            != access.argb(row + (kPageWidth - kBarThickness - 2) * 4);
    }
    // The strip as the knobs draw it: the shared scaled copy once drawn.
    UFilmStrip* drawnStrip() { return static_cast<UFilmStrip*>(knobs.front()->getStrip()); }

    OPtr<UBitmap> bitmap;
    OPtr<ControlPageRoot> root;
    OPtr<UFilmStrip> strip;
    OPtr<UScrollValue> scrollValue;
    std::vector<OPtr<UIntValue>> knobValues;
    std::vector<OPtr<UStringListValue>> menuValues;
    // Borrowed from the page.
    std::vector<UAnimatedKnob*> knobs;
    std::vector<UOptionMenu*> menus;
};

// The same page drawn straight on the offscreen: the knobs' frames from the scaled strip,
// the menus' texts in their fields, the bar's sections.
struct BarePage {
    explicit BarePage(ControlPage& page)
        : bitmap(adoptRef(new UBitmap(Point(kPageWidth, kPageHeight), 0)))
        , strip(page.drawnStrip())
        , sections(scrollBarSections())
        , font(page.menus.front()->getDrawFont())
    {
        for (int32 index = 0; index < kKnobs; ++index)
            frames.push_back(index * 5);
    }

    void background(UDrawDevice& device, const Rect& area)
    {
        device.setBrushColor(kGray30);
        device.fillRect(area);
    }
    void drawKnob(UDrawDevice& device, int32 index)
    {
        Rect frame = knobFrame(index);
        background(device, frame);
        device.drawBitmap(strip->getStrip(), strip->getFrameRect(frames[index]), frame, 0);
    }
    void drawOptionMenu(UDrawDevice& device, int32 index)
    {
        Rect frame = optionMenuFrame(index);
        device.setBrushColor(kWhite);
        device.fillRect(frame);
        device.setFont(font);
        device.drawString(kOptionTexts[index % 5], frame, ULabel::kLeft, 2);
    }
    void drawScrollBar(UDrawDevice& device)
    {
        const Rect& bar = kScrollBarFrame;
        device.drawBitmap(sections->getBitmapAt(0), Rect(0, 0, kBarThickness, kBarArrowLength),
            Rect(bar.left, 0, bar.right, kBarArrowLength), 0);
        device.drawBitmap(sections->getBitmapAt(1), Rect(0, 0, kBarThickness, kBarArrowLength),
            Rect(bar.left, kPageHeight - kBarArrowLength, bar.right, kPageHeight), 0);
        UBitmap* track = sections->getBitmapAt(2);
        for (int32 at = kBarArrowLength; at < kPageHeight - kBarArrowLength; at += kBarPiece)
            device.drawBitmap(track, Rect(0, 0, kBarThickness, kBarPiece), Rect(bar.left, at, bar.right, at + kBarPiece), 0);
        constexpr int32 thumbTop = 200;
        constexpr int32 thumbBottom = 245;
        device.drawBitmapAt(sections->getBitmapAt(4), Point(bar.left, thumbTop), 0);
        device.drawBitmapAt(sections->getBitmapAt(5), Point(bar.left, thumbBottom - kBarCap), 0);
        device.drawBitmap(sections->getBitmapAt(3), Rect(0, 0, kBarThickness, kBarPiece),
            Rect(bar.left, thumbTop + kBarCap, bar.right, thumbBottom - kBarCap), 0);
    }
    void redraw()
    {
        UOffscreen device(bitmap.get());
        background(device, Rect(0, 0, kPageWidth, kPageHeight));
        for (int32 index = 0; index < kKnobs; ++index)
            drawKnob(device, index);
        for (int32 index = 0; index < kOptionMenus; ++index)
            drawOptionMenu(device, index);
        drawScrollBar(device);
    }
    void change(int32 kind, int32 change)
    {
        UOffscreen device(bitmap.get());
        if (kind == kChangedKnob) {
            int32& frame = frames[change % kKnobs];
            frame = (frame + 4) % kKnobFrames;
            drawKnob(device, change % kKnobs);
        } else if (kind == kChangedOptionMenu) {
            drawOptionMenu(device, change % kOptionMenus);
        } else {
            drawScrollBar(device);
        }
    }

    OPtr<UBitmap> bitmap;
    UFilmStrip* strip;
    OPtr<UBitmapCollection> sections;
    UFont font;
    std::vector<int32> frames;
};

void reportMedianAndTail(benchmark::State& state, const std::vector<double>& seconds, const char* what)
{
    state.counters[std::string("median per ") + what] = seconds[seconds.size() / 2];
    state.counters[std::string("p99 per ") + what] = seconds[(seconds.size() * 99 + 99) / 100 - 1];
}

void controlPageRedrawn(benchmark::State& state)
{
    ControlPage page;
    int64 before = UFilmStrip::getScaledCopyCount();
    page.redraw();
    int64 first = UFilmStrip::getScaledCopyCount() - before;
    state.counters["strip derivations in the first redraw"] = double(first);
    state.counters["scroll bar shown"] = page.showsScrollBar() ? 1 : 0;
    reportMedianAndTail(state, sortedIterationSeconds(state, [&] { page.redraw(); }), "redraw");
    int64 later = UFilmStrip::getScaledCopyCount() - before - first;
    state.counters["strip derivations per later redraw"] = double(later) / kPageRedraws;
    if (first != 1 || later != 0)
        state.SkipWithError("the knobs do not share one scaled strip made once");
}
BENCHMARK(controlPageRedrawn)->Iterations(kPageRedraws)->Unit(benchmark::kMillisecond);

void controlPageDrawnStraight(benchmark::State& state)
{
    ControlPage page;
    page.redraw();
    BarePage bare(page);
    reportMedianAndTail(state, sortedIterationSeconds(state, [&] { bare.redraw(); }), "redraw");
}
BENCHMARK(controlPageDrawnStraight)->Iterations(kPageRedraws)->Unit(benchmark::kMillisecond);

// range(0): the kind of control changed.
void controlPageValueChange(benchmark::State& state)
{
    ControlPage page;
    page.redraw();
    if (state.range(0) == kChangedScrollBar && !page.showsScrollBar()) {
        state.SkipWithError("the scroll bar draws nothing into the offscreen");
        return;
    }
    int64 before = UFilmStrip::getScaledCopyCount();
    int32 change = 0;
    reportMedianAndTail(
        state, sortedIterationSeconds(state, [&] { page.change(int32(state.range(0)), change++); }), "change");
    double derivations = double(UFilmStrip::getScaledCopyCount() - before);
    state.counters["strip derivations per change"] = derivations / change;
    if (derivations != 0)
        state.SkipWithError("a value change derived the film strip again");
}
BENCHMARK(controlPageValueChange)
    ->Arg(kChangedKnob)
    ->Arg(kChangedOptionMenu)
    ->Arg(kChangedScrollBar)
    ->Iterations(kPageChanges)
    ->Unit(benchmark::kMicrosecond);

void controlPageChangeDrawnStraight(benchmark::State& state)
{
    ControlPage page;
    page.redraw();
    BarePage bare(page);
    bare.redraw();
    int32 change = 0;
    reportMedianAndTail(
        state, sortedIterationSeconds(state, [&] { bare.change(int32(state.range(0)), change++); }), "change");
}
BENCHMARK(controlPageChangeDrawnStraight)
    ->Arg(kChangedKnob)
    ->Arg(kChangedOptionMenu)
    ->Arg(kChangedScrollBar)
    ->Iterations(kPageChanges)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Quillmark
