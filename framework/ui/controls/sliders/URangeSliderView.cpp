/*
 * Draws and edits a low and a high value as one range over a five-frame background strip. The
 * constructors prepare bitmaps, build two sliders and a wheel overlay, then register the view as a
 * dependent of both values. A press goes to the sliders first and, if none takes it, becomes a
 * jump of one end or a nested loop that drags the whole range. Values are kept in normalized form
 * from 0 to 1, and pixels are derived from them for drawing and hit testing. Each follow of new
 * values needs an unfollow of the old ones first.
 */
#include "ui/controls/sliders/URangeSliderView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/PointerTracking.h"
#include "ui/controls/sliders/DisabledSliderFill.h"
#include "ui/controls/sliders/RangeSliderMouseWheelOverlay.h"
#include "ui/controls/sliders/UBitmapSlider.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/layout/UMouseCapture.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

namespace {

// The colours of a made background's five frames, and of a made handle.
constexpr StandardColor kRangeDefaultFrameColours[URangeSliderView::kFrameCount] = { kBlack, kBlack, kLightBlue, kLightRed, kBlack };
constexpr StandardColor kRangeDefaultHandleColour = kBlue;
// The attribute that keeps the bitmap a fitted background was made from.
constexpr const char8* kRangeSourceBitmapAttribute = "Bitmap";

OPtr<UBitmap> rangeBitmapOfSize(int32 width, int32 height)
{
    return adoptRef(new UBitmap(Point(width, height), 0));
}

// Half the length less one, held to 0..kFitMargin, so two margins leave at least two middle pixels
// for lengths from 2 up. Length 20 gives 9, length 100 gives 16, length 1 gives 0.
int32 rangeFitMargin(int32 length)
{
    return std::clamp(length / 2 - 1, 0, URangeSliderView::kFitMargin);
}

bool isRangeShiftAlone()
{
    IViewEventController* controller = viewEventController();
    // The equality test rejects Shift held together with another modifier. Without a controller
    // the answer is false, so plain steps apply.
    return controller && controller->getModifierState() == UKeyCode::kShift;
}

} // namespace

URangeSliderView::URangeSliderView(const URect& frame, int32 style, UValue* low, UBitmap* handle, UBitmap* background,
    UValue* high, UBitmap* secondHandle, const UPoint& offset)
    : UView(frame, nullptr)
    , m_style(static_cast<uint32>(style))
    , m_handleBitmap(handle)
    , m_secondHandleBitmap(secondHandle)
    , m_background(background)
    , m_offset(offset)
{
    // Order checks elsewhere read this flag and not the style word.
    if (m_style & kNoReverse)
        m_flags |= kKeepOrder;
    // The temporary owner lives until the end of this statement, so m_background has taken its
    // reference before the temporary lets go.
    if (!m_background)
        m_background = makeDefaultBackground().get();
    fitBackground();
    // Declared outside the if so that a made handle outlives the buildParts call that passes it to
    // the sliders.
    OPtr<UBitmap> madeHandle;
    if (!handle)
        madeHandle = makeDefaultHandle();
    buildParts(handle ? handle : madeHandle.get(), low, high);
    // The values are read back from the sliders, because low or high may be null here and the
    // slider then has a value of its own. buildParts must therefore run first.
    follow(m_lowSlider->getValueObject(), m_highSlider->getValueObject());
}

// The background is shared as already fitted, so no fitting happens here. The mouse-down flag is
// masked out, since a copy made during a press is not handling that press itself.
URangeSliderView::URangeSliderView(const URangeSliderView& other)
    : UView(other)
    , m_style(other.m_style)
    , m_handleBitmap(other.m_handleBitmap)
    , m_secondHandleBitmap(other.m_secondHandleBitmap)
    , m_background(other.m_background)
    , m_offset(other.m_offset)
    , m_flags(other.m_flags & ~kHandlingMouseDown)
{
    // The handle comes from the other view's slider, because m_handleBitmap is null when the other
    // view made its handle itself.
    buildParts(other.m_lowSlider->getHandleBitmap(), other.m_lowValue.get(), other.m_highValue.get());
    follow(other.m_lowValue.get(), other.m_highValue.get());
}

