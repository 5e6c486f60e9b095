#include "ui/views/window/OverlayLayerDevice.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/IRedrawCollector.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

namespace {

// The platform windows of the devices that live now, one entry per device: only the
// last device of a window composites it.
std::vector<IPlatformWindow*>& openLayers()
{
    static std::vector<IPlatformWindow*> layers;
    return layers;
}

} // namespace

OverlayLayerDevice::OverlayLayerDevice(UBitmap* layer, IPlatformWindow* platformWindow)
    : UOffscreen(layer)
    , m_platformWindow(platformWindow)
{
    openLayers().push_back(platformWindow);
}

OverlayLayerDevice::~OverlayLayerDevice()
{
    // The back end goes first, so that the layer holds every pixel drawn.
    adoptBackEnd(nullptr);
    std::vector<IPlatformWindow*>& layers = openLayers();
    layers.erase(std::find(layers.begin(), layers.end(), m_platformWindow.get()));
    if (std::find(layers.begin(), layers.end(), m_platformWindow.get()) != layers.end())
        return;
    OPtr<IRedrawCollector> collector = adoptRef(queryInterfaceOf<IRedrawCollector>(m_platformWindow.get()));
    if (collector)
        collector->redraw(getBitmap());
}

} // namespace Quillmark
