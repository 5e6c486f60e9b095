#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/devices/UOffscreen.h"

namespace Quillmark {

class IPlatformWindow;

// The device of an overlay window: it draws into the platform window's layer, and when
// it goes, the finished drawing is handed to the platform window to be composited: by the
// last of the devices open on the same window (UI thread only), so that nested drawing
// passes composite once. The device holds a reference to the platform window.
class OverlayLayerDevice : public UOffscreen {
    QM_CLASS(OverlayLayerDevice, UOffscreen)
public:
    // layer is platformWindow's getLayeredDC.
    OverlayLayerDevice(UBitmap* layer, IPlatformWindow* platformWindow);
    OverlayLayerDevice(const OverlayLayerDevice&) = delete;
    OverlayLayerDevice& operator=(const OverlayLayerDevice&) = delete;
    ~OverlayLayerDevice() override;

    [[nodiscard]] CmObject* clone() const override { return nullptr; }

private:
    IPtr<IPlatformWindow> m_platformWindow;
};

} // namespace Quillmark
