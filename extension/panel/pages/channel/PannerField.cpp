/*
 * Paints a signal's speakers as dots on one or two field pictures. The signal layout's code picks
 * a table of dots, project turns them into field coordinates from -0.5 to 0.5 using scale,
 * rotation, tilt and source position, and fieldPoint turns those into pixels of a view. The four
 * draw entry points first check the update rectangle and the values they need, then paint in
 * layers, so the order of the calls decides what covers what. Nothing is kept between calls.
 * Heights grow downwards: a z of -0.5 is the top and 0.5 the bottom.
 */
#include "extension/panel/pages/channel/PannerField.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Quillmark;

namespace PannerField {

namespace {

// Marks a table entry without a place in the field. hasPosition tells it from real coordinates by
// testing for finite values.
constexpr double kNone = kNoPosition;
// Entries are x, y and kind: x runs from -1 at the left to 1 at the right, y from -1 at the top of
// the field to 1 at the bottom. Kinds 0 and 1 have colours of their own and 2 stands for the rest.
// The single and top views draw from the last entry to the first, so earlier entries end up on
// top.
constexpr Dot kStereo[] = { { -1, 0, 0 }, { 1, 0, 1 } };
constexpr Dot kThreeFront[] = { { -1, 0, 0 }, { 0, 0, 2 }, { 1, 0, 1 } };
constexpr Dot kQuad[] = { { -1, -1, 0 }, { 1, -1, 1 }, { -1, 1, 2 }, { 1, 1, 2 } };
constexpr Dot kFive[] = { { -1, -1, 0 }, { 0, -1, 2 }, { 1, -1, 1 }, { -1, 1, 2 }, { 1, 1, 2 } };
constexpr Dot kSevenWide[] = { { -1, -1, 0 }, { -0.5, -1, 2 }, { 0, -1, 2 }, { 0.5, -1, 2 }, { 1, -1, 1 },
    { -1, 1, 2 }, { 1, 1, 2 } };
constexpr Dot kLrs[] = { { -1, -1, 0 }, { 1, -1, 1 }, { 0, 1, 2 } };
constexpr Dot kLcrs[] = { { -1, -1, 0 }, { 0, -1, 2 }, { 1, -1, 1 }, { 0, 1, 2 } };
constexpr Dot kSix[] = { { -1, -1, 0 }, { 0, -1, 2 }, { 1, -1, 1 }, { -1, 1, 2 }, { 0, 1, 2 }, { 1, 1, 2 } };
constexpr Dot kEightWide[] = { { -1, -1, 0 }, { -0.5, -1, 2 }, { 0, -1, 2 }, { 0.5, -1, 2 }, { 1, -1, 1 },
    { -1, 1, 2 }, { 0, 1, 2 }, { 1, 1, 2 } };
constexpr Dot kSixSides[] = { { -1, -1, 0 }, { 1, -1, 1 }, { -1, 0, 2 }, { 1, 0, 2 }, { -1, 1, 2 }, { 1, 1, 2 } };
constexpr Dot kSeven[] = { { -1, -1, 0 }, { 0, -1, 2 }, { 1, -1, 1 }, { -1, 0, 2 }, { 1, 0, 2 }, { -1, 1, 2 },
    { 1, 1, 2 } };
constexpr Dot kEight[] = { { -1, -1, 0 }, { 0, -1, 2 }, { 1, -1, 1 }, { -1, 0, 2 }, { 1, 0, 2 }, { -1, 1, 2 },
    { 0, 1, 2 }, { 1, 1, 2 } };
constexpr Dot kMono[] = { { 0, 0, 2 } };
// The last entry has no position, but it keeps its place so that indices into the projected dots
// and into this table stay equal.
constexpr Dot kAmbisonicSecond[] = { { -1, -1, 0 }, { 0, -1, 2 }, { 1, -1, 1 }, { -1, 1, 2 }, { 1, 1, 2 },
    { kNone, kNone, 2 } };
constexpr Dot kAmbisonicThird[] = { { -1, -1, 0 }, { -0.5, -1, 2 }, { 0, -1, 2 }, { 0.5, -1, 2 }, { 1, -1, 1 },
    { -1, 0, 2 }, { 1, 0, 2 }, { -1, 1, 2 }, { 1, 1, 2 }, { kNone, kNone, 2 } };

struct LayoutRow {
    uint64 code;
    std::span<const Dot> dots;
};

// Codes are compared whole, so a layout that differs by one bit needs its own row, even when it
// shares its dots with another, as 51 and 59 do. A code without a row gives no dots.
constexpr LayoutRow kLayouts[] = {
    { 3, kStereo },
    { 7, kThreeFront },
    { 15, kThreeFront },
    { 51, kQuad },
    { 59, kQuad },
    { 0xF00000, kQuad },
    { 55, kFive },
    { 63, kFive },
    { 454719, kFive },
    { 247, kSevenWide },
    { 255, kSevenWide },
    { 259, kLrs },
    { 267, kLrs },
    { 263, kLcrs },
    { 271, kLcrs },
    { 311, kSix },
    { 319, kSix },
    { 503, kEightWide },
    { 511, kEightWide },
    { 1587, kSixSides },
    { 1595, kSixSides },
    { 1591, kSeven },
    { 1599, kSeven },
    { 6442451007, kSeven },
    { 1847, kEight },
    { 1855, kEight },
    { 0x80000, kMono },
    { 0x7C000F00000, kAmbisonicSecond },
    { 0x3FFC000F00000, kAmbisonicThird },
};

// A signal layout listed here halves the centre divergence line of the height top view. An output
// layout listed here puts the dots at mid-height, not at the bottom, while elevation is off.
constexpr uint64 kAmbisonicLayouts[] = { 0xF00000, 0x7C000F00000, 0x3FFC000F00000 };
constexpr uint64 kCentreSpeaker = 0x4;
constexpr double kTurn = 2 * std::numbers::pi;
constexpr float kFullTurn = 360;

// Single-view dot brushes by kind, and the colours of the field's lines.
constexpr StandardColor kSingleDotColours[] = { kYellow, kRed, kGray70 };
constexpr StandardColor kLineColour = kGray50;
// Alphas are shares of 0xFFFF: 0x6666 is 0.4, 0x4CCC about 0.3, 0x9999 0.6 and 0xCCCC 0.8.
constexpr uint16 kCentreLineAlpha = 0x6666;
constexpr uint16 kLineAlpha = 0x4CCC;
constexpr int32 kLineWidth = 4;
constexpr uint32 kVeilColour = 0x60808040;
constexpr int32 kVeilRadius = 12;
constexpr uint16 kTwoViewAlpha = 0xCCCC;
constexpr uint16 kDiskAlpha = 0x6666;
constexpr uint16 kBarAlpha = 0x9999;
constexpr int32 kFrameWidth = 3;
constexpr int32 kDiskRadius = 109;

// The divergence lines' half-lengths at full value and their offsets from the field's edges.
constexpr double kCentreSpan = 111;
constexpr double kEdgeSpan = 82.5;
constexpr double kDepthSpan = 78;
constexpr int32 kEdgeOffset = 28;

// Cuts towards zero, so callers add 0.5 first to round. That rounds to nearest only for values
// that are not negative: 2.6 gives 3, but -1.2 gives 0.
int32 trunc(double value)
{
    return int32(value);
}

double clampHalf(double value)
{
    return std::clamp(value, -0.5, 0.5);
}

bool hasPosition(const Dot& dot)
{
    return std::isfinite(dot.x) && std::isfinite(dot.y);
}

UColor withAlpha(const UColor& colour, uint16 alpha)
{
    return UColor(colour.getRed(), colour.getGreen(), colour.getBlue(), alpha);
}

// The rectangle is twice half on a side, so half acts as the radius of a disc or circle drawn in
// it.
Rect around(const Point& centre, int32 half)
{
    return Rect(centre.x - half, centre.y - half, centre.x + half, centre.y + half);
}

// The rectangle need not be square: drawHeightFront passes a wide one to get a flat ellipse as a
// shadow. The brush stays set on the port afterwards.
void fillDisc(UDrawDevice& port, const Rect& rect, const UColor& colour)
{
    UBrush brush(colour);
    brush.setAntialias(true);
    port.setBrush(brush);
    port.fillArc(rect, 0, kFullTurn);
}

void drawCircle(UDrawDevice& port, const Rect& rect, const UColor& colour, int32 width)
{
    port.setPen(UPen(colour, width, true));
    port.drawArc(rect, 0, kFullTurn);
}

void drawLine(UDrawDevice& port, const Point& from, const Point& to, const UPen& pen)
{
    port.setPen(pen);
    port.moveTo(from);
    port.lineTo(to);
}

void drawVeil(UDrawDevice& port, const Rect& rect)
{
    UBrush brush { UColor(kVeilColour) };
    brush.setAntialias(true);
    port.setBrush(brush);
    port.fillRoundRect(rect, kVeilRadius);
}

// The half-length of a divergence line, by its value and its full half-length.
int32 span(double value, double full)
{
    // A value of 1 with a full length of 82.5 gives 83, and 0.5 with 111 gives 56.
    return trunc(value * full + 0.5);
}

void drawDivergenceLines(UDrawDevice& port, const ViewGeometry& view, const Picture& picture, double centreShare)
{
    const int32 cx = view.centre.x;
    const int32 cy = view.centre.y;
    const int32 top = view.mapping.top;
    const int32 bottom = view.mapping.bottom;
    const UPen pen(withAlpha(UColor(kLineColour), kLineAlpha), kLineWidth, true);
    // Needs both a value and the centre bit in the output layout: layout 7 has the bit, layout 3
    // does not. centreShare shortens this line alone; at 0.5, a value of 1 gives a half-length of
    // 56 instead of 111.
    if (picture.centreDivergence && (picture.outputLayout & kCentreSpeaker) != 0) {
        const int32 h = span(*picture.centreDivergence, kCentreSpan * centreShare);
        drawLine(port, Point(cx - h, top), Point(cx + h, top),
            UPen(withAlpha(UColor(kLineColour), kCentreLineAlpha), kLineWidth, true));
    }
    if (picture.frontDivergence) {
        const int32 h = span(*picture.frontDivergence, kEdgeSpan);
        drawLine(port, Point(cx - h, top + kEdgeOffset), Point(cx + h, top + kEdgeOffset), pen);
    }
    if (picture.frontRearDivergence) {
        const int32 h = span(*picture.frontRearDivergence, kDepthSpan);
        drawLine(port, Point(cx, cy - h), Point(cx, cy + h), pen);
    }
    if (picture.rearDivergence) {
        const int32 h = span(*picture.rearDivergence, kEdgeSpan);
        drawLine(port, Point(cx - h, bottom - kEdgeOffset), Point(cx + h, bottom - kEdgeOffset), pen);
    }
}

struct Centre {
    double cu;
    double cv;
};

Centre sourceCentre(const Picture& picture)
{
    const double q = zoomFactor(picture);
    // Positions run from 0 to 1 with 0.5 in the middle, which is also the default. The zoom factor
    // can carry the result beyond the half field, so users of this centre clamp it where it must
    // stay inside.
    return { (picture.posX.value_or(0.5) - 0.5) * q, (picture.posY.value_or(0.5) - 0.5) * q };
}

void drawCentreMarker(UDrawDevice& port, const Rect& mapping, const Picture& picture, bool clamped)
{
    const Centre c = sourceCentre(picture);
    // Unclamped, the marker can lie outside the mapping, and only the clip set by the caller
    // limits it.
    const Point at
        = clamped ? fieldPoint(mapping, clampHalf(c.cu), clampHalf(c.cv)) : fieldPoint(mapping, c.cu, c.cv);
    drawCircle(port, around(at, 4), UColor(kLineColour), 1);
}

// The dots' order of drawing: by key, descending or ascending; equal keys from the last
// entry to the first, or from the first to the last.
std::vector<size_t> levelOrder(const std::vector<double>& keys, bool descending, bool lastFirst)
{
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Falling back on the index makes the order complete, so equal keys never depend on the sort.
    // Keys 0.5, 0, 0.5, descending and last first, give 2, 0, 1. Keys must not be NaN, or the
    // comparison is no valid ordering.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (keys[a] != keys[b])
            return descending ? keys[a] > keys[b] : keys[a] < keys[b];
        return lastFirst ? a > b : a < b;
    });
    return order;
}

