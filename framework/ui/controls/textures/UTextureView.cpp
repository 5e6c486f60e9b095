#include "ui/controls/textures/UTextureView.h"

#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

UTextureView::UTextureView(const URect& rect, UTexture* texture)
    : UView(rect, nullptr)
    , m_texture(texture, Adopt)
{
}

UTextureView::UTextureView(const UTextureView& other)
    : UView(other)
    , m_texture(other.m_texture)
{
}

bool UTextureView::draw(const URect& update)
{
    if (m_texture) {
        UDrawPort port(this);
        m_texture->drawIn(port, *this, Rect(0, 0, getWidth(), getHeight()), update);
    }
    return UView::draw(update);
}

} // namespace Quillmark
