#include "dante/stack/browse/BrowseEncodings.h"
#include "dante/stack/browse/BrowseNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dante;

namespace {

struct Event {
    int kind;
    int change;
    std::string name;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e)
{
    return out << "{" << e.kind << "," << e.change << "," << e.name << "}";
}

void record(void* user, const db_node* node, int change)
{
    auto* events = static_cast<std::vector<Event>*>(user);
    std::string name = node->kind == DB_NODE_DEVICE ? node->device->name
        : node->kind == DB_NODE_CHANNEL             ? node->channel->name
                                                    : node->label->name;
    events->push_back({ node->kind, change, name });
}

class BrowseNetworkTest : public testing::Test {
protected:
    void SetUp() override
    {
        config.networkCount = 2;
        ASSERT_EQ(db_browse_network_new(DB_TYPE_ALL, &config, &tree), AUD_SUCCESS);
        db_browse_network_set_callbacks(tree, &events, record, nullptr);
        db_encodings_init(&pcm, 48000);
        db_encodings_add(&pcm, 24);
    }
    void TearDown() override { db_browse_network_delete(tree); }

    aud_error_t addMedia(unsigned network, const char* name, std::uint16_t port = 4440)
    {
        db_txt_arcp txt {};
        txt.present = DB_ARCP_VERSION | DB_ARCP_ROUTER_INFO;
        txt.arcpVersion = { 4, 0, 0 };
        std::strcpy(txt.routerInfo, "r1");
        return db_browse_network_update_media(tree, network, name, "host-a", port, &txt);
    }

    db_browse_config config {};
    db_browse_network* tree = nullptr;
    std::vector<Event> events;
    db_encodings pcm;
};

} // namespace

TEST_F(BrowseNetworkTest, NamesDifferingInCaseAreOneDeviceButRemovalsCompareExactly)
{
    ASSERT_EQ(addMedia(0, "Mixer"), AUD_SUCCESS);
    ASSERT_EQ(addMedia(0, "MIXER"), AUD_SUCCESS);
    EXPECT_EQ(tree->devices.count, 1u);
    EXPECT_EQ(db_browse_network_remove_presence(tree, 0, "MIXER", DB_TYPE_MEDIA_DEVICE), DB_ERR_NO_SUCH_DEVICE);
    EXPECT_EQ(db_browse_network_remove_presence(tree, 0, "Mixer", DB_TYPE_MEDIA_DEVICE), AUD_SUCCESS);
    EXPECT_EQ(tree->devices.count, 0u);
    EXPECT_EQ(events, (std::vector<Event> { { DB_NODE_DEVICE, DB_NODE_ADDED, "Mixer" }, { DB_NODE_DEVICE, DB_NODE_REMOVED, "Mixer" } }));
}

TEST_F(BrowseNetworkTest, DevicesStaySortedAndOverLongNamesAreRefused)
{
    for (const char* name : { "delta", "Alpha", "charlie", "Bravo" })
        ASSERT_EQ(addMedia(0, name), AUD_SUCCESS);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < tree->devices.count; ++i)
        names.push_back(tree->devices[i]->name);
    EXPECT_EQ(names, (std::vector<std::string> { "Alpha", "Bravo", "charlie", "delta" }));
    EXPECT_EQ(addMedia(0, std::string(32, 'x').c_str()), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(addMedia(0, std::string(31, 'x').c_str()), AUD_SUCCESS);
}

TEST_F(BrowseNetworkTest, DeviceOnBothNetworksGoesWithItsLastAdvert)
{
    addMedia(0, "dev");
    addMedia(1, "dev");
    db_browse_device* device = db_browse_network_find_device(tree, "dev");
    EXPECT_EQ(device->presence.slot[0], DB_TYPE_MEDIA_DEVICE);
    EXPECT_EQ(device->presence.slot[1], DB_TYPE_MEDIA_DEVICE);
    events.clear();
    db_browse_network_remove_presence(tree, 0, "dev", DB_TYPE_MEDIA_DEVICE);
    EXPECT_EQ(events, (std::vector<Event> { { DB_NODE_DEVICE, DB_NODE_MODIFIED, "dev" } }));
    EXPECT_EQ(device->media.port, 4440) << "the part stays while another network has it";
    db_browse_network_remove_presence(tree, 1, "dev", DB_TYPE_MEDIA_DEVICE);
    EXPECT_EQ(events.back(), (Event { DB_NODE_DEVICE, DB_NODE_REMOVED, "dev" }));
    EXPECT_EQ(tree->devices.count, 0u);
}

