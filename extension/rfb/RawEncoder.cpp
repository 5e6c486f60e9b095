#include "extension/rfb/RawEncoder.h"

#include "extension/rfb/IUpdateSink.h"
#include "extension/rfb/PixelTranslator.h"

#include "base/objects/streams/FMemoryStream.h"
#include "platform/system/Assert.h"

#include <algorithm>

namespace Quillmark::RFB::Encoder {

namespace {

// Makes room for bytes at the stream's end and translates rows straight into it: no copy
// between, and one size change per band.
bool appendRows(const Rect& rows, int64 bytes, PixelTranslator& translator, FMemoryStream& out)
{
    const int64 start = out.getSize();
    if (!out.setSize(start + bytes))
        return false;
    translator.translateRect(out.getData() + start, rows, 0);
    return true;
}

} // namespace

bool Raw::encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink* sink)
{
    if (width(rect) <= 0 || height(rect) <= 0)
        return false;
    QM_ASSERT(out.tell() == out.getSize(), "the encoding is appended at the stream's end");
    out.writeInt32(kNumber);
    const int64 rowBytes = int64(width(rect)) * translator.clientFormat().bytesPerPixel();
    // With a sink, a rectangle of more than a part goes in bands of rows of about a part
    // each, the stream handed on between them once the next band would take it past a part.
    const bool inBands = sink && rowBytes * height(rect) > IUpdateSink::kPartBytes;
    const int32 bandRows = inBands ? int32(std::clamp<int64>(IUpdateSink::kPartBytes / rowBytes, 1, height(rect)))
                                   : height(rect);
    for (int32 top = rect.top; top < rect.bottom; top += bandRows) {
        const int32 bottom = std::min(rect.bottom, top + bandRows);
        const Rect band(rect.left, top, rect.right, bottom);
        if (!appendRows(band, rowBytes * (bottom - top), translator, out))
            return false;
        const int64 nextBytes = rowBytes * std::min(bandRows, rect.bottom - bottom);
        if (inBands && nextBytes > 0 && out.getSize() + nextBytes > IUpdateSink::kPartBytes) {
            if (!sink->takeUpdatePart(out.getData(), out.getSize()))
                return false;
            out.clear();
        }
    }
    out.seek(0, FStreamer::kSeekEnd);
    return true;
}

} // namespace Quillmark::RFB::Encoder
