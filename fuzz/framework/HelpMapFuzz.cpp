// Help maps: the input read into a help map and its list of help files.
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmHashDictionary.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/help/HelpMapReader.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmHashDictionary map(50);
    map.setOwnership(CmContainer::kOwned);
    CmArray files;
    files.setOwnership(CmContainer::kOwned);
    HelpMapReader::read(*stream, map, files);
    return 0;
}