std::vector<double> heights(const std::vector<ProjectedDot>& dots)
{
    std::vector<double> keys;
    for (const ProjectedDot& dot : dots)
        keys.push_back(dot.z);
    return keys;
}

std::vector<double> depths(const std::vector<ProjectedDot>& dots)
{
    std::vector<double> keys;
    for (const ProjectedDot& dot : dots)
        keys.push_back(dot.y);
    return keys;
}

void drawHead(UDrawDevice& port, UBitmap* head, const Point& centre, const Picture& picture)
{
    if (!head)
        return;
    // The head shrinks as the distance grows: the half side is 45 at distance 0 and 12 at distance
    // 1. The whole bitmap is scaled into that square.
    const int32 k = trunc((1 - picture.distanceScale.value_or(0)) * 33 + 0.5) + 12;
    port.drawBitmap(head, Rect(0, 0, head->getWidth(), head->getHeight()), around(centre, k), 0);
}

void drawBitmapAt(UDrawDevice& port, UBitmap* bitmap, const Point& at)
{
    if (bitmap)
        port.drawBitmapAt(bitmap, at, 0);
}

// Every value a variant needs.
bool hasAll(std::initializer_list<bool> present)
{
    return std::all_of(present.begin(), present.end(), [](bool here) { return here; });
}

