#pragma once

#include "base/core/templates/TArray.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controller/IControllerState.h"

namespace Quillmark {

class UViewListView;

// Offered under a view list's controller id, it lets the other controls of a skin reach
// the on/off values of the list's items by their value names, so that they show and hide
// parts of the list. It keeps no state of its own. The views are borrowed: each view takes
// itself out as it goes.
class UViewListInjectionController : public FController, public IControllerState {
    QM_CLASS(UViewListInjectionController, FController)
    QM_REFCOUNT_METHODS(FController)
public:
    UViewListInjectionController() = default;
    UViewListInjectionController(const UViewListInjectionController& other);
    UViewListInjectionController& operator=(const UViewListInjectionController&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UViewListInjectionController(*this); }
    tresult queryInterface(const FUID& iid, void** obj) override;

    // The visibility value of the first item, over the views in registration order, whose
    // value name is name (case-sensitive); null when none.
    UValue* findValue(const char8* name) override;

    // IControllerState: none kept.
    tresult prepareState(CmObject*) override { return kNotImplemented; }
    tresult storeState(CmObject*) override { return kNotImplemented; }
    tresult restoreState(CmObject*) override { return kNotImplemented; }

    void addView(UViewListView* view) { m_views.add(view); }
    void removeView(UViewListView* view) { m_views.remove(view); }
    int32 countViews() const { return m_views.count(); }

private:
    TArray<UViewListView*> m_views { 0, 10 };
};

} // namespace Quillmark
