#pragma once

#include "base/core/object/OPtr.h"
#include "ui/controls/textures/UTexture.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// A view filled by its texture and nothing else; without a texture it draws nothing.
class UTextureView : public UView {
    QM_CLASS(UTextureView, UView)
public:
    // Takes over the caller's reference to texture, which may be null.
    UTextureView(const URect& rect, UTexture* texture);
    // Shares the texture.
    UTextureView(const UTextureView& other);
    UTextureView& operator=(const UTextureView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UTextureView(*this); }

    UTexture* getTexture() const { return m_texture; }
    bool draw(const URect& update) override;

private:
    OPtr<UTexture> m_texture;
};

} // namespace Quillmark
