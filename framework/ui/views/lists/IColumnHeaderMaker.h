#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class UColumnList;
class UView;

// Makes the header strip that tables show over their columns. The header view belongs to
// the application layer, above the tables; that layer installs its maker with
// setColumnHeaderMaker. Without a maker tables have no header.
class IColumnHeaderMaker {
public:
    // A header over the list that follows the owner's width, for the caller.
    virtual OPtr<UView> makeHeader(const URect& frame, UColumnList* list, UView* owner) = 0;
    // Hands a new list to a header this maker made.
    virtual void setHeaderColumns(UView* header, UColumnList* list) = 0;

protected:
    ~IColumnHeaderMaker() = default;
};

// Null while no maker is installed.
IColumnHeaderMaker* columnHeaderMaker();
void setColumnHeaderMaker(IColumnHeaderMaker* maker);

} // namespace Quillmark
