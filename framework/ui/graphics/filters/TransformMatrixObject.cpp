/*
 * Stores six matrix values by copying them in and out, so no caller's array is kept.
 */
#include "ui/graphics/filters/TransformMatrixObject.h"

#include <algorithm>

namespace Quillmark::Graphics {

tresult TransformMatrixObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ITransformMatrix>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult TransformMatrixObject::setMatrix(const double matrix[6])
{
    // Both directions need room for six doubles; the array parameter is only a pointer.
    std::copy(matrix, matrix + 6, m_matrix);
    return kResultOk;
}

tresult TransformMatrixObject::getMatrix(double matrix[6])
{
    std::copy(m_matrix, m_matrix + 6, matrix);
    return kResultOk;
}

} // namespace Quillmark::Graphics
