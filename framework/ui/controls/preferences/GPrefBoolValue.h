#pragma once

#include "ui/controls/preferences/GPreferenceValue.h"

namespace Quillmark {

// A check-box preference that mirrors a bool of the application: the value follows the
// bool when the editor opens or the pool is read, the bool follows every change of the
// value (through the callback when one is set), and the pool keeps it as the integer 1 or
// 0 (any integer not 0 reads as true); presets keep it as the integer "State". The bool
// must outlive the item.
class GPrefBoolValue : public GPreferenceValue {
    QM_CLASS(GPrefBoolValue, GPreferenceValue)
public:
    static constexpr const char8* kStateAttribute = "State";

    GPrefBoolValue(const char16* title, bool* variable);
    GPrefBoolValue(const GPrefBoolValue& other) = default;
    GPrefBoolValue& operator=(const GPrefBoolValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GPrefBoolValue(*this); }

    OPtr<UView> createEditor(const URect& rect) override;
    bool bind(const char8* section, const char8* key) override;
    void saveToDefaults() override;
    void loadFromDefaults() override;
    // Changes of the value only.
    void notify(CmObject* sender, int32 message) override;
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

private:
    bool* m_variable;
};

} // namespace Quillmark
