// Bytes shown by the text stream viewer: its index of line starts, then a search of every
// line for the first bytes of the input read as ANSI text.
#include "base/core/string/String.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/textstream/UTextStreamViewer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    UTextStreamViewer viewer(URect(0, 0, 100, 100), nullptr);
    viewer.setStream(stream.get());
    String wanted(reinterpret_cast<const char8*>(data), int32(std::min<std::size_t>(size, 4)), false);
    wanted.toWideString(kCodePageAnsi);
    viewer.find(wanted.wideText(), 0);
    return 0;
}
