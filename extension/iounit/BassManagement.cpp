/*
 * Fills the rack's bass-management items from the values in the host store. sendBassManagement
 * reads the format of the selected speaker output and compares it with the format the values were
 * saved for; the result goes into BassItems as one flag. From then on BassItems decides for each
 * value it reads whether the stored number counts or the fallback, and turns it into the text that
 * the rack takes.
 */
#include "extension/iounit/BassManagement.h"

#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/model/CR_Device.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValueStore.h"

#include <array>
#include <string>

using namespace Quillmark;

namespace RUX {

namespace {

constexpr const char8* kItemPrefix = "surround_monitor/bass_management/";
// The second word of a list: "80-12" for the high-pass filters and "80-24" for the low-pass ones.
constexpr int32 kDefaultFilter = 1;
constexpr int32 kFormatTextLength = 64;

constexpr std::array<const char8*, 5> kHighPassWords { "THRU", "80-12", "80-12L", "80-24", "80-24L" };
constexpr std::array<const char8*, 4> kFirstLowPassWords { "THRU", "80-24", "80-24L", "120-42" };
constexpr std::array<const char8*, 4> kSecondLowPassWords { "THRU", "80-24", "80-24L", "MUTE" };
// The formats whose first or second attenuation is always 0.
constexpr std::array<const char8*, 4> kNoFirstAttenuation { "LRS", "LRS+LFE", "LRCS", "LRCS+LFE" };
constexpr std::array<const char8*, 2> kNoSecondAttenuation { "7.0 Cine (SDDS)", "7.1 Cine (SDDS)" };

// The rack's items and the stored values of the selected monitor's format.
class BassItems {
public:
    // store may be null, and stored() then answers its fallbacks. The object borrows rack and
    // store, so both must outlive it.
    BassItems(ITQ16D_Device& rack, IHostValueStore* store, bool match)
        : m_rack(rack)
        , m_store(store)
        , m_match(match)
    {
    }

    void set(const std::string& name, const char8* value)
    {
        m_rack.setSetupValue((kItemPrefix + name).c_str(), String(value), String(""), false);
    }
    // The stored integer, or fallback when the key is missing or (unless always) the values
    // belong to another format.
    int32 stored(const char8* key, int32 fallback, bool always = false)
    {
        int32 value = fallback;
        // Puts the fallback back after a failed read, whatever getInt left in value.
        if ((m_match || always) && m_store && m_store->getInt(kBassManagementSection, key, &value) != kResultOk)
            value = fallback;
        return value;
    }
    template<size_t count>
    void setFilter(const char8* key, const std::array<const char8*, count>& words)
    {
        // In a list of four words index 3 gives the last one, while 4 or -1 gives the word at
        // index 1, as do a missing key and values of another format.
        const int32 index = stored(key, kDefaultFilter);
        set(key, words[index >= 0 && size_t(index) < count ? size_t(index) : size_t(kDefaultFilter)]);
    }
    void setNumber(const char8* key, int32 value) { set(key, std::to_string(value).c_str()); }

private:
    ITQ16D_Device& m_rack;
    IHostValueStore* m_store;
    bool m_match;
};

template<size_t count>
bool isOneOf(const String& format, const std::array<const char8*, count>& names)
{
    for (const char8* name : names) {
        if (format.compare(name, String::kCaseSensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void sendBassManagement(ITQ16D_Device* rack)
{
    if (!rack)
        return;
    IHostServiceDirectory* context = IoUnits::extensionHostContext();
    CR_Device controlRoom(context);
    const String format = selectedSpeakerArrangement(controlRoom);
    const OPtr<IHostValueStore> store = lookupHostService<IHostValueStore>(context);
    char16 storedFormat[kFormatTextLength] {};
    // The empty format is ruled out before the read, since it would equal an empty stored name.
    const bool match = store && !format.isEmpty()
        && store->getString16(kBassManagementSection, kSurroundFormatKey, storedFormat, kFormatTextLength) == kResultOk
        && format.compare(String(storedFormat), String::kCaseSensitive) == 0;
    BassItems items(*rack, store.get(), match);
    // The early return leaves the filters, attenuations and amplifier as the rack had them.
    if (!isSupportedSurroundFormat(format)) {
        for (const char8* name : { "onoff", "att_onoff", "delay_onoff" })
            items.set(name, "off");
        return;
    }
    for (const char8* key : { "hpf1", "hpf2", "hpf3", "hpf4" })
        items.setFilter(key, kHighPassWords);
    items.setFilter("lpf1", kFirstLowPassWords);
    items.setFilter("lpf2", kSecondLowPassWords);
    // For "LRCS+LFE" a stored 6 is passed over and the item becomes "0".
    items.setNumber("att1", isOneOf(format, kNoFirstAttenuation) ? 0 : items.stored("att1", 0));
    items.setNumber("att2", isOneOf(format, kNoSecondAttenuation) ? 0 : items.stored("att2", 0));
    items.setNumber("amp", items.stored("amp", 0));
    // Read with always set, so a stored 1 turns this on even while the filters and numbers fall
    // back to their defaults.
    items.set("onoff", items.stored(kBassManagementSwitchKey, 0, true) != 0 ? "on" : "off");
    items.set("att_onoff", "on");
    items.set("delay_onoff", "on");
}

} // namespace RUX
