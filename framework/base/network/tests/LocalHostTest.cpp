/*
 * Checks the lookup of this machine's own name and IPv4 addresses, first through the plain
 * function that fills a list, then through a component made by the class factory, and ends with
 * the dial-up calls. Both lookup tests compare the name with what gethostname reports and put the
 * addresses through one format check. Where the lookup fails they are skipped, as a machine need
 * not be able to resolve its own name.
 */
#include "base/network/LocalHostAddresses.h"
#include "base/network/NDialUpConnection.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/text/CmString.h"
#include "base/network/IHostInfo.h"
#include "platform/network/Socket.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unistd.h>

using namespace Quillmark;

namespace {

std::string thisHostName()
{
    // The array is zeroed and its last byte is kept from gethostname, so the name ends in a zero
    // even when it is cut.
    char name[256] = {};
    gethostname(name, sizeof(name) - 1);
    return name;
}

// Dotted IPv4 text with each byte written once, without leading zeros.
bool isDottedAddress(const std::string& text)
{
    std::optional<uint32> address = platform::parseIPv4Address(text.c_str());
    if (!address)
        return false;
    const auto* bytes = reinterpret_cast<const uint8*>(&*address);
    return text == std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}

TEST(LocalHost, ListsTheHostNameAndEachAddressOnce)
{
    OPtr<CmLinkedList> list = adoptRef(new CmLinkedList);
    // An entry already in the list and ownership switched off let the checks below tell appending
    // from replacing and see the call switch ownership on.
    list->add(new CmString("kept"));
    list->setOwnership(CmContainer::kNotOwned);
    String name;
    if (!getLocalHostAddresses(*list, name))
        GTEST_SKIP() << "this host's name does not resolve";
    EXPECT_EQ(std::string(name.narrowText()), thisHostName());
    EXPECT_EQ(list->getOwnership(), CmContainer::kOwned);
    // Two is the kept entry plus at least one address.
    ASSERT_GE(list->count(), 2);
    EXPECT_STREQ(static_cast<CmString*>(list->at(0))->narrowText(), "kept");
    std::set<std::string> seen;
    for (int32 i = 1; i < list->count(); ++i) {
        std::string text = static_cast<CmString*>(list->at(i))->narrowText();
        EXPECT_TRUE(isDottedAddress(text)) << text;
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
}

TEST(LocalHost, HostInfoComponentByItsId)
{
    OPtr<FUnknown> created = adoptRef(ClassFactory::instance()->createObject(IHostInfo::iid));
    ASSERT_NE(created.get(), nullptr);
    IHostInfo* info = nullptr;
    ASSERT_EQ(created->queryInterface(IHostInfo::iid, reinterpret_cast<void**>(&info)), kResultOk);
    OPtr<IHostInfo> face = adoptRef(info);
    EXPECT_EQ(face->getHostAddresses(nullptr, nullptr), kInvalidArgument);

    // The array starts uninitialised, so the null expected in its first slot after a failure has
    // to be written by the call.
    const char8* addresses[64];
    const char8* name = nullptr;
    if (face->getHostAddresses(addresses, &name) != kResultOk) {
        EXPECT_EQ(addresses[0], nullptr);
        EXPECT_EQ(name, nullptr);
        GTEST_SKIP() << "this host's name does not resolve";
    }
    EXPECT_EQ(std::string(name), thisHostName());
    int32 count = 0;
    // A null pointer ends the addresses; there is no separate count.
    while (addresses[count])
        EXPECT_TRUE(isDottedAddress(addresses[count++]));
    EXPECT_GE(count, 1);
    // Asked again, it lists the same addresses, each once.
    ASSERT_EQ(face->getHostAddresses(addresses, &name), kResultOk);
    int32 again = 0;
    while (addresses[again])
        ++again;
    EXPECT_EQ(again, count);
}

} // namespace

TEST(NDialUpConnection, WithoutADialUpServiceTheMachineCountsAsConnected)
{
    EXPECT_TRUE(NDialUpConnection::dial());
    EXPECT_TRUE(NDialUpConnection::hangUp());
}
