/*
 * Exercises how a rack's direct monitor buses are stored, reloaded, matched and kept in step with
 * their channels on the simulated host. Records of the default list go to the host's value store,
 * while a project's output buses go to attributes of that project; on loading, a record is bound
 * again to a live channel. The tests that need a project activate it before using its list and
 * deactivate it at the end. The second rig starts from a record already in the value store and
 * varies when the Dante module and the rack's feed become visible, expecting the same patch each
 * time.
 */
#include "extension/iounit/BusListHelpers.h"
#include "extension/iounit/DirectMonitorInfo.h"
#include "extension/iounit/DirectMonitorStore.h"
#include "extension/iounit/TQ16D.h"
#include "extension/iounit/tests/FakeDanteModule.h"
#include "extension/iounit/tests/LateDanteContext.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "host/project/HostProject.h"
#include "host/runtime/HostIdleService.h"
#include "host/project/HostProjectRegistry.h"
#include "host/values/HostValueStore.h"

#include "base/runtime/valueobjects/UValue.h"
#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostProject.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using hostsim::HostMixerObject;
using IoUnitTest::FakeDanteModule;
using IoUnitTest::SpeakerRig;
using RUX::DanteDeviceInfo;
using RUX::DirectMonitorInfo;
using RUX::DirectMonitorStore;
using RUX::TQ16D;

namespace {

// The rack with its buses on the simulated host: a studio channel in the control room and
// two output buses of the mixer, each on ports the rack receives, which monitors the
// first speaker output.
class BusStoreRig : public SpeakerRig {
protected:
    BusStoreRig()
        : rack(joinFedRack())
        , studio(controlRoomChild("StudioChannel", "Booth"))
        , drums(outputBus("Drums"))
        , strings(outputBus("Strings"))
    {
        // The third argument is the first port and the mask decides how many follow: the speakers
        // get ports 0 and 1, the studio 4 and 5, the drums 8 and 9, the strings 10 to 12. No two
        // channels share a port, so ports alone tell the buses apart.
        route(speakers(0), 0x3, 0);
        route(studio, 0x3, 4);
        route(drums, 0x3, 8);
        route(strings, 0x7, 10);
    }
    // Returns a new record that the caller owns until it adds it to a list; a record that stays
    // outside the lists needs an owner of its own.
    DirectMonitorInfo* filled(TrackMixer::IMixerObject* channel)
    {
        auto* record = new DirectMonitorInfo;
        DirectMonitorStore::fillBusFromChannel(channel, *record);
        return record;
    }
    // Writes a raw key past the store's own code, so that a test can plant counts and ports which
    // storing a real bus would not produce.
    void storeInt(const std::string& key, int32 value)
    {
        host.values().setInt(TQ16D::kStoreSection, key.c_str(), value);
    }
    // Going through IHostProject gives the same FUnknown pointer on each call, which the
    // comparisons with attachedProject() need.
    FUnknown* project() { return static_cast<IHostProject*>(&host.project()); }

    TQ16D& rack;
    HostMixerObject& studio;
    HostMixerObject& drums;
    HostMixerObject& strings;
    // Has to stay declared below rack, since members are built in the order of their declaration
    // and this one takes the rack.
    DirectMonitorStore store { rack };
};

} // namespace

