#pragma once

#include "ui/graphics/interfaces/IFontFamily.h"
#include "ui/graphics/interfaces/LogFont.h"
#include "base/core/object/FObject.h"
#include "base/core/string/String.h"

namespace Quillmark::Graphics {

// A font family of the Cairo back end, known by its name; faces of it are laid out by
// Pango, which picks the installed files through fontconfig.
class CairoFontFamily : public FObject, public IFontFamily {
    QM_CLASS(CairoFontFamily, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit CairoFontFamily(const char16* name);
    CairoFontFamily(const CairoFontFamily&) = delete;
    CairoFontFamily& operator=(const CairoFontFamily&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    const char16* getName() override { return m_name.wideText(); }
    // A face of the size in whole pixels (cut) and the style's bold and italic bits.
    [[nodiscard]] IFontFace* createFontFace(double size, int32 style) override;

    // The platform description a face of this family starts from.
    const LogFont& getLogFont() const { return m_logFont; }

private:
    ~CairoFontFamily() override = default;

    String m_name;
    LogFont m_logFont;
};

} // namespace Quillmark::Graphics
