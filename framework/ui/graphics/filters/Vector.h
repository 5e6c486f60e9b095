#pragma once

#include "ui/graphics/interfaces/IVector.h"
#include "base/core/object/FObject.h"

namespace Quillmark::Graphics {

// The parameter object that carries sizes and centres to filters: up to four components,
// of which count are meaningful. Every setter tells the dependents.
class Vector : public FObject, public IVector {
    QM_CLASS(Vector, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The change message of the setters.
    static constexpr int32 kChanged = 1;

    Vector() = default;
    // A vector of count 2.
    Vector(double x, double y);
    Vector(const Vector&) = delete;
    Vector& operator=(const Vector&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    int32 getCount() override { return m_count; }
    void setCount(int32 count) override;
    void setX(double value) override { set(0, value); }
    void setY(double value) override { set(1, value); }
    void setZ(double value) override { set(2, value); }
    void setW(double value) override { set(3, value); }
    double getX() override { return m_components[0]; }
    double getY() override { return m_components[1]; }
    double getZ() override { return m_components[2]; }
    double getW() override { return m_components[3]; }

private:
    ~Vector() override = default;

    void set(int32 index, double value);

    int32 m_count = 0;
    double m_components[4] {};
};

} // namespace Quillmark::Graphics
