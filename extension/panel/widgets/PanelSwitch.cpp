#include "extension/panel/widgets/PanelSwitch.h"

#include "base/core/geometry/Rect.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmapCache.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/views/drawing/UDrawPort.h"

using namespace Quillmark;

PanelSwitch::~PanelSwitch()
{
    dropDimmedImage();
}

void PanelSwitch::dropDimmedImage()
{
    DerivedBitmapCache::releaseEntry(m_dimmedImage);
}

void PanelSwitch::setImage(UBitmap* image)
{
    dropDimmedImage();
    USwitch::setImage(image);
}

bool PanelSwitch::drawFrame(UDrawPort* port, int32 mode)
{
    if (!(mode & (kDrawInactive | kDrawDisabled)) || !getImage() || !port)
        return USwitch::drawFrame(port, mode);
    if (!m_dimmedImage)
        m_dimmedImage = getDesaturatedBitmap(getImage(), kDimmedGray, kDimmedAlpha);
    if (!m_dimmedImage)
        return false;
    int32 top = getFrameHeight() * getFrameNumber();
    port->drawBitmap(m_dimmedImage.get(), Rect(0, top, getWidth(), top + getHeight()),
        Rect(0, 0, getWidth(), getHeight()), 0);
    return true;
}
