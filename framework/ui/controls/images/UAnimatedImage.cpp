/*
 * Plays a film strip inside an image view and ties its running to the state of the view. Showing
 * or attaching the view starts the animation when the auto-start bit is set, and hiding or
 * removing the view suspends it. A control value steers it as well, but reports here only between
 * attached and removed. That value is separate from the bound value of UImage, which picks a
 * bitmap.
 */
#include "ui/controls/images/UAnimatedImage.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

// The control value is only kept here. The image registers with it in attached, so changes before
// that do not reach notify.
UAnimatedImage::UAnimatedImage(const URect& frame, UBitmap* bitmap, int32 type, UValue* controlValue,
    int32 animationMode)
    : UImage(frame, bitmap)
    , m_type(type)
    , m_controlValue(controlValue)
{
    if (!bitmap || !bitmap->isTypeOf("UFilmStrip", true))
        return;
    m_animation = adoptRef(new UFilmStripAnimation(this, static_cast<UFilmStrip*>(bitmap)));
    // Bits above the repeat mask are dropped: a mode of 17 (16 + 1) keeps its low 4 bits and
    // becomes 1.
    m_animation->setMode(animationMode & UAnimation::kRepeatMask);
}

UAnimatedImage::UAnimatedImage(const UAnimatedImage& other)
    : UImage(other)
    , m_type(other.m_type)
    , m_controlValue(other.m_controlValue)
{
    UFilmStripAnimation* shown = other.m_animation.get();
    if (!shown)
        return;
    // An animation redraws its one target: the copy plays the same strip in the same
    // modes for itself.
    m_animation = adoptRef(new UFilmStripAnimation(this, shown->getFilmStrip()));
    m_animation->setMode(shown->getMode());
    m_animation->setPlayMode(shown->getPlayMode());
}

UAnimatedImage::~UAnimatedImage()
{
    // A running animation is held by the animation engine, which must not step it for a
    // target that is gone.
    if (m_animation && m_animation->getTarget() == this)
        suspendAnimation(m_animation);
    if (m_controlValue)
        m_controlValue->removeDependent(this);
}

void UAnimatedImage::setAnimation(UFilmStripAnimation* animation)
{
    // An animation with another target is left alone, and setting the current one again does not
    // interrupt it.
    if (m_animation && m_animation != animation && m_animation->getTarget() == this)
        suspendAnimation(m_animation);
    m_animation = animation;
}

void UAnimatedImage::setAutoStart(bool on)
{
    // Only the bit changes. It is read in show and attached, so setting it starts nothing by
    // itself and clearing it leaves a running animation running.
    m_type = on ? (m_type | kAutoStart) : (m_type & ~kAutoStart);
}

void UAnimatedImage::setControlValue(UValue* value)
{
    if (value == m_controlValue.get())
        return;
    // While attached the image follows its control value; the one it leaves must not
    // keep telling it.
    if (m_controlValue)
        m_controlValue->removeDependent(this);
    m_controlValue = value;
    // A detached image registers later, in attached, which also reads the number the value has by
    // then.
    if (m_controlValue && isAttached())
        m_controlValue->addDependent(this);
}

void UAnimatedImage::startAnimation()
{
    if (m_animation)
        m_animation->resumeIfPending();
}

void UAnimatedImage::stopAnimation()
{
    invalidate();
    if (m_animation)
        suspendAnimation(m_animation);
}

bool UAnimatedImage::isRunning() const
{
    return m_animation && !m_animation->isPending();
}

void UAnimatedImage::notify(CmObject* changed, int32 message)
{
    // Messages of the control value end here. Those of other objects go to UImage, whose bound
    // value may select a bitmap.
    if (!m_controlValue || changed != m_controlValue.get()) {
        UImage::notify(changed, message);
        return;
    }
    if (message != UValue::kChanged)
        return;
    if (m_controlValue->getValue() != 0)
        startAnimation();
    else
        stopAnimation();
}

int32 UAnimatedImage::handleMessage(FMessage& message)
{
    if (!message.isMessage("AnimationDone"))
        return 0;
    // The listener's answer is dropped: "AnimationDone" counts as handled with or without a
    // listener.
    if (CmObject* listener = getListener())
        listener->handleMessage(message);
    return 1;
}

bool UAnimatedImage::drawBackground(const URect& update)
{
    if (!m_animation)
        return UImage::drawBackground(update);
    // The current bitmap only decides whether to draw. The picture comes from the animation's own
    // strip, over the whole client area whatever part needs the update.
    if (!getBitmap())
        return false;
    UDrawPort port(this);
    Rect client = clientArea();
    m_animation->draw(port, client, client);
    return true;
}

bool UAnimatedImage::show()
{
    bool result = UImage::show();
    if (isAutoStart())
        startAnimation();
    return result;
}

bool UAnimatedImage::hide()
{
    if (m_animation)
        suspendAnimation(m_animation);
    return UImage::hide();
}

bool UAnimatedImage::attached(UView* parent)
{
    bool result = UImage::attached(parent);
    if (isAutoStart() && isShown())
        startAnimation();
    // Registration happens even while the view is hidden; only the start waits for a shown view.
    // If the auto-start above already resumed the animation, it is no longer pending here.
    if (m_controlValue) {
        m_controlValue->addDependent(this);
        if (m_controlValue->getValue() != 0 && isShown())
            startAnimation();
    }
    return result;
}

bool UAnimatedImage::removed(UView* parent)
{
    if (m_animation)
        suspendAnimation(m_animation);
    // Undoes the registration made in attached, so a detached image is not started by its control
    // value.
    if (m_controlValue)
        m_controlValue->removeDependent(this);
    return UImage::removed(parent);
}

} // namespace Quillmark
