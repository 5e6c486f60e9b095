/*
 * Supplies the label, the availability test, the launch and the drawing of a cell for a command
 * that the user has assigned. The label, the test and the launch each ask the host context for its
 * command table anew, so nothing is kept between calls and a missing table ends in an empty label
 * or in no action. Drawing needs no host: it takes a finished label and reads the look from the
 * switch's state.
 */
#include "extension/panel/base/AssignedCommand.h"

#include "extension/panel/widgets/PanelBox.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/UActionSwitch.h"

#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"

#include "base/core/string/CodePage.h"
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
constexpr int32 kCommandTextInset = 5;
constexpr int32 kCommandTextWidth = 81;
constexpr int32 kCommandTextHeight = 60;
constexpr int32 kCommandNumberSize = 42;
constexpr int32 kCommandLabelSize = 12;

} // namespace

String assignedCommandLabel(FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item)
{
    if (!item)
        return String();
    String label(item->getAssignName() ? item->getAssignName() : u"");
    // A name given by the user wins. Without one, an item with a null or empty command keeps the
    // empty label and the table is not asked.
    if (!label.isEmpty() || !item->getCommand() || !*item->getCommand())
        return label;
    OPtr<IHostCommandTable> commands = queryHostService<IHostCommandTable>(hostContext);
    if (!commands)
        return label;
    const int32 category = commands->findCategory(item->getCategory() ? item->getCategory() : "");
    if (category < 0 || category >= commands->countCategories())
        return label;
    const int32 command = commands->findCommand(category, item->getCommand());
    const char16* text = nullptr;
    // The label is still empty here, so an unknown command or a failed lookup returns an empty
    // string.
    if (command >= 0 && commands->getCommandName(category, command, &text) == kResultOk && text)
        label = String(text);
    return label;
}

bool canRunAssignedCommand(FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item)
{
    OPtr<IHostCommandTable> commands = queryHostService<IHostCommandTable>(hostContext);
    // Category and command are tested for null before the table sees them; the launch relies on
    // this and passes them on unchecked.
    return item && commands && item->getCategory() && item->getCommand()
        && commands->getCommandState(item->getCategory(), item->getCommand()) == kResultOk;
}

void runAssignedCommand(FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item)
{
    if (!canRunAssignedCommand(hostContext, item))
        return;
    OPtr<IHostCommandTable> commands = queryHostService<IHostCommandTable>(hostContext);
    commands->performCommand(item->getCategory(), item->getCommand());
}

void drawAssignedCommandCell(
    UDrawDevice& port, const URect& cell, const char8* number, const String& label, UActionSwitch& control)
{
    URect area = panelBox(cell.left + kCommandTextInset, cell.top + kCommandTextInset, kCommandTextWidth,
        kCommandTextHeight);
    UFont watermark(kSansFont, kCommandNumberSize, UFont::kBold, 0, 1.0f);
    watermark.setColor(UColor(kCommandWatermark));
    port.setFont(watermark);
    // The number goes first, so the label is painted over it.
    drawPanelText(port, String(number).wideText(), area, kCommandCentred);

    uint32 colour = control.isValueEnabled() ? kCommandBlack : kCommandDisabledText;
    // A non-zero frame overrides the disabled grey too. Only the label moves down one unit, as the
    // number is already drawn.
    if (control.getFrameIndex() != 0) {
        colour = kCommandWhite;
        ++area.top;
        ++area.bottom;
    }
    UFont font(kSansFont, kCommandLabelSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(colour));
    port.setFont(font);
    // The conversion changes the string in place, so it works on a copy of the caller's const
    // label.
    String shown = label;
    shown.toWideString(kCodePageUtf8);
    drawPanelTextWrapped(port, shown.wideText(), area, kCommandCentred);
}
