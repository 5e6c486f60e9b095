#include "ui/controls/switches/USwitch.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/switches/USwitchBlend.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/bitmaps/OpaqueBounds.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The unscaled edge of a three-part stretch: a third of the source, at most 16 pixels.
constexpr int32 kMaxStretchCap = 16;

// Draws source's rectangle into destination keeping cap rows (vertical) or columns at
// either end unscaled and stretching the middle.
void drawThreePart(UDrawDevice& device, UBitmap& source, const Rect& from, const Rect& to, int32 cap, bool vertical)
{
    if (vertical) {
        device.drawBitmap(&source, Rect(from.left, from.top, from.right, from.top + cap),
            Rect(to.left, to.top, to.right, to.top + cap), 0);
        device.drawBitmap(&source, Rect(from.left, from.top + cap, from.right, from.bottom - cap),
            Rect(to.left, to.top + cap, to.right, to.bottom - cap), 0);
        device.drawBitmap(&source, Rect(from.left, from.bottom - cap, from.right, from.bottom),
            Rect(to.left, to.bottom - cap, to.right, to.bottom), 0);
        return;
    }
    device.drawBitmap(&source, Rect(from.left, from.top, from.left + cap, from.bottom),
        Rect(to.left, to.top, to.left + cap, to.bottom), 0);
    device.drawBitmap(&source, Rect(from.left + cap, from.top, from.right - cap, from.bottom),
        Rect(to.left + cap, to.top, to.right - cap, to.bottom), 0);
    device.drawBitmap(&source, Rect(from.right - cap, from.top, from.right, from.bottom),
        Rect(to.right - cap, to.top, to.right, to.bottom), 0);
}

} // namespace

USwitch::USwitch() = default;

USwitch::USwitch(const URect& size, UBitmap* image, int32 style)
    : USwitch(size, nullptr, image, style)
{
}

USwitch::USwitch(const URect& size, UValue* value, UBitmap* image, int32 style)
    : USwitchBase(size, value, image, style)
{
    sizeToImage();
}

USwitch::USwitch(const USwitch& other)
    : USwitchBase(other)
    , IAnimationTarget()
    , m_blend(other.m_blend)
{
}

USwitch::~USwitch() = default;

tresult USwitch::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTarget>(iid, this, obj))
        return kResultOk;
    return USwitchBase::queryInterface(iid, obj);
}

// Drawing

bool USwitch::drawFrame(UDrawPort* port, int32 mode)
{
    if (!getImage() || !port)
        return false;
    UBitmap* picture = getImage();
    if (mode & (kDrawInactive | kDrawDisabled)) {
        picture = getInactiveImage();
        if (!picture)
            return false;
    }
    int32 top = getFrameHeight() * getFrameNumber();
    port->drawBitmap(picture, Rect(0, top, getWidth(), top + getHeight()), Rect(0, 0, getWidth(), getHeight()), 0);
    return true;
}

bool USwitch::draw(const URect& update)
{
    bool enabled = isValueEnabled();
    if (!enabled && hasOption(kHideInactive))
        return true;
    {
        UDrawPort port(this);
        if (m_blend && m_blend->getComposite())
            port.drawBitmapAt(m_blend->getComposite(), Point(0, 0), 0);
        else
            drawFrame(&port, enabled ? kDrawNormal : kDrawInactive | kDrawDisabled);
    }
    if (enabled && hasFocus())
        drawFocus(true);
    return UView::draw(update);
}

// Fades

template<class Change>
auto USwitch::withTransition(int32 from, Change change)
{
    if (!hasOption(kBlend))
        return change();
    if (!m_blend)
        m_blend = adoptRef(new USwitchBlend);
    m_blend->setLastFrame(from);
    auto result = change();
    finishTransition(from);
    return result;
}

// Hit tests and input

bool USwitch::hitTestImage(const UPoint& p)
{
    UBitmap* image = getImage();
    if (!image)
        return true;
    Point offset;
    image->getOffset(offset);
    int32 row = p.y + getFrameHeight() * getFrameNumber() + offset.y;
    int32 column = p.x + offset.x;
    BitmapPixelAccess access(image->getImage(), 0);
    if (row < 0 || column < 0 || row >= access.height() || column >= access.width())
        return true;
    const uint8* pixels = access.row(row);
    if (!pixels)
        return true;
    return pixels[column * 4 + access.alpha()] != 0;
}

bool USwitch::onMouseDown(UPoint& p)
{
    if (missesImage(p))
        return false;
    return USwitchBase::onMouseDown(p);
}

bool USwitch::onMouseMove(UPoint& p)
{
    if (!missesImage(p))
        return true;
    onMouseLeave(p);
    return false;
}

bool USwitch::onMouseEnter(UPoint& p)
{
    if (missesImage(p))
        return false;
    return withTransition(getFrameNumber(), [&] { return USwitchBase::onMouseEnter(p); });
}

bool USwitch::onMouseLeave(UPoint& p)
{
    return withTransition(getFrameNumber(), [&] { return USwitchBase::onMouseLeave(p); });
}

String& USwitch::getTooltip(String& out)
{
    UPoint p;
    bool hidden = !isValueEnabled() && hasOption(kHideInactive);
    if (hidden || (isShaped() && getMousePos(p) && !hitTestImage(p))) {
        out = String();
        return out;
    }
    return USwitchBase::getTooltip(out);
}

// Messages and removal