TEST_F(BusStoreRig, AGlobalRecordReloadsWithoutItsAddedFlag)
{
    store.loadGlobalBuses();
    EXPECT_EQ(rack.defaultBusList().count(), 0) << "\"Entry\" missing loads nothing";
    DirectMonitorInfo* record = filled(&studio);
    // Three flags are set so that the reload shows which survive: removed and validPins come back
    // as 1, added comes back as 0.
    record->added = 1;
    record->removed = 1;
    record->validPins = 1;
    rack.defaultBusList().add(record);
    // The card name is saved together with the buses by storeGlobalBuses(); it is read back from
    // its own key at the end.
    rack.takeSelectedCardName(String("Card-A"));
    store.storeGlobalBuses();
    int32 entries = 0;
    ASSERT_EQ(host.values().getInt(TQ16D::kStoreSection, DirectMonitorStore::kEntryKey, &entries), kResultOk);
    EXPECT_EQ(entries, 1);
    // Emptied so that the record found below can only come from the store.
    rack.clearDefaultBusList();
    // The name value has to exist before the load, because loading is what puts the watch on it.
    UValue& name = studio.addValue("name", adoptRef(new UStringValue(u"Booth")));
    store.loadGlobalBuses();
    ASSERT_EQ(rack.defaultBusList().count(), 1);
    EXPECT_EQ(rack.nameWatches(DirectMonitorInfo::kOtherChannel).names.count(), 1) << "the loaded bus's name is watched";
    EXPECT_EQ(rack.nameWatches(DirectMonitorInfo::kOtherChannel).names.at(0), static_cast<IValue*>(&name));
    const DirectMonitorInfo& loaded = *rack.defaultBusList().at(0);
    EXPECT_EQ(loaded.added, 0);
    EXPECT_EQ(loaded.removed, 1);
    EXPECT_EQ(loaded.type, DirectMonitorInfo::kOtherChannel);
    EXPECT_EQ(loaded.validPins, 1);
    EXPECT_EQ(loaded.nameText().compare("Booth"), 0);
    EXPECT_EQ(loaded.className.compare("StudioChannel"), 0);
    EXPECT_EQ(loaded.speaker.compare("Stereo"), 0);
    EXPECT_EQ(loaded.channel, &studio);
    ASSERT_EQ(loaded.portCount, 2);
    // Two channels starting at port 4 give ports 4 and 5, kept in channel order.
    EXPECT_EQ(loaded.portAt(0), 4);
    EXPECT_EQ(loaded.portAt(1), 5);
    char8 card[32] {};
    ASSERT_EQ(host.values().getString(TQ16D::kStoreSection, TQ16D::kSelectedCardKey, card, sizeof card), kResultOk);
    EXPECT_STREQ(card, "Card-A");
}

TEST_F(BusStoreRig, TwoStoredRecordsOfOneChannelLoadOnce)
{
    rack.defaultBusList().add(filled(&studio));
    rack.defaultBusList().add(filled(&studio));
    store.loadGlobalBuses();
    rack.clearDefaultBusList();
    // Both records describe the same studio channel with the same ports, yet after storing and
    // loading a single one is left.
    rack.defaultBusList().add(filled(&studio));
    rack.defaultBusList().add(filled(&studio));
    store.storeGlobalBuses();
    rack.clearDefaultBusList();
    store.loadGlobalBuses();
    EXPECT_EQ(rack.defaultBusList().count(), 1);
}

TEST_F(BusStoreRig, TheMixersRecordIsTheMixerItselfAndStoredCountsAreBounded)
{
    DirectMonitorInfo record;
    record.type = DirectMonitorInfo::kOtherChannel;
    // This name stands for no channel strip: resolving it yields the mixer object itself, even
    // with an empty list of buses.
    RUX::copyWideName(record.name, u"PLX Mixer");
    RUX::BusList none;
    store.resolveBusChannel(record, none);
    EXPECT_EQ(record.channel, &host.mixer().mixerObject());

    // Only the count and port 3 are planted. The count is cut to kMostStoredPorts, port 3 reads as
    // 7, and port 4, which has no entry, reads as -1.
    storeInt("DRMBUS1_PORTS", 1000000);
    storeInt("DRMBUS1_PORT3", 7);
    // Longer than the record's name array, so reading has to cut it to kNameLength - 1 characters
    // and leave the last element as the terminating zero.
    const std::u16string longName(300, u'x');
    host.values().setString16(TQ16D::kStoreSection, "DRMBUS1_NAME", longName.c_str());
    DirectMonitorInfo read;
    // With a null project the record is read from the host's value store; the 1 selects the keys
    // that begin with DRMBUS1.
    store.readBusRecord(nullptr, read, 1, DirectMonitorInfo::kOtherChannel, false);
    EXPECT_EQ(read.portCount, DirectMonitorStore::kMostStoredPorts);
    EXPECT_EQ(read.portAt(3), 7);
    EXPECT_EQ(read.portAt(4), -1);
    EXPECT_EQ(read.nameText().length(), DirectMonitorInfo::kNameLength - 1);
    EXPECT_EQ(read.name[DirectMonitorInfo::kNameLength - 1], 0);
}

