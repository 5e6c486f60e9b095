/*
 * Keeps one integer value object per setting name in a map that the constructor fills and that
 * addSetting and removeSetting change. Lookups through getValue and getModeValue end in setting(),
 * which hands out a plain pointer while the map keeps the reference. The map keeps such a value
 * alive only until its name is added again or removed.
 */
#include "host/transport/HostAutomation.h"

#include "base/core/runtime/IUpdateHandler.h"

using namespace Quillmark;

namespace hostsim {

namespace {

const char8* const kOnOffSettings[] = { "allReadOn", "allReadOff", "allWriteOn", "allWriteOff", "touch", "latch",
    "xover", "trim", "join", "autoJoin", "fillToPunch", "fillToStart", "fillToEnd", "fillRange", "fillGaps",
    "preview", "suspendPreview", "punchPreview", "overwrite", "autopunch", "previewGrouping", "readExcludeFaders",
    "readExcludePan", "readExcludeEQ", "readExcludeDynamics", "readExcludeSends", "readExcludeInserts",
    "readExcludeMute", "readExcludeOthers", "readExcludeAll", "writeExcludeFaders", "writeExcludePan",
    "writeExcludeEQ", "writeExcludeDynamics", "writeExcludeSends", "writeExcludeInserts", "writeExcludeMute",
    "writeExcludeOthers", "writeExcludeAll", "showVolumes", "showPan", "showEQ", "showDynamics", "showSend",
    "showInserts", "showUsed", "showUsedOnly", "showHideAll" };

} // namespace

HostAutomation::HostAutomation()
{
    // Each starts at 0 with the range 0 to 1; "allReadOn" and "allReadOff" are separate values
    // that nothing here ties together.
    for (const char8* name : kOnOffSettings)
        addSetting(name, 1);
    addSetting("joinTime", kMaxJoinTime);
    addSetting(kMode, kModeCount - 1);
}

tresult HostAutomation::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostAutomation>(iid, this, obj) || answerInterface<IHostAutomationMode>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

UIntValue* HostAutomation::setting(const std::string& name) const
{
    auto found = m_settings.find(name);
    return found == m_settings.end() ? nullptr : found->second.get();
}

UIntValue& HostAutomation::addSetting(const std::string& name, int32 maximum)
{
    // operator[] makes an empty slot for a new name and finds the present one otherwise, so one
    // assignment both adds and replaces.
    OPtr<UIntValue>& slot = m_settings[name];
    slot = adoptRef(new UIntValue(0, maximum));
    // The host tells its values' dependents at once, as the panel relies on.
    slot->setImmediate(true);
    return *slot;
}

void HostAutomation::removeSetting(const std::string& name)
{
    auto found = m_settings.find(name);
    if (found == m_settings.end())
        return;
    // Out of the map before the message goes out, so a dependent that looks the name up while
    // being told gets null; gone keeps the value alive until this method ends.
    OPtr<UIntValue> gone = std::move(found->second);
    m_settings.erase(found);
    gone->changed(UValue::kDestroyed);
    // They were told: the value's own end does not tell them again.
    if (IUpdateHandler* updates = getUpdateHandler())
        updates->removeDependent(static_cast<FObject*>(gone.get()), nullptr);
}

IValue* HostAutomation::getValue(const char8* name)
{
    // A std::string must not be built from null.
    return name ? setting(name) : nullptr;
}

} // namespace hostsim
