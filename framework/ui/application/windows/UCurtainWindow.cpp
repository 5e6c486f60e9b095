#include "ui/application/windows/UCurtainWindow.h"

#include "ui/application/native/PlatformInfo.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

#include <utility>

namespace Quillmark {

UCurtainWindow::UCurtainWindow(UWindow* covered, int32 fadeTime, int32 holdTime)
    : UFullScreenWindow(0, -1)
    , m_fade(fadeTime, holdTime)
{
    // The curtain keeps the covered window's size rather than a monitor's.
    const URect& frame = covered->getFrame();
    int32 width = frame.right - frame.left;
    int32 height = frame.bottom - frame.top;
    setSizeLimits(URect(width, height, width, height));
    setSize(frame, false);
    m_fade.setSnapshot(adoptRef(PlatformInfo::instance()->grabScreen(frame)));
    m_fade.startHold(this);
}

UCurtainWindow::UCurtainWindow(const UCurtainWindow& other)
    : UFullScreenWindow(other)
    , IAnimationTarget()
    , m_fade(other.m_fade)
{
}

void UCurtainWindow::showCurtain(UWindow* covered, int32 fadeTime, int32 holdTime)
{
    if (!covered)
        return;
    OPtr<UCurtainWindow> curtain = adoptRef(new UCurtainWindow(covered, fadeTime, holdTime));
    UCurtainWindow* shown = curtain.get();
    shown->m_selfReference = std::move(curtain);
    shown->show();
}

void UCurtainWindow::closeNow()
{
    OPtr<UView> self = std::move(m_selfReference);
    UFullScreenWindow::closeNow();
}

tresult UCurtainWindow::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTarget>(iid, this, obj))
        return kResultOk;
    return UFullScreenWindow::queryInterface(iid, obj);
}

int32 UCurtainWindow::handleMessage(FMessage& message)
{
    if (m_fade.takeTimerMessage(message, this))
        return 1;
    return UFullScreenWindow::handleMessage(message);
}

bool UCurtainWindow::paint(const URect&)
{
    if (m_fade.getOpacity() != getOpacity())
        setOpacity(m_fade.getOpacity());
    if (UBitmap* snapshot = m_fade.getSnapshot()) {
        UDrawPort port(this);
        port.drawBitmapAt(snapshot, Point(0, 0), 0);
    }
    return true;
}

bool UCurtainWindow::setAnimatedValue(int32, double value)
{
    if (m_fade.stepFade(value))
        close();
    else
        invalidate();
    return true;
}

} // namespace Quillmark
