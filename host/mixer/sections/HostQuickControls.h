#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/runtime/valueobjects/IValue.h"

#include <array>
#include <string>
#include <vector>

namespace hostsim {

class HostChoiceList;
class HostMixerObject;

// A facet of a channel's "Quick Controls" part: the values assigned to the channel's eight
// quick controls (one reference kept for each) and the destinations offered for them. The
// part gets, per quick control n (1 to 8), the text "QDestination<n>", the name of the
// destination assigned (empty for none), and the choice value "QuickDesMenu<n>", the menu of
// destinations: "None" first, then the destinations in folders as offered, each entry's tag
// its place in the menu counted across its folders. Writing "QuickDesMenu<n>" assigns the
// quick control the destination of that place, as the host's user does; the part records it.
// The facet lives as long as its part, which keeps it. Main thread only.
class HostQuickControls final : public Quillmark::FObject, public Quillmark::TrackMixer::IQuickControls {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr Quillmark::int32 kQuickControlCount = 8;
    // The menu place of "None", which assigns nothing.
    static constexpr Quillmark::int32 kNoDestination = 0;
    // The most destinations a channel offers, a guard against runaway input.
    static constexpr std::size_t kMostDestinations = 1024;
    // Separates the folders of a destination's folder path.
    static constexpr char kFolderSeparator = '/';

    // Adds the quick controls' values to part, which keeps this facet.
    explicit HostQuickControls(HostMixerObject& part);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Assigns value (null: none) to quick control index, 0 to kQuickControlCount - 1; its
    // destination values follow when value is an offered destination, else they say none.
    void assign(Quillmark::int32 index, Quillmark::IValue* value);
    // Offers value (not null, not held: a value of the same channel, which lives as long as
    // the part) in the menu folder of folder (UTF-8 folder titles joined by
    // kFolderSeparator; empty: the top level) as title; its destination name is
    // "<last folder>: <title>", or title at the top level. False when value is offered
    // already, title is empty or kMostDestinations are offered.
    bool addDestination(const std::string& folder, const std::string& title, Quillmark::IValue* value);
    // How many menu places there are: the destinations and "None".
    Quillmark::int32 countPlaces() const { return Quillmark::int32(m_placeDestinations.size()); }
    // Assigns quick control index the destination at menu place (kNoDestination: none);
    // false for a place out of range.
    bool choose(Quillmark::int32 index, Quillmark::int32 place);

    Quillmark::IValue* getQuickControl(Quillmark::int32 index) override;
    Quillmark::tresult setQuickControl(Quillmark::int32 index, Quillmark::IValue* value) override;

private:
    struct Destination {
        std::string name;
        Quillmark::IValue* value;
    };
    // One entry of the menu: a destination (its index) or a folder with its entries.
    struct MenuNode {
        std::string title;
        int destination = -1;
        std::vector<MenuNode> children;
    };

    // The folder of that path below root, made when missing.
    static MenuNode& folderOf(MenuNode& root, const std::string& path);
    // Fills list with node's entries, numbering the destinations from the next place on.
    void fillMenu(HostChoiceList& list, const MenuNode& node);
    void rebuildMenus();
    // The menu place of value; kNoDestination when it is not offered.
    Quillmark::int32 placeOf(Quillmark::IValue* value) const;
    // Shows the destination of place in quick control index's values.
    void showDestination(Quillmark::int32 index, Quillmark::int32 place);
    // The host's user chose a destination in valueName, a quick control's menu value.
    void menuChosen(const std::string& valueName);

    HostMixerObject& m_part;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kQuickControlCount> m_values;
    std::vector<Destination> m_destinations;
    MenuNode m_menu;
    // The destination of each menu place; -1 for "None".
    std::vector<int> m_placeDestinations { -1 };
    // Set while this facet writes its own values, so that their changes are not choices.
    bool m_showing = false;
};

} // namespace hostsim
