#include "host/mixer/sections/HostQuickControls.h"

#include "host/objects/HostTexts.h"
#include "host/parameters/HostChoiceValue.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/runtime/Assert.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <algorithm>
#include <sstream>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

namespace {

constexpr const char* kDestinationText = "QDestination";
constexpr const char* kDestinationMenu = "QuickDesMenu";
constexpr const char* kNoneTitle = "None";

std::string valueName(const char* prefix, int32 index)
{
    return prefix + std::to_string(index + 1);
}

} // namespace

HostQuickControls::HostQuickControls(HostMixerObject& part)
    : m_part(part)
{
    for (int32 index = 0; index < kQuickControlCount; ++index) {
        part.addValue(valueName(kDestinationText, index), adoptRef(new UStringValue(u"")));
        OPtr<HostChoiceValue> menu = adoptRef(new HostChoiceValue);
        menu->setTitleAsText(true);
        part.addValue(valueName(kDestinationMenu, index), std::move(menu));
    }
    rebuildMenus();
    part.setChangeListener([this](HostMixerObject&, const std::string& name) { menuChosen(name); });
}

tresult HostQuickControls::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IQuickControls>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostQuickControls::assign(int32 index, IValue* value)
{
    QM_ASSERT(index >= 0 && index < kQuickControlCount, "a quick control is 0 to 7");
    m_values[std::size_t(index)] = value;
    showDestination(index, placeOf(value));
}

bool HostQuickControls::addDestination(const std::string& folder, const std::string& title, IValue* value)
{
    QM_ASSERT(value, "a destination is a value");
    const bool offered = std::any_of(m_destinations.begin(), m_destinations.end(),
        [value](const Destination& destination) { return destination.value == value; });
    if (offered || title.empty() || m_destinations.size() >= kMostDestinations)
        return false;
    const std::size_t lastSeparator = folder.rfind(kFolderSeparator);
    const std::string lastFolder = lastSeparator == std::string::npos ? folder : folder.substr(lastSeparator + 1);
    m_destinations.push_back({ lastFolder.empty() ? title : lastFolder + ": " + title, value });
    MenuNode leaf;
    leaf.title = title;
    leaf.destination = int(m_destinations.size() - 1);
    folderOf(m_menu, folder).children.push_back(std::move(leaf));
    rebuildMenus();
    return true;
}

HostQuickControls::MenuNode& HostQuickControls::folderOf(MenuNode& root, const std::string& path)
{
    MenuNode* node = &root;
    std::istringstream folders(path);
    std::string title;
    while (std::getline(folders, title, kFolderSeparator)) {
        if (title.empty())
            continue;
        auto found = std::find_if(node->children.begin(), node->children.end(),
            [&title](const MenuNode& child) { return child.destination < 0 && child.title == title; });
        if (found == node->children.end()) {
            node->children.push_back({ title, -1, {} });
            found = node->children.end() - 1;
        }
        node = &*found;
    }
    return *node;
}

void HostQuickControls::fillMenu(HostChoiceList& list, const MenuNode& node)
{
    for (const MenuNode& child : node.children) {
        if (child.destination < 0) {
            fillMenu(list.addSubList(child.title), child);
            continue;
        }
        list.addEntry(child.title, int32(m_placeDestinations.size()));
        m_placeDestinations.push_back(child.destination);
    }
}

void HostQuickControls::rebuildMenus()
{
    for (int32 index = 0; index < kQuickControlCount; ++index) {
        auto* menu = static_cast<HostChoiceValue*>(m_part.value(valueName(kDestinationMenu, index)));
        menu->choices().clear();
        menu->choices().addEntry(kNoneTitle, kNoDestination);
        m_placeDestinations.assign(1, -1);
        fillMenu(menu->choices(), m_menu);
    }
    // The places move when a destination joins a folder before others.
    for (int32 index = 0; index < kQuickControlCount; ++index)
        showDestination(index, placeOf(m_values[std::size_t(index)].get()));
}

int32 HostQuickControls::placeOf(IValue* value) const
{
    for (std::size_t place = 1; value && place < m_placeDestinations.size(); ++place) {
        if (m_destinations[std::size_t(m_placeDestinations[place])].value == value)
            return int32(place);
    }
    return kNoDestination;
}

void HostQuickControls::showDestination(int32 index, int32 place)
{
    const int destination = m_placeDestinations[std::size_t(place)];
    const std::u16string name = wideOf(destination < 0 ? "" : m_destinations[std::size_t(destination)].name);
    UValue* text = m_part.value(valueName(kDestinationText, index));
    UValue* menu = m_part.value(valueName(kDestinationMenu, index));
    String shown;
    text->toText(shown);
    // Only what changes is written, so that the record and the dependents hear of changes.
    m_showing = true;
    if (name != shown.wideText())
        text->setTextNotify(name.c_str(), true);
    if (menu->getValue() != place)
        menu->setValueNotify(place, true);
    m_showing = false;
}

bool HostQuickControls::choose(int32 index, int32 place)
{
    QM_ASSERT(index >= 0 && index < kQuickControlCount, "a quick control is 0 to 7");
    if (place < 0 || place >= countPlaces())
        return false;
    const int destination = m_placeDestinations[std::size_t(place)];
    m_values[std::size_t(index)] = destination < 0 ? nullptr : m_destinations[std::size_t(destination)].value;
    showDestination(index, place);
    return true;
}

void HostQuickControls::menuChosen(const std::string& name)
{
    if (m_showing)
        return;
    for (int32 index = 0; index < kQuickControlCount; ++index) {
        if (name != valueName(kDestinationMenu, index))
            continue;
        // A place out of range puts the menu back on the destination assigned.
        if (!choose(index, m_part.value(name)->getValue()))
            showDestination(index, placeOf(m_values[std::size_t(index)].get()));
        return;
    }
}

IValue* HostQuickControls::getQuickControl(int32 index)
{
    return index >= 0 && index < kQuickControlCount ? m_values[std::size_t(index)].get() : nullptr;
}

tresult HostQuickControls::setQuickControl(int32 index, IValue* value)
{
    if (index < 0 || index >= kQuickControlCount)
        return kInvalidArgument;
    assign(index, value);
    return kResultOk;
}

} // namespace hostsim