URangeSliderView::~URangeSliderView()
{
    // Must run while the value references are still held; the members release them only after this
    // body.
    unfollow();
}

// Both values must be non-null. Earlier values are not unregistered here, so a caller that
// replaces them calls unfollow first.
void URangeSliderView::follow(UValue* low, UValue* high)
{
    m_lowValue = low;
    m_highValue = high;
    m_lowValue->addDependent(this);
    m_highValue->addDependent(this);
}

void URangeSliderView::unfollow()
{
    m_lowValue->removeDependent(this);
    m_highValue->removeDependent(this);
}

bool URangeSliderView::setValues(UValue* low, UValue* high)
{
    if (!low || !high)
        return false;
    m_lowSlider->setValueObject(low);
    m_highSlider->setValueObject(high);
    // unfollow works on the old members, so it has to come before follow overwrites them.
    unfollow();
    follow(low, high);
    return true;
}

bool URangeSliderView::areValuesEnabled()
{
    return m_lowValue->isEnabled() && m_highValue->isEnabled();
}

// Construction

OPtr<UBitmap> URangeSliderView::makeDefaultBackground()
{
    bool vertical = isVertical();
    int32 w = getWidth();
    int32 h = getHeight();
    // Frames lie side by side for a vertical view and stacked for a horizontal one. A horizontal
    // view of 200 by 20 gets a strip of 200 by 100, which fitBackground then finds to be the right
    // size.
    OPtr<UBitmap> background = rangeBitmapOfSize(vertical ? kFrameCount * w : w, vertical ? h : kFrameCount * h);
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(background.get()));
    for (int32 frame = 0; frame < kFrameCount; ++frame) {
        device->setBrush(UBrush(UColor(kRangeDefaultFrameColours[frame])));
        device->fillRect(vertical ? Rect(frame * w, 0, (frame + 1) * w, h) : Rect(0, frame * h, w, (frame + 1) * h));
    }
    return background;
}

OPtr<UBitmap> URangeSliderView::makeDefaultHandle()
{
    // The side is the view's thickness, so the square handle fills the track across.
    int32 side = isVertical() ? getWidth() : getHeight();
    OPtr<UBitmap> handle = rangeBitmapOfSize(side, side);
    handle->colorize(UColor(kRangeDefaultHandleColour), 0);
    return handle;
}

