#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/runtime/valueobjects/IValue.h"

#include <array>

namespace hostsim {

// A facet of a channel's "Quick Controls" part: the values a test assigns to the channel's
// eight quick controls, one reference kept for each.
class HostQuickControls final : public Quillmark::FObject, public Quillmark::TrackMixer::IQuickControls {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr Quillmark::int32 kQuickControlCount = 8;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Assigns value (null: none) to quick control index, 0 to kQuickControlCount - 1.
    void assign(Quillmark::int32 index, Quillmark::IValue* value);

    Quillmark::IValue* getQuickControl(Quillmark::int32 index) override;
    Quillmark::tresult setQuickControl(Quillmark::int32 index, Quillmark::IValue* value) override;

private:
    std::array<Quillmark::IPtr<Quillmark::IValue>, kQuickControlCount> m_values;
};

} // namespace hostsim