TEST_F(BusStoreRig, AHugeStoredRecordCountIsBoundedAndTheRecordsBelowItLoad)
{
    store.loadGlobalBuses();
    rack.defaultBusList().add(filled(&studio));
    store.storeGlobalBuses();
    rack.clearDefaultBusList();
    // The count now claims far more records than exist. Loading must neither walk up to it nor
    // make records for the missing numbers, so just the studio's record returns.
    storeInt(DirectMonitorStore::kEntryKey, INT32_MAX);
    store.loadGlobalBuses();
    ASSERT_EQ(rack.defaultBusList().count(), 1);
    EXPECT_EQ(rack.defaultBusList().at(0)->channel, &studio);

    host.projects().activate(project());
    rack.enterProjectList(project()).add(filled(&drums));
    store.storeProjectBuses(project(), false);
    VariantValue count;
    count.type = VariantValue::kInteger;
    count.intValue = INT32_MAX;
    // The same oversized count for a project, which keeps it as an attribute of its own instead of
    // an entry in the value store.
    host.tree().setAttribute("DRMBUS_ENTRY", count);
    RUX::BusList reloaded;
    ASSERT_TRUE(store.loadStoredProjectBuses(project(), reloaded));
    ASSERT_EQ(reloaded.count(), 1);
    EXPECT_EQ(reloaded.at(0)->channel, &drums);
    // The test owns the records loaded into its local list. The call also empties the list, so it
    // can be filled again.
    RUX::deleteBusRecords(reloaded);
    host.projects().deactivate();
}

TEST_F(BusStoreRig, AProjectsOutputBusesReloadFromItsAttributeWithoutValidPins)
{
    host.projects().activate(project());
    RUX::BusList* projectList = &rack.enterProjectList(project());
    DirectMonitorInfo* drumsRecord = filled(&drums);
    drumsRecord->added = 1;
    // The flags fare the other way round than in a global record: in a project added survives as 1
    // while validPins returns as 0.
    drumsRecord->validPins = 2;
    projectList->add(drumsRecord);
    projectList->add(filled(&strings));
    // A studio channel is not an output bus, so of the three records in the project's list two are
    // stored.
    projectList->add(filled(&studio));
    store.storeProjectBuses(project(), false);
    RUX::BusList reloaded;
    ASSERT_TRUE(store.loadStoredProjectBuses(project(), reloaded));
    ASSERT_EQ(reloaded.count(), 2) << "only the output buses are stored";
    EXPECT_EQ(reloaded.at(0)->channel, &drums);
    EXPECT_EQ(reloaded.at(0)->added, 1);
    EXPECT_EQ(reloaded.at(0)->validPins, 0);
    EXPECT_EQ(reloaded.at(1)->channel, &strings);
    EXPECT_EQ(reloaded.at(1)->speaker.compare("LRC"), 0);
    EXPECT_EQ(reloaded.at(1)->portCount, 3);
    RUX::deleteBusRecords(reloaded);

    // A stored record of another type is skipped.
    host.tree().setAttributeText("DRMBUS1_TYPE", "1");
    // The changed type belongs to the first stored record, the drums, so the strings move up to
    // index 0.
    ASSERT_TRUE(store.loadStoredProjectBuses(project(), reloaded));
    ASSERT_EQ(reloaded.count(), 1);
    EXPECT_EQ(reloaded.at(0)->channel, &strings);
    RUX::deleteBusRecords(reloaded);
    host.projects().deactivate();
}

TEST_F(BusStoreRig, TwinsAreFoundInTheListOfTheRecordsType)
{
    host.projects().activate(project());
    RUX::BusList& list = rack.enterProjectList(project());
    DirectMonitorInfo* drumsRecord = filled(&drums);
    list.add(drumsRecord);
    rack.defaultBusList().add(filled(&studio));
    RUX::BusListHelpers helpers(rack);
    DirectMonitorInfo* twin = nullptr;
    // The record is compared with the project's list that holds it, and so finds itself.
    EXPECT_TRUE(helpers.findTwinRecord(project(), *drumsRecord, twin, true));
    EXPECT_EQ(twin, drumsRecord) << "an output bus's list is the project's own";
    // This record never enters a list, so the unique_ptr has to free it.
    std::unique_ptr<DirectMonitorInfo> booth(filled(&studio));
    EXPECT_TRUE(helpers.findTwinRecord(project(), *booth, twin, false));
    EXPECT_EQ(twin, rack.defaultBusList().at(0));
    // A twin whose ports moved is another bus for the loose test, not for the strict one.
    rack.defaultBusList().at(0)->ports.lookup(0).value = 30;
    // With false as the last argument the ports are compared, and 30 against the studio's 4 means
    // no twin. With true they are left out and the twin is found.
    EXPECT_FALSE(helpers.findTwinRecord(project(), *booth, twin, false));
    EXPECT_TRUE(helpers.findTwinRecord(project(), *booth, twin, true));
    // A differing overCapacity flag rules a twin out even when the ports are not compared.
    booth->overCapacity = 1;
    EXPECT_FALSE(helpers.findTwinRecord(project(), *booth, twin, true));
    host.projects().deactivate();
}