// Fits the frames to the view: across the track they take the view's thickness ("respect
// height" for a horizontal view, "respect width" for a vertical one) with their margins
// once and the middle repeated; along the track the whole background takes the view's
// length the same way.
void URangeSliderView::fitBackground()
{
    if (!(m_style & (kRespectHeight | kRespectWidth)))
        return;
    bool vertical = isVertical();
    int32 w = getWidth();
    int32 h = getHeight();
    if (m_background->getWidth() == (vertical ? kFrameCount * w : w)
        && m_background->getHeight() == (vertical ? h : kFrameCount * h))
        return;
    // Stored only when absent, so fitting starts from the kept bitmap and not from one that was
    // already stretched.
    if (!attributes().getObject(kRangeSourceBitmapAttribute, "UBitmap"))
        attributes().setObject(kRangeSourceBitmapAttribute, m_background.get(), kAttributeShare);
    IPtr<UBitmap> source = static_cast<UBitmap*>(attributes().getObject(kRangeSourceBitmapAttribute, "UBitmap"));
    // The height is fitted first and the width pass then works on that result, so both style bits
    // can be combined.
    if (m_style & kRespectHeight) {
        int32 sw = source->getWidth();
        int32 sh = source->getHeight();
        OPtr<UBitmap> fitted = rangeBitmapOfSize(sw, vertical ? h : kFrameCount * h);
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(fitted.get()));
        Rect whole(0, 0, fitted->getWidth(), fitted->getHeight());
        // Here the height runs along the track and all frames share it, so one stretch over the
        // whole strip does. In the horizontal case the frames are stacked, and each needs its own
        // margins kept at its top and bottom.
        if (vertical) {
            int32 margin = rangeFitMargin(sh);
            drawImageThreePartVertical(*device, source.get(), whole, whole, Rect(0, margin, 0, margin), 0, -1);
        } else {
            int32 frameHeight = sh / kFrameCount;
            int32 margin = rangeFitMargin(frameHeight);
            for (int32 frame = 0; frame < kFrameCount; ++frame)
                drawImageThreePartVertical(*device, source.get(), Rect(0, frame * h, sw, (frame + 1) * h), whole,
                    Rect(0, margin, 0, margin), frame * frameHeight, frameHeight);
        }
        // source takes its own reference before fitted goes out of scope at the end of this block.
        source = fitted.get();
    }
    if (m_style & kRespectWidth) {
        int32 sw = source->getWidth();
        int32 sh = source->getHeight();
        OPtr<UBitmap> fitted = rangeBitmapOfSize(vertical ? kFrameCount * w : w, sh);
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(fitted.get()));
        Rect whole(0, 0, fitted->getWidth(), fitted->getHeight());
        if (vertical) {
            int32 frameWidth = sw / kFrameCount;
            int32 margin = rangeFitMargin(frameWidth);
            for (int32 frame = 0; frame < kFrameCount; ++frame) {
                // The horizontal call is given no frame offset, unlike the vertical one above, so
                // each frame is cut out into its own bitmap first. Otherwise the margins would be
                // taken from the whole strip.
                OPtr<UBitmap> part = adoptRef(source->copyRegion(Rect(frame * frameWidth, 0, (frame + 1) * frameWidth, sh)));
                drawImageThreePartHorizontal(
                    *device, part.get(), Rect(frame * w, 0, (frame + 1) * w, sh), whole, Rect(margin, 0, margin, 0));
            }
        } else {
            int32 margin = rangeFitMargin(sw);
            drawImageThreePartHorizontal(*device, source.get(), whole, whole, Rect(margin, 0, margin, 0));
        }
        source = fitted.get();
    }
    m_background = source;
}

void URangeSliderView::buildParts(UBitmap* handle, UValue* low, UValue* high)
{
    // The style words are translated one by one, since the slider has its own constants. The two
    // respect bits concern only the background and are not passed on.
    uint32 style = USlider::kMouseTransparent;
    if (m_style & kHorizontal)
        style |= USlider::kHorizontal;
    if (m_style & kVertical)
        style |= USlider::kVertical;
    if (m_style & kNoReverse)
        style |= USlider::kNoReverse;
    if (m_style & kJump)
        style |= USlider::kJump;
    if (m_style & kRelative)
        style |= USlider::kRelative;
    // Both sliders cover the whole view and overlap; the handles alone tell them apart.
    URect area(0, 0, getWidth(), getHeight());
    OPtr<UBitmapSlider> lowSlider = adoptRef(new UBitmapSlider(area, static_cast<int32>(style), low, handle, nullptr));
    OPtr<UBitmapSlider> highSlider = adoptRef(new UBitmapSlider(area, static_cast<int32>(style), high, handle, nullptr));
    lowSlider->setModalTracking(true);
    highSlider->setModalTracking(true);
    OPtr<RangeSliderMouseWheelOverlay> overlay = adoptRef(new RangeSliderMouseWheelOverlay(area, this));
    // The plain pointers are taken before take() gives up ownership below.
    m_lowSlider = lowSlider.get();
    m_highSlider = highSlider.get();
    m_overlay = overlay.get();
    addSubview(lowSlider.take());
    addSubview(highSlider.take());
    addSubview(overlay.take());
}

// Positions

