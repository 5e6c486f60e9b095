#pragma once

#include "base/core/object/Types.h"

// A head-amp channel for a fader strip (index 0-15), as the workgroup program lists them.
struct HeadAmpConnection {
    Quillmark::int32 stripIndex;
    Quillmark::int32 channel;
};
