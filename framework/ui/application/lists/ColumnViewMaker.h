#pragma once

#include "ui/views/lists/IColumnHeaderMaker.h"

namespace Quillmark {

// Makes UColumnView headers for the tables of the views layer.
class ColumnViewMaker : public IColumnHeaderMaker {
public:
    OPtr<UView> makeHeader(const URect& frame, UColumnList* list, UView* owner) override;
    void setHeaderColumns(UView* header, UColumnList* list) override;
};

} // namespace Quillmark