// Selects how project fills z: kNone leaves it 0, kElevation follows the elevation mode, and
// kAmbisonic ignores the mode and uses only posZ and the tilts.
enum class Heights { kNone,
    kElevation,
    kAmbisonic };

std::vector<ProjectedDot> project(const Picture& picture, bool tilted, Heights heightsOf)
{
    std::vector<ProjectedDot> projected;
    const auto dots = speakerLayoutTable(picture.signalLayout);
    // An unknown layout yields an empty list, which the drawing loops and the centre marker's size
    // check accept.
    if (!dots)
        return projected;
    const double root2 = std::numbers::sqrt2;
    // A missing scale borrows the other one. With both missing the dots collapse onto the source
    // centre.
    const double sA = root2 * (picture.scaleX ? *picture.scaleX : picture.scaleY.value_or(0));
    const double sB = root2 * (picture.scaleY ? *picture.scaleY : picture.scaleX.value_or(0));
    const double q = zoomFactor(picture);
    const Centre c = sourceCentre(picture);
    // Rotation and tilts are stored in whole turns, so 0.25 is a quarter turn.
    const double rot = picture.rotation.value_or(0) * kTurn;
    const double tiltY = tilted ? picture.tiltY.value_or(0) * kTurn : 0;
    const double tiltX = tilted ? picture.tiltX.value_or(0) * kTurn : 0;
    const int32 mode = picture.elevationMode.value_or(0);
    const bool elevated = picture.elevationOn.value_or(0) != 0;
    // A higher posZ gives a smaller z because z grows downwards: without zoom, posZ 1 gives -0.5,
    // the top.
    const double flatZc = (0.5 - picture.posZ.value_or(0.5)) * q;
    const double zc = heightsOf == Heights::kElevation && mode != 0 ? q * elevationHeight(c.cu / q, c.cv / q, mode)
                                                                    : flatZc;
    for (const Dot& dot : *dots) {
        if (!hasPosition(dot)) {
            // A placeholder in the middle keeps one result for each table entry. drawHeightFront
            // relies on that when it looks up the table by the dot's index.
            projected.push_back({ 0, 0, 0, dot.kind });
            continue;
        }
        ProjectedDot out { projectX(c.cu, dot.x, dot.y, sA, sB, rot, tiltY, tiltX),
            projectY(c.cv, dot.x, dot.y, sA, sB, rot, tiltY, tiltX), 0, dot.kind };
        if (heightsOf == Heights::kAmbisonic)
            out.z = elevated ? projectZ(zc, dot.x, dot.y, sA, sB, tiltY, tiltX) : 0;
        else if (heightsOf == Heights::kElevation && elevated)
            out.z = mode != 0 ? elevationHeight(out.x, out.y, mode) : projectZ(zc, dot.x, dot.y, sA, sB, tiltY, tiltX);
        else if (heightsOf == Heights::kElevation)
            out.z = isAmbisonicLayout(picture.outputLayout) ? 0 : 0.5;
        projected.push_back(out);
    }
    return projected;
}

