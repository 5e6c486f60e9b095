#pragma once

#include "extension/settings/unit/SetupItemGroup.h"

namespace Quillmark {
class FUnknown;
}

// "MemDump01" under "extension/mem_dump_01": eight settings of the master and fader units
// in one text of 128 hexadecimal digits. Each field holds its value plus 1, so a field of
// zeros gives no value and leaves its setting as it was.
class SetupItemMemDump01 : public SetupItemGroup {
public:
    static constexpr Quillmark::int32 kLength = 128;

    // Finds the host's console setup through hostContext and adds the members; without it
    // the group has none.
    SetupItemMemDump01(Quillmark::FUnknown* hostContext, SetupDevice* owner);

    Quillmark::String& getValueText(Quillmark::String& out) override;
    // Fields that are zero, not hexadecimal or beyond the text are skipped.
    void setValueText(const Quillmark::String& text) override;

private:
    void writeChannelFilter(std::string& dump);
    void writeSectionControl(std::string& dump);
    void readChannelFilter(const Quillmark::String& text);
    void readSectionControl(const Quillmark::String& text);
};
