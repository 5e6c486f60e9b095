#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmArray.h"
#include "ui/views/matrix/UMatrixDef.h"

namespace Quillmark {

class IMatrixDataProvider;
class UBitmap;
class UMatrixValue;
class UPlugColDef;

// The definition of a matrix value: it draws and toggles the cells through a data provider
// that it asks by row and column name, and hands the selected row to its value. The column
// number of a cell is the position of its column in declaration order. Without provider
// nothing is drawn and no click is taken; a provider's failure leaves the cell empty.
class UPlugMatrixDef : public UMatrixDef {
    QM_CLASS(UPlugMatrixDef, UMatrixDef)
public:
    // The owner (not counted) receives the selection; it may be null.
    explicit UPlugMatrixDef(UMatrixValue* owner);
    // Shares view, provider and owner, clones the columns.
    UPlugMatrixDef(const UPlugMatrixDef& other);
    UPlugMatrixDef& operator=(const UPlugMatrixDef&) = delete;
    ~UPlugMatrixDef() override;

    [[nodiscard]] CmObject* clone() const override { return new UPlugMatrixDef(*this); }

    // The text of the in-cell editor goes to the provider for the edited cell.
    void notify(CmObject* sender, int32 message) override;
    bool drawCell(UDrawPort& port, const URect& cell, int32 column, int32 row) override;
    // Opens the in-cell text editor over an editable text cell, or toggles an editable
    // yes/no cell; a click does either only when it is a double click with "doubleclick".
    // A keyboard move of an open editor opens the editor of a text cell but passes yes/no
    // cells by, so that moving through the table changes no data.
    bool editCell(const URect& cell, int32 column, int32 row, bool byKeyboard) override;
    // The view selected row: it becomes the owner's integer and the owner's target is told.
    bool select(int32 row) override;
    // The view gets the kept row count.
    void setMatrixView(UMatrixView* view) override;

    // The column holds a reference to bitmap (may be null).
    void declareColumn(const char8* name, uint32 kindAndFlags, int32 alignment, UBitmap* bitmap);
    // The first column of that name (case-sensitive), -1 when none.
    int32 findColumn(const char8* name) const;
    int32 getColumnCount() const { return m_columns.count(); }
    // Null outside the columns.
    UPlugColDef* getColumn(int32 index) const;

    // The old provider is released, the new one gets a reference.
    void setProvider(IMatrixDataProvider* provider);
    IMatrixDataProvider* getProvider() const { return m_provider; }
    UMatrixValue* getOwner() const { return m_owner; }
    void setOwner(UMatrixValue* owner) { m_owner = owner; }
    int32 getKeptRowCount() const { return m_rowCount; }
    void keepRowCount(int32 count) { m_rowCount = count; }

private:
    bool isOwnerEnabled() const;
    void drawBoolCell(UDrawPort& port, const URect& cell, const UPlugColDef& column, int32 row, bool yes);
    bool editTextCell(const URect& cell, int32 columnIndex, const UPlugColDef& column, int32 row, bool byKeyboard);
    bool toggleBoolCell(const UPlugColDef& column, int32 row);

    IPtr<IMatrixDataProvider> m_provider;
    UMatrixValue* m_owner;
    CmArray m_columns;
    int32 m_rowCount = 0;
    // The text cell of the open in-cell editor; -1 when none was opened.
    int32 m_editRow = -1;
    int32 m_editColumn = -1;
};

} // namespace Quillmark
