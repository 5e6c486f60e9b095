#include "ui/views/window/OverlayLayerDevice.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/IRedrawCollector.h"

namespace Quillmark {

OverlayLayerDevice::OverlayLayerDevice(UBitmap* layer, IPlatformWindow* platformWindow)
    : UOffscreen(layer)
    , m_platformWindow(platformWindow)
{
}

OverlayLayerDevice::~OverlayLayerDevice()
{
    // The back end goes first, so that the layer holds every pixel drawn.
    adoptBackEnd(nullptr);
    OPtr<IRedrawCollector> collector = adoptRef(queryInterfaceOf<IRedrawCollector>(m_platformWindow.get()));
    if (collector)
        collector->redraw(getBitmap());
}

} // namespace Quillmark
