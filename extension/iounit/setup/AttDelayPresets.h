#pragma once

#include "extension/iounit/setup/PagePresets.h"

namespace RUX_HardwareSetup {

class AttDelayViewController;

// What a preset of the attenuation and delay page holds: the four monitors' speaker
// switches, attenuations and delays with each monitor's format, for the page's preset list
// "AttDelay". A preset applies only to a monitor of the format it was saved on. Part of one
// page; main thread only.
class AttDelayPresets final : public PagePresets::Content {
public:
    static constexpr const Quillmark::char16* kListName = u"AttDelay";

    explicit AttDelayPresets(AttDelayViewController& page)
        : m_page(page)
    {
    }
    AttDelayPresets(const AttDelayPresets&) = delete;
    AttDelayPresets& operator=(const AttDelayPresets&) = delete;

    bool storePreset(Quillmark::FAttributes& attributes) override;
    bool restorePreset(Quillmark::FAttributes& attributes) override;

private:
    AttDelayViewController& m_page;
};

} // namespace RUX_HardwareSetup
