#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class GEditUnitController;
class UWindow;

// The controller of one editor window: it owns its edit units and keeps one of them
// active, the one a press in its frame last activated. Add units with addUnit (the first
// becomes active); the controller sets itself as each unit's controller and clears that
// on removal. Viewers tell it around a drag that asks for it (setManipulating). Main
// thread only.
class GEditController : public FController {
    QM_CLASS(GEditController, FController)
public:
    GEditController();
    GEditController(const GEditController& other);
    GEditController& operator=(const GEditController&) = delete;
    ~GEditController() override;

    [[nodiscard]] CmObject* clone() const override { return new GEditController(*this); }

    // Takes over the caller's reference; false when the unit is listed already.
    virtual bool addUnit(GEditUnitController* unit);
    // False for no unit or one not listed; a removed active unit passes the part to the
    // first remaining one.
    virtual bool removeUnit(GEditUnitController* unit);
    // Tells the old unit activated (false), then the new one activated (true); null
    // leaves no unit active. False when unit is the active one already.
    virtual bool setActiveUnit(GEditUnitController* unit);
    virtual void setManipulating(bool) { }
    // Every unit's windowActivated.
    virtual bool windowActivated(bool active);

    GEditUnitController* getUnit(int32 index) const;
    GEditUnitController* getActiveUnit() const { return m_activeUnit; }
    int32 getUnitCount() const { return m_units.count(); }
    // The first window a unit reports, else the desktop's window this controller controls.
    UWindow* getWindow();

private:
    void relinkCopiedUnits(const GEditController& original);

    CmLinkedList m_units;
    GEditUnitController* m_activeUnit = nullptr;
};

} // namespace Quillmark
