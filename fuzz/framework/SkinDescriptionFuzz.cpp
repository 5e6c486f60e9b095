// A skin description text, read as the skin holder reads skin files: once without a
// context and once with one whose conditions never hold, then prepared.
#include "base/core/object/OPtr.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"

#include <cstddef>
#include <cstdint>
#include <limits>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(std::numeric_limits<int32>::max()))
        return 0;
    static int holder;
    for (void* context : { static_cast<void*>(nullptr), static_cast<void*>(&holder) }) {
        UIDescriptionReader reader(reinterpret_cast<const char8*>(data), int32(size));
        if (reader.parse(context)) {
            OPtr<UIDescription> description = adoptRef(reader.takeDescription(true));
            description->resolveTemplates();
        }
    }
    return 0;
}