void drawHeightTop(UDrawDevice& port, const Picture& picture, const std::vector<ProjectedDot>& dots)
{
    const Rect& mapping = kTopView.mapping;
    port.setClipRect(kTopView.clip);
    const std::vector<size_t> order = levelOrder(heights(dots), true, true);
    // Rounded to pixels: a size of 0.5 gives 56. An object too small for one pixel gets no frame,
    // and no divergence lines either, since those belong to the other mode.
    const int32 o = picture.objectModeOn && picture.objectSize ? trunc(*picture.objectSize * 111 + 0.5) : 0;
    if (picture.objectModeOn && o >= 1) {
        for (size_t i : order) {
            Point at = fieldPoint(mapping, dots[i].x, dots[i].y);
            // Moves the frame inwards so that it lies wholly inside the field. std::clamp needs
            // its lower bound not above the upper one, so the mapping must be at least 2 * o wide
            // and high.
            at.x = std::clamp(at.x, mapping.left + o, mapping.right - o);
            at.y = std::clamp(at.y, mapping.top + o, mapping.bottom - o);
            port.setPen(UPen(withAlpha(objectFrameColour(dots[i].kind, picture.bypass), kTwoViewAlpha), kFrameWidth,
                false));
            port.drawRect(around(at, o));
        }
    } else if (!picture.objectModeOn) {
        const bool ambisonicSignal = isAmbisonicLayout(picture.signalLayout);
        drawDivergenceLines(port, kTopView, picture, ambisonicSignal ? 0.5 : 1);
    }
    for (size_t i : order) {
        const ProjectedDot& dot = dots[i];
        // Higher dots are larger, as seen from above: z -0.5 gives 11 and z 0.5 gives 4.
        // Brightness falls likewise from 1 to 0.6. The order, descending by z, paints the low dots
        // first so that high ones cover them.
        const int32 r = trunc((0.5 - dot.z) * 7 + 0.5) + 4;
        const UColor colour = dotColour(dot.kind, picture.bypass, (0.5 - dot.z) * 0.4 + 0.6);
        fillDisc(port, around(fieldPoint(mapping, dot.x, dot.y), r + 1), withAlpha(colour, kTwoViewAlpha));
    }
    // A single dot sits on the source centre itself unless it has no position, so the marker is
    // kept for layouts with several dots.
    if (dots.size() > 1)
        drawCentreMarker(port, mapping, picture, true);
    if (picture.bypass)
        drawVeil(port, kTopView.veil);
}

