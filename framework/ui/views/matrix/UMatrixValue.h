#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/views/matrix/IMatrixValue.h"

namespace Quillmark {

class UMatrixView;
class UPlugMatrixDef;

// An integer value that stands for a table whose rows come from a data provider: its
// integer is the selected row of the matrix view that shows its definition. It is what a
// skin "matrix" element binds to, and a module gets one by class id and fills it through
// IMatrixValue. The minimum is 0; the maximum is the row count less one.
class UMatrixValue : public UIntValue, public IMatrixValue {
    QM_CLASS(UMatrixValue, UIntValue)
    QM_REFCOUNT_METHODS(UIntValue)
public:
    static constexpr FUID kClassId { 0xC1B3E7B4, 0x72C54C60, 0x8ED701E1, 0xDA039AB6 };

    // With a new definition: no provider, no columns, no rows.
    UMatrixValue();
    // Shares the definition, whose owner stays the copied value.
    UMatrixValue(const UMatrixValue& other);
    UMatrixValue& operator=(const UMatrixValue&) = delete;
    // A definition that still names this value as its owner forgets it.
    ~UMatrixValue() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UMatrixValue(*this); }

    UPlugMatrixDef* getDefinition() const { return m_definition; }

    // The view's selected row (0 without a view).
    int32 getValue() override;
    // Makes row the view's only selected row.
    void setValue(int32 row) override;
    int32 getMin() override { return 0; }
    // The minimum stays 0.
    void setMin(int32) override { }
    int32 getMax() override { return getRowCount() - 1; }
    // The view gets maximum + 1 rows.
    void setMax(int32 maximum) override;
    // A change redraws the view.
    void setEnabled(bool enabled) override;

    // IMatrixValue.
    void setProvider(IMatrixDataProvider* provider) override;
    void setRowCount(int32 count) override;
    void invalidateRow(int32 row) override;
    void selectRow(int32 row) override;
    void deselectRow(int32 row) override;
    int32 getRowCount() override;
    bool isRowSelected(int32 row) override;
    int32 getSelectedRow() override;
    void showCell(const char8* column, int32 row) override;

    // The selected row from the view: stored as the integer (within the rows, telling the
    // dependents of a change), then the target is told.
    void takeSelection(int32 row);

private:
    UMatrixView* view() const;

    IPtr<UPlugMatrixDef> m_definition;
};

} // namespace Quillmark
