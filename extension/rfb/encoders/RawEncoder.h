#pragma once

#include "extension/rfb/encoders/EncoderBase.h"

namespace Quillmark::RFB::Encoder {

// Encoding 0: the rectangle's pixels, row by row; given a sink, a rectangle of more than a
// part goes in bands of rows of about a part (IUpdateSink::kPartBytes).
class Raw : public Base {
public:
    static constexpr int32 kNumber = 0;

    bool encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink* sink) override;
};

} // namespace Quillmark::RFB::Encoder
