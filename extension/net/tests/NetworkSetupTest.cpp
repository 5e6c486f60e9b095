#include "extension/net/INetworkInterfaceFollower.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace Quillmark;

namespace {

constexpr uint64 kFirstInterfaceId = 0x021122334455;

// UTF-16 little-endian bytes of ASCII text, zero-padded.
HostUserSetting::Nickname nicknameOf(const std::string& text)
{
    HostUserSetting::Nickname bytes {};
    for (size_t i = 0; i < text.size(); ++i)
        bytes[2 * i] = uint8(text[i]);
    return bytes;
}

std::string settingsElement(const char* name, const std::string& workgroupId, const std::string& nickname,
    const std::string& deviceId)
{
    return "<" + std::string(name) + "><WorkgroupID>" + workgroupId + "</WorkgroupID><Nickname>" + nickname
        + "</Nickname><DeviceID>" + deviceId + "</DeviceID></" + name + ">";
}

class NetworkSetupFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        m_source.add(kFirstInterfaceId, 1);
        m_source.add(0x0A0B0C0D0E0F, 2);
    }

    std::string file() const { return m_temporary.at("quillmark/dawSetup.xml"); }
    void writeSettings(const std::string& body) const
    {
        TestSupport::writeFile(file(), "<?xml version=\"1.0\"?><UserSetting>" + body + "</UserSetting>");
    }
    // xmllint's exit code for the XPath expression over the file: 0 when it selects
    // something, 10 when it selects nothing.
    int xpath(const std::string& expression) const
    {
        return TestSupport::runProgram("/usr/bin/xmllint", { "--noout", "--xpath", expression, file() }, {}, "/");
    }

    TestSupport::TemporaryFolder m_temporary;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
    FixedInterfaceSource m_source;
};

} // namespace

TEST_F(NetworkSetupFile, AFirstStartDerivesTheIdentityFromTheFirstInterfaceAndWritesBothHosts)
{
    NetworkSetup setup(nullptr, NetworkSetup::kLumbra, m_source);
    HostUserSetting* current = setup.currentSetting();
    ASSERT_EQ(current, setup.setting(NetworkSetup::kLumbra));
    EXPECT_EQ(current->deviceId(), (kFirstInterfaceId << 16) | 3);
    EXPECT_EQ(current->nickname(), nicknameOf("Lumbra (33:44:55)"));
    EXPECT_EQ(current->workgroupId(), 0u);
    EXPECT_EQ(setup.udpPort(), 50000);
    EXPECT_EQ(setup.hostRole(), -1);
    EXPECT_STREQ(setup.hostProductName().narrowText(), "Lumbra");
    EXPECT_EQ(setup.interfaces()->count(), 2);

    std::string zeros16(16, '0');
    std::string nickname;
    for (char c : std::string("Lumbra (33:44:55)")) {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", unsigned(c));
        nickname += std::string(pair) + "00";
    }
    nickname.resize(128, '0');
    auto element = [](const char* name, const std::string& workgroup, const std::string& nick, const std::string& device) {
        return "\t<" + std::string(name) + ">\r\n\t\t<WorkgroupID>\r\n\t\t\t" + workgroup + "\r\n\t\t</WorkgroupID>\r\n"
            + "\t\t<Nickname>\r\n\t\t\t" + nick + "\r\n\t\t</Nickname>\r\n\t\t<DeviceID>\r\n\t\t\t" + device
            + "\r\n\t\t</DeviceID>\r\n\t</" + name + ">\r\n";
    };
    EXPECT_EQ(TestSupport::readFile(file()),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE DAW_EXTENSION>\r\n<UserSetting>\r\n"
            + element("TESSLY", zeros16, std::string(128, '0'), zeros16)
            + element("LUMBRA", zeros16, nickname, "0211223344550003") + "</UserSetting>\r\n");
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--noout", file() }, {}, "/"), 0);
}

