#pragma once

#include "base/core/object/FObject.h"
#include "base/core/string/String.h"
#include "ui/views/matrix/IMatrixDataProvider.h"

#include <vector>

namespace Quillmark {
class IMatrixValue;
}

namespace RUX_HardwareSetup::DirectMonitoring {

// One row of the direct-monitoring matrix: a bus (its registry id, a multiple of 128) or one
// of its speakers (the bus id plus 1, 2, ..., with the bus id as parent).
struct MatrixRow {
    static constexpr Quillmark::int32 kBusRow = 1;
    static constexpr Quillmark::int32 kSpeakerRow = 2;

    Quillmark::int32 id = -1;
    // Bus rows: whether the bus's speaker rows show.
    bool expanded = false;
    // Speaker rows: whether the speaker's Dante connection is available.
    bool available = false;
    Quillmark::int32 kind = kBusRow;
    Quillmark::String busName;
    Quillmark::String busType;
    Quillmark::String devicePort;
    Quillmark::String connectedTo;
    Quillmark::int32 parent = -1;
};

// The rows of the direct-monitoring page's matrix value and their cells as the matrix
// asks for them by position and column name. Bus rows always show; a speaker row shows
// while the bus row before it is expanded; positions count the rows that show. Made over
// the page's matrix value, whose provider it is until detach(); the page owns it. Main
// thread only.
class MatrixDef final : public Quillmark::FObject, public Quillmark::IMatrixDataProvider {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Becomes the matrix's provider and publishes the empty rows.
    explicit MatrixDef(Quillmark::IMatrixValue& matrix);
    MatrixDef(const MatrixDef&) = delete;
    MatrixDef& operator=(const MatrixDef&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // "Bus Name", "Bus Type", "Device Port" and "Connected To" of the row shown at the
    // position; kResultFalse for another column or no such row.
    Quillmark::tresult getText(Quillmark::int32 row, const Quillmark::char8* column, const Quillmark::char16*& text) override;
    Quillmark::tresult setText(Quillmark::int32, const Quillmark::char8*, const Quillmark::char16*) override
    {
        return Quillmark::kResultFalse;
    }
    // "Expand" of a bus row, "dmAvailable" of a speaker row; kResultFalse otherwise.
    Quillmark::tresult getBool(Quillmark::int32 row, const Quillmark::char8* column, bool& yes) override;
    Quillmark::tresult setBool(Quillmark::int32, const Quillmark::char8*, bool) override { return Quillmark::kResultFalse; }

    // A row whose id is present is dropped; an added row takes the first row's expanded flag.
    void addRow(MatrixRow row);
    void clear() { m_rows.clear(); }
    // Every bus row expanded or collapsed, and the count published.
    void expandAll(bool expanded);
    // The first bus row's flag; true without one.
    bool firstBusExpanded() const;
    // The number of rows that show, given to the matrix.
    void publishRowCount();
    // Gives the matrix up; the page's teardown calls it.
    void detach();

    const std::vector<MatrixRow>& rows() const { return m_rows; }
    Quillmark::int32 visibleCount() const;
    // The row shown at the position, or null.
    const MatrixRow* visibleRow(Quillmark::int32 position) const;

private:
    ~MatrixDef() override = default;

    Quillmark::IMatrixValue* m_matrix;
    std::vector<MatrixRow> m_rows;
};

} // namespace RUX_HardwareSetup::DirectMonitoring