TEST_F(BusStoreRig, ResolvingAProjectBindsEachChannelOnceAndDropsTheGone)
{
    host.projects().activate(project());
    RUX::BusList& list = rack.enterProjectList(project());
    for (TrackMixer::IMixerObject* channel : { static_cast<TrackMixer::IMixerObject*>(&drums),
             static_cast<TrackMixer::IMixerObject*>(&drums), static_cast<TrackMixer::IMixerObject*>(&strings) }) {
        DirectMonitorInfo* record = filled(channel);
        // Without the pointer, resolving has to find the channel again from what the record
        // describes.
        record->channel = nullptr;
        list.add(record);
    }
    // A bus whose channel is gone, with a twin in the default list.
    DirectMonitorInfo* gone = filled(&strings);
    // No channel of the rig has this name, so the record cannot be bound.
    RUX::copyWideName(gone->name, u"Horns");
    gone->channel = nullptr;
    // As a bus of this type its twin is looked for in the default list, where the copy below is
    // put.
    gone->type = DirectMonitorInfo::kOtherChannel;
    gone->className.assign("StudioChannel");
    list.add(gone);
    // A separate copy, so that the two lists do not hold the same record and dropping one cannot
    // leave the other with a dangling pointer.
    DirectMonitorInfo* twin = new DirectMonitorInfo;
    DirectMonitorStore::copyBusRecord(*gone, *twin);
    rack.defaultBusList().add(twin);
    // Of the four records two remain: the second one of the drums is a duplicate and Horns has no
    // channel.
    rack.resolveProjectBuses(project());
    // The second record of the drums is dropped; the first stays bound.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0)->channel, &drums);
    EXPECT_EQ(list.at(1)->channel, &strings);
    EXPECT_EQ(rack.defaultBusList().count(), 0) << "the gone bus's twin went with it";
    host.projects().deactivate();
}

TEST_F(BusStoreRig, AddingAndRemovingBusesOfTheActiveProject)
{
    host.projects().activate(project());
    RUX::BusList& list = rack.enterProjectList(project());
    // The second speaker output has no route here, so the call is refused and leaves the list as
    // it was.
    EXPECT_FALSE(rack.setDirectMonitorState(&speakers(1), true, 1)) << "a speaker output the rack is not fed";
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(rack.setDirectMonitorState(&drums, false, 0));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->added, 0);
    // The same bus again only takes the added flag.
    EXPECT_TRUE(rack.setDirectMonitorState(&drums, true, 1));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->added, 1);
    EXPECT_TRUE(rack.isRoutingPending());
    // A changed speaker text makes another bus, which replaces the old record.
    hostsim::HostMixer::busOf(drums).addOutputRoute(host.ports().port(12), 0x4);
    EXPECT_TRUE(rack.setDirectMonitorState(&drums, false, 0));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->speaker.compare("LRC"), 0);
    // A removed bus keeps its record.
    rack.markDirectMonitorRemoved(&drums);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->removed, 1);
    EXPECT_EQ(list.at(0)->added, 0);
    // The count leaves removed buses out while the index still reaches them, so
    // directMonitorCount() is no upper bound for directMonitorAt().
    EXPECT_EQ(rack.directMonitorCount(), 0);
    EXPECT_EQ(rack.directMonitorAt(0), list.at(0));
    host.projects().deactivate();
}

TEST_F(BusStoreRig, RemovingTheSpeakerOutputsBusRepointsItToTheSelectedOne)
{
    route(speakers(1), 0x3F, 16);
    // The speaker bus below still belongs to output 0, which is no longer the selected one.
    host.mixer().outputSelect().setValueNotify(1, false);
    RUX::BusList& list = rack.defaultBusList();
    DirectMonitorInfo* speakerBus = filled(&speakers(0));
    list.add(speakerBus);
    // False means that the record stays. It is refilled in place from the selected output, so its
    // pointer remains valid and now describes 5.1 on output 1.
    EXPECT_FALSE(rack.removeDirectMonitor(speakerBus, &list));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(speakerBus->channel, &speakers(1));
    EXPECT_EQ(speakerBus->speaker.compare("5.1"), 0);
    DirectMonitorInfo* studioBus = filled(&studio);
    list.add(studioBus);
    EXPECT_TRUE(rack.removeDirectMonitor(studioBus, &list));
    EXPECT_EQ(list.count(), 1);
}

