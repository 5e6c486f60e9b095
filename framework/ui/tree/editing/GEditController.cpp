#include "ui/tree/editing/GEditController.h"

#include "platform/Assert.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/tree/editing/GEditUnitController.h"

namespace Quillmark {

namespace {

GEditUnitController* unitOf(CmObject* item)
{
    return static_cast<GEditUnitController*>(item);
}

}

GEditController::GEditController()
{
    m_units.setOwnership(CmContainer::kOwned);
}

GEditController::GEditController(const GEditController& other)
    : FController(other)
    , m_units(other.m_units)
{
    relinkCopiedUnits(other);
}

void GEditController::relinkCopiedUnits(const GEditController& original)
{
    // The cloned units belong to the copy, and the copy's active unit is the clone of the
    // original's.
    for (int32 i = 0; i < m_units.count(); ++i) {
        unitOf(m_units.at(i))->setEditController(this);
        if (original.m_units.at(i) == original.m_activeUnit)
            m_activeUnit = unitOf(m_units.at(i));
    }
}

GEditController::~GEditController()
{
    m_activeUnit = nullptr;
    m_units.removeAll();
}

bool GEditController::addUnit(GEditUnitController* unit)
{
    QM_ASSERT(unit, "a unit to add");
    if (m_units.indexOfIdentical(unit) >= 0)
        return false;
    m_units.append(unit);
    unit->setEditController(this);
    if (m_units.count() == 1)
        setActiveUnit(unit);
    return true;
}

bool GEditController::removeUnit(GEditUnitController* unit)
{
    if (!unit)
        return false;
    IPtr<GEditUnitController> kept(unit);
    int32 index = m_units.indexOfIdentical(unit);
    if (index < 0)
        return false;
    unit->setEditController(nullptr);
    m_units.removeAt(index);
    if (m_activeUnit == unit) {
        m_activeUnit = nullptr;
        setActiveUnit(getUnit(0));
    }
    return true;
}

bool GEditController::setActiveUnit(GEditUnitController* unit)
{
    if (unit == m_activeUnit)
        return false;
    GEditUnitController* old = m_activeUnit;
    m_activeUnit = unit;
    if (old)
        old->activated(false);
    if (unit)
        unit->activated(true);
    return true;
}

bool GEditController::windowActivated(bool active)
{
    for (auto it = m_units.newIterator(); !it->done(); it->next())
        unitOf(it->current())->windowActivated(active);
    return true;
}

GEditUnitController* GEditController::getUnit(int32 index) const
{
    return index >= 0 && index < m_units.count() ? unitOf(m_units.at(index)) : nullptr;
}

UWindow* GEditController::getWindow()
{
    for (auto it = m_units.newIterator(); !it->done(); it->next()) {
        if (UWindow* window = unitOf(it->current())->getWindow())
            return window;
    }
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->findWindowByController(static_cast<IController*>(this)) : nullptr;
}

} // namespace Quillmark
