#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class String;
class UBitmap;

// What the framework asks about the machine: its monitors and screen, the frames of
// windows, the colour depth, the user, computer and system names. The operations keep this
// order.
class IPlatformInfo : public FUnknown {
public:
    static constexpr FUID iid { 0x62500DD3, 0x6F164BFA, 0xA4360878, 0xBED83119 };

    virtual int32 getMonitorCount() = 0;
    // 0 with at most one monitor.
    virtual int32 getPrimaryMonitorIndex() = 0;
    // False for an index outside the monitors.
    virtual bool getMonitorRect(int32 index, bool workArea, Rect& rect) = 0;
    // The rectangle that holds every monitor; true.
    virtual bool getScreenRect(Rect& rect) = 0;
    // The frame window's client area on the screen in a stand-alone program, else the
    // screen; true.
    virtual bool getApplicationRect(Rect& rect) = 0;
    // The widths of a framed window's decoration on each side (top includes the title
    // bar); false for an unframed window and for window types without a frame.
    virtual bool getWindowFrameWidths(int32 windowType, uint32 style, Rect& widths) = 0;
    // 32 for n of 0 or more; for a negative n the bits per pixel of the screen.
    virtual int32 getScreenDepth(int32 n) = 0;
    virtual bool getUserName(String& name) = 0;
    virtual bool getComputerName(String& name) = 0;
    virtual bool getPlatformName(String& name) = 0;
    virtual bool getOSName(String& name) = 0;
    virtual bool getOSVersion(int32& major, int32& minor, int32& build) = 0;
    // Writes the text of the calling thread's last system error to the log.
    virtual void showLastError() = 0;
    // A picture of the screen area; the caller owns it. Null for an empty area.
    [[nodiscard]] virtual UBitmap* grabScreen(const Rect& area) = 0;

protected:
    ~IPlatformInfo() = default;
};

} // namespace Quillmark
