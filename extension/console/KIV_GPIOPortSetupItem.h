#pragma once

#include "base/core/string/String.h"
#include "extension/console/KIV_GPIOByteSetupItem.h"

// A setting of one GPIO port, named after its direction, its number and its kind
// ("GPIOInPort1Target", "GPIOOutPort32Terminal").
template<typename Interface>
class KIV_GPIOPortSetupItem : public KIV_GPIOByteSetupItem<Interface> {
public:
    enum Direction : Quillmark::uint8 {
        kInput = 0,
        kOutput = 1,
    };

    // kind: the end of the name ("Target", "Function1", ...).
    KIV_GPIOPortSetupItem(Quillmark::INewXmlHandler* owner, const Quillmark::char8* kind,
        const Quillmark::char8* attribute, Quillmark::uint8 direction, Quillmark::uint8 portIndex)
        : KIV_GPIOByteSetupItem<Interface>(owner, attribute)
        , m_direction(direction)
        , m_portIndex(portIndex)
    {
        Quillmark::String name;
        name.printf(direction == kInput ? "GPIOInPort%d%s" : "GPIOOutPort%d%s", portIndex + 1, kind);
        this->setName(name.narrowText());
    }

    Quillmark::uint8 getPortDirection() override { return m_direction; }
    Quillmark::uint8 getPortIndex() override { return m_portIndex; }

private:
    const Quillmark::uint8 m_direction;
    const Quillmark::uint8 m_portIndex;
};
