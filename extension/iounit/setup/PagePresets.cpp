/*
 * Connects a page's preset menu and its store and remove buttons to a preset list below the public
 * documents folder. onValueChanged turns menu choices and button presses into calls on m_value,
 * while fillMenu and enableControls carry the list's state back to the controls. Storing takes two
 * steps: the name dialog leaves the name in m_lastName, and a later fillMenu finds and selects it.
 * While no preset is current, an extra first entry shifts the menu by one, which choose and
 * fillMenu both reckon with. After close m_value is null, and the calls that need it do nothing.
 */
#include "extension/iounit/setup/PagePresets.h"

#include "extension/iounit/IoUnits.h"
#include "extension/iounit/setup/PresetNameDialogController.h"
#include "extension/setup/SetupController.h"

#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostValue.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "base/objects/files/FNPath.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/files/StandardFolders.h"
#include "ui/controls/presets/UPresetListValue.h"

#include <algorithm>
#include <vector>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

// The menu's entry for "no current preset".
constexpr const char16* kNoPresetEntry = u"-";
// The presets' folder below the public documents folder; the pool adds "Presets/<list>".
constexpr const char8* kPresetFolder = "/Ulmero/RUX700";
// Set while the page's name dialog or alert is open, for the extension's idle watch.
constexpr const char8* kModalSection = "Rux ModalDialog";
constexpr const char8* kModalKey = "Rux ModalDialog Show";

String wideOf(const String& text)
{
    String wide(text);
    wide.toWideString();
    return wide;
}

// The text cut to the most units of an entry.
String capped(const String& text)
{
    String wide = wideOf(text);
    if (wide.length() > PagePresets::kMostNameUnits)
        wide.remove(uint32(PagePresets::kMostNameUnits));
    return wide;
}

} // namespace

PagePresets::PagePresets(SetupController& page, Content& content, const char16* listName, Tags tags,
    IHostWindowFactory* windows)
    : m_page(page)
    , m_content(content)
    , m_tags(tags)
    , m_windows(windows)
{
    const String folder((platform::publicDocumentsFolder() + kPresetFolder).c_str());
    const String wideFolder = wideOf(folder);
    OPtr<FNPath> path = adoptRef(new FNPath(wideFolder.wideText(), FPath::kFolder));
    FPresetList* list = FPresetPool::instance().getPresetList(listName, FPresetList::kFolder, path.get());
    m_value = adoptRef(new UPresetListValue(this, list, UPresetListValue::kAttributesMode));
    if (list)
        list->releaseList();
    m_value->setNameCallback(this);
}

void PagePresets::close()
{
    if (!m_value)
        return;
    // The callback is cleared first, so that a value still held elsewhere cannot ask this object
    // for a name after it has gone. A second close returns above.
    m_value->setNameCallback(nullptr);
    m_value = nullptr;
}

bool PagePresets::choose(int32 entry)
{
    if (!m_value)
        return false;
    // The state is read before setValue changes it. With no preset current, entry 0 is the "-" and
    // entry 3 means preset 2, so 1 is taken off; otherwise entry 3 means preset 3. True tells the
    // caller that the menu was filled with the extra entry.
    const bool hadNone = m_value->getValue() < 0;
    m_value->setValue(hadNone ? entry - 1 : entry);
    return hadNone;
}

void PagePresets::removeCurrent()
{
    if (m_value)
        m_value->removeCurrentPreset();
}

void PagePresets::storeNew()
{
    if (!m_value)
        return;
    setModalFlag(true);
    // Only a stored preset is selected: selecting the old one after a refused overwrite
    // would load it over the page's settings.
    m_selectByName = m_value->storePreset(nullptr);
    setModalFlag(false);
}

bool PagePresets::onValueChanged(int32 tag, int32 value)
{
    if (tag == m_tags.menu)
        return choose(value);
    // The menu is handled before this test because 0 is a valid entry there, while a button at 0
    // asks for nothing. A press returns true even when nothing was stored or removed.
    if (value == 0 || (tag != m_tags.remove && tag != m_tags.store))
        return false;
    if (tag == m_tags.remove)
        removeCurrent();
    else
        storeNew();
    return true;
}

void PagePresets::setModalFlag(bool shown)
{
    if (OPtr<IHostValueStore> store = lookupHostService<IHostValueStore>(RUX::IoUnits::extensionHostContext()))
        store->setInt(kModalSection, kModalKey, shown ? 1 : 0);
}

void PagePresets::fillMenu()
{
    if (!m_value)
        return;
    IHostValue* menu = m_page.getValues().findValueByTag(m_tags.menu);
    IValue* menuObject = m_page.getValues().valueObjectByTag(m_tags.menu);
    if (!menu || !menuObject)
        return;
    std::vector<String> titles;
    for (int32 index = 0; index < m_value->getPresetCount() && index < kMostPresets; ++index) {
        FPresetList* list = nullptr;
        int32 position = 0;
        const char16* title = m_value->locatePreset(index, list, position) ? list->getPresetName(position) : nullptr;
        // A preset without a title keeps an empty entry, so that menu positions and preset indexes
        // stay in step.
        titles.push_back(capped(String(title ? title : u"")));
    }
    // The saved name is selected at the first fill that lists it.
    if (m_selectByName) {
        const String typed = capped(m_lastName);
        for (size_t index = 0; index < titles.size(); ++index) {
            if (titles[index].compare(typed, String::kCaseSensitive) == 0) {
                // Cleared before setValue, so a fill started from inside it would not select
                // again; without a match the flag stays set for the next fill. The first of two
                // equal names wins.
                m_selectByName = false;
                m_value->setValue(int32(index));
                break;
            }
        }
    }
    const int32 current = m_value->getValue();
    std::vector<const char16*> items;
    if (current < 0)
        items.push_back(kNoPresetEntry);
    // The items point into the texts of titles, which must therefore stay unchanged until setItems
    // has run; the null at the end closes the list.
    for (const String& title : titles)
        items.push_back(title.wideText() ? title.wideText() : u"");
    items.push_back(nullptr);
    if (OPtr<IHostListItems> list = adoptRef(queryInterfaceOf<IHostListItems>(menu)))
        list->setItems(items.data());
    // With no preset current, -1 becomes 0, the place of the "-" entry.
    menuObject->setValueNotify(std::max(current, 0), false);
}

void PagePresets::enableControls(bool usable)
{
    const int32 count = m_value ? m_value->getPresetCount() : 0;
    // Storing stops at kMostPresets because fillMenu lists no more than that.
    for (const auto& [tag, enabled] : { std::pair { m_tags.menu, usable }, std::pair { m_tags.store, usable && count < kMostPresets },
             std::pair { m_tags.remove, usable && count > 0 } }) {
        if (IValue* value = m_page.getValues().valueObjectByTag(tag))
            value->setEnabled(enabled);
    }
}

bool PagePresets::askPresetName(CmObject*, String& name)
{
    if (!m_windows || !m_value)
        return false;
    m_value->getCurrentPresetName(name);
    OPtr<PresetNameDialogController> dialog = adoptRef(new PresetNameDialogController(m_page.hostContext(), name));
    if (m_windows->runDialog(PresetNameDialogController::kDialogTemplate, dialog.get()) != kResultOk)
        return false;
    name = capped(dialog->typedName());
    // Kept in its cut form, since fillMenu compares it with titles cut the same way.
    m_lastName = name;
    return true;
}

bool PagePresets::confirmOverwrite(const char16* name)
{
    return UPresetListValue::askOverwrite(String(name));
}

} // namespace RUX_HardwareSetup
