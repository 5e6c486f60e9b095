/*
 * Holds the rows of the matrix in one flat list, each bus row followed by its speaker rows, and
 * answers the matrix's questions by visible position. visibleCount and visibleRow walk the list
 * with the same visibility rule and must stay in agreement, since the matrix asks for positions
 * within the count it was given. addRow and clear do not tell the matrix anything, so whoever
 * changes the rows calls publishRowCount afterwards.
 */
#include "extension/iounit/setup/DirectMonitoringMatrixDef.h"

#include "ui/views/matrix/IMatrixValue.h"

#include <algorithm>
#include <cstring>

using namespace Quillmark;

namespace RUX_HardwareSetup::DirectMonitoring {

namespace {

// Pairs a column name with the MatrixRow member that holds its text, so a further text column
// needs only an entry here.
const struct {
    const char8* column;
    String MatrixRow::*text;
} kTextColumns[] = {
    { "Bus Name", &MatrixRow::busName },
    { "Bus Type", &MatrixRow::busType },
    { "Device Port", &MatrixRow::devicePort },
    { "Connected To", &MatrixRow::connectedTo },
};

constexpr const char8* kExpandColumn = "Expand";
constexpr const char8* kAvailableColumn = "dmAvailable";

bool isColumn(const char8* column, const char8* name)
{
    return column && std::strcmp(column, name) == 0;
}

} // namespace

MatrixDef::MatrixDef(IMatrixValue& matrix)
    : m_matrix(&matrix)
{
    // Set before the count is published, so the matrix already has a provider to ask when it
    // learns of rows.
    m_matrix->setProvider(this);
    publishRowCount();
}

tresult MatrixDef::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMatrixDataProvider>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int32 MatrixDef::visibleCount() const
{
    int32 count = 0;
    bool shown = true;
    for (const MatrixRow& row : m_rows) {
        // Each bus row sets the visibility of the rows up to the next bus. An expanded bus with
        // two speakers and a collapsed one with six count 1 + 2 + 1 = 4.
        if (row.kind == MatrixRow::kBusRow)
            shown = row.expanded;
        if (row.kind == MatrixRow::kBusRow || shown)
            ++count;
    }
    return count;
}

const MatrixRow* MatrixDef::visibleRow(int32 position) const
{
    bool shown = true;
    for (const MatrixRow& row : m_rows) {
        if (row.kind == MatrixRow::kBusRow)
            shown = row.expanded;
        if (row.kind != MatrixRow::kBusRow && !shown)
            continue;
        // Only visible rows use up the position: in a list of an expanded bus with two speakers
        // and a second bus, position 3 is the second bus. A negative position finds no row.
        if (position-- == 0)
            return &row;
    }
    return nullptr;
}

tresult MatrixDef::getText(int32 position, const char8* column, const char16*& text)
{
    const MatrixRow* row = visibleRow(position);
    if (!row)
        return kResultFalse;
    for (const auto& entry : kTextColumns) {
        if (isColumn(column, entry.column)) {
            // The pointer leads into the row's own string, so it must not be used after the rows
            // change.
            text = (row->*entry.text).text();
            return kResultOk;
        }
    }
    return kResultFalse;
}

tresult MatrixDef::getBool(int32 position, const char8* column, bool& yes)
{
    const MatrixRow* row = visibleRow(position);
    if (!row)
        return kResultFalse;
    if (isColumn(column, kExpandColumn) && row->kind == MatrixRow::kBusRow) {
        yes = row->expanded;
        return kResultOk;
    }
    if (isColumn(column, kAvailableColumn) && row->kind == MatrixRow::kSpeakerRow) {
        yes = row->available;
        return kResultOk;
    }
    return kResultFalse;
}

void MatrixDef::addRow(MatrixRow row)
{
    if (std::any_of(m_rows.begin(), m_rows.end(), [&row](const MatrixRow& kept) { return kept.id == row.id; }))
        return;
    // The flag set by the caller therefore counts only for the first row after a clear.
    if (!m_rows.empty())
        row.expanded = m_rows.front().expanded;
    m_rows.push_back(std::move(row));
}

void MatrixDef::expandAll(bool expanded)
{
    for (MatrixRow& row : m_rows) {
        if (row.kind == MatrixRow::kBusRow)
            row.expanded = expanded;
    }
    publishRowCount();
}

bool MatrixDef::firstBusExpanded() const
{
    const auto bus = std::find_if(m_rows.begin(), m_rows.end(), [](const MatrixRow& row) { return row.kind == MatrixRow::kBusRow; });
    return bus == m_rows.end() || bus->expanded;
}

void MatrixDef::publishRowCount()
{
    if (m_matrix)
        m_matrix->setRowCount(visibleCount());
}

void MatrixDef::detach()
{
    // The member is emptied before the call, so a publishRowCount reached from within it finds no
    // matrix, and a second detach does nothing.
    IMatrixValue* matrix = m_matrix;
    m_matrix = nullptr;
    if (matrix)
        matrix->setProvider(nullptr);
}

} // namespace RUX_HardwareSetup::DirectMonitoring
