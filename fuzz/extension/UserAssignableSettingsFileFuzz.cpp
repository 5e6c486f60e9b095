// The master window's settings-file load over the input: a document it refuses leaves the
// setup model's four items as they were, byte for byte of their written form.
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/setup/JMU_UserAssignableSettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;
using JMU_HardwareSetup::UserAssignableSettingsFile;

namespace {

constexpr const char8* kItems[] = { "UserAssign", "Edit", "Automation", "Communication" };

std::string itemsOf(KIV_Setup& setup)
{
    OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
    {
        XmlStreamWriter writer(out.get());
        for (const char8* item : kItems)
            setup.writeItem(UserAssignableSettingsFile::kRootElement, item, writer);
    }
    return std::string(reinterpret_cast<const char*>(out->getData()), std::size_t(out->getSize()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    const std::string before = itemsOf(*setup);
    OPtr<FMemoryStream> document = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    if (!UserAssignableSettingsFile::loadDocument(*setup, *document) && itemsOf(*setup) != before)
        __builtin_trap();
    return 0;
}
