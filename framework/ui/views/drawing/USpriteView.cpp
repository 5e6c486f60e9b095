/*
 * Paints a sprite's view: draw works out which part of the host is visible, expresses it in this
 * view's coordinates, clips a port to it and hands that port to the sprite. Without a sprite, host
 * or callback it paints nothing.
 */
#include "ui/views/drawing/USpriteView.h"

#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/drawing/USprite.h"

#include <algorithm>

namespace Quillmark {

USpriteView::USpriteView(const URect& frame, USprite* sprite)
    : UView(frame, nullptr)
    , m_sprite(sprite)
{
}

USpriteView::USpriteView(const USpriteView& other)
    : UView(other)
    , m_sprite(nullptr)
{
}

bool USpriteView::draw(const URect&)
{
    UView* host = m_sprite ? m_sprite->getHost() : nullptr;
    if (!host || !m_sprite->hasDrawCallback())
        return true;
    UDrawPort port(this);
    // The host's visible part, from its client coordinates into this view's.
    URect visible;
    host->getVisibleRect(visible);
    UPoint hostOffset;
    host->addWindowOffset(hostOffset);
    UPoint ownOffset;
    addWindowOffset(ownOffset);
    // Both offsets are measured in the window, so their difference converts between the views:
    // visible.left 0 with host offset 100 and own offset 130 gives -30, which the clip below
    // raises to client.left.
    visible.moveTo(Point(visible.left + hostOffset.x - ownOffset.x, visible.top + hostOffset.y - ownOffset.y));
    URect client;
    getClientSize(client);
    Rect clip(std::max(visible.left, client.left), std::max(visible.top, client.top),
        std::min(visible.right, client.right), std::min(visible.bottom, client.bottom));
    // Rectangles that do not overlap would give negative sizes; this makes them empty.
    clip.right = std::max(clip.right, clip.left);
    clip.bottom = std::max(clip.bottom, clip.top);
    port.setClipRect(clip);
    m_sprite->drawContent(port);
    return true;
}

} // namespace Quillmark