int32 URangeSliderView::positionToPixel(float position)
{
    int32 length = isVertical() ? getHeight() : getWidth();
    int32 offset = isVertical() ? m_offset.y : m_offset.x;
    return static_cast<int32>(float(length - 2 * offset) * position) + offset;
}

// Compares the point with the middle between the ends; beyond it the end with the larger value is
// nearer. With low 0.2, high 0.6 and length 100 the middle is 40, so pixel 50 picks the high end.
// With the ends crossed the same pixel picks the low one.
bool URangeSliderView::isHighEndNearer(const UPoint& p)
{
    float low = m_lowValue->getNormalized();
    float high = m_highValue->getNormalized();
    bool crossed = high < low;
    int32 length = isVertical() ? getHeight() : getWidth();
    int32 pixel = isVertical() ? getHeight() - p.y : p.x;
    if (pixel >= (low + high) / 2 * float(length))
        crossed = !crossed;
    return crossed;
}

// Half a handle is taken off at each end, so a position matches the handle's centre. Both
// directions are divided by the track length, so a pixel counts the same along and across; the
// floor of 1 prevents a division by zero. In a 220 pixel wide view with a 20 pixel handle, x 110
// gives (110 - 10) / 200 = 0.5. Results may lie outside 0..1.
void URangeSliderView::trackCoordinates(const UPoint& p, float& along, float& across)
{
    int32 half = m_lowSlider->getHandleSize() / 2;
    float length = float(std::max((isVertical() ? getHeight() : getWidth()) - 2 * half, 1));
    float x = float(p.x - half) / length;
    float y = 1.0f - float(p.y - half) / length;
    along = isVertical() ? y : x;
    across = isVertical() ? x : y;
}

void URangeSliderView::writePosition(UValue* value, float position)
{
    // trackCoordinates and the drag can yield positions beyond the track, so the limit is applied
    // here.
    value->setNormalized(std::clamp(position, 0.0f, 1.0f));
    value->notifyTarget();
}

// Drawing

bool URangeSliderView::draw(const URect& update)
{
    {
        // The inner block destroys the port before UView::draw runs.
        UDrawPort port(this);
        if (isVertical())
            drawVertical(port);
        else
            drawHorizontal(port);
        // The fill needs both ends disabled, while a single disabled end already blocks clicks and
        // the wheel.
        if (!m_lowValue->isEnabled() && !m_highValue->isEnabled())
            DisabledSliderFill::drawOver(port, update);
    }
    return UView::draw(update);
}

namespace {

void drawRangePiece(UDrawPort& port, UBitmap* background, const Rect& source, const Rect& destination)
{
    // Skips pieces of no size, such as the range when both ends are equal.
    if (!destination.isEmpty())
        port.drawBitmap(background, source, destination, 0);
}

} // namespace

void URangeSliderView::drawHorizontal(UDrawPort& port)
{
    UBitmap* background = m_background.get();
    int32 bw = background->getWidth();
    int32 fh = background->getHeight() / kFrameCount;
    float low = m_lowValue->getNormalized();
    float high = m_highValue->getNormalized();
    int32 a = positionToPixel(low);
    int32 b = positionToPixel(high);
    // Crossed ends are sorted for drawing; the order is still read from low and high below to
    // choose the frame.
    if (a > b)
        std::swap(a, b);
    // Added to the start of frame 2, this selects frame 3 when the ends are crossed. With frame
    // height 20 the range is taken from y 40, or from y 60 when crossed.
    int32 selected = high < low ? fh : 0;
    int32 off = m_offset.x;
    port.drawBitmap(background, Rect(0, 0, bw, fh), Rect(0, 0, getWidth(), getHeight()), 0);
    // Source and destination use the same x range, so the pieces line up with the empty track
    // beneath without scaling.
    drawRangePiece(port, background, Rect(off, fh, a, 2 * fh), Rect(off, 0, a, fh));
    drawRangePiece(port, background, Rect(a, 2 * fh + selected, b, 3 * fh + selected), Rect(a, 0, b, fh));
    drawRangePiece(port, background, Rect(b, 4 * fh, bw - off, 5 * fh), Rect(b, 0, bw - off, fh));
}

