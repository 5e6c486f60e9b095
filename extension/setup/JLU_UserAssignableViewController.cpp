#include "extension/setup/JLU_UserAssignableViewController.h"

#include "extension/setup/JMU_UserAssignableSettingsFile.h"
#include "extension/setup/SettingsFileDialog.h"

#include "base/core/runtime/Alert.h"
#include "base/modules/host/IHostFileSelector.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/IValue.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/JLU_Setup.h"
#include "extension/settings/console/IKIV_Setup.h"

#include <string>
#include <vector>

using namespace Quillmark;
using JMU_HardwareSetup::UserAssignableBank;
using JMU_HardwareSetup::UserAssignableSettingsFile;

namespace JLU_HardwareSetup {

namespace {

constexpr const char16* kNoCategory = u"---";
constexpr const char8* kUnitItems[UserAssignableViewController::kUnits] = { "UserAssignJLU1", "UserAssignJLU2",
    "UserAssignJLU3" };
constexpr const char8* kConnectNames[UserAssignableViewController::kUnits] = { nullptr, "connect_2nddev",
    "connect_3rddev" };
constexpr int32 kConnectTags[UserAssignableViewController::kUnits] = { -1, UserAssignableViewController::kConnectSecond,
    UserAssignableViewController::kConnectThird };
// The only bank of a fader unit's item.
constexpr int32 kBank = 0;

std::string keyValueName(const char8* prefix, int32 unit, int32 key)
{
    return prefix + std::to_string(unit + 1) + "_" + std::to_string(key + 1);
}

} // namespace

UserAssignableViewController::UserAssignableViewController(IHostServiceDirectory* hostContext, const ConnectedUnits& connected)
    : SetupController(hostContext, false)
{
    for (int32 unit = 0; unit < kUnits; ++unit) {
        if (unit != 0 && !connected[unit])
            continue;
        m_rows[unit] = std::make_unique<UserAssignableBank>(hostContext, kKeys);
        m_rows[unit]->bind(JLU_Setup::kName, kUnitItems[unit]);
        if (m_rows[unit]->hasBank(kBank))
            m_rows[unit]->setCurrentBank(kBank);
    }
}

tresult UserAssignableViewController::initialize()
{
    std::vector<const char16*> categories;
    for (const JMU_HardwareSetup::Category& category : m_rows[0]->categories().entries())
        categories.push_back(category.title.c_str());
    categories.push_back(kNoCategory);
    categories.push_back(nullptr);
    values().addBoolValue(kFileOpen, "file_open", false);
    values().addBoolValue(kFileSave, "file_save", false);
    for (int32 unit = 0; unit < kUnits; ++unit) {
        if (!m_rows[unit])
            continue;
        if (kConnectNames[unit])
            values().addBoolValue(kConnectTags[unit], kConnectNames[unit], true);
        addUnitValues(unit, categories);
    }
    reload();
    return kResultOk;
}

void UserAssignableViewController::addUnitValues(int32 unit, const std::vector<const char16*>& categories)
{
    for (int32 key = 0; key < kKeys; ++key) {
        values().addListValue(categoryTag(unit, key), keyValueName("category", unit, key).c_str(), categories.data(), nullptr);
        values().addListValue(commandTag(unit, key), keyValueName("command", unit, key).c_str(), nullptr, nullptr);
        values().addBoolValue(repeatTag(unit, key), keyValueName("repeat", unit, key).c_str(), false);
    }
}

void UserAssignableViewController::reload()
{
    for (int32 unit = 0; unit < kUnits; ++unit) {
        if (!m_rows[unit])
            continue;
        for (int32 key = 0; key < kKeys; ++key) {
            setValue(categoryTag(unit, key), m_rows[unit]->categoryPosition(key), false);
            showCommand(unit, key);
            setValue(repeatTag(unit, key), m_rows[unit]->repeat(key) ? 1 : 0, false);
        }
    }
}

void UserAssignableViewController::showCommand(int32 unit, int32 key)
{
    IHostValue* command = values().findValueByTag(commandTag(unit, key));
    if (!command)
        return;
    setValue(commandTag(unit, key), m_rows[unit]->fillCommandChoices(key, *command), false);
}

void UserAssignableViewController::setCategory(int32 key, int32 categoryPosition, int32 unit)
{
    if (key >= kKeys || !m_rows[unit]->assign(key, categoryPosition, 0))
        return;
    showCommand(unit, key);
    setValue(repeatTag(unit, key), m_rows[unit]->repeat(key) ? 1 : 0, false);
}

void UserAssignableViewController::setCommand(int32 key, int32 commandPosition, int32 unit)
{
    if (key >= kKeys)
        return;
    m_rows[unit]->assign(key, m_rows[unit]->categoryPosition(key), commandPosition);
}

tresult UserAssignableViewController::onValueChanged(int32 tag, IValue& value)
{
    const int32 choice = value.getValue();
    if (tag == kFileOpen || tag == kFileSave) {
        if (choice != 0 && tag == kFileOpen)
            loadUserAssignableSettings();
        else if (choice != 0)
            saveUserAssignableSettings();
        return kResultOk;
    }
    if (tag == kConnectSecond || tag == kConnectThird)
        return kResultOk;
    const int32 place = tag - kFirstUnitTag;
    const int32 unit = place / (3 * kKeys);
    if (place < 0 || unit >= kUnits || !m_rows[unit])
        return kResultFalse;
    const int32 key = place % kKeys;
    switch ((place % (3 * kKeys)) / kKeys) {
    case 0:
        setCategory(key, choice, unit);
        break;
    case 1:
        setCommand(key, choice, unit);
        break;
    default:
        m_rows[unit]->setRepeat(key, choice != 0);
        break;
    }
    return kResultOk;
}

void UserAssignableViewController::loadUserAssignableSettings()
{
    kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext());
    const std::string path = setup ? SettingsFileDialog::choose(hostContext(), IHostFileSelector::kOpenFile) : std::string();
    if (path.empty())
        return;
    if (!UserAssignableSettingsFile::load(UserAssignableSettingsFile::kFaderUnits, *setup, *SettingsFileDialog::nativePath(path))) {
        showAlert(SettingsFileDialog::kLoadRefused);
        return;
    }
    reload();
}

void UserAssignableViewController::saveUserAssignableSettings()
{
    kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext());
    const std::string path = setup ? SettingsFileDialog::choose(hostContext(), IHostFileSelector::kSaveFile) : std::string();
    if (path.empty())
        return;
    if (!UserAssignableSettingsFile::save(UserAssignableSettingsFile::kFaderUnits, *setup, *SettingsFileDialog::nativePath(path)))
        showAlert(SettingsFileDialog::kSaveFailed);
}

} // namespace JLU_HardwareSetup
