#pragma once

#include "base/core/object/Types.h"

#include <vector>

class ISpeakerOutputRacks;
class KIV_Model;
class NumKeyPopup;
class TouchPanelView;
class ViewManager;

namespace JMU {
class MultiFunctionDisplayManager;
}

namespace Quillmark {
class FUnknown;
class IHostServiceDirectory;
} // namespace Quillmark

// The touch pages that a view manager makes: each page id that the unit's page value selects
// with the maker of its page, in the order the pages are made (an id without a page shows
// the frame's background), the maker of the keypad popup's pages, and the racks of the
// control room's speaker output that the speaker tab switches. The module gives its table
// (its pages folder the rows); the table outlives every manager made with it.
struct PanelPageTable {
    struct Page {
        Quillmark::int32 id;
        TouchPanelView* (*make)(ViewManager* manager, Quillmark::FUnknown* hostContext, KIV_Model* model,
            JMU::MultiFunctionDisplayManager* displayManager);
    };

    std::vector<Page> pages;
    // Registers the keypad popup's pages under their modes; null for a keypad without pages.
    void (*registerKeypadPages)(NumKeyPopup& popup, Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager) { nullptr };
    // Null for a panel without racks.
    ISpeakerOutputRacks* speakerRacks { nullptr };
};
