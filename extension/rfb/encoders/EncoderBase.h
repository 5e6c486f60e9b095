#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FObject.h"
#include "base/core/templates/Buffer.h"

namespace Quillmark {
class FMemoryStream;
}

namespace Quillmark::RFB {
class IUpdateSink;
class PixelTranslator;
} // namespace Quillmark::RFB

namespace Quillmark::RFB::Encoder {

// The base of the framebuffer encodings: each writes one rectangle of an update in its
// encoding, from pixels that the connection's translator gives in the client's format.
// It keeps a pixel buffer that grows and stays between rectangles. Every encoder answers
// the class name "RFB::Encoder::Base". Used by one update at a time, under the
// connection's update lock.
class Base : public FObject {
public:
    // The bytes of the encoding number that starts each rectangle's data.
    static constexpr int32 kNumberBytes = 4;

    const char8* getClassName() const override { return "RFB::Encoder::Base"; }
    bool isTypeOf(const char8* name, bool askBaseClass) const override
    {
        return isClassName(name, "RFB::Encoder::Base") || (askBaseClass && FObject::isTypeOf(name, true));
    }

    // Appends the encoding number (s32) and the data of rect (within the framebuffer) to
    // out, whose byte order is big-endian and whose position is its end; false when nothing
    // could be written. An update is encoded into memory, so an encoder may translate
    // pixels straight into the stream. With a sink (which may be null) a large rectangle
    // may go in parts: the encoder hands the sink out, which takes what it holds (the
    // update's bytes before it included) and empties it; what is left at the end is the
    // caller's to send.
    virtual bool encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink* sink) = 0;

protected:
    Buffer m_pixels;
};

} // namespace Quillmark::RFB::Encoder