TEST_F(BusStoreRig, TheResetRestartsTheListsOfEveryRack)
{
    // The name has to be known before the second rack joins under this descriptor.
    core.names[0xB20050] = "Rack-B";
    TQ16D& second = join(97, 0xB20050);
    host.projects().activate(project());
    // The racks attach the active project during this pass; before it they have no list for the
    // project.
    host.pump();
    ASSERT_EQ(rack.attachedProject(), project());
    ASSERT_EQ(second.attachedProject(), project());
    // A removed bus in each rack's list, which the restart lets go.
    for (TQ16D* each : { &rack, &second }) {
        DirectMonitorInfo* marker = filled(&strings);
        marker->removed = 1;
        each->projectBusList(project())->add(marker);
    }
    store.storeProjectBuses(project(), false);
    // Called on one rack only, yet the loop below expects the second rack's list to be restarted
    // as well.
    rack.clearProjectDirectMonitor();
    VariantValue stored;
    EXPECT_EQ(host.project().getProjectAttribute(DirectMonitorStore::kProjectAttribute, stored), kResultFalse);
    size_t index = 0;
    for (TQ16D* each : { &rack, &second }) {
        // The lists are fetched again, as pointers taken before the restart need not hold. They
        // may contain records, just none still marked as removed.
        RUX::BusList* list = each->projectBusList(project());
        ASSERT_NE(list, nullptr);
        for (DirectMonitorInfo* record : *list)
            EXPECT_NE(record->removed, 1) << "rack " << index;
        ++index;
    }
    host.projects().deactivate();
}

TEST_F(BusStoreRig, AWatchedNameRenamesItsBusAndItsEndDropsEveryWatch)
{
    UValue& name = studio.addValue("name", adoptRef(new UStringValue(u"Booth")));
    DirectMonitorInfo* record = filled(&studio);
    // Set so that the renaming below can be seen to clear it.
    record->added = 1;
    rack.defaultBusList().add(record);
    rack.watchDirectMonitorNames();
    ASSERT_EQ(rack.nameWatches(DirectMonitorInfo::kOtherChannel).names.count(), 1);
    studio.setTitle("Live Room");
    // The test delivers the change itself; on this notice the record takes the channel's new
    // title.
    host.changed(static_cast<IValue*>(&name), UValue::kChanged);
    EXPECT_EQ(record->nameText().compare("Live Room"), 0);
    EXPECT_EQ(record->added, 0) << "renamed without an active project";
    // The watch has to go with the value, or the rack would keep a pointer to a destroyed object.
    host.changed(static_cast<IValue*>(&name), UValue::kDestroyed);
    EXPECT_EQ(rack.nameWatches(DirectMonitorInfo::kOtherChannel).names.count(), 0);
}

// The attached project stored by the host under a Dante driver takes its output buses
// along; under another driver, or once it is closed, storing it writes nothing.
TEST_F(BusStoreRig, StoringTheAttachedProjectStoresItsOutputBuses)
{
    host.projects().activate(project());
    host.idle().pump();
    ASSERT_EQ(rack.attachedProject(), project());
    host.project().store();
    // Starts at -1 so that a stored 0 cannot be mistaken for a value that was not written.
    int32 entries = -1;
    ASSERT_TRUE(host.tree().getIntAttribute("DRMBUS_ENTRY", entries));
    // The test added no records itself: attaching the project filled its list. The studio and the
    // speaker output are not output buses and are not counted.
    EXPECT_EQ(entries, 2) << "Drums and Strings";
    VariantValue stored;
    EXPECT_EQ(host.project().getProjectAttribute(DirectMonitorStore::kProjectAttribute, stored), kResultOk);

    // Sets the count back to 0, so that a further write by the rack would show as 2.
    VariantValue none;
    none.type = VariantValue::kInteger;
    none.intValue = 0;
    host.tree().setAttribute("DRMBUS_ENTRY", none);
    host.setAudioDevice(u"Built-in Output");
    host.project().store();
    ASSERT_TRUE(host.tree().getIntAttribute("DRMBUS_ENTRY", entries));
    EXPECT_EQ(entries, 0) << "not a Dante driver";
    // A Dante driver again, so that the closing alone can explain why the next store writes
    // nothing.
    host.setAudioDevice(u"Dante Virtual Soundcard");
    static_cast<IProjectNotification&>(rack).projectClosed(project());
    host.project().store();
    ASSERT_TRUE(host.tree().getIntAttribute("DRMBUS_ENTRY", entries));
    EXPECT_EQ(entries, 0) << "the closed project no longer tells the rack";
    host.projects().deactivate();
}

