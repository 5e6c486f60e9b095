// A cursor file over the input, read as the skin reads its cursors.
#include "base/objects/streams/FMemoryStream.h"
#include "ui/views/cursor/UCursor.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    stream->setFileType(UCursor::fileType());
    OPtr<UCursor> cursor = UCursor::loadFromStream(*stream);
    if (cursor)
        cursor->show();
    return 0;
}
