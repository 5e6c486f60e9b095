#pragma once

#include "extension/rfb/EncoderBase.h"

namespace Quillmark::RFB::Encoder {

// Encoding 0: the rectangle's pixels, row by row.
class Raw : public Base {
public:
    static constexpr int32 kNumber = 0;

    bool encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out) override;
};

} // namespace Quillmark::RFB::Encoder
