#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "extension/device/controls/KIV_Area.h"

#include <array>

// The areas of one kind of control of a unit, by area id: what the button, encoder, touch
// and cap-slider controllers share. Filled by the unit class before its device receives
// events; keeps a reference to each area.
class KIV_AreaCtrl : public Quillmark::FObject {
    QM_CLASS(KIV_AreaCtrl, FObject)
public:
    // Lets every area go.
    ~KIV_AreaCtrl() override { m_areas.fill(nullptr); }

    // Puts the area under the area id, in place of one there before.
    void addArea(Quillmark::uint8 areaId, KIV_Area* area) { m_areas[areaId] = area; }
    // The area of the area id; null when there is none.
    KIV_Area* findArea(Quillmark::uint8 areaId) const { return m_areas[areaId].get(); }

protected:
    KIV_AreaCtrl() = default;

private:
    std::array<Quillmark::IPtr<KIV_Area>, 256> m_areas;
};
