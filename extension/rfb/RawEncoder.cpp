#include "extension/rfb/RawEncoder.h"

#include "extension/rfb/PixelTranslator.h"

#include "base/objects/streams/FMemoryStream.h"
#include "platform/system/Assert.h"

namespace Quillmark::RFB::Encoder {

bool Raw::encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out)
{
    if (width(rect) <= 0 || height(rect) <= 0)
        return false;
    const int64 bytes = int64(width(rect)) * height(rect) * translator.clientFormat().bytesPerPixel();
    QM_ASSERT(out.tell() == out.getSize(), "the encoding is appended at the stream's end");
    out.writeInt32(kNumber);
    // The pixels are translated straight into the stream: no copy between.
    const int64 start = out.getSize();
    if (!out.setSize(start + bytes))
        return false;
    translator.translateRect(out.getData() + start, rect, 0);
    out.seek(0, FStreamer::kSeekEnd);
    return true;
}

} // namespace Quillmark::RFB::Encoder
