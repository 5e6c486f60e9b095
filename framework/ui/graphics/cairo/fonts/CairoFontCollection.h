#pragma once

#include "ui/graphics/interfaces/IFontCollection.h"
#include "ui/graphics/cairo/fonts/CairoFontFamily.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

#include <string>

namespace Quillmark::Graphics {

// The font families that fontconfig offers the back end, in the font map's order, and a
// default family, fontconfig's choice for a sans-serif text. A name that no family has is
// resolved as fontconfig resolves it (its aliases and metric-compatible substitutes), so
// a face is always found.
class CairoFontCollection : public FObject, public IFontCollection {
    QM_CLASS(CairoFontCollection, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // A font file that is not a regular file, or larger than this, is not added (a line on
    // the debugging output names it).
    static constexpr int64 kMaxFontFileBytes = 64 << 20;

    CairoFontCollection();
    CairoFontCollection(const CairoFontCollection&) = delete;
    CairoFontCollection& operator=(const CairoFontCollection&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // The default family is not counted.
    int32 countFamilies() override { return m_families.count(); }
    IFontFamily* getFamily(int32 index) override;
    IFontFamily* findFamily(const char16* name) override;
    tresult addFontFolder(IFileIterator* folder) override;

private:
    ~CairoFontCollection() override = default;

    // Appends the families of the font map whose names are not known yet.
    void enumerateFamilies();
    CairoFontFamily* findByName(const char16* name);
    // The family fontconfig picks for the name, or the default one.
    CairoFontFamily* resolve(const char16* name);
    // Adds a font file to the configuration; false when it is not a usable font, not a
    // regular file or larger than kMaxFontFileBytes.
    static bool addFontFile(const std::string& path);

    TArray<IPtr<CairoFontFamily>> m_families;
    IPtr<CairoFontFamily> m_defaultFamily;
};

} // namespace Quillmark::Graphics
