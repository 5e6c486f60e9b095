/*
 * Builds a tree that is itself a single bank, fills it with a fixed command list and writes it to
 * XML. Storage, lookup, changes and reading come from KIV_UserAssignableBank, used here without a
 * parent tree.
 */
#include "extension/settings/assign/KIV_AutomationAssign.h"

#include "base/xml/writer/XmlStreamWriter.h"

using namespace Quillmark;

namespace {

constexpr const char8* kAutomationCommands[] = {
    "Fill To Punch",
    "Fill To Start",
    "Fill To End",
    "Fill Loop",
    "Automation Mode - Touch",
    "Automation Mode - Auto-Latch",
    "Automation Mode - Cross-Over",
    "Automation Mode - Trim",
};

} // namespace

KIV_AutomationAssign::KIV_AutomationAssign(INewXmlHandler* owner)
    : KIV_UserAssignableBank(owner, "Automation", 0, 0)
{
    // The table order gives the indices: "Fill To Punch" gets 0 and "Automation Mode - Trim" 7, so
    // a command inserted in between moves the later ones to other keys.
    int32 index = 0;
    for (const char8* command : kAutomationCommands)
        addDefaultEntry(index++, "Automation", command);
}

tresult KIV_AutomationAssign::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IKIV_AutomationAssign>(iid, this, obj))
        return kResultOk;
    return KIV_UserAssignableBank::queryInterface(iid, obj);
}

bool KIV_AutomationAssign::writeXml(XmlStreamWriter& writer)
{
    // The tree's name takes the place of "bank", and the items stand directly inside it.
    writer.openStartTag(getName());
    writer.addAttributeInt64("num", getItemCount());
    writer.closeStartTag(0);
    writeEntries(writer);
    writer.endElement(getName(), true);
    return true;
}
