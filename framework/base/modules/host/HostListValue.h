#pragma once

#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostListValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/modules/host/HostValue.h"

namespace Quillmark {

// The host's list value: one text of a list, whose texts the module sets.
class HostListValue final : public HostValue<IHostListValue, UStringListValue>,
                            public IHostListItems {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult reserved1() override { return kNotImplemented; }
    // Replaces the texts with copies of items; the first one is selected.
    tresult setItems(const char16* const* items) override;
};

} // namespace Quillmark