TEST_F(BrowseNetworkTest, NetworksBeyondTheCountShareTheLocalhostSlot)
{
    config.networkCount = 1;
    addMedia(1, "dev");
    addMedia(5, "dev");
    db_browse_device* device = db_browse_network_find_device(tree, "dev");
    EXPECT_EQ(device->presence.slot[1], 0u);
    EXPECT_EQ(device->presence.slot[2], DB_TYPE_MEDIA_DEVICE);
}

TEST_F(BrowseNetworkTest, LastMediaAdvertGoneKeepsConmonPartAndClearsMediaFields)
{
    addMedia(0, "dev");
    db_txt_cmcp cmcp {};
    cmcp.present = DB_CMCP_PROCESS;
    cmcp.process = 7;
    ASSERT_EQ(db_browse_network_update_conmon(tree, 0, "dev", "host-a", 8800, &cmcp), AUD_SUCCESS);
    events.clear();
    ASSERT_EQ(db_browse_network_remove_presence(tree, 0, "dev", DB_TYPE_MEDIA_DEVICE), AUD_SUCCESS);
    db_browse_device* device = db_browse_network_find_device(tree, "dev");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->media.port, 0);
    EXPECT_STREQ(device->media.routerInfo, "");
    EXPECT_EQ(device->conmon.process, 7);
    EXPECT_STREQ(device->hostLabel, "host-a");
    EXPECT_EQ(events, (std::vector<Event> { { DB_NODE_DEVICE, DB_NODE_MODIFIED, "dev" } }));
}

TEST_F(BrowseNetworkTest, UnchangedAdvertReportsNothingAndChangedFieldReportsModified)
{
    addMedia(0, "dev");
    addMedia(0, "dev");
    EXPECT_EQ(events.size(), 1u);
    addMedia(0, "dev", 4441);
    EXPECT_EQ(events.back(), (Event { DB_NODE_DEVICE, DB_NODE_MODIFIED, "dev" }));
    EXPECT_EQ(db_browse_network_find_device(tree, "dev")->media.port, 4441);
}

TEST_F(BrowseNetworkTest, ChannelKnownOnlyByLabelIsNamelessUntilItsDefaultAdvert)
{
    ASSERT_EQ(db_browse_network_add_channel_label(tree, 0, "dev", "Vox", 3, &pcm), AUD_SUCCESS);
    db_browse_device* device = db_browse_network_find_device(tree, "dev");
    ASSERT_EQ(device->channels.count, 1u);
    EXPECT_STREQ(device->channels[0]->name, "");
    EXPECT_EQ(events, (std::vector<Event> { { DB_NODE_DEVICE, DB_NODE_ADDED, "dev" }, { DB_NODE_CHANNEL, DB_NODE_ADDED, "" }, { DB_NODE_LABEL, DB_NODE_ADDED, "Vox" } }));
    events.clear();
    ASSERT_EQ(db_browse_network_set_channel_name(tree, 0, "dev", "In 3", 3, &pcm), AUD_SUCCESS);
    EXPECT_EQ(events, (std::vector<Event> { { DB_NODE_CHANNEL, DB_NODE_MODIFIED, "In 3" } }));
    ASSERT_EQ(db_browse_network_set_channel_name(tree, 0, "dev", "In 1", 1, &pcm), AUD_SUCCESS);
    EXPECT_EQ(device->channels[0]->id, 1);
    EXPECT_EQ(device->channels[1]->id, 3);
}