// The perspective box of the height front view at depth d (0 near, 1 far).
double boxLeft(double d)
{
    // Interpolates between the two frames: d 0 gives the left edge of kFarFrame and d 1 that of
    // kNearFrame. The width, top and height below run the same way, so a dot's y plus 0.5 serves
    // directly as d.
    return (kFarFrame.left - kNearFrame.left) * (1 - d) + kNearFrame.left;
}
double boxWidth(double d)
{
    return double(kNearFrame.right + kFarFrame.left - kFarFrame.right - kNearFrame.left) * d
        + (kFarFrame.right - kFarFrame.left);
}
double boxTop(double d)
{
    return (kFarFrame.top - kNearFrame.top) * (1 - d) + kNearFrame.top;
}
double boxHeight(double d)
{
    return double(kFarFrame.top - kNearFrame.top - kFarFrame.bottom + kNearFrame.bottom) * d
        + (kFarFrame.bottom - kFarFrame.top);
}

void drawHeightFront(
    UDrawDevice& port, const Picture& picture, const Bitmaps& bitmaps, const std::vector<ProjectedDot>& dots)
{
    port.setClipRect(kFrontView.clip);
    const int32 mode = picture.elevationMode.value_or(0);
    // A mode outside the range of images falls back on image 0.
    drawBitmapAt(port, bitmaps.elevation[mode >= 1 && mode < kElevationModeCount ? size_t(mode) : 0], kFrontImageAt);
    const auto table = speakerLayoutTable(picture.signalLayout);
    // All shadows are painted before the first dot, so no shadow covers a dot. Testing before the
    // decrement lets the unsigned index stop at 0 and handles an empty list.
    for (size_t n = dots.size(); n-- > 0;) {
        const ProjectedDot& dot = dots[n];
        const double u = dot.y + 0.5;
        const int32 x = trunc(boxLeft(u) + boxWidth(u) * (dot.x + 0.5));
        const int32 y = trunc(kNearFrame.bottom - (kNearFrame.bottom - kFarFrame.bottom) * (1 - u) + (u * 4 + 4) + 0.5);
        // The shadow grows towards the front of the box and is 1.5 times as wide as high: u 1
        // gives half sizes 11 and 7, u 0 gives 4 and 3.
        const int32 halfWidth = trunc(u * 7 + 4 + 0.5);
        const int32 halfHeight = trunc((u * 7 + 4) / 1.5 + 0.5);
        const bool positioned = table && hasPosition((*table)[n]);
        const UColor black(kBlack);
        fillDisc(port, Rect(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight),
            positioned ? withAlpha(black, uint16(trunc((dot.z * 0.15 + 0.3) * 65535))) : black);
    }
    // Ascending y paints from the far end of the box to the near end, so nearer dots cover farther
    // ones.
    for (size_t i : levelOrder(depths(dots), false, false)) {
        const ProjectedDot& dot = dots[i];
        const double v = dot.y + 0.5;
        const Point at(trunc(boxLeft(v) + boxWidth(v) * (dot.x + 0.5)), trunc(boxTop(v) + boxHeight(v) * (dot.z + 0.5)));
        const int32 r = trunc(v * 7 + 0.5) + 4;
        const UColor colour = dotColour(dot.kind, picture.bypass, (0.5 - dot.y) * 0.4 + 0.6);
        fillDisc(port, around(at, r + 1), withAlpha(colour, kTwoViewAlpha));
    }
}

double ringDirection(double x, double y)
{
    // Handled apart because the slope y / x does not exist here. The origin also comes this way
    // and gets a quarter turn.
    if (x == 0)
        return y >= 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
    // The arctangent alone covers only the right half, so the left half needs half a turn more:
    // (-1, 1) gives -45 degrees plus 180, which is 135.
    return std::atan(y / x) + (x < 0 ? std::numbers::pi : 0);
}

