#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UPoint;

// The rows of a tree-like popup content as the tree popup selector asks for them; the
// content view implements it. Rows are numbered from 0; -1 is none.
class IPopupRows {
public:
    virtual ~IPopupRows() = default;
    // point in the content's coordinates; -1 off the rows.
    virtual int32 popupRowAt(const UPoint& point) = 0;
    virtual void selectPopupRow(int32 row, bool on) = 0;
    virtual int32 getPopupCurrentRow() = 0;
    // True when the content consumed the click itself.
    virtual bool popupClick(UPoint& point) = 0;
};

} // namespace Quillmark
