// The sends tab's pictures: each send's small panner picture inside its pan button and its
// destination's name over its destination button, drawn where the update meets them.

#include "extension/panel/pages/channel/ChannelSendsView.h"

#include "extension/panel/pages/channel/PannerField.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using namespace Quillmark;

namespace {

constexpr float kFullTurn = 360;
// Alphas have sixteen bits: of 0xFFFF, 0x3333 is a fifth, 0x4CCC about three tenths and 0xCCCC
// four fifths.
constexpr uint16 kCrossAlpha = 0x3333;
constexpr uint16 kVeilAlpha = 0x4CCC;
constexpr uint16 kDotAlpha = 0xCCCC;
constexpr int32 kVeilRadius = 4;
// The stereo needles meet at the listener this far below the box's top.
constexpr int32 kListenerDepth = 18;
constexpr int32 kArrangementFontSize = 8;
constexpr int32 kNameFontSize = 14;
constexpr int32 kNameCentred = 0x1;
constexpr int32 kArrangementFlags = 0;
// The stereo pan modes that draw needles: both positions, or the one of balance.
constexpr int32 kDualMode = 1;
constexpr int32 kBalanceMode = 2;
// The destination layout of the 3D view beside the ambisonic ones.
constexpr uint64 kAtmosLayout = 0x300063F;
// Field coordinates have their origin in the middle and run from -0.5 to 0.5 on each axis.
constexpr double kFieldLimit = 0.5;
constexpr double kObjectDotBrightness = 0.8;
constexpr int32 kObjectDotRadius = 3;
// Speakers are painted from this depth down.
constexpr double kDeepestLevel = 1.0;

UColor pictureWithAlpha(const UColor& colour, uint16 alpha)
{
    return UColor(colour.getRed(), colour.getGreen(), colour.getBlue(), alpha);
}

double pictureClampField(double value)
{
    return std::clamp(value, -kFieldLimit, kFieldLimit);
}

// A missing value reads as 0, so callers for which 0 is a real position have to test the pointer
// themselves.
double pictureNormalized(IValue* value)
{
    return value ? value->getNormalized() : 0;
}

bool pictureEnabled(IValue* value)
{
    return value && value->isEnabled();
}

void pictureDrawFrame(UDrawDevice& port, const Rect& box)
{
    port.setPen(UPen(kBlack));
    port.drawRect(box);
}

// The lines keep two pixels clear on every side. The right and bottom edges of a box lie one past
// its last pixel, hence 3 there and 2 at the left and top.
void pictureDrawCross(UDrawDevice& port, const Rect& box)
{
    const int32 cx = (box.left + box.right) / 2;
    const int32 cy = (box.top + box.bottom) / 2;
    port.setPen(UPen(pictureWithAlpha(UColor(kBlack), kCrossAlpha)));
    port.moveTo(Point(box.left + 2, cy));
    port.lineTo(Point(box.right - 3, cy));
    port.moveTo(Point(cx, box.top + 2));
    port.lineTo(Point(cx, box.bottom - 3));
}

// Draws a three by three outline in the given colour around a single grey pixel at the point.
void pictureDrawMarker(UDrawDevice& port, const Point& at, StandardColor colour)
{
    port.setPen(UPen(colour));
    port.drawRect(Rect(at.x - 1, at.y - 1, at.x + 2, at.y + 2));
    port.setBrush(UBrush(kGray50));
    port.fillRect(Rect(at.x, at.y, at.x + 1, at.y + 1));
}

// Reaches one pixel beyond the box on each side, so that the frame is covered too.
void pictureDrawVeil(UDrawDevice& port, const Rect& box)
{
    UBrush veil(pictureWithAlpha(UColor(kYellow), kVeilAlpha));
    veil.setAntialias(true);
    port.setBrush(veil);
    port.fillRoundRect(Rect(box.left - 1, box.top - 1, box.right + 1, box.bottom + 1), kVeilRadius);
}

void pictureFillDisc(UDrawDevice& port, const Rect& rect, const UColor& colour, bool antialias)
{
    UBrush brush(colour);
    brush.setAntialias(antialias);
    port.setBrush(brush);
    port.fillArc(rect, 0, kFullTurn);
}

// Maps 0 to 1 onto the box's pixels, rounded to the nearest. For a box from 10 to 51, 0 gives 10,
// 0.5 gives 30 and 1 gives 50, the last pixel inside.
int32 pictureBoxX(const Rect& box, double v)
{
    return box.left + int32(v * (box.right - box.left - 1) + 0.5);
}

int32 pictureBoxY(const Rect& box, double v)
{
    return box.top + int32(v * (box.bottom - box.top - 1) + 0.5);
}

// The field of a send's object panner as the picture reads it.
struct PictureField {
    double scaleX = 0;
    double scaleY = 0;
    // The source's place is measured from the middle and already multiplied by zoom, so it can lie
    // outside -0.5 to 0.5.
    double sourceX = 0;
    double sourceY = 0;
    double zoom = 1;
    // This angle and the two tilts are in radians.
    double rotation = 0;
    double tiltY = 0;
    double tiltX = 0;
};

// The scale of the first available of two values, times the square root of 2.
double pictureScaleOf(IValue* first, IValue* second)
{
    if (pictureEnabled(first))
        return std::numbers::sqrt2 * first->getNormalized();
    // drawObjectField asks for each axis with the other one second, so a single available scale
    // value serves both axes. At 0.5 it gives 0.707.
    if (pictureEnabled(second))
        return std::numbers::sqrt2 * second->getNormalized();
    return 0;
}

// Tested before any projection, because clamping does not turn a NaN into a number.
bool pictureIsFinite(const PannerField::Dot& dot)
{
    return std::isfinite(dot.x) && std::isfinite(dot.y);
}

} // namespace

