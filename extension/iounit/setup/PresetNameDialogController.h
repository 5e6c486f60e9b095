#pragma once

#include "extension/setup/SetupController.h"

#include "base/core/string/String.h"

namespace RUX_HardwareSetup {

// The controller of the skin dialog "presetNameDialog": the text value "presetname" that
// its edit field shows and changes. Made for one run of the dialog; main thread only.
class PresetNameDialogController final : public SetupController {
public:
    static constexpr const Quillmark::char8* kDialogTemplate = "presetNameDialog";
    static constexpr Quillmark::int32 kNameTag = 100;

    // The value starts on name.
    PresetNameDialogController(Quillmark::IHostServiceDirectory* hostContext, const Quillmark::String& name);

    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue&) override
    {
        return tag == kNameTag ? Quillmark::kResultOk : Quillmark::kResultFalse;
    }
    // The text of the value, at most IValue::kTextSize - 1 units.
    Quillmark::String typedName() const;

private:
    ~PresetNameDialogController() override = default;
};

} // namespace RUX_HardwareSetup
