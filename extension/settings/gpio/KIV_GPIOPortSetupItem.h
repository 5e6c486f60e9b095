#pragma once

#include "base/core/string/String.h"
#include "extension/settings/gpio/IKIV_GPIOPortTarget.h"
#include "extension/settings/gpio/KIV_GPIOByteSetupItem.h"

// A setting of one GPIO port, named after its direction, its number and its kind
// ("GPIOInPort1Target", "GPIOOutPort32Terminal"). Every setting of a port but the target
// itself depends on the port's target: it is meaningful only while the target reads other
// than 0, and takes values up to its maximum only then, unless it says otherwise.
template<typename Interface>
class KIV_GPIOPortSetupItem : public KIV_GPIOByteSetupItem<Interface> {
public:
    enum Direction : Quillmark::uint8 {
        kInput = 0,
        kOutput = 1,
    };

    struct Kind {
        // The end of the name ("Target", "Function1", ...).
        const Quillmark::char8* name;
        const Quillmark::char8* attribute;
        Quillmark::uint8 maximum;
    };

    // target: the port's target setting, of the same owner; null for the target itself.
    KIV_GPIOPortSetupItem(Quillmark::INewXmlHandler* owner, const Kind& kind, kiv_setup::IKIV_GPIOPortTarget* target,
        Quillmark::uint8 direction, Quillmark::uint8 portIndex)
        : KIV_GPIOByteSetupItem<Interface>(owner, kind.attribute, kind.maximum)
        , m_target(target)
        , m_direction(direction)
        , m_portIndex(portIndex)
    {
        Quillmark::String name;
        name.printf(direction == kInput ? "GPIOInPort%d%s" : "GPIOOutPort%d%s", portIndex + 1, kind.name);
        this->setName(name.narrowText());
    }

    Quillmark::uint8 getPortDirection() override { return m_direction; }
    Quillmark::uint8 getPortIndex() override { return m_portIndex; }

protected:
    bool accepts(Quillmark::uint8 value) override
    {
        return isMeaningful() && KIV_GPIOByteSetupItem<Interface>::accepts(value);
    }
    bool isMeaningful() override { return !m_target || targetValue() != 0; }

    // What the port's target reads; 0 for the target itself.
    Quillmark::uint8 targetValue() const { return m_target ? m_target->getValue() : 0; }

private:
    kiv_setup::IKIV_GPIOPortTarget* const m_target;
    const Quillmark::uint8 m_direction;
    const Quillmark::uint8 m_portIndex;
};