// The base view is drawn first, so the pictures and names lie on top of the buttons. Picture and
// name are tested against the update separately, as they cover different areas of a send's row.
bool ChannelSendsView::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    // The clip before the loop. Each picture and name narrows the clip to its own area, so it is
    // put back after each; otherwise the next send would be cut off.
    Rect saved;
    port.getClipRect(saved);
    for (int32 n = 0; n < kSendCount; ++n) {
        const Rect area = rowRect(kPictureArea, n);
        if (update.intersects(area)) {
            port.setClipRect(area);
            Rect box = rowRect(kPictureBox, n);
            // When the button shows a frame other than its first, the picture moves one pixel
            // right and down with it. The clip area stays where it is.
            if (m_panButtons[size_t(n)]->getFrameIndex() != 0)
                box.moveTo(Point(box.left + 1, box.top + 1));
            drawPicture(port, n, box);
            port.setClipRect(saved);
        }
        IValue* destination = m_values[kDestination][size_t(n)];
        // A destination value of 0 gets no name.
        if (destination && destination->getValue() != 0 && update.intersects(rowRect(kNameArea, n))) {
            drawDestinationName(port, n);
            port.setClipRect(saved);
        }
    }
    return true;
}

// Expects a destination value that is not null, which draw has checked, and leaves the clip
// narrowed for draw to restore.
void ChannelSendsView::drawDestinationName(UDrawDevice& port, int32 n)
{
    IValue* destination = m_values[kDestination][size_t(n)];
    const Rect area = rowRect(kNameArea, n);
    port.setClipRect(area);
    UFont font(kSansFont, kNameFontSize, UFont::kBold);
    font.setColor(UColor(destination->isEnabled() ? kWhite : kGray50));
    port.setFont(font);
    drawPanelTextWrapped(port, valueText(destination).c_str(), area, kNameCentred);
}

// A send without a bypass value counts as not bypassed.
bool ChannelSendsView::bypassed(int32 n) const
{
    IValue* bypass = m_values[kPanBypass][size_t(n)];
    return bypass && bypass->getValue() != 0;
}

// Chooses the picture by panner kind. Cases that return draw their own veil or decide against one;
// those that break share the veil at the end. A kind not listed draws nothing.
void ChannelSendsView::drawPicture(UDrawDevice& port, int32 n, const Rect& box)
{
    switch (m_panKind[size_t(n)]) {
    case kPlainPlacer:
        drawPlainPlacer(port, n, box);
        return;
    case kBlendShift:
        pictureDrawFrame(port, box);
        pictureDrawCross(port, box);
        break;
    case kBlendShiftV6:
        drawBlendShiftV6(port, n, box);
        return;
    case kRoundPlacer:
    case kOmnimixPro:
        drawSquareField(port, n, box);
        return;
    case kRoundPlacerV5:
    case kMultiPanner:
        pictureDrawFrame(port, box);
        pictureDrawCross(port, box);
        drawObjectField(port, n, box);
        break;
    default:
        return;
    }
    if (bypassed(n))
        pictureDrawVeil(port, box);
}