TEST_F(NetworkSetupFile, ReadsTheValuesOfBothHostsAsWritten)
{
    std::string nickname = "4100420000";
    nickname.resize(128, '0');
    writeSettings(settingsElement("TESSLY", "00000000deadBEEF", nickname, "0102030405060708")
        + settingsElement("LUMBRA", "0123456789abcdef0000", "", ""));
    NetworkSetup setup(nullptr, NetworkSetup::kLumbra, m_source);
    HostUserSetting* tessly = setup.setting(NetworkSetup::kTessly);
    EXPECT_EQ(tessly->workgroupId(), 0xDEADBEEFu);
    EXPECT_EQ(tessly->deviceId(), 0x0102030405060708u);
    EXPECT_EQ(tessly->nickname(), nicknameOf("AB"));
    // Characters after the 16th are ignored.
    EXPECT_EQ(setup.currentSetting()->workgroupId(), 0x0123456789ABCDEFu);
}

TEST_F(NetworkSetupFile, TextsThatDoNotReadGiveZero)
{
    struct Case {
        const char* what;
        std::string body;
        uint64 lumbraWorkgroupId;
        uint64 tesslyWorkgroupId;
    };
    const Case cases[] = {
        { "15 hex digits", settingsElement("LUMBRA", "123456789abcdef", "", ""), 0, 0 },
        { "an unreadable pair", settingsElement("LUMBRA", "x1000000000000ff", "", ""), 0xFF, 0 },
        { "tags in lower case", "<lumbra><workgroupid>00000000000000ff</workgroupid></lumbra>", 0, 0 },
        { "only the LUMBRA element", settingsElement("LUMBRA", "00000000000000ff", "", ""), 0xFF, 0 },
        { "text outside the values", "<LUMBRA>00000000000000ff</LUMBRA>", 0, 0 },
        { "a file cut short", "<TESSLY><WorkgroupID>0000000000000011</WorkgroupID><Nickname>", 0, 0x11 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        writeSettings(test.body);
        NetworkSetup setup(nullptr, NetworkSetup::kLumbra, m_source);
        EXPECT_EQ(setup.currentSetting()->workgroupId(), test.lumbraWorkgroupId);
        EXPECT_EQ(setup.setting(NetworkSetup::kTessly)->workgroupId(), test.tesslyWorkgroupId);
        EXPECT_EQ(setup.setting(NetworkSetup::kTessly)->nickname(), HostUserSetting::Nickname {});
    }
}

TEST_F(NetworkSetupFile, KeepsANicknameAndTakesTheDeviceIdFromTheFirstInterface)
{
    std::string nickname = "5a00";
    nickname.resize(128, '0');
    writeSettings(settingsElement("TESSLY", "", nickname, "1111111111111111"));
    NetworkSetup setup(nullptr, NetworkSetup::kTessly, m_source);
    EXPECT_EQ(setup.currentSetting()->nickname(), nicknameOf("Z"));
    EXPECT_EQ(setup.currentSetting()->deviceId(), (kFirstInterfaceId << 16) | 1);
    EXPECT_EQ(xpath("//TESSLY/DeviceID[normalize-space()='0211223344550001']"), 0);
}

TEST_F(NetworkSetupFile, WithoutInterfacesTheIdentityStaysAsRead)
{
    m_source.records.clear();
    writeSettings(settingsElement("LUMBRA", "", "", "1111111111111111"));
    NetworkSetup setup(nullptr, NetworkSetup::kLumbra, m_source);
    EXPECT_EQ(setup.currentSetting()->deviceId(), 0x1111111111111111u);
    EXPECT_EQ(setup.currentSetting()->nickname(), HostUserSetting::Nickname {});
}

TEST_F(NetworkSetupFile, AChangeIsWrittenAtOnce)
{
    NetworkSetup setup(nullptr, NetworkSetup::kLumbra, m_source);
    setup.currentSetting()->setWorkgroupId(0x0123456789ABCDEF);
    HostUserSetting::Nickname nickname = nicknameOf("Studio A");
    setup.currentSetting()->setNickname(nickname.data(), 16);
    EXPECT_EQ(xpath("//LUMBRA/WorkgroupID[normalize-space()='0123456789abcdef']"), 0);
    EXPECT_EQ(xpath("//LUMBRA/Nickname[starts-with(normalize-space(), '530074007500640069006f0020004100')]"), 0);
    EXPECT_EQ(xpath("//TESSLY/WorkgroupID[normalize-space()='0000000000000000']"), 0);
    EXPECT_FALSE(std::filesystem::exists(file() + ".tmp"));

    NetworkSetup second(nullptr, NetworkSetup::kLumbra, m_source);
    EXPECT_EQ(second.currentSetting()->workgroupId(), 0x0123456789ABCDEFu);
    EXPECT_EQ(second.currentSetting()->nickname(), nickname);
}

TEST_F(NetworkSetupFile, AFileThatCannotBeWrittenLosesOnlyTheChange)
{
    writeSettings(settingsElement("LUMBRA", "00000000000000ff", "", ""));
    std::string before = TestSupport::readFile(file());
    // A folder in the place of the temporary file keeps the file from being replaced.
    std::filesystem::create_directories(file() + ".tmp");
    {
        NetworkSetup setup(nullptr, NetworkSetup::kLumbra, m_source);
        EXPECT_FALSE(setup.writeSettings());
        setup.currentSetting()->setWorkgroupId(7);
        EXPECT_EQ(setup.currentSetting()->workgroupId(), 7u);
        EXPECT_EQ(TestSupport::readFile(file()), before);
        // The change not yet written is written at the end once the file can be replaced.
        std::filesystem::remove(file() + ".tmp");
    }
    EXPECT_EQ(xpath("//LUMBRA/WorkgroupID[normalize-space()='0000000000000007']"), 0);
}

// An oversized file is not read, nor written over: a line names it each time.
TEST_F(NetworkSetupFile, AnOversizedFileIsNotRead)
{
    writeSettings(settingsElement("LUMBRA", "00000000000000ff", "", "")
        + std::string(size_t(NetworkSetup::kMaxSettingsFileSize), ' '));
    const std::string before = TestSupport::readFile(file());
    TestSupport::WatchedDebugOutput watch;
    NetworkSetup setup(nullptr, NetworkSetup::kLumbra, m_source);
    EXPECT_EQ(setup.currentSetting()->workgroupId(), 0u);
    EXPECT_NE(watch.take().find(file() + " is larger than 65536 bytes: the defaults are used"), std::string::npos);
    EXPECT_FALSE(setup.writeSettings());
    EXPECT_EQ(TestSupport::readFile(file()), before);
    EXPECT_NE(watch.take().find(file() + " was refused when it was read: it is not written over"), std::string::npos);
}

namespace {

class RecordingFollower : public INetworkInterfaceFollower {
public:
    NetworkSetup* networkSetup() override { return setup; }
    void interfacesReplaced() override { ++replaced; }

    NetworkSetup* setup { nullptr };
    int replaced { 0 };
};

} // namespace

TEST_F(NetworkSetupFile, TheChangeHandlerLetsTheOwnerFollowAReplacedList)
{
    RecordingFollower follower;
    NetworkSetup::onInterfaceChange(nullptr);
    NetworkSetup::onInterfaceChange(&follower);
    NetworkSetup setup(&follower, NetworkSetup::kLumbra, m_source);
    follower.setup = &setup;
    NetworkSetup::onInterfaceChange(&follower);
    EXPECT_EQ(follower.replaced, 0);
    m_source.add(0x0C, 3);
    NetworkSetup::onInterfaceChange(&follower);
    EXPECT_EQ(follower.replaced, 1);
    EXPECT_EQ(setup.interfaces()->count(), 3);
}