int32 USwitch::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    if (!message.isMessage("GetOpticalClientRect"))
        return USwitchBase::handleMessage(message);
    double threshold = 0;
    message.getFloat("Threshold", &threshold);
    Rect client(0, 0, getWidth(), getHeight());
    if (UBitmap* image = getImage()) {
        int32 top = getFrameHeight() * getFrameNumber();
        Rect inImage(client.left, client.top + top, client.right, client.bottom + top);
        getOpaqueBounds(*image, inImage, static_cast<float>(threshold));
        client = Rect(inImage.left, inImage.top - top, inImage.right, inImage.bottom - top);
    }
    message.setObject("OpticalClient", new URect(client.left, client.top, client.right, client.bottom), true);
    return 1;
}

void USwitch::notify(CmObject* sender, int32 message)
{
    if (!hasOption(kBlend)) {
        USwitchBase::notify(sender, message);
        return;
    }
    if (!m_blend)
        m_blend = adoptRef(new USwitchBlend);
    // The value has changed already: the fade starts from the frame shown last.
    int32 from = sender == getValueObject() ? m_blend->getLastFrame() : -1;
    USwitchBase::notify(sender, message);
    finishTransition(from);
}

bool USwitch::removed(UView* parent)
{
    if (hasOption(kBlend))
        stopAnimation(this);
    return USwitchBase::removed(parent);
}

void USwitch::finishTransition(int32 from)
{
    if (!m_blend || !hasOption(kBlend))
        return;
    int32 to = getFrameNumber();
    if (to == from)
        return;
    m_blend->setLastFrame(to);
    if (!m_blend->begin(getFrameBitmap(from), getFrameBitmap(to), Point(getWidth(), getHeight())))
        return;
    stopAnimation(this);
    IAnimationTarget* target = this;
    if (to > from)
        animateValueQuadratic(target, kBlendAnimationTag, 0, kLightUpControl, USwitchBlend::kFullLevel, kLightUpDuration, this);
    else
        animateValueEased(target, kBlendAnimationTag, 0, USwitchBlend::kFullLevel, kGoOutDuration, this);
}

bool USwitch::setAnimatedValue(int32, double level)
{
    if (!m_blend)
        return true;
    m_blend->setLevel(level);
    invalidateAll();
    return true;
}

OPtr<UBitmap> USwitch::getFrameBitmap(int32 frameNumber)
{
    UBitmap* image = getImage();
    if (!image)
        return nullptr;
    OPtr<UBitmap> frame = adoptRef(new UBitmap(Point(getWidth(), getHeight()), 0));
    int32 top = frameNumber * getFrameHeight();
    frame->copyFrom(*image, Rect(0, top, getWidth(), top + getHeight()), Rect(0, 0, getWidth(), getHeight()), 0);
    return frame;
}

// Sizes

void USwitch::sizeToImage()
{
    UBitmap* image = getImage();
    if (!image) {
        UScheme* scheme = getScheme();
        if (getFrame().isEmpty() && scheme)
            setSize(URect(0, 0, scheme->getMetric(UScheme::kButtonWidth), scheme->getMetric(UScheme::kButtonHeight)), true);
        return;
    }
    if (hasOption(kRespectWidth) || hasOption(kRespectHeight))
        fitImageToSize();
    image = getImage();
    Rect frame = getFrame();
    int32 frames = getStateCount() * getFramesPerState();
    frame.right = frame.left + image->getWidth();
    frame.bottom = frame.top + image->getHeight() / frames;
    setFrameRect(frame);
    updateClientRect();
}

void USwitch::fitImageToSize()
{
    UBitmap* image = getImage();
    const Rect& frame = getFrame();
    if (!image || (image->getWidth() == (frame.right - frame.left) && image->getHeight() == (frame.bottom - frame.top)))
        return;
    dropInactiveImage();
    auto* source = static_cast<UBitmap*>(attributes().getObject("Bitmap", "UBitmap"));
    if (!source) {
        // Kept with a reference: the stretched copies replace the image it came from.
        attributes().setObject("Bitmap", image, kAttributeShare);
        source = image;
    }
    IPtr<UBitmap> unstretched = source;
    if (hasOption(kRespectHeight)) {
        stretchHeight(*unstretched);
        unstretched = getImage();
    }
    if (hasOption(kRespectWidth))
        stretchWidth(*unstretched);
}

void USwitch::stretchHeight(UBitmap& source)
{
    int32 frames = (hasOption(kRollover) ? 3 : 1) * ((getKind() & 3) ? 2 : 1);
    int32 frameHeight = getFrame().bottom - getFrame().top;
    int32 sourceFrame = source.getHeight() / frames;
    int32 cap = std::min(sourceFrame / 3, kMaxStretchCap);
    OPtr<UBitmap> stretched = adoptRef(new UBitmap(Point(getImage()->getWidth(), frames * frameHeight), 0));
    {
        UOffscreen device(stretched.get());
        for (int32 i = 0; i < frames; ++i)
            drawThreePart(device, source, Rect(0, i * sourceFrame, source.getWidth(), (i + 1) * sourceFrame),
                Rect(0, i * frameHeight, source.getWidth(), (i + 1) * frameHeight), cap, true);
    }
    setImage(stretched.get());
}

void USwitch::stretchWidth(UBitmap& source)
{
    int32 width = getFrame().right - getFrame().left;
    int32 height = getImage()->getHeight();
    int32 cap = std::min(getImage()->getWidth() / 3, kMaxStretchCap);
    OPtr<UBitmap> stretched = adoptRef(new UBitmap(Point(width, height), 0));
    {
        UOffscreen device(stretched.get());
        drawThreePart(device, source, Rect(0, 0, source.getWidth(), source.getHeight()), Rect(0, 0, width, height), cap, false);
    }
    setImage(stretched.get());
}

} // namespace Quillmark
