// Tip files: the input read as "tipex.xml" into a table of tip items, then looked up.
#include "base/objects/containers/CmHashTable.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/application/tooltips/TipExReader.h"
#include "ui/application/tooltips/UTipExItem.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmHashTable table(10);
    table.setOwnership(CmContainer::kOwned);
    OPtr<TipExReader> reader = adoptRef(new TipExReader(table));
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(reader));
    if (!parser->parse(stream)) {
        String error;
        parser->getErrorText(error);
    }
    UTipExItem probe("Mixer/Gain");
    table.find(&probe);
    return 0;
}
