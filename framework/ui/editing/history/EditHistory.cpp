#include "ui/editing/history/EditHistory.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/editing/history/GActionProcessorController.h"
#include "ui/skins/holder/BuiltInSkin.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

const char8* const kDefaultTemplate = "UndoRedoDialog";
constexpr int32 kWindowMargin = 0;

// Used when the current skin has no template of that name.
const char8* const kBuiltInHistorySkin = R"(<skin><templates>
<template name="UndoRedoDialog" title="Edit History" style="panelstyle | sizable | sizegrip | rememberpos">
  <rowcol style="vertical" spacing="0,0,5,5" attach="all">
    <extensible name="branchesEnabled" size="0,0,580,300" attach="all" style="bottom|resize|separator|no-defsize" base="UndoRedoMatrix" extension="UndoRedoBranches"/>
    <variant condition="hasFilters">
      <optmenu name="filterList" title="Filter" size="5,0,580,20" style="border|title" displaywidth="200" attach="bottom|left"/>
      <view size="0,0,5,5" attach="bottom"/>
    </variant>
  </rowcol>
</template>
<template name="UndoRedoMatrix">
  <view name="matrix" size="0,0,580,300" attach="all"/>
</template>
<template name="UndoRedoBranches" size="0,0,580,200">
  <rowcol style="vertical" attach="all">
    <rowcol style="horizontal" spacing="2,2,5,5">
      <switch name="activateSelected" title="Activate Selected" size="0, 0, 0, 20" style="button|rollover"/>
      <switch name="removeInactive" title="Remove Inactive" size="0, 0, 0, 20" style="button|rollover"/>
    </rowcol>
    <view name="branches" size="0,24,580,176" attach="all"/>
  </rowcol>
</template>
</templates></skin>)";

BuiltInSkin builtInHistorySkin { kBuiltInHistorySkin };

// The current holder when its skin has the template; the built-in one serves the default only.
UIWizard* holderWith(const char8* templateName)
{
    if (std::strcmp(templateName, kDefaultTemplate) == 0)
        return &builtInHistorySkin.holderWith(templateName);
    return BuiltInSkin::currentWith(templateName);
}

} // namespace

bool openEditHistory(GActionProcessor* processor, UWindow* parent)
{
    UDesktop* desktop = UDesktop::instance();
    FMessage compare("ModelCompare");
    compare.setObject("Model", processor, false);
    for (int32 index = 0; desktop && index < desktop->countWindows(); ++index) {
        auto* window = static_cast<UWindow*>(desktop->getWindows().at(index));
        IController* controller = window->getWindowController();
        if (controller && controller->interpret(compare) > 0) {
            desktop->bringToFront(window);
            return true;
        }
    }
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    return showEditHistoryDialog(controller, parent, nullptr);
}

bool showEditHistoryDialog(GActionProcessorController* controller, UWindow* parent, const char8* templateName)
{
    if (!templateName)
        templateName = kDefaultTemplate;
    UIWizard* holder = holderWith(templateName);
    if (!holder)
        return false;
    // The parent's name follows the template's title.
    String title;
    if (parent && parent->getName().length() > 0)
        title.assign(u"Edit History - ").append(parent->getName());
    UIWizard* previous = UIWizard::current();
    UIWizard::setCurrent(holder);
    UWindow* window = holder->openWindow(templateName, controller, 0, title.isEmpty() ? nullptr : title.wideText(),
        kWindowMargin);
    UIWizard::setCurrent(previous);
    return window != nullptr;
}

} // namespace Quillmark