// Draws the stereo panner as needles from the top edge to a common listener point. A pan or mode
// value that is missing or disabled leaves the button without even a frame.
void ChannelSendsView::drawPlainPlacer(UDrawDevice& port, int32 n, const Rect& box)
{
    const size_t i = size_t(n);
    IValue* first = m_values[kPanA][i];
    IValue* mode = m_values[kPanMode][i];
    if (!pictureEnabled(first) || !pictureEnabled(mode))
        return;
    pictureDrawFrame(port, box);
    pictureDrawCross(port, box);
    const Point listener((box.left + box.right) / 2, box.top + kListenerDepth);
    UPen needle(kBlack50);
    needle.setAntialias(true);
    // Balance has one position and a black marker; the dual mode has two, yellow and red, and
    // needs the second value. In every other mode only the frame, the cross and perhaps the veil
    // appear.
    if (mode->getValue() == kBalanceMode) {
        const int32 x = pictureBoxX(box, first->getNormalized());
        port.setPen(needle);
        port.moveTo(Point(x, box.top));
        port.lineTo(listener);
        pictureDrawMarker(port, Point(x, box.top), kBlack);
    } else if (IValue* second = m_values[kPanB][i]; second && mode->getValue() == kDualMode) {
        const int32 x1 = pictureBoxX(box, first->getNormalized());
        const int32 x2 = pictureBoxX(box, second->getNormalized());
        port.setPen(needle);
        port.moveTo(Point(x1, box.top));
        port.lineTo(listener);
        port.moveTo(Point(x2, box.top));
        port.lineTo(listener);
        pictureDrawMarker(port, Point(x1, box.top), kYellow);
        pictureDrawMarker(port, Point(x2, box.top), kRed);
    }
    if (bypassed(n))
        pictureDrawVeil(port, box);
}

// Shows two overlapping boxes, the channel's own arrangement at the upper left and the
// destination's at the lower right.
void ChannelSendsView::drawBlendShiftV6(UDrawDevice& port, int32 n, const Rect& box)
{
    const int32 cx = (box.left + box.right) / 2;
    const int32 cy = (box.top + box.bottom) / 2;
    // The boxes share the pixel at the centre: in a box from 0 to 40 the upper one ends before 21
    // and the lower one starts at 20.
    const Rect upper(box.left, box.top, cx + 1, cy + 1);
    const Rect lower(cx, cy, box.right, box.bottom);
    port.setPen(UPen(kBlack));
    UFont font(kSansFont, kArrangementFontSize);
    font.setColor(UColor(kBlack));
    port.setFont(font);
    port.drawRect(upper);
    const String own = formatSpeakerArrangement(channelSpeakerMask());
    drawPanelText(port, own.wideText(), Rect(box.left + 1, box.top, cx + 2, cy + 1), kArrangementFlags);
    // Set again because text was drawn since the pen was last chosen.
    port.setPen(UPen(kBlack));
    port.drawRect(lower);
    const String destination = formatSpeakerArrangement(m_destinationArrangement[size_t(n)]);
    drawPanelText(port, destination.wideText(), Rect(cx + 1, cy, box.right + 1, box.bottom), kArrangementFlags);
    if (!bypassed(n))
        return;
    // Each box gets its own veil, so the two empty corners of the picture stay clear.
    pictureDrawVeil(port, upper);
    pictureDrawVeil(port, lower);
}

// Places one marker by two values across the whole box, with 0 at the left and top. Both values
// must be available, or nothing is drawn.
void ChannelSendsView::drawSquareField(UDrawDevice& port, int32 n, const Rect& box)
{
    const size_t i = size_t(n);
    IValue* x = m_values[kPanA][i];
    IValue* y = m_values[kPanC][i];
    if (!pictureEnabled(x) || !pictureEnabled(y))
        return;
    pictureDrawFrame(port, box);
    pictureDrawCross(port, box);
    pictureDrawMarker(port, Point(pictureBoxX(box, x->getNormalized()), pictureBoxY(box, y->getNormalized())), kBlack);
    if (bypassed(n))
        pictureDrawVeil(port, box);
}