TEST_F(BusStoreRig, AClosingProjectsCacheCountsNoRecords)
{
    host.projects().activate(project());
    host.idle().pump();
    ASSERT_EQ(rack.attachedProject(), project());
    // A stale count of cached records, which closing the project has to set to 0.
    host.tree().setAttributeText("DRMBUS_CACHE_ENTRY", "3");
    static_cast<IProjectNotification&>(rack).projectClosed(project());
    int32 entries = -1;
    ASSERT_TRUE(host.tree().getIntAttribute("DRMBUS_CACHE_ENTRY", entries));
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(rack.attachedProject(), nullptr);
    host.projects().deactivate();
}

TEST_F(BusStoreRig, TheDeactivatedActiveProjectTakesTheNameWatchesWithIt)
{
    studio.addValue("name", adoptRef(new UStringValue(u"Booth")));
    rack.defaultBusList().add(filled(&studio));
    host.projects().activate(project());
    rack.watchDirectMonitorNames();
    ASSERT_EQ(rack.nameWatches(DirectMonitorInfo::kOtherChannel).names.count(), 1);
    // Calls the rack directly, so the watches are checked before the host itself deactivates the
    // project.
    static_cast<IProjectNotification&>(rack).projectDeactivated(project());
    EXPECT_EQ(rack.nameWatches(DirectMonitorInfo::kOtherChannel).names.count(), 0);
    host.projects().deactivate();
}

