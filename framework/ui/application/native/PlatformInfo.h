#pragma once

#include "base/core/object/FObject.h"
#include "ui/application/native/IPlatformInfo.h"

namespace Quillmark {

// The machine's answers of IPlatformInfo: the monitors come from PlatformScreen (the one
// headless monitor without a display), the names from the system. One exists, made on
// first use and kept to the end of the process.
class PlatformInfo : public FObject, public IPlatformInfo {
    QM_CLASS(PlatformInfo, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The decoration the window manager puts around windows, in pixels; none without a
    // display. The display's platform layer sets them.
    struct FrameMetrics {
        int32 edge = 0;
        int32 border = 0;
        int32 frame = 0;
        int32 caption = 0;
        int32 screenDepth = 32;
    };

    static IPlatformInfo* instance();
    static void setFrameMetrics(const FrameMetrics& metrics);
    // The decoration the window manager put around a framed window of the type (left, top,
    // right, bottom widths): document and modal windows give the edge and the caption,
    // floating windows the border; the frame itself counts as part of those.
    static void takeFrameExtents(int32 windowType, const Rect& extents);

    // The generation of the system: the one code this system has, which callers take as
    // newer than every generation they name.
    static constexpr int32 kUnknownGeneration = 9;
    static int32 getWindowsGeneration() { return kUnknownGeneration; }

    tresult queryInterface(const FUID& iid, void** obj) override;

    int32 getMonitorCount() override;
    int32 getPrimaryMonitorIndex() override;
    bool getMonitorRect(int32 index, bool workArea, Rect& rect) override;
    bool getScreenRect(Rect& rect) override;
    bool getApplicationRect(Rect& rect) override;
    bool getWindowFrameWidths(int32 windowType, uint32 style, Rect& widths) override;
    int32 getScreenDepth(int32 n) override;
    bool getUserName(String& name) override;
    bool getComputerName(String& name) override;
    bool getPlatformName(String& name) override;
    bool getOSName(String& name) override;
    bool getOSVersion(int32& major, int32& minor, int32& build) override;
    void showLastError() override;
    [[nodiscard]] UBitmap* grabScreen(const Rect& area) override;
};

} // namespace Quillmark