void drawAmbisonicTop(
    UDrawDevice& port, const Picture& picture, const Bitmaps& bitmaps, const std::vector<ProjectedDot>& dots)
{
    const Rect& mapping = kTopView.mapping;
    const double distance = picture.distanceScale.value_or(0);
    port.setClipRect(kTopView.clip);
    drawBitmapAt(port, bitmaps.ambisonicTop, kTopImageAt);
    const int32 ring = trunc((1 - distance) * 80 + 0.5) + 29;
    drawCircle(port, around(kTopView.centre, ring), UColor(kGray90), 1);
    const std::vector<size_t> order = levelOrder(heights(dots), true, true);
    const int32 g = picture.objectSize ? trunc(*picture.objectSize * 109 + 0.5) : 0;
    for (size_t i : order) {
        // g is 0 when there is no object size, so leaving here also guards the dereference of
        // objectSize below.
        if (g < 1)
            break;
        const double theta = ringDirection(dots[i].x, dots[i].y);
        // The larger the source, the nearer its ring must stay to the middle: size 0.25 caps the
        // distance at 0.375, and size 1 puts the ring in the centre. The direction is kept.
        const double d = std::min(std::hypot(dots[i].x, dots[i].y), (1 - *picture.objectSize) * 0.5);
        const Point at = fieldPoint(mapping, std::cos(theta) * d, std::sin(theta) * d);
        drawCircle(port, around(at, g), withAlpha(sourceRingColour(dots[i].kind, picture.bypass), kTwoViewAlpha),
            kFrameWidth);
    }
    bool headDrawn = false;
    for (size_t i : order) {
        const ProjectedDot& dot = dots[i];
        // The head lies at height 0. Dots come from low to high, so those below it are already
        // painted and get covered, while those at or above it are painted over it.
        if (!headDrawn && dot.z <= 0) {
            drawHead(port, bitmaps.headTop, kTopView.centre, picture);
            headDrawn = true;
        }
        const int32 r = trunc((0.5 - dot.z) * 7 + 0.5) + 4;
        fillDisc(port, around(fieldPoint(mapping, dot.x, dot.y), r + 1),
            withAlpha(dotColour(dot.kind, picture.bypass, 0.8), kTwoViewAlpha));
    }
    // Reached without a head when every dot is below it or there are no dots.
    if (!headDrawn)
        drawHead(port, bitmaps.headTop, kTopView.centre, picture);
    if (dots.size() > 1)
        drawCentreMarker(port, mapping, picture, true);
    // Comes after rings, dots and marker because it dims them all.
    fillDisc(port, around(kTopView.centre, kDiskRadius), withAlpha(UColor(kBlack), kDiskAlpha));
    if (picture.bypass)
        drawVeil(port, kTopView.veil);
}

void drawAmbisonicFront(
    UDrawDevice& port, const Picture& picture, const Bitmaps& bitmaps, const std::vector<ProjectedDot>& dots)
{
    port.setClipRect(kFrontView.clip);
    drawBitmapAt(port, bitmaps.ambisonicRear, kFrontImageAt);
    bool headDrawn = false;
    for (size_t i : levelOrder(depths(dots), false, true)) {
        const ProjectedDot& dot = dots[i];
        // The same scheme by depth: the head goes in before the first dot of the rear half, and
        // rear dots are larger, so the view is from behind.
        if (!headDrawn && dot.y >= 0) {
            drawHead(port, bitmaps.headRear, kFrontView.centre, picture);
            headDrawn = true;
        }
        const int32 r = trunc((dot.y + 0.5) * 7 + 0.5) + 4;
        fillDisc(port, around(fieldPoint(kFrontView.mapping, dot.x, dot.z), r + 1),
            withAlpha(dotColour(dot.kind, picture.bypass, 0.8), kTwoViewAlpha));
    }
    if (!headDrawn)
        drawHead(port, bitmaps.headRear, kFrontView.centre, picture);
    fillDisc(port, around(kFrontView.centre, kDiskRadius), withAlpha(UColor(kBlack), kDiskAlpha));
    UBrush bar(withAlpha(UColor(kLineColour), kBarAlpha));
    port.setBrush(bar);
    // Two bars with a gap between 236 and 252. The coordinates are absolute, so they do not follow
    // a change to kFrontView.
    port.fillRect(Rect(501, 140, 503, 236));
    port.fillRect(Rect(501, 252, 503, 356));
    if (picture.bypass)
        drawVeil(port, kFrontView.veil);
}

} // namespace

// The span refers to constant tables that live as long as the program, so callers may keep it. No
// value means an unknown code.
std::optional<std::span<const Dot>> speakerLayoutTable(uint64 code)
{
    for (const LayoutRow& row : kLayouts) {
        if (row.code == code)
            return row.dots;
    }
    return std::nullopt;
}

Point fieldPoint(const Rect& rect, double u, double v)
{
    // u -0.5 is the left edge and 0.5 the right one: for a left of 10 and a width of 200, u 0.25
    // gives 160. Values beyond that range are not clamped and land outside the rectangle.
    return Point(rect.left + trunc((rect.right - rect.left) * (u + 0.5) + 0.5),
        rect.top + trunc((rect.bottom - rect.top) * (v + 0.5) + 0.5));
}

