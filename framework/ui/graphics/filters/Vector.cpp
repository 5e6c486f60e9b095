/*
 * Implements the vector's setters, which store first and then notify, so dependents see the new
 * value.
 */
#include "ui/graphics/filters/Vector.h"

#include "base/core/runtime/Assert.h"

namespace Quillmark::Graphics {

Vector::Vector(double x, double y)
    : m_count(2)
    , m_components { x, y, 0, 0 }
{
}

tresult Vector::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IVector>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void Vector::setCount(int32 count)
{
    // Changing the count leaves the components as they are, and setting a component leaves the
    // count.
    QM_ASSERT(count >= 0 && count <= 4);
    m_count = count;
    changed(kChanged);
}

void Vector::set(int32 index, double value)
{
    m_components[index] = value;
    changed(kChanged);
}

} // namespace Quillmark::Graphics
