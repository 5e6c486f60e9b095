#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark::RFB {

namespace Encoder {
class Base;
}

// The encoder of one client, chosen from the client's list of encodings: the first the
// server can make (EncoderRegistry), raw when it names none. A new choice is raw. The ZRLE
// encoder, once made, is kept as long as the choice and used again each time ZRLE is chosen
// again, as a client has one zlib stream for all its ZRLE rectangles (RFC 6143); the others
// keep no state between rectangles and are made anew. Used under its client's update lock.
class EncoderChoice {
public:
    EncoderChoice();
    ~EncoderChoice();
    EncoderChoice(const EncoderChoice&) = delete;
    EncoderChoice& operator=(const EncoderChoice&) = delete;

    // Chooses from the client's list, in the client's order; true when the encoding changed.
    bool choose(const std::vector<int32>& encodings);
    int32 number() const { return m_number; }
    Encoder::Base& encoder() const { return *m_encoder; }

private:
    OPtr<Encoder::Base> m_encoder;
    OPtr<Encoder::Base> m_zrle;
    int32 m_number;
};

} // namespace Quillmark::RFB
