#pragma once

#include "base/core/string/String.h"
#include "ui/graphics/bitmaps/UBitmapFill.h"
#include "ui/graphics/skin/USkinReloadListener.h"

namespace Quillmark {

// A fill whose colour is a named colour of the skin: the current skin's colour of that name,
// else the name read as a colour literal, else the fallback; looked up when it is made and
// again after every skin reload. A clone is a plain copy that no longer follows the skin.
// UI thread only.
class USkinBitmapFill : public UBitmapFill, public USkinReloadListener {
    QM_CLASS(USkinBitmapFill, UBitmapFill)
public:
    USkinBitmapFill(int32 width, int32 height, const char8* colourName, const UColor& fallback, float opacity);
    USkinBitmapFill& operator=(const USkinBitmapFill&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapFill(*this); }

    // Looks the colour up again.
    void onSkinReloaded() override;

    const String& getColorName() const { return m_colorName; }
    // 0xAARRGGBB.
    uint32 getFallback() const { return m_fallback; }

private:
    void resolve();

    String m_colorName;
    uint32 m_fallback;
};

} // namespace Quillmark
