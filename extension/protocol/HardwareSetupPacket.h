#pragma once

#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {
class FMemoryStream;
}

// The packet that carries a unit's hardware-setup document: the setup XML that the setup
// data wrote, whole, as the payload of one item of type UnitFrames::kItemHardwareSetup.
class HardwareSetupPacket {
public:
    // The packet of the document; an empty or null document makes an item without payload.
    static std::vector<Quillmark::uint8> build(Quillmark::FMemoryStream* document);
};
