#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Answers how wide the content of a column is, for fitting the column to it.
class IColumnWidthProvider {
public:
    // The widest content of the column with that number, in pixels.
    virtual int32 getContentWidth(int32 columnNumber) = 0;

protected:
    ~IColumnWidthProvider() = default;
};

} // namespace Quillmark
