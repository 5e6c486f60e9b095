#pragma once

#include "base/core/object/Types.h"

#include <array>

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JLU {

// The ten channel kinds of the setup value "ChFilter", in its order, each with the word of
// its console-device value "ch-filter:<word>" and its setting: 1 to 6 the filter button of
// that group, 0 or 7 none.
struct ChannelKind {
    const Quillmark::char8* filterValue;
    Quillmark::uint8 (*setting)(Quillmark::IHostServiceDirectory*);
};
extern const std::array<ChannelKind, 10> kChannelKinds;

} // namespace JLU