namespace {

// "Rack-A" (key 96) on a context whose Dante module comes late; the module lists the
// computer's virtual card and the rack, whose receive channel n carries the card's transmit
// channel n. The selected speaker output plays 5.1 on ports 2 to 7, and the host store holds
// one global record of it, as a module wrote it in an earlier run.
class LateDanteRig : public SpeakerRig {
protected:
    LateDanteRig()
    {
        host.setAudioDevice(u"Dante Virtual Soundcard");
        FakeDanteModule::Device unit { "Rack-A", DanteDeviceInfo::kOtherDevice, true, {} };
        for (int32 channel = 1; channel <= 16; ++channel)
            unit.receives.push_back({ "PC-DVS", std::to_string(channel) });
        dante->devices = { { "PC-DVS", DanteDeviceInfo::kVirtualSoundcard, true, {} }, unit };
        // The base class made a registry on the plain host context. It goes first, then its
        // successor is built on the context that can hide the Dante module.
        registry.reset();
        registry = std::make_unique<KIV_DeviceManager>(context.get(), nullptr, hostRackFactories());
        core.names = { { 0xB10050, "Rack-A" } };
        route(speakers(0), 0x3F, 2);
        const char* section = TQ16D::kStoreSection;
        // The planted record has no name, so its class name, speaker text and ports have to be
        // enough to find the speaker output.
        host.values().setInt(section, DirectMonitorStore::kEntryKey, 1);
        host.values().setInt(section, "DRMBUS1_TYPE", DirectMonitorInfo::kOtherChannel);
        host.values().setString(section, "DRMBUS1_CLASSNAME", "SpeakerOutChannel");
        host.values().setString(section, "DRMBUS1_SPEAKER", "5.1");
        host.values().setInt(section, "DRMBUS1_PORTS", 6);
        // Records are numbered from 1 but their ports from 0: DRMBUS1_PORT0 holds 2 and
        // DRMBUS1_PORT5 holds 7.
        for (int32 port = 0; port < 6; ++port)
            host.values().setInt(section, ("DRMBUS1_PORT" + std::to_string(port)).c_str(), port + 2);
    }
    // The registry belongs to the base class and would outlive this class's context and module,
    // which it still uses, so it is ended here.
    ~LateDanteRig() override { registry.reset(); }
    FUnknown* project() { return static_cast<IHostProject*>(&host.project()); }
    // The rack's patched outputs and the port index each plays, in output order.
    static std::vector<std::pair<int32, int32>> patched(TQ16D& rack)
    {
        std::vector<std::pair<int32, int32>> entries;
        for (const auto& entry : rack.outputPatch()) {
            // A negative value marks an output without a port.
            if (entry.value >= 0)
                entries.emplace_back(entry.key, entry.value);
        }
        // Sorted by output, so that the comparison does not depend on the order in which the patch
        // is walked.
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // What the rack's first idle call finds: the Dante module and in its list the rack fed by
    // the computer's card, no module, or the module listing the rack before its feed.
    enum class FirstIdle {
        kModuleAndFeed,
        kNoModule,
        kModuleWithoutFeed,
    };

    // Joins the rack to the active project, runs its first idle call as given, then makes the
    // module and the rack's feed known, and checks that the stored record is the project's speaker
    // bus and patches the speaker output's ports onto the first six outputs.
    void expectStoredSpeakerBus(FirstIdle first)
    {
        // A copy, because the rack's receive channels may be blanked next and are put back from it
        // later. The rack is the last device in the list.
        const std::vector<FakeDanteModule::Receive> feed = dante->devices.back().receives;
        context->reachable = first != FirstIdle::kNoModule;
        // Keeps the sixteen receive channels but takes away their sources, so the rack is listed
        // without being fed.
        if (first == FirstIdle::kModuleWithoutFeed)
            dante->devices.back().receives.assign(feed.size(), {});
        host.projects().activate(project());
        TQ16D& rack = join(96, 0xB10050);
        rack.onIdle();
        EXPECT_EQ(rack.projectBusList(project()) != nullptr, first == FirstIdle::kNoModule)
            << "the first idle call attaches the project only when it finds no module";
        context->reachable = true;
        if (first == FirstIdle::kModuleWithoutFeed) {
            // One more idle call while the feed is still missing, so that the record has to wait
            // for longer than the first call.
            rack.onIdle();
            dante->devices.back().receives = feed;
            // Changing the fake's list tells nobody; this event makes the rack read the devices
            // again.
            dante->deliver("Rack-A", Dante::kDeviceActive);
        }
        // Several calls, so that the check does not depend on which of them reaches the module,
        // attaches the project or patches the outputs.
        for (int32 call = 0; call < 3; ++call)
            rack.onIdle();
        ASSERT_NE(rack.danteHandler(), nullptr);
        RUX::BusList* list = rack.projectBusList(project());
        ASSERT_NE(list, nullptr);
        // Looks in the project's list, although the record was planted in the global store.
        const auto speakerBus = std::find_if(list->begin(), list->end(),
            [](DirectMonitorInfo* record) { return record->className.compare("SpeakerOutChannel") == 0; });
        ASSERT_NE(speakerBus, list->end());
        EXPECT_EQ((*speakerBus)->channel, &speakers(0));
        // The rack receives the card's channels one to one and the speaker output starts at port
        // 2, so output n plays port n + 2, up to output 5 with port 7.
        const std::vector<std::pair<int32, int32>> expected { { 0, 2 }, { 1, 3 }, { 2, 4 }, { 3, 5 }, { 4, 6 },
            { 5, 7 } };
        EXPECT_EQ(patched(rack), expected);
        host.projects().deactivate();
    }

    OPtr<FakeDanteModule> dante = adoptRef(new FakeDanteModule);
    // Declared after the module it refers to, so that it is built later and destroyed earlier.
    OPtr<LateDanteContext> context = adoptRef(new LateDanteContext(host.context(), *dante));
};

} // namespace

// The stored record reaches the active project's list whether the project is attached before
// or after the Dante module is reached and shows the rack fed by the computer, and with it
// the speaker output is patched.
TEST_F(LateDanteRig, AStoredGlobalRecordReachesAProjectAttachedAfterTheDanteModuleShowedTheFeed)
{
    expectStoredSpeakerBus(FirstIdle::kModuleAndFeed);
}

TEST_F(LateDanteRig, AStoredGlobalRecordReachesAProjectAttachedBeforeTheDanteModule)
{
    expectStoredSpeakerBus(FirstIdle::kNoModule);
}

TEST_F(LateDanteRig, AStoredGlobalRecordWaitsUntilTheDanteModuleShowsTheRacksFeed)
{
    expectStoredSpeakerBus(FirstIdle::kModuleWithoutFeed);
}
