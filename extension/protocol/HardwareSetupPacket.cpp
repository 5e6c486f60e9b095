#include "extension/protocol/HardwareSetupPacket.h"

#include "base/objects/streams/FMemoryStream.h"
#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

std::vector<uint8> HardwareSetupPacket::build(FMemoryStream* document)
{
    std::vector<uint8> bytes;
    if (document && document->getData())
        bytes.assign(document->getData(), document->getData() + document->getSize());
    return UnitFrames::singleItemPacket(UnitFrames::kItemHardwareSetup, bytes);
}
