/*
 * Hands the views layer its column headers as plain views; the setter casts back, so a null header
 * or one of another class stays untouched.
 */
#include "ui/application/lists/ColumnViewMaker.h"

#include "ui/application/lists/UColumnView.h"

namespace Quillmark {

OPtr<UView> ColumnViewMaker::makeHeader(const URect& frame, UColumnList* list, UView* owner)
{
    return adoptRef(new UColumnView(frame, list, owner));
}

void ColumnViewMaker::setHeaderColumns(UView* header, UColumnList* list)
{
    if (auto* columnView = dynamic_cast<UColumnView*>(header))
        columnView->setColumnList(list);
}

} // namespace Quillmark
