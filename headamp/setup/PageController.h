#pragma once

#include "ui/skins/plugins/HostValueController.h"

#include <string>

namespace Quillmark {
class String;
}

namespace PRAM_HWSetup {

// A controller of the head-amp setup window (HostValueController): the window's root holds
// its pages as sub-controllers; a page takes timer messages and watches the parameter
// store's values.
class PageController : public Quillmark::HostValueController {
protected:
    // The entry of a menu that stands for none.
    static constexpr const Quillmark::char16* kNoChoice = u"-----";

    using HostValueController::HostValueController;

    static std::u16string wideText(const Quillmark::String& text);
};

} // namespace PRAM_HWSetup
