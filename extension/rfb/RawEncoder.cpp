#include "extension/rfb/RawEncoder.h"

#include "extension/rfb/PixelTranslator.h"

#include "base/objects/streams/FStream.h"

#include <algorithm>

namespace Quillmark::RFB::Encoder {

bool Raw::encode(const Rect& rect, PixelTranslator& translator, FStream& out)
{
    const int32 rowBytes = width(rect) * translator.clientFormat().bytesPerPixel();
    const int32 rows = height(rect);
    if (rowBytes <= 0 || rows <= 0)
        return false;
    if (!m_pixels.grow(uint32(std::max(rowBytes, rowBytes * rows))))
        return false;
    out.writeInt32(kNumber);
    const int32 rowsPerPass = int32(m_pixels.getSize() / uint32(rowBytes));
    for (int32 top = rect.top; top < rect.bottom; top += rowsPerPass) {
        const Rect pass(rect.left, top, rect.right, std::min(rect.bottom, top + rowsPerPass));
        translator.translateRect(m_pixels.getData(), pass, 0);
        if (out.writeRaw(m_pixels.getData(), int64(rowBytes) * height(pass)) != int64(rowBytes) * height(pass))
            return false;
    }
    return true;
}

} // namespace Quillmark::RFB::Encoder
