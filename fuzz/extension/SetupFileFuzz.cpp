// The console setup reading a whole setup document from the input, as it reads setup.xml
// when it is made; what it then holds must write as a document that reads again.
#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/settings/KIV_Setup.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<FMemoryStream> input = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(input));
    OPtr<FMemoryStream> written = adoptRef(new FMemoryStream);
    if (!setup->writeSetup(written))
        __builtin_trap();
    written->seek(0, IByteStream::kSeekSet, nullptr);
    OPtr<KIV_Setup> again = adoptRef(new KIV_Setup(nullptr));
    if (!again->readSetup(written))
        __builtin_trap();
    FMessenger::instance()->dispatchMessages();
    return 0;
}
