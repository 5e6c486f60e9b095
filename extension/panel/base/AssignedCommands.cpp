/*
 * Looks up, runs and draws the host commands that setup items name. The label and run functions
 * reduce an item to its category and command names and hand those to the host's command table,
 * fetched anew through hostContext on each call, so no table is kept between calls. Running an
 * item's command goes through the same state check that decides whether its button is enabled.
 * Drawing uses only the button's state and the texts it is given.
 */
#include "extension/panel/base/AssignedCommands.h"

#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/UActionSwitch.h"
#include "extension/settings/HostQueries.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace {

constexpr uint32 kCommandWhite = 0xFFFFFFFF;
constexpr uint32 kCommandBlack = 0xFF000000;
// Standard colour 9.
constexpr uint32 kCommandDisabledText = 0xFF787878;
// White at 6553 / 65535 (the alpha 0x19 of 255).
constexpr uint32 kCommandWatermark = 0x19FFFFFF;
constexpr int32 kCommandCentred = 0;
constexpr int32 kCommandCaptionSize = 12;

} // namespace

String assignedCommandTitle(FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item)
{
    // An item without a command name is answered before the host is asked. A null category is
    // passed on as "", so such a command can still get a title.
    if (!item || !item->getCommand() || !*item->getCommand())
        return String();
    // The table the buttons run their commands through.
    const OPtr<IHostCommandTable> commands = queryHostService<IHostCommandTable>(hostContext);
    const char16* text = nullptr;
    getCommandNameOf(commands.get(), item->getCategory() ? item->getCategory() : "", item->getCommand(), &text);
    return text ? String(text) : String();
}

String assignedCommandLabel(FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item)
{
    if (!item)
        return String();
    const String label(item->getAssignName() ? item->getAssignName() : u"");
    return label.isEmpty() ? assignedCommandTitle(hostContext, item) : label;
}

bool canRunHostCommand(FUnknown* hostContext, const char8* category, const char8* name)
{
    // The category must be set too, so an item with only a command name may show a title and still
    // count as not runnable.
    if (!category || !name || !*category || !*name)
        return false;
    OPtr<IHostCommandTable> commands = queryHostService<IHostCommandTable>(hostContext);
    return commands && commands->getCommandState(category, name) == kResultOk;
}

bool canRunAssignedCommand(FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item)
{
    return item && canRunHostCommand(hostContext, item->getCategory(), item->getCommand());
}

bool runAssignedCommand(FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item)
{
    // The state is asked again at the moment of running, since it may have changed after the
    // button was last refreshed; runHostCommand itself makes no such check.
    return canRunAssignedCommand(hostContext, item) && runHostCommand(hostContext, item->getCategory(), item->getCommand());
}

bool runHostCommand(FUnknown* hostContext, const char8* category, const char8* name)
{
    OPtr<IHostCommandTable> commands = queryHostService<IHostCommandTable>(hostContext);
    if (!commands)
        return false;
    commands->performCommand(category, name);
    return true;
}

void drawCommandButtonTexts(UDrawPort& port, UActionSwitch& button, const String& number, const URect& numberArea,
    const String& caption, URect captionArea)
{
    UFont watermark(kSansFont, 42, UFont::kBold, 0, 1.0f);
    watermark.setColor(UColor(kCommandWatermark));
    port.setFont(watermark);
    drawPanelText(port, number.wideText(), numberArea, kCommandCentred);

    uint32 colour = button.isValueEnabled() ? kCommandBlack : kCommandDisabledText;
    // A frame other than 0 overrides both value colours. captionArea is a by-value copy, so the
    // shift leaves the caller's area as it was.
    if (button.getFrameIndex() != 0) {
        colour = kCommandWhite;
        ++captionArea.top;
        ++captionArea.bottom;
    }
    UFont font(kSansFont, kCommandCaptionSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(colour));
    port.setFont(font);
    // The conversion changes the string in place, so it works on a copy of the const caption.
    String text = caption;
    text.toWideString(kCodePageUtf8);
    drawPanelTextWrapped(port, text.wideText(), captionArea, kCommandCentred);
}
