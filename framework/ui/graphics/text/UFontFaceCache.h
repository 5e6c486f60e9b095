#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {

namespace Graphics {
class IFontFace;
class IFontFamily;
}

// The process-wide cache of back-end font faces, one per face name, size and full style.
// It only grows, until a miss finds kLimit entries: then it is emptied first. Released
// when the module ends, releasing its faces.
class UFontFaceCache : public FObject {
    QM_CLASS(UFontFaceCache, FObject)
public:
    static constexpr int32 kLimit = 50;

    // The cache; none once the module ends.
    static UFontFaceCache* instance();

    // The face of the name (empty: the family "default"), size and style, made by the
    // graphics factory's font collection on a miss; null when none can be made. The cache
    // keeps its reference; the caller adds its own.
    Graphics::IFontFace* get(const String& name, int32 size, uint16 style);
    // The same for a family; its name is the key.
    Graphics::IFontFace* getForFamily(Graphics::IFontFamily* family, int32 size, uint16 style);
    // Releases every face. True.
    bool clear();
    int32 count() const { return static_cast<int32>(m_entries.size()); }

private:
    struct Entry {
        String name;
        int32 size;
        uint16 style;
        IPtr<Graphics::IFontFace> face;
    };

    Graphics::IFontFace* find(const String& name, int32 size, uint16 style) const;
    Graphics::IFontFace* make(const String& name, Graphics::IFontFamily* family, int32 size, uint16 style);

    std::vector<Entry> m_entries;
};

} // namespace Quillmark
