#pragma once

#include "base/core/object/IPtr.h"
#include "extension/settings/console/IKIV_SetupItem.h"

namespace Quillmark {
class IByteStream;
class IHostListValue;
class XmlStreamWriter;
} // namespace Quillmark

namespace kiv_setup {

// The sections of the setup model: the settings both unit kinds share, those of the master
// unit and those of the fader units.
inline constexpr const Quillmark::char8* kCommonSection = "Common";
inline constexpr const Quillmark::char8* kMasterSection = "JMX-100";
inline constexpr const Quillmark::char8* kFaderSection = "JLX-100";

// The console setup model, the host's object "VORDA-Setup": the settings by section
// ("Common", "JMX-100", "JLX-100") and key. Results: 0 success, 1 nothing found or done,
// kInvalidArgument for a bad argument.
class IKIV_Setup : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid { 0x75C3E038, 0x05784841, 0xAD501604, 0xDB52D27A };

    // A host list of the section's keys, with a reference for out.
    virtual Quillmark::tresult getItemNames(const Quillmark::char8* section,
        Quillmark::IPtr<Quillmark::IHostListValue>& out)
        = 0;
    // The item of the key in the section, with a reference for out; out is untouched when
    // there is none.
    virtual Quillmark::tresult getSetupItem(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::IPtr<IKIV_SetupItem>& out)
        = 0;
    // Reads a document into the section's items.
    virtual Quillmark::tresult readSection(const Quillmark::char8* section, Quillmark::IByteStream* stream) = 0;
    // Writes the setup file.
    virtual Quillmark::tresult saveSetup() = 0;
    // Lets the item of the key in the section write its element.
    virtual Quillmark::tresult writeItem(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::XmlStreamWriter& writer)
        = 0;

protected:
    ~IKIV_Setup() = default;
};

} // namespace kiv_setup
