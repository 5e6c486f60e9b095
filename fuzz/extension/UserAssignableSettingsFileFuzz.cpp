// The setup windows' settings-file loads over the input: a document the master unit's or the
// fader units' load refuses leaves that file's items as they were, byte for byte of their
// written form.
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

std::string itemsOf(const UserAssignableSettingsFile::Layout& layout, KIV_Setup& setup)
{
    OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
    {
        XmlStreamWriter writer(out.get());
        for (const char8* item : layout.items) {
            if (item)
                setup.writeItem(layout.rootElement, item, writer);
        }
    }
    return std::string(reinterpret_cast<const char*>(out->getData()), std::size_t(out->getSize()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const UserAssignableSettingsFile::Layout* layout : { &UserAssignableSettingsFile::kMasterUnit, &UserAssignableSettingsFile::kFaderUnits }) {
        OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
        const std::string before = itemsOf(*layout, *setup);
        OPtr<FMemoryStream> document = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
        if (!UserAssignableSettingsFile::loadDocument(*layout, *setup, *document) && itemsOf(*layout, *setup) != before)
            __builtin_trap();
    }
    return 0;
}