TEST_F(BrowseNetworkTest, RemovingChannelAdvertsPrunesLabelChannelAndDevice)
{
    db_browse_network_set_channel_name(tree, 0, "dev", "In 1", 1, &pcm);
    db_browse_network_add_channel_label(tree, 0, "dev", "Vox", 1, &pcm);
    events.clear();
    EXPECT_EQ(db_browse_network_remove_channel_advert(tree, 0, "dev", "Guitar"), DB_ERR_NO_SUCH_CHANNEL);
    EXPECT_EQ(db_browse_network_remove_channel_advert(tree, 0, "DEV", "In 1"), DB_ERR_NO_SUCH_DEVICE);
    ASSERT_EQ(db_browse_network_remove_channel_advert(tree, 0, "dev", "In 1"), AUD_SUCCESS);
    EXPECT_EQ(events, (std::vector<Event> { { DB_NODE_CHANNEL, DB_NODE_MODIFIED, "In 1" } }))
        << "the channel stays for its label";
    events.clear();
    ASSERT_EQ(db_browse_network_remove_channel_advert(tree, 0, "dev", "Vox"), AUD_SUCCESS);
    EXPECT_EQ(events, (std::vector<Event> { { DB_NODE_LABEL, DB_NODE_REMOVED, "Vox" }, { DB_NODE_CHANNEL, DB_NODE_REMOVED, "In 1" }, { DB_NODE_DEVICE, DB_NODE_REMOVED, "dev" } }));
    EXPECT_EQ(tree->devices.count, 0u);
}

TEST_F(BrowseNetworkTest, ClearReportsEachDeviceOnlyWhenAsked)
{
    addMedia(0, "a");
    db_browse_network_set_channel_name(tree, 0, "b", "In 1", 1, &pcm);
    events.clear();
    db_browse_network_clear(tree, true);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].change, DB_NODE_REMOVED);
    addMedia(0, "a");
    events.clear();
    db_browse_network_clear(tree, false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tree->devices.count, 0u);
}

TEST(BrowseEncodings, AddsWidthsAndSortedEncodings)
{
    struct Case {
        std::vector<std::uint32_t> values;
        aud_error_t lastResult;
        std::uint16_t mask;
        std::vector<std::uint16_t> list;
    };
    const Case cases[] = {
        { { 24, 32 }, AUD_SUCCESS, 0x0C, { 24 } },
        { { 16 }, AUD_SUCCESS, 0x02, { 24 } },
        { { 1000, 24, 100 }, AUD_SUCCESS, 0x04, { 24, 100, 1000 } },
        { { 65, 66, 67, 68, 69, 70, 71, 72 }, AUD_SUCCESS, 0, { 65, 66, 67, 68, 69, 70, 71, 72 } },
        { { 65, 66, 67, 68, 69, 70, 71, 72, 73 }, AUD_ERR_TRUNCATED, 0, { 65, 66, 67, 68, 69, 70, 71, 72 } },
        // 0 names no width (its mask bit would be -1) and is refused like any bad value.
        { { 24, 0 }, AUD_ERR_INVALIDPARAMETER, 0x04, { 24 } },
        { { 70000 }, AUD_ERR_INVALIDPARAMETER, 0, {} },
    };
    for (const Case& c : cases) {
        db_encodings encodings;
        db_encodings_init(&encodings, 48000);
        aud_error_t result = AUD_SUCCESS;
        for (std::uint32_t value : c.values)
            result = db_encodings_add(&encodings, value);
        EXPECT_EQ(result, c.lastResult) << c.values.size();
        EXPECT_EQ(encodings.pcmMask, c.mask);
        db_encoding_list list;
        db_encodings_to_list(&encodings, &list);
        EXPECT_EQ(std::vector<std::uint16_t>(list.values, list.values + list.count), c.list);
    }
}

TEST(BrowseEncodings, EqualityComparesTheListedValues)
{
    db_encodings a, b;
    db_encodings_init(&a, 48000);
    db_encodings_init(&b, 48000);
    db_encodings_add(&a, 24);
    db_encodings_add(&b, 24);
    EXPECT_TRUE(db_encodings_equal(&a, &b));
    db_encodings_add(&b, 100);
    EXPECT_FALSE(db_encodings_equal(&a, &b));
    b.rate = 96000;
    db_encodings_add(&a, 100);
    EXPECT_FALSE(db_encodings_equal(&a, &b));
}