double projectX(double cu, double x, double y, double sA, double sB, double rot, double tiltY, double tiltX)
{
    const double p = x * sA;
    const double q = y * sB;
    // w is the dot's y after the tilts; the rotation then turns it together with the tilted x.
    // projectY must use the same w. Without tilts this is a plain turn in the plane: with sA and
    // sB 1 and a quarter turn, dot (-1, -1) goes to offset (0.5, -0.5), clockwise on the screen.
    const double w = p * std::sin(tiltY) * std::sin(tiltX) + q * std::cos(tiltX);
    return clampHalf(cu + 0.5 * (p * std::cos(tiltY) * std::cos(rot) - w * std::sin(rot)));
}

double projectY(double cv, double x, double y, double sA, double sB, double rot, double tiltY, double tiltX)
{
    const double p = x * sA;
    const double q = y * sB;
    const double w = p * std::sin(tiltY) * std::sin(tiltX) + q * std::cos(tiltX);
    // Each axis is clamped on its own, so a dot pushed out of the field slides along the edge
    // instead of vanishing.
    return clampHalf(cv + 0.5 * (p * std::cos(tiltY) * std::sin(rot) + w * std::cos(rot)));
}

double projectZ(double zc, double x, double y, double sA, double sB, double tiltY, double tiltX)
{
    const double p = x * sA;
    const double q = y * sB;
    // Takes no rotation, because turning about the vertical axis leaves heights unchanged. That
    // holds only while the tilts are applied before the rotation, as in projectX and projectY.
    return clampHalf(zc + 0.5 * (p * std::sin(tiltY) * std::cos(tiltX) - q * std::sin(tiltX)));
}

double elevationHeight(double u, double v, int32 mode)
{
    // The distance is scaled so that the middle of an edge is 1. The caps at 1 keep the square
    // roots below from taking a negative number in the corners.
    const double r2 = std::min(4 * u * u + 4 * v * v, 1.0);
    const double across = std::min(4 * u * u, 1.0);
    const double depth = std::min(std::abs(2 * v), 1.0);
    switch (mode) {
    // A tent: the middle line from left to right is at the top, the front and rear edges at the
    // bottom.
    case 1:
        return depth - 0.5;
    case 2:
        if (v < -0.5)
            return 0.5;
        if (v > -0.3)
            return -0.5;
        // A ramp from the bottom at v -0.5 to the top at v -0.3; v -0.4 gives 0.
        return 0.5 - (v + 0.5) / 0.2;
    // A dome with its top in the middle. Mode 4 is the same shape upside down; modes 5 and 6 are
    // arches that curve only from left to right.
    case 3:
        return 0.5 - std::sqrt(1 - r2);
    case 4:
        return std::sqrt(1 - r2) - 0.5;
    case 5:
        return 0.5 - std::sqrt(1 - across);
    case 6:
        return std::sqrt(1 - across) - 0.5;
    case 7:
        // Like mode 1 but steep near the middle and flat towards the edges: a depth of 0.5 already
        // gives 0.4375.
        return 0.5 - std::pow(1 - depth, 4);
    default:
        return 0;
    }
}

UColor dotColour(int32 kind, bool bypass, double brightness)
{
    // Brightness must stay between 0 and 1, since a larger product does not fit 16 bits. Bypass
    // ignores both brightness and kind.
    const uint16 b = uint16(brightness * 0xFFFF);
    if (bypass)
        return UColor(0x8000, 0x8000, 0x5800, 0xFFFF);
    if (kind == 0)
        return UColor(b, b, 0, 0xFFFF);
    if (kind == 1)
        return UColor(b, 0, 0, 0xFFFF);
    return UColor(0, b, b, 0xFFFF);
}

UColor objectFrameColour(int32 kind, bool bypass)
{
    if (bypass)
        return UColor(0x4000, 0x4000, 0x2C00, 0xFFFF);
    if (kind == 0)
        return UColor(0x6000, 0x6000, 0, 0xFFFF);
    if (kind == 1)
        return UColor(0x6000, 0, 0, 0xFFFF);
    return UColor(0, 0x4000, 0x4000, 0xFFFF);
}

UColor sourceRingColour(int32 kind, bool bypass)
{
    if (bypass)
        return UColor(0x4000, 0x4000, 0x2C00, 0xFFFF);
    if (kind == 0)
        return UColor(0x9000, 0x9000, 0, 0xFFFF);
    if (kind == 1)
        return UColor(0x9000, 0, 0, 0xFFFF);
    return UColor(0, 0x6000, 0x6000, 0xFFFF);
}