// Draws the channel's speakers as seen from the panner's source, either flat or tilted with depth.
// The values are first gathered into a PictureField that both views read. drawPicture has drawn
// frame and cross before and adds the veil after.
void ChannelSendsView::drawObjectField(UDrawDevice& port, int32 n, const Rect& box)
{
    const size_t i = size_t(n);
    auto value = [&](SendValue which) { return m_values[which][i]; };
    const Rect inner(box.left, box.top, box.right - 1, box.bottom - 1);
    PictureField field;
    field.scaleX = pictureScaleOf(value(kPanScaleX), value(kPanScaleY));
    field.scaleY = pictureScaleOf(value(kPanScaleY), value(kPanScaleX));
    // The field grows with the larger scale. A full scale gives 1.414 and a zoom of 2.414, so a
    // position of 0.75 becomes 0.25 * 2.414 = 0.604, past the field's edge; this is why projected
    // points are clamped.
    field.zoom = std::max(field.scaleX, field.scaleY) + 1;
    field.sourceX = (pictureNormalized(value(kPanA)) - 0.5) * field.zoom;
    field.sourceY = (pictureNormalized(value(kPanC)) - 0.5) * field.zoom;
    const double turn = 2 * std::numbers::pi;
    field.rotation = pictureNormalized(value(kPanRotation)) * turn;
    field.tiltY = pictureNormalized(value(kPanTiltY)) * turn;
    field.tiltX = pictureNormalized(value(kPanTiltX)) * turn;
    const auto layout = PannerField::speakerLayoutTable(channelSpeakerMask());
    // An arrangement without a table gives no dots. The loops then paint nothing, and the source's
    // own dot is left out as well, since it needs at least two speakers.
    const std::span<const PannerField::Dot> dots = layout ? *layout : std::span<const PannerField::Dot>();
    const bool bypass = bypassed(n);
    const uint64 destination = m_destinationArrangement[i];
    IValue* objectMode = value(kPanObjectMode);
    // The destination only decides which view is used; the speakers themselves come from the
    // channel's own arrangement.
    const bool threeD = destination == kAtmosLayout || (objectMode && objectMode->getValue() != 0)
        || PannerField::isAmbisonicLayout(destination);
    // The tilts are parameters because the flat view passes 0 for both, while scale and rotation
    // apply in either view. Points outside the field end up on its edge.
    auto project = [&](const PannerField::Dot& dot, double tiltY, double tiltX) {
        // A speaker without a usable position is put at field position 0, 0.
        if (!pictureIsFinite(dot))
            return PannerField::fieldPoint(inner, 0, 0);
        const double x = pictureClampField(PannerField::projectX(
            field.sourceX, dot.x, dot.y, field.scaleX, field.scaleY, field.rotation, tiltY, tiltX));
        const double y = pictureClampField(PannerField::projectY(
            field.sourceY, dot.x, dot.y, field.scaleX, field.scaleY, field.rotation, tiltY, tiltX));
        return PannerField::fieldPoint(inner, x, y);
    };
    if (threeD) {
        // These values only have to exist here; the flat view further down also wants the two
        // positions enabled.
        if (!value(kPanA) || !value(kPanC) || !value(kPanD) || !value(kPanScaleX) || !value(kPanScaleY))
            return;
        // A missing elevation switch counts as on, and a missing mode as 0, which takes the height
        // from its own value.
        const bool elevationOn = value(kPanElevationOn) ? value(kPanElevationOn)->getValue() != 0 : true;
        const int32 elevationMode = value(kPanElevationMode) ? value(kPanElevationMode)->getValue() : 0;
        // The height value runs against the depth: 1 gives -0.5 times the zoom and 0 gives 0.5
        // times it. In the other modes the height follows from the source's place.
        const double height = elevationMode != 0
            ? PannerField::elevationHeight(field.sourceX, field.sourceY, elevationMode)
            : (0.5 - pictureNormalized(value(kPanD))) * field.zoom;
        // Speakers are collected before painting, because the order of painting is known only once
        // each depth is.
        struct Painted {
            Point at;
            double depth;
            int32 kind;
            size_t order;
        };
        std::vector<Painted> painted;
        for (size_t k = 0; k < dots.size(); ++k) {
            const PannerField::Dot& dot = dots[k];
            const Point at = project(dot, field.tiltY, field.tiltX);
            double depth = 0;
            if (!pictureIsFinite(dot)) {
                depth = 0;
            } else if (elevationOn && elevationMode == 0) {
                // In mode 0 the depth is projected from the source's height. The other modes
                // compute it from the speaker's projected place, and with elevation off it is
                // fixed.
                depth = pictureClampField(PannerField::projectZ(
                    height, dot.x, dot.y, field.scaleX, field.scaleY, field.tiltY, field.tiltX));
            } else if (elevationOn) {
                const double u = pictureClampField(PannerField::projectX(field.sourceX, dot.x, dot.y, field.scaleX,
                    field.scaleY, field.rotation, field.tiltY, field.tiltX));
                const double v = pictureClampField(PannerField::projectY(field.sourceY, dot.x, dot.y, field.scaleX,
                    field.scaleY, field.rotation, field.tiltY, field.tiltX));
                depth = PannerField::elevationHeight(u, v, elevationMode);
            } else {
                depth = PannerField::isAmbisonicLayout(channelSpeakerMask()) ? 0 : kFieldLimit;
            }
            // Also keeps out a depth that is not a number, which fails the comparison and would
            // break the ordering std::sort relies on.
            if (depth <= kDeepestLevel)
                painted.push_back({ at, depth, dot.kind, k });
        }
        // The deepest first; of equal depth the later speaker first.
        std::sort(painted.begin(), painted.end(), [](const Painted& a, const Painted& b) {
            // What is painted last lies on top, so smaller depths cover larger ones. The index
            // settles ties, as std::sort does not keep the order of equal elements.
            return a.depth != b.depth ? a.depth > b.depth : a.order > b.order;
        });
        for (const Painted& speaker : painted) {
            // A depth of 0.5 gives radius 1, 0 gives 3 and -0.5 gives 4. The brightness below
            // rises likewise from 0.6 to 1.
            const int32 radius = int32((0.5 - speaker.depth) * 3 + 0.5) + 1;
            const UColor colour
                = pictureWithAlpha(PannerField::dotColour(speaker.kind, bypass, (0.5 - speaker.depth) * 0.4 + 0.6), kDotAlpha);
            const Point& at = speaker.at;
            // The smallest speaker is a three by three square, as a disc of this radius would be
            // only two pixels wide.
            if (radius == 1) {
                port.setBrush(UBrush(colour));
                port.fillRect(Rect(at.x - 1, at.y - 1, at.x + 2, at.y + 2));
            } else {
                pictureFillDisc(port, Rect(at.x - radius, at.y - radius, at.x + radius, at.y + radius), colour, false);
            }
        }
        if (dots.size() >= 2) {
            const Point at = PannerField::fieldPoint(inner, pictureClampField(field.sourceX), pictureClampField(field.sourceY));
            pictureFillDisc(port, Rect(at.x - 1, at.y - 1, at.x + 2, at.y + 2), UColor(kBlack), true);
        }
        return;
    }
    if (!pictureEnabled(value(kPanA)) || !pictureEnabled(value(kPanC)) || !value(kPanScaleX) || !value(kPanScaleY))
        return;
    // Runs backwards, so that the first speaker is painted last and stays visible where markers
    // overlap.
    for (size_t k = dots.size(); k-- > 0;) {
        const Point at = project(dots[k], 0, 0);
        // Only the presence of the mode value matters here: a value other than 0 has already led
        // to the other view.
        if (objectMode) {
            pictureFillDisc(port,
                Rect(at.x - kObjectDotRadius, at.y - kObjectDotRadius, at.x + kObjectDotRadius, at.y + kObjectDotRadius),
                pictureWithAlpha(PannerField::dotColour(dots[k].kind, bypass, kObjectDotBrightness), kDotAlpha), false);
            continue;
        }
        const StandardColor colours[] = { kYellow, kRed };
        // The range test guards the index into the two colours; every other kind is black.
        pictureDrawMarker(port, at, dots[k].kind >= 0 && dots[k].kind < 2 ? colours[dots[k].kind] : kBlack);
    }
    if (dots.size() >= 2) {
        const double x = objectMode ? pictureClampField(field.sourceX) : field.sourceX;
        const Point at = PannerField::fieldPoint(inner, x, field.sourceY);
        pictureFillDisc(port, Rect(at.x - 1, at.y - 1, at.x + 2, at.y + 2), UColor(kBlack), false);
    }
}
