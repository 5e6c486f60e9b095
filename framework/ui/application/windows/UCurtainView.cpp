#include "ui/application/windows/UCurtainView.h"

#include "ui/application/native/PlatformInfo.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

constexpr int32 kCurtainFollowsAllSides = 0xF00;

} // namespace

UCurtainView::UCurtainView()
    : m_fade(kDefaultTime, kDefaultTime)
{
}

UCurtainView::UCurtainView(const UCurtainView& other)
    : UView(other)
    , IAnimationTarget()
    , m_fade(other.m_fade)
{
}

bool UCurtainView::start(UView* covered, int32 fadeTime, int32 holdTime, bool whollyVisible)
{
    m_fade.setTimes(fadeTime, holdTime);
    URect area(0, 0, covered->getWidth(), covered->getHeight());
    if (area.isEmpty())
        return false;
    if (whollyVisible) {
        URect visible;
        if (!covered->getVisibleRect(visible) || static_cast<const Rect&>(visible) != area)
            return false;
    }
    setSize(area, true);
    setAttach(kCurtainFollowsAllSides);
    UPoint origin(0, 0);
    covered->clientToScreen(origin);
    Rect onScreen(origin.x, origin.y, origin.x + area.right, origin.y + area.bottom);
    m_fade.setSnapshot(adoptRef(PlatformInfo::instance()->grabScreen(onScreen)));
    m_fade.startHold(this);
    return true;
}

bool UCurtainView::cover(UView* covered, int32 fadeTime, int32 holdTime, bool whollyVisible)
{
    // The covered view may hold the only reference.
    IPtr<UView> keep(this);
    uncover(covered);
    if (!start(covered, fadeTime, holdTime, whollyVisible))
        return false;
    addRef();
    covered->addSubview(this);
    invalidate();
    return true;
}

bool UCurtainView::uncover(UView* covered)
{
    if (getParent() != covered)
        return false;
    covered->removeSubview(this);
    release();
    return true;
}

tresult UCurtainView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTarget>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

int32 UCurtainView::handleMessage(FMessage& message)
{
    return m_fade.takeTimerMessage(message, this) ? 1 : 0;
}

bool UCurtainView::paint(const URect&)
{
    UBitmap* snapshot = m_fade.getSnapshot();
    if (!snapshot)
        return true;
    UDrawPort port(this);
    port.drawBitmapAlpha(snapshot, Rect(0, 0, snapshot->getWidth(), snapshot->getHeight()),
        Rect(0, 0, getWidth(), getHeight()), m_fade.getOpacityByte());
    return true;
}

bool UCurtainView::setAnimatedValue(int32, double value)
{
    if (!m_fade.stepFade(value)) {
        invalidate();
        return true;
    }
    if (UView* parent = getParent())
        uncover(parent);
    return true;
}

} // namespace Quillmark
