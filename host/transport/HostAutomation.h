#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/modules/host/IHostAutomationMode.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <map>
#include <string>

namespace hostsim {

// The host's global automation settings: integer values by name. A fresh host has every
// setting of its automation panel as an on/off value, "joinTime" in milliseconds and the
// automation mode "automationMode" (0 to kModeCount - 1, 0), which it also hands out as its
// automation-mode service; a test takes a setting away to stand for a host without it.
class HostAutomation final : public Quillmark::FObject,
                             public Quillmark::IHostAutomation,
                             public Quillmark::IHostAutomationMode {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The longest join time, in milliseconds.
    static constexpr Quillmark::int32 kMaxJoinTime = 10000;
    static constexpr const char* kMode = "automationMode";
    static constexpr Quillmark::int32 kModeCount = 5;

    HostAutomation();

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The setting of that name, or null.
    Quillmark::UIntValue* setting(const std::string& name) const;
    // Makes or replaces the setting with the range 0 .. maximum.
    Quillmark::UIntValue& addSetting(const std::string& name, Quillmark::int32 maximum);
    // Tells the setting's dependents it is destroyed (message 2) and lets it go.
    void removeSetting(const std::string& name);

    Quillmark::IValue* getValue(const Quillmark::char8* name) override;
    Quillmark::IValue* getModeValue() override { return setting(kMode); }

private:
    std::map<std::string, Quillmark::OPtr<Quillmark::UIntValue>> m_settings;
};

} // namespace hostsim
