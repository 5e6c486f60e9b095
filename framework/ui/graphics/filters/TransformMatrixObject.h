/*
 * Declares a reference-counted holder that lets a matrix travel as an object parameter and be
 * found again through its interface.
 */
#pragma once

#include "ui/graphics/interfaces/ITransformMatrix.h"
#include "base/core/object/FObject.h"

namespace Quillmark::Graphics {

// An affine matrix as a filter parameter, the identity at first.
class TransformMatrixObject : public FObject, public ITransformMatrix {
    QM_CLASS(TransformMatrixObject, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    TransformMatrixObject() = default;
    TransformMatrixObject(const TransformMatrixObject&) = delete;
    TransformMatrixObject& operator=(const TransformMatrixObject&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult setMatrix(const double matrix[6]) override;
    tresult getMatrix(double matrix[6]) override;

private:
    // Private, so the object cannot be deleted directly or placed on the stack by outside code.
    ~TransformMatrixObject() override = default;

    // The first four values are the linear part, row by row; the last two are the x and y offsets.
    double m_matrix[6] { 1, 0, 0, 1, 0, 0 };
};

} // namespace Quillmark::Graphics
