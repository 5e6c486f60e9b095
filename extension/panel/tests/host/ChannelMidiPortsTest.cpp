// The Channel page's MIDI port lists on the simulated host: a project file's MIDI channel and
// instrument, with the routing values and port connections the host gives them, over the
// host's named MIDI ports.
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/panel/widgets/ListBox.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"

#include "host/program/HostProjectFile.h"
#include "host/objects/HostRecord.h"

#include "base/core/string/String.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/Utf8Text.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// Loads three MIDI ports and two channels into the host and opens the page on the MIDI channel. A
// failed assertion in SetUp keeps the test body from running.
class MidiPortsOnTheHost : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // The order of the port lines is fixed by the place constants below, which count inputs
        // and outputs in one sequence.
        ASSERT_TRUE(hostsim::HostProjectFile(rig.host)
                        .load("ports midi; count 1; input; name Keys In\n"
                              "ports midi; count 1; input; merged; name All Inputs\n"
                              "ports midi; count 1; name Module\n"
                              "channel Keys; type MidiChannel\nchannel Piano; type Synth\n",
                            error))
            << error;
        keys = rig.host.mixer().findChannel("Keys");
        piano = rig.host.mixer().findChannel("Piano");
        // Selected before the page is shown, so that the page opens on this channel, as the last
        // check confirms.
        rig.host.mixer().selectChannel(*keys);
        ASSERT_TRUE(rig.showPage());
        ASSERT_EQ(rig.main->hostChannel(), static_cast<TrackMixer::IMixerObject*>(keys));
    }

    // The texts come back in row order, so comparing them checks the sorting as well as the names.
    static std::vector<std::string> rows(ListBoxPopupSingle* popup)
    {
        std::vector<std::string> out;
        for (const String& text : popup->list()->texts())
            out.emplace_back(utf8Of(text.wideText()));
        return out;
    }

    // The host's place of the MIDI port named first (after the rig's audio inputs).
    static constexpr int32 kKeysIn = HeadAmpHostRig::kAudioInputs;
    // With 2 audio inputs, for example, Keys In would be at place 2, All Inputs at 3 and Module at
    // 4.
    static constexpr int32 kAllInputs = kKeysIn + 1;
    static constexpr int32 kModule = kKeysIn + 2;

    HeadAmpHostRig rig;
    // Both point to channels of the rig's mixer and are not owned here.
    hostsim::HostMixerObject* keys = nullptr;
    hostsim::HostMixerObject* piano = nullptr;
};

// Three numberings meet here: the row in the list, the port's place in the host, and the channel's
// value, which is the place plus one so that zero can mean no connection. Keys In is row 2
// although its place comes before that of All Inputs in row 1, so a row cannot stand for a place.
TEST_F(MidiPortsOnTheHost, AMidiChannelsListsConnectTheHostsPortsAndNotConnectedWritesZero)
{
    HeadAmpHostRig::release(rig.main->rowButton(0));
    ListBoxPopupSingle* inputs = rig.main->midiInputPopup();
    ASSERT_TRUE(inputs->isOpen());
    EXPECT_EQ(rows(inputs), (std::vector<std::string> { "Not Connected", "All Inputs", "Keys In" }));
    EXPECT_EQ(inputs->chosen(), 0) << "nothing connected yet";
    rig.host.record().clear();
    inputs->listItemChosen(inputs->list(), 2);
    EXPECT_TRUE(rig.host.record().contains("Keys midi input = " + std::to_string(kKeysIn)));
    EXPECT_EQ(keys->value("input")->getValue(), kKeysIn + 1);
    // The button is released again before the choice is read, and that choice is the row, not the
    // stored value.
    HeadAmpHostRig::release(rig.main->rowButton(0));
    EXPECT_EQ(inputs->chosen(), 2) << "the connected port";
    inputs->listItemChosen(inputs->list(), 0);
    EXPECT_EQ(keys->value("input")->getValue(), 0);

    HeadAmpHostRig::release(rig.main->destinationButton(0));
    ListBoxPopupSingle* outputs = rig.main->midiOutputPopup();
    ASSERT_TRUE(outputs->isOpen());
    // Only the port declared without "input" is offered as a destination.
    EXPECT_EQ(rows(outputs), (std::vector<std::string> { "Not Connected", "Module" }));
    outputs->listItemChosen(outputs->list(), 1);
    EXPECT_TRUE(rig.host.record().contains("Keys midi output = " + std::to_string(kModule)));
    HeadAmpHostRig::release(rig.main->destinationButton(0));
    EXPECT_EQ(outputs->chosen(), 1);
    rig.main->closePopups();
}

TEST_F(MidiPortsOnTheHost, AnInstrumentsInputListConnectsItsMidiChannelPart)
{
    rig.host.mixer().selectChannel(*piano);
    // The page takes up the new selection only while the rig is pumped. Without the wait, the
    // button could still act on the channel selected in SetUp.
    ASSERT_TRUE(rig.pumpUntil(
        [&] { return rig.main->hostChannel() == static_cast<TrackMixer::IMixerObject*>(piano); }, 3000));
    HeadAmpHostRig::release(rig.main->rowButton(0));
    ListBoxPopupSingle* inputs = rig.main->midiInputPopup();
    ASSERT_TRUE(inputs->isOpen());
    EXPECT_EQ(rows(inputs), (std::vector<std::string> { "Not Connected", "All Inputs", "Keys In" }));
    inputs->listItemChosen(inputs->list(), 1);
    // The value is kept by the instrument's "MidiChannel" part, while the host's record names the
    // instrument itself. Row 1 is All Inputs, hence its place plus one.
    EXPECT_EQ(piano->part("MidiChannel")->value("input")->getValue(), kAllInputs + 1);
    EXPECT_TRUE(rig.host.record().contains("Piano midi input = " + std::to_string(kAllInputs)));
}

} // namespace