void URangeSliderView::drawVertical(UDrawPort& port)
{
    UBitmap* background = m_background.get();
    int32 fw = background->getWidth() / kFrameCount;
    int32 h = getHeight();
    float low = m_lowValue->getNormalized();
    float high = m_highValue->getNormalized();
    // Positions count from the bottom but y grows downward, hence the subtraction. With height 200
    // and offset 5, position 0.25 lies at y 148 and 0.75 at y 53, so lower is the larger y.
    int32 lower = h - positionToPixel(std::min(low, high));
    int32 upper = h - positionToPixel(std::max(low, high));
    int32 selected = high < low ? fw : 0;
    int32 off = m_offset.y;
    port.drawBitmap(background, Rect(0, 0, fw, background->getHeight()), Rect(0, 0, getWidth(), h), 0);
    drawRangePiece(port, background, Rect(fw, lower, 2 * fw, h - off), Rect(0, lower, fw, h - off));
    drawRangePiece(port, background, Rect(2 * fw + selected, upper, 3 * fw + selected, lower), Rect(0, upper, fw, lower));
    drawRangePiece(port, background, Rect(4 * fw, off, 5 * fw, upper), Rect(0, off, fw, upper));
}

// Mouse and wheel

bool URangeSliderView::onMouseDown(UPoint& p)
{
    // The handling can run a nested event loop, and m_flags is written after it, so the view must
    // stay alive until then.
    IPtr<UView> keepAlive(this);
    // Lets notify push the other end while a handle is dragged; cleared again once the press is
    // done.
    m_flags |= kHandlingMouseDown;
    handleClick(p);
    m_flags &= ~kHandlingMouseDown;
    return true;
}

void URangeSliderView::handleClick(UPoint& p)
{
    // A disabled end blocks the view.
    if (!areValuesEnabled())
        return;
    // Tested before the handles get the press, so a reset works anywhere on the view and not just
    // on a handle.
    if (m_lowSlider->isResetGesture()) {
        (isHighEndNearer(p) ? m_highSlider : m_lowSlider)->onMouseDown(p);
        return;
    }
    // The sliders take clicks on their handles only.
    if (!UView::onMouseDown(p))
        jumpOrDragRange(p);
}

void URangeSliderView::jumpOrDragRange(UPoint& p)
{
    float t = isVertical() ? 1.0f - float(p.y) / float(getHeight()) : float(p.x) / float(getWidth());
    float low = m_lowValue->getNormalized();
    float high = m_highValue->getNormalized();
    // Strict comparisons: a press exactly on an end counts as outside. Taking the minimum and
    // maximum makes this work for crossed ends too.
    bool inside = std::min(low, high) < t && t < std::max(low, high);
    float along = 0;
    float across = 0;
    trackCoordinates(p, along, across);
    m_lowValue->beginEdit();
    m_highValue->beginEdit();
    // kJump wins over kRelative; kRelative only overrides the global slider mode. A press inside
    // the range drags it even when jumping is on.
    bool jump = (m_style & kJump) || (USlider::getSliderMode() == kSliderJump && !(m_style & kRelative));
    if (jump && !inside) {
        writePosition(isHighEndNearer(p) ? m_highValue.get() : m_lowValue.get(), along);
        // The edits begun above are closed on this path before the press is handed to the sliders
        // again; otherwise dragRange closes them.
        m_lowValue->endEdit(true);
        m_highValue->endEdit(true);
        // The moved end's handle now lies under the mouse and drags on.
        UView::onMouseDown(p);
        return;
    }
    dragRange(p);
}