double zoomFactor(const Picture& picture)
{
    const double a = picture.scaleX ? *picture.scaleX : picture.scaleY.value_or(0);
    const double b = picture.scaleY ? *picture.scaleY : picture.scaleX.value_or(0);
    // Widens the travel of the source so that the whole dot pattern can reach an edge. With scale
    // 0.5 the factor is 1.707: posX 1 puts the centre at 0.854, and an unrotated dot at x -1 lands
    // 0.354 to its left, exactly on the right edge.
    return 1 + std::numbers::sqrt2 * std::max(a, b);
}

bool isAmbisonicLayout(uint64 layout)
{
    return std::find(std::begin(kAmbisonicLayouts), std::end(kAmbisonicLayouts), layout) != std::end(kAmbisonicLayouts);
}

std::vector<ProjectedDot> projectDots(const Picture& picture, bool tilted, bool withHeight)
{
    return project(picture, tilted, withHeight ? Heights::kElevation : Heights::kNone);
}

void drawSingleView(UDrawDevice& port, const Rect& update, const Picture& picture)
{
    // Without a position nothing is drawn, not even the bypass veil. Without scales or rotation
    // only the dots and the marker are left out.
    if (!update.intersects(kSingleArea) || !picture.posX || !picture.posY)
        return;
    port.setClipRect(kSingleView.clip);
    drawDivergenceLines(port, kSingleView, picture, 1);
    if (hasAll({ bool(picture.scaleX), bool(picture.scaleY), bool(picture.rotation) })) {
        const std::vector<ProjectedDot> dots = project(picture, false, Heights::kNone);
        for (size_t n = dots.size(); n-- > 0;) {
            const Point at = fieldPoint(kSingleView.mapping, dots[n].x, dots[n].y);
            // Kinds above 2 share the last colour; a negative kind becomes a huge unsigned number
            // and ends there too. Bypass does not change these colours, only the veil shows it.
            fillDisc(port, around(at, 4), UColor(kSingleDotColours[std::min<size_t>(size_t(dots[n].kind), 2)]));
            fillDisc(port, around(at, 1), UColor(kBlack));
        }
        if (dots.size() > 1)
            drawCentreMarker(port, kSingleView.mapping, picture, false);
    }
    if (picture.bypass)
        drawVeil(port, kSingleView.veil);
}

void drawTopView(UDrawDevice& port, const Rect& update, const Picture& picture)
{
    if (!update.intersects(kTwoViewArea) || !picture.posX || !picture.posY)
        return;
    port.setClipRect(kTopView.clip);
    drawDivergenceLines(port, kTopView, picture, 1);
    if (hasAll({ bool(picture.scaleX), bool(picture.scaleY), bool(picture.rotation) })) {
        const std::vector<ProjectedDot> dots = project(picture, false, Heights::kNone);
        for (size_t n = dots.size(); n-- > 0;) {
            // The discs have one size and brightness, since this projection carries no height.
            fillDisc(port, around(fieldPoint(kTopView.mapping, dots[n].x, dots[n].y), 9),
                withAlpha(dotColour(dots[n].kind, picture.bypass, 0.8), kTwoViewAlpha));
        }
        if (dots.size() > 1)
            drawCentreMarker(port, kTopView.mapping, picture, true);
    }
    if (picture.bypass)
        drawVeil(port, kTopView.veil);
}

void drawHeightViews(UDrawDevice& port, const Rect& update, const Picture& picture, const Bitmaps& bitmaps)
{
    // The test is for presence, not value, so an elevationOn of 0 passes. One missing value
    // suppresses both views.
    if (!update.intersects(kTwoViewArea)
        || !hasAll({ bool(picture.elevationOn), bool(picture.elevationMode), bool(picture.posX), bool(picture.posY),
            bool(picture.posZ), bool(picture.scaleX), bool(picture.scaleY), bool(picture.rotation),
            bool(picture.tiltY), bool(picture.tiltX) }))
        return;
    const std::vector<ProjectedDot> dots = project(picture, true, Heights::kElevation);
    drawHeightTop(port, picture, dots);
    drawHeightFront(port, picture, bitmaps, dots);
}

void drawAmbisonicViews(UDrawDevice& port, const Rect& update, const Picture& picture, const Bitmaps& bitmaps)
{
    // Needs distanceScale for the ring and the head, but no elevationMode, which these heights do
    // not use.
    if (!update.intersects(kTwoViewArea)
        || !hasAll({ bool(picture.elevationOn), bool(picture.posX), bool(picture.posY), bool(picture.posZ),
            bool(picture.scaleX), bool(picture.scaleY), bool(picture.rotation), bool(picture.tiltY),
            bool(picture.tiltX), bool(picture.distanceScale) }))
        return;
    const std::vector<ProjectedDot> dots = project(picture, true, Heights::kAmbisonic);
    drawAmbisonicTop(port, picture, bitmaps, dots);
    drawAmbisonicFront(port, picture, bitmaps, dots);
}

} // namespace PannerField
