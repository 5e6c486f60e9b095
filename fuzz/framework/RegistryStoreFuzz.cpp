// Registry store files: parsed, and a store that parses written and parsed again.
#include "base/preferences/RegistryStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<uint8> bytes(data, data + size);
    if (auto store = RegistryStore::parse(bytes))
        RegistryStore::parse(store->serialize());
    return 0;
}
