#include "extension/rfb/encoders/RawEncoder.h"

#include "extension/rfb/encoders/IUpdateSink.h"
#include "extension/rfb/encoders/PixelTranslator.h"

#include "base/objects/streams/FMemoryStream.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <span>

namespace Quillmark::RFB::Encoder {

namespace {

// Makes room for lead bytes and rows at the stream's end, puts lead there and translates the
// rows straight after it: no copy between, and one size change per band.
bool appendRows(const Rect& rows, int64 bytes, std::span<const uint8> lead, PixelTranslator& translator,
    FMemoryStream& out)
{
    const int64 start = out.getSize();
    if (!out.setSize(start + int64(lead.size()) + bytes))
        return false;
    uint8* at = out.getData() + start;
    std::copy(lead.begin(), lead.end(), at);
    translator.translateRect(at + lead.size(), rows, 0);
    return true;
}

} // namespace

bool Raw::encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink* sink)
{
    if (width(rect) <= 0 || height(rect) <= 0)
        return false;
    QM_ASSERT(out.tell() == out.getSize(), "the encoding is appended at the stream's end");
    // The encoding number, big-endian, goes in with the first band.
    const uint8 number[kNumberBytes] = { uint8(kNumber >> 24), uint8(kNumber >> 16), uint8(kNumber >> 8),
        uint8(kNumber) };
    std::span<const uint8> lead(number);
    const int64 rowBytes = int64(width(rect)) * translator.clientFormat().bytesPerPixel();
    // With a sink, a rectangle of more than a part goes in bands of rows of about a part
    // each, the stream handed on between them once the next band would take it past a part.
    const bool inBands = sink && rowBytes * height(rect) > IUpdateSink::kPartBytes;
    const int32 bandRows = inBands ? int32(std::clamp<int64>(IUpdateSink::kPartBytes / rowBytes, 1, height(rect)))
                                   : height(rect);
    for (int32 top = rect.top; top < rect.bottom; top += bandRows) {
        const int32 bottom = std::min(rect.bottom, top + bandRows);
        const Rect band(rect.left, top, rect.right, bottom);
        if (!appendRows(band, rowBytes * (bottom - top), lead, translator, out))
            return false;
        lead = {};
        const int64 nextBytes = rowBytes * std::min(bandRows, rect.bottom - bottom);
        if (inBands && nextBytes > 0 && out.getSize() + nextBytes > IUpdateSink::kPartBytes) {
            if (!sink->takeUpdatePart(out))
                return false;
        }
    }
    out.seek(0, FStreamer::kSeekEnd);
    return true;
}

} // namespace Quillmark::RFB::Encoder
