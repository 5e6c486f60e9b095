#pragma once

#include "base/core/string/String.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// A colour that the skin gives by name and that follows every skin reload, so that a
// control may keep one as a static object: the current skin's colour of that name, else
// the name read as a colour literal, else the default given at construction. It reports
// itself as a plain UColor, and a clone is a plain copy of the colour it resolves to now.
// UI thread only.
class UNamedColor : public UColor, public USkinReloadListener {
public:
    UNamedColor(const char8* name, StandardColor standardDefault);
    UNamedColor(const char8* name, const UColor& defaultColor);

    // Resolves the name again.
    void onSkinReloaded() override;

    const String& getName() const { return m_name; }
    // 0xAARRGGBB.
    uint32 getDefault() const { return m_default; }

private:
    void resolve();

    String m_name;
    uint32 m_default;
};

} // namespace Quillmark
