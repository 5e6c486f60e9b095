#pragma once

#include "base/core/object/OPtr.h"
#include "extension/settings/unit/SetupItem.h"

#include <type_traits>

// An item that uses the interface Kept of its console setting. Where Queried differs, the
// setting is first asked for Queried and only that answer for Kept, so an item meant for one
// setting keeps nothing when attached to a related one that answers Kept alone.
template<typename Kept, typename Queried = Kept>
class SetupItemTyped : public SetupItem {
public:
    void attachHostItem(kiv_setup::IKIV_SetupItem* hostItem) override
    {
        m_typed = findTyped(hostItem);
        SetupItem::attachHostItem(hostItem);
    }

    // The kept interface; null while the setting lacks it.
    Kept* typed() const { return m_typed; }

protected:
    // The kept face of hostItem, null when it has none. A class whose kept interface is a
    // family of settings narrows it here to the member it can serve.
    virtual Quillmark::OPtr<Kept> findTyped(kiv_setup::IKIV_SetupItem* hostItem)
    {
        Quillmark::OPtr<Queried> queried = Quillmark::adoptRef(Quillmark::queryInterfaceOf<Queried>(hostItem));
        if constexpr (std::is_same_v<Kept, Queried>)
            return queried;
        else
            return Quillmark::adoptRef(Quillmark::queryInterfaceOf<Kept>(queried.get()));
    }

private:
    Quillmark::IPtr<Kept> m_typed;
};
