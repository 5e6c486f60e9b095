#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The source of a matrix value's cells, implemented outside the views (a module that fills
// a list): it is asked for each cell by row (from 0) and column name, and never needs to
// know about views. Each operation answers kResultOk on success.
class IMatrixDataProvider : public FUnknown {
public:
    static constexpr FUID iid { 0xB9A80B23, 0x7AF047EC, 0x9BEDD552, 0x548D1594 };

    // text stays valid while the cell is drawn.
    virtual tresult getText(int32 row, const char8* column, const char16*& text) = 0;
    virtual tresult setText(int32 row, const char8* column, const char16* text) = 0;
    virtual tresult getBool(int32 row, const char8* column, bool& yes) = 0;
    virtual tresult setBool(int32 row, const char8* column, bool yes) = 0;

protected:
    ~IMatrixDataProvider() = default;
};

} // namespace Quillmark
