/*
 * Answers questions about the machine: monitors and screenshots through PlatformScreen, names and
 * versions through the platform layer, window decoration from one shared metrics record. That
 * record is written by setFrameMetrics or takeFrameExtents and read by getWindowFrameWidths and
 * getScreenDepth, so their answers are the defaults until one of the writers has run. The error
 * box is the one part that opens a window, and it runs inside a modal session.
 */
#include "ui/application/native/PlatformInfo.h"

#include "base/core/runtime/Alert.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "platform/network/Socket.h"
#include "platform/system/SystemError.h"
#include "platform/system/SystemInfo.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/ModalSession.h"
#include "ui/views/window/PlatformScreen.h"

#include <optional>
#include <string>

namespace Quillmark {
namespace {

PlatformInfo::FrameMetrics& frameMetrics()
{
    static PlatformInfo::FrameMetrics metrics;
    return metrics;
}

bool assignSystemText(String& target, const std::optional<std::string>& text)
{
    // Without a system answer the target keeps its old text, and the caller gets false.
    if (!text)
        return false;
    target.assign(text->c_str());
    target.toWideString(kCodePageUtf8);
    return true;
}

} // namespace

IPlatformInfo* PlatformInfo::instance()
{
    static PlatformInfo info;
    return &info;
}

void PlatformInfo::setFrameMetrics(const FrameMetrics& metrics)
{
    frameMetrics() = metrics;
}

void PlatformInfo::takeFrameExtents(int32 windowType, const Rect& extents)
{
    FrameMetrics& metrics = frameMetrics();
    switch (windowType) {
    case UWindow::kDocument:
    case UWindow::kModal:
        // The measured widths already include the frame, so it is zeroed, else
        // getWindowFrameWidths would add it twice. Extents of 4 left and 28 top give edge 4 and
        // caption 24, which that method turns back into 4, 28, 4, 4.
        metrics.frame = 0;
        metrics.edge = extents.left;
        metrics.caption = extents.top - extents.left;
        break;
    case UWindow::kFloating:
        metrics.frame = 0;
        metrics.border = extents.left;
        break;
    default:
        break;
    }
}

tresult PlatformInfo::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformInfo>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int32 PlatformInfo::getMonitorCount()
{
    return PlatformScreen::getMonitorCount();
}

int32 PlatformInfo::getPrimaryMonitorIndex()
{
    // With one monitor or none the index is 0 without asking the screen.
    if (getMonitorCount() <= 1)
        return 0;
    return PlatformScreen::getPrimaryMonitor();
}

bool PlatformInfo::getMonitorRect(int32 index, bool workArea, Rect& rect)
{
    return PlatformScreen::getMonitorRect(index, rect, workArea);
}

bool PlatformInfo::getScreenRect(Rect& rect)
{
    rect = PlatformScreen::getScreenRect();
    return true;
}

bool PlatformInfo::getApplicationRect(Rect& rect)
{
    UApplication* application = UApplication::instance();
    UDesktop* desktop = UDesktop::instance();
    UWindow* frame = desktop ? desktop->getFrameWindow() : nullptr;
    // Only a stand-alone program with a frame window has an area of its own; in every other case
    // the whole screen is the answer.
    if (!application || application->getMode() != UApplication::kStandAlone || !frame)
        return getScreenRect(rect);
    UPoint origin(0, 0);
    // Turns the client area's corner into screen coordinates in place: a corner at 100, 50 with a
    // frame of 800 x 600 gives the rectangle 100, 50, 900, 650.
    frame->clientToScreen(origin);
    rect = Rect(origin.x, origin.y, origin.x + frame->getWidth(), origin.y + frame->getHeight());
    return true;
}

bool PlatformInfo::getWindowFrameWidths(int32 windowType, uint32 style, Rect& widths)
{
    // When the answer is false, here or for an unlisted window type, widths is left untouched.
    if (!(style & UWindow::kFrame))
        return false;
    const FrameMetrics& metrics = frameMetrics();
    int32 line = 0;
    switch (windowType) {
    case UWindow::kDocument:
    case UWindow::kModal:
        line = metrics.edge;
        break;
    case UWindow::kFloating:
    case UWindow::kPopup:
        line = metrics.border;
        break;
    default:
        return false;
    }
    int32 side = line + metrics.frame;
    widths = Rect(side, side + metrics.caption, side, side);
    return true;
}

int32 PlatformInfo::getScreenDepth(int32 n)
{
    // Only a negative n reads the stored depth; from 0 up the answer is fixed at 32.
    return n >= 0 ? 32 : frameMetrics().screenDepth;
}

bool PlatformInfo::getUserName(String& name)
{
    return assignSystemText(name, platform::userName());
}

bool PlatformInfo::getComputerName(String& name)
{
    return assignSystemText(name, platform::hostName());
}

bool PlatformInfo::getPlatformName(String& name)
{
    // The pointer size tells how this program was built, not what the system could run.
    name.assign(sizeof(void*) == 8 ? "Linux64" : "Linux32");
    return true;
}

bool PlatformInfo::getOSName(String& name)
{
    std::optional<platform::SystemVersion> version = platform::systemVersion();
    name.assign(version ? version->name.c_str() : "Linux");
    return true;
}

bool PlatformInfo::getOSVersion(int32& major, int32& minor, int32& build)
{
    std::optional<platform::SystemVersion> version = platform::systemVersion();
    // An unknown version is reported as zeros, still with true, so callers can't tell it from the
    // result.
    major = version ? version->major : 0;
    minor = version ? version->minor : 0;
    build = version ? version->build : 0;
    return true;
}

void PlatformInfo::showLastError()
{
    // Taken before anything else here, since later system calls may replace the last error.
    platform::SystemError error = platform::SystemError::last();
    if (!error.failed())
        return;
    String text("Error: ");
    text.append(error.text().c_str());
    text.toWideString(kCodePageUtf8);
    // The box belongs to the window the user works in and keeps the palettes still.
    void* savedOwner = nullptr;
    void* owner = nullptr;
    // The null owner lets the session choose one. What it puts in savedOwner must reach
    // endModalSession, so no return may come between the two calls.
    ModalSession::beginModalSession(savedOwner, owner);
    showAlert(text.wideText(), kAlertWarning, nullptr);
    ModalSession::endModalSession(savedOwner);
}

UBitmap* PlatformInfo::grabScreen(const Rect& area)
{
    // An empty area yields no bitmap, so callers must be ready for null.
    if (area.isEmpty())
        return nullptr;
    return PlatformScreen::createScreenshot(&area);
}

} // namespace Quillmark
