// One column list read from an object stream, then stored and restored as attributes.
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/views/lists/UColumnList.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmObjectStreamContext context(stream, 0);
    // The object is requested by the class name of UColumnList, which the static_cast below relies
    // on; input that yields no object ends the run here.
    OPtr<CmObject> read = adoptRef(context.readObject(UColumnList::metaClassRecord.name(), true));
    if (!read)
        return 0;
    auto& list = static_cast<UColumnList&>(*read);
    // The lookup position comes from the widths just read: a total of 250 asks for position 125.
    // The answer is not used.
    list.numberAt(list.getTotalWidth() / 2);
    BitSet visible;
    list.getVisibleColumns(visible);
    FAttributes tree;
    list.storeAttributes(tree);
    // Restoring goes into a fresh list, so nothing from the one read carries over.
    OPtr<UColumnList> copy = adoptRef(new UColumnList);
    copy->restoreAttributes(tree);
    return 0;
}