void URangeSliderView::dragRange(const UPoint& press)
{
    // Values and press point are fixed here and each step is computed from them. Limiting at a
    // track end therefore loses nothing: moving the mouse back restores the range's width.
    float low = m_lowValue->getNormalized();
    float high = m_highValue->getNormalized();
    float along = 0;
    float across = 0;
    trackCoordinates(press, along, across);
    UMouseCapture capture(this);
    while (PointerTracking::isButtonHeld(*this)) {
        UPoint mouse;
        if (getMousePos(mouse)) {
            float nowAlong = 0;
            float nowAcross = 0;
            trackCoordinates(mouse, nowAlong, nowAcross);
            // Fine mode scales the mouse's movement from the press.
            if (isRangeShiftAlone()) {
                // A tenth of the movement is used: 0.3 along the track moves the range by 0.03.
                nowAlong = along + (nowAlong - along) / 10;
                nowAcross = across + (nowAcross - across) / 10;
            }
            float dAlong = nowAlong - along;
            float dAcross = kAcrossFactor * nowAcross - kAcrossFactor * across;
            if (dAlong != 0 || dAcross != 0) {
                // The ends share the movement along and take opposite signs for the movement
                // across. From low 0.2 and high 0.6, a move of 0.1 along and 0.2 across gives 0.05
                // for dAcross, so 0.35 and 0.65: moved up and narrowed.
                float newLow = low + dAlong + dAcross;
                float newHigh = high + dAlong - dAcross;
                // When narrowing would cross ordered ends, both meet in the middle: 0.5 and 0.4
                // become 0.45 each.
                if ((m_flags & kKeepOrder) && newHigh < newLow)
                    newLow = newHigh = (newLow + newHigh) / 2;
                writePosition(m_lowValue.get(), newLow);
                writePosition(m_highValue.get(), newHigh);
            }
        }
        // Waits for the next event between samples, so the loop does not spin while the mouse
        // rests.
        UController::instance()->waitEvent();
    }
    m_lowValue->endEdit(true);
    m_highValue->endEdit(true);
}

void URangeSliderView::notify(CmObject* sender, int32 message)
{
    UView::notify(sender, message);
    // Changes made outside a press, for instance by other code, are left as they are even if they
    // cross the ends.
    if (message != UValue::kChanged || !(m_flags & kHandlingMouseDown) || !(m_flags & kKeepOrder))
        return;
    // Dragging low to 0.7 with high at 0.6 sets high to 0.7. The ends are then equal, so a
    // notification for the pushed end changes nothing more.
    float low = m_lowValue->getNormalized();
    float high = m_highValue->getNormalized();
    // The pushed end follows silently: its target hears of it through the pushing one.
    if (sender == m_lowValue.get() && low > high)
        m_highValue->setNormalized(low);
    else if (sender == m_highValue.get() && high < low)
        m_lowValue->setNormalized(high);
}

int32 URangeSliderView::moveNearerEndByWheel(FMessage& message)
{
    if (!areValuesEnabled())
        return 1;
    float distance = message.getFloat("Distance");
    float d = message.getInt("Inverted") ? distance : -distance;
    float step = isRangeShiftAlone() ? kFineWheelStep : kWheelStep;
    UPoint mouse;
    getMousePos(mouse);
    bool highEnd = isHighEndNearer(mouse);
    float low = m_lowValue->getNormalized();
    float high = m_highValue->getNormalized();
    bool keepOrder = (m_flags & kKeepOrder) != 0;
    // With ends already crossed, the limits below would make the chosen end jump: low 0.6 and high
    // 0.4 would throw high up to 0.6.
    if (keepOrder && high < low)
        return 1;
    UValue* value = highEnd ? m_highValue.get() : m_lowValue.get();
    // Each end is stopped by the other when order is kept. With low 0.3 and high 0.305, a step of
    // -0.01 on the high end stops at 0.3. notify does not push here, as no press is being handled.
    float lowest = keepOrder && highEnd ? low : 0.0f;
    float highest = keepOrder && !highEnd ? high : 1.0f;
    value->beginEdit();
    value->setNormalized(std::clamp(value->getNormalized() + d * step, lowest, highest));
    value->notifyTarget();
    value->endEdit(true);
    return 1;
}

} // namespace Quillmark
