#include "extension/rfb/encoders/RawEncoder.h"

#include "extension/rfb/encoders/IUpdateSink.h"
#include "extension/rfb/encoders/PixelTranslator.h"

#include "base/objects/streams/FMemoryStream.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <span>

namespace Quillmark::RFB::Encoder {

namespace {

// The encoding number, big-endian, which goes in with the first band.
constexpr uint8 kNumberOnWire[Base::kNumberBytes] = { uint8(Raw::kNumber >> 24), uint8(Raw::kNumber >> 16),
    uint8(Raw::kNumber >> 8), uint8(Raw::kNumber) };

// Appends lead bytes and rows at the stream's end, translating the rows straight after lead:
// no copy between, and one size change per band. False when the stream cannot grow or the
// pixels cannot be read, whose room would otherwise go out unwritten.
bool appendRows(const Rect& rows, int64 bytes, std::span<const uint8> lead, PixelTranslator& translator,
    FMemoryStream& out)
{
    uint8* at = out.append(int64(lead.size()) + bytes);
    if (!at)
        return false;
    std::copy(lead.begin(), lead.end(), at);
    return translator.translateRect(at + lead.size(), rows, 0);
}

// A rectangle of more than a part in bands of rows of about a part each, the stream handed
// on between them once the next band would take it past a part.
bool encodeInBands(const Rect& rect, int64 rowBytes, PixelTranslator& translator, FMemoryStream& out,
    IUpdateSink& sink)
{
    const int32 bandRows = int32(std::clamp<int64>(IUpdateSink::kPartBytes / rowBytes, 1, height(rect)));
    std::span<const uint8> lead(kNumberOnWire);
    for (int32 top = rect.top; top < rect.bottom; top += bandRows) {
        const int32 bottom = std::min(rect.bottom, top + bandRows);
        if (!appendRows(Rect(rect.left, top, rect.right, bottom), rowBytes * (bottom - top), lead, translator, out))
            return false;
        lead = {};
        const int64 nextBytes = rowBytes * std::min(bandRows, rect.bottom - bottom);
        if (nextBytes > 0 && out.getSize() + nextBytes > IUpdateSink::kPartBytes && !sink.takeUpdatePart(out))
            return false;
    }
    return true;
}

} // namespace

bool Raw::encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink* sink)
{
    if (width(rect) <= 0 || height(rect) <= 0)
        return false;
    QM_ASSERT(out.tell() == out.getSize(), "the encoding is appended at the stream's end");
    const int64 rowBytes = int64(width(rect)) * translator.clientFormat().bytesPerPixel();
    // Without a sink, or within a part, the rectangle goes in one band.
    if (!sink || rowBytes * height(rect) <= IUpdateSink::kPartBytes)
        return appendRows(rect, rowBytes * height(rect), kNumberOnWire, translator, out);
    return encodeInBands(rect, rowBytes, translator, out, *sink);
}

} // namespace Quillmark::RFB::Encoder
