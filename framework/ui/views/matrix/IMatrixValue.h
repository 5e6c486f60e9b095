#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IMatrixDataProvider;

// A matrix value as its data provider reaches it: the provider, the row count, and the
// selection and redrawing of the rows of the view that shows it. Without a view the row
// operations do nothing and the queries answer false or -1. The operations keep this order.
class IMatrixValue : public FUnknown {
public:
    static constexpr FUID iid { 0x27394E7F, 0x5D124630, 0x9A0A04BB, 0xC58F9AAF };

    // The old provider is released; the new one gets a reference (null for none).
    virtual void setProvider(IMatrixDataProvider* provider) = 0;
    // The current count redraws every row; another one becomes the view's row count.
    virtual void setRowCount(int32 count) = 0;
    // -1: every row.
    virtual void invalidateRow(int32 row) = 0;
    // -1: every row.
    virtual void selectRow(int32 row) = 0;
    // -1: every row.
    virtual void deselectRow(int32 row) = 0;
    // The view's row count, else the count kept for the view to come.
    virtual int32 getRowCount() = 0;
    virtual bool isRowSelected(int32 row) = 0;
    // The first selected row; -1 without a view or selection.
    virtual int32 getSelectedRow() = 0;
    // Scrolls the cell into view; an unknown column name counts as the first column.
    virtual void showCell(const char8* column, int32 row) = 0;

protected:
    ~IMatrixValue() = default;
};

} // namespace Quillmark
