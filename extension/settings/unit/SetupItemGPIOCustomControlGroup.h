#pragma once

#include "extension/settings/unit/SetupItemGroup.h"

namespace Quillmark {
class FUnknown;
}

// The types and triggers of the 16 GPIO custom controls, "GPIOCustomControlGroup1" under
// "gpi/custom_control/group1": one byte per control, the type in the top two bits and the
// trigger plus 1 in the next two. The text ends with the last control whose type is set.
class SetupItemGPIOCustomControlGroup : public SetupItemGroup {
public:
    static constexpr Quillmark::int32 kControlCount = 16;

    // Finds the host's console setup through hostContext and adds the members; without it
    // the group has none.
    SetupItemGPIOCustomControlGroup(Quillmark::FUnknown* hostContext, SetupDevice* owner);

    Quillmark::String& getValueText(Quillmark::String& out) override;
    // Reads all 16 controls; the controls beyond the text, and bytes that do not read, are 0.
    // A trigger field of 0 leaves the trigger as it was.
    void setValueText(const Quillmark::String& text) override;

private:
    // The type or trigger member of the control (0 to 15), or null.
    SetupItem* controlMember(Quillmark::int32 control, const Quillmark::char8* kind);
    Quillmark::int32 controlValue(Quillmark::int32 control, const Quillmark::char8* kind);
};
