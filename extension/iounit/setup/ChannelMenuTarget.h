#pragma once

#include "base/core/object/FObject.h"
#include "ui/application/menus/IMenuEntryTarget.h"

#include <functional>

namespace RUX_HardwareSetup {

// The target of the entries of one of the direct-monitoring page's channel menus (adding
// or removing a bus): a choice goes to the page's handler until the page forgets it in its
// teardown, since the menu's entries hold the target. Main thread only.
class ChannelMenuTarget final : public Quillmark::FObject, public Quillmark::IMenuEntryTarget {
    QM_REFCOUNT_METHODS(FObject)
public:
    // choose answers kResultOk for a choice it took, kResultFalse otherwise.
    using Choice = std::function<Quillmark::tresult(Quillmark::IMenuEntry& entry)>;

    explicit ChannelMenuTarget(Choice choose)
        : m_choose(std::move(choose))
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IMenuEntryTarget>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    Quillmark::tresult onSelect(Quillmark::IMenuEntry* entry) override
    {
        return entry && m_choose ? m_choose(*entry) : Quillmark::kResultFalse;
    }
    // Every entry may be chosen.
    Quillmark::tresult canSelect(Quillmark::IMenuEntry*) override { return Quillmark::kNotImplemented; }

    void forget() { m_choose = nullptr; }

private:
    ~ChannelMenuTarget() override = default;

    Choice m_choose;
};

} // namespace RUX_HardwareSetup
