#pragma once

#include "extension/masterunit/framebuffer/IPanelViews.h"
#include "extension/panel/base/PanelPageTable.h"

// The master unit's touch pages as this module makes them: the nine pages by page id and the
// keypad popup's five pages by keypad mode, and the maker of the panel views (a view manager
// over this table) that the module hands the master unit.
const PanelPageTable& deskbridgePanelPages();
Quillmark::OPtr<JMU::IPanelViews> createDeskbridgePanelViews(const JMU::IPanelViews::Parts& parts);
