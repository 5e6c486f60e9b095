#pragma once

#include "extension/settings/unit/SetupItemGroup.h"

namespace Quillmark {
class FUnknown;
}

// The settings of eight GPIO ports of one direction, "GPIOInPortGroup<g>" under
// "gpi/in_port/group<g>" or "GPIOOutPortGroup<g>" under "gpi/out_port/group<g>": per port
// eight hexadecimal digits, a word of target, device, device port and terminal, then the
// two functions. The text ends with the last port whose target is set.
class SetupItemGPIOPortGroup : public SetupItemGroup {
public:
    static constexpr Quillmark::int32 kPortCount = 8;
    static constexpr Quillmark::int32 kPortDigits = 8;

    // direction: 0 input, 1 output; groupIndex: 0 to 3, for ports 8 x groupIndex + 1 on.
    // Finds the host's console setup through hostContext and adds the members; without it
    // the group has none.
    SetupItemGPIOPortGroup(Quillmark::FUnknown* hostContext, SetupDevice* owner, Quillmark::uint8 direction,
        Quillmark::uint8 groupIndex);

    Quillmark::String& getValueText(Quillmark::String& out) override;
    // Reads all eight ports; the ports beyond the text, and fields that do not read, are 0.
    void setValueText(const Quillmark::String& text) override;

private:
    // The member of the port (0 to 7) and setting kind, or null.
    SetupItem* portMember(Quillmark::int32 port, Quillmark::int32 kind);
    Quillmark::int32 portValue(Quillmark::int32 port, Quillmark::int32 kind);
    void setPortValue(Quillmark::int32 port, Quillmark::int32 kind, Quillmark::int32 value);

    Quillmark::uint8 m_direction;
    Quillmark::uint8 m_groupIndex;
};
