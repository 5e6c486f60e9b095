/*
 * Puts a physical device on a bitmap's image and ties a view to it from construction to
 * destruction.
 */
#include "ui/graphics/devices/UOffscreen.h"

#include "base/core/runtime/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/IDeviceView.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"

namespace Quillmark {

UOffscreen::UOffscreen(UBitmap* bitmap, IDeviceView* view)
    : m_bitmap(bitmap)
{
    QM_ASSERT(bitmap);
    Graphics::IGraphicsFactory* factory = Graphics::getGraphicsFactory(true);
    if (factory && bitmap && bitmap->getImage())
        adoptBackEnd(factory->createBitmapDevice(bitmap->getImage()));
    // Without a back end m_view stays null, so the view is never told and the destructor has
    // nothing to undo.
    if (!view || !getBackEnd())
        return;
    m_view = view;
    view->linkDrawDevice(this, true);
    m_told = true;
}

UOffscreen::~UOffscreen()
{
    if (m_view && m_told)
        m_view->linkDrawDevice(this, false);
}

} // namespace Quillmark
