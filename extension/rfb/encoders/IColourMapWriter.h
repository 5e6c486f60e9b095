#pragma once

#include "base/core/object/Types.h"

namespace Quillmark::RFB {

class ColourCube;

// Where a pixel translator sends the colour map that its client's format needs: the
// server side of the client's protocol writes one SetColourMapEntries message.
class IColourMapWriter {
public:
    virtual bool sendColourMapEntries(int32 firstColour, int32 count, const ColourCube& colours) = 0;

protected:
    ~IColourMapWriter() = default;
};

} // namespace Quillmark::RFB
