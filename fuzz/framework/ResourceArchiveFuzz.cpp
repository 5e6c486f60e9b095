// A resource archive over the input: open, then every entry read to its end.
#include "base/archives/tests/ArchiveTestSupport.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
    if (archive->open())
        ArchiveTest::readAll(*archive);
    return 0;
}
