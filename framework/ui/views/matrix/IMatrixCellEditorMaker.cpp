/*
 * Holds one program-wide pointer to the installed editor maker; installing another replaces it,
 * and neither is ever deleted here.
 */
#include "ui/views/matrix/IMatrixCellEditorMaker.h"

namespace Quillmark {

namespace {

IMatrixCellEditorMaker* installedMatrixCellEditorMaker = nullptr;

} // namespace

IMatrixCellEditorMaker* matrixCellEditorMaker()
{
    return installedMatrixCellEditorMaker;
}

void setMatrixCellEditorMaker(IMatrixCellEditorMaker* maker)
{
    installedMatrixCellEditorMaker = maker;
}

} // namespace Quillmark
