#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IFileIterator;
}

namespace Quillmark::Graphics {

class IFontFamily;

// The font families known to a back end.
class IFontCollection : public FUnknown {
public:
    static constexpr FUID iid { 0x498712FC, 0x30B34272, 0xA38145BC, 0x34991F83 };

    virtual int32 countFamilies() = 0;
    // Null outside 0 to count - 1; no extra reference.
    virtual IFontFamily* getFamily(int32 index) = 0;
    // Letter case is ignored; no extra reference.
    virtual IFontFamily* findFamily(const char16* name) = 0;
    // Makes the ".ttf" files of the folder that the iterator lists available to this
    // process only: 0 when at least one font was added, else 1.
    virtual tresult addFontFolder(IFileIterator* folder) = 0;

protected:
    ~IFontCollection() = default;
};

} // namespace Quillmark::Graphics
