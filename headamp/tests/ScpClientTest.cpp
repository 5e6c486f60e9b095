// The SCP clients of both families against sim_stagebox on a loopback address of its own,
// with a test finder that publishes a client's values once it is ready.
#include "HeadAmpProcess.h"
#include "StageBoxAddress.h"

#include "headamp/scp/IScpClientFinder.h"
#include "headamp/scp/PRAM_QVMSCPClient.h"
#include "headamp/scp/PRAM_VoaSCPClient.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/modules/host/HostRunLoopAttachment.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

using namespace Quillmark;
using namespace PRAM;

namespace {

// Each fixture takes a loopback address of its own, so that a box still closing cannot
// answer the next test.
std::atomic<int> g_nextAddress { 2 };

// A member of the finder's group that keeps what the clients post.
class GroupMember final : public CmObject {
public:
    // The message carries a value's address as an integer under the attribute named below. That
    // name must be set before the first message, which startBox does.
    int32 handleMessage(FMessage& message) override
    {
        posted.push_back({ message.name().narrowText(), message.getInt(attribute.c_str()) });
        return 1;
    }
    struct Posted {
        std::string name;
        // The address is kept as a number and is only compared, so it does no harm if the value
        // has gone by then.
        int64 pointer;
    };
    std::string attribute;
    std::vector<Posted> posted;
};

class TestFinder final : public IScpClientFinder {
public:
    // This is called again after each restart, so `ready` counts the start-ups that ran to their
    // end. Tests wait for the next number, not for a flag.
    void clientReady(IPRAM_SCPClient* client) override
    {
        ++ready;
        client->publishValues();
    }
    void clientGone(IPRAM_SCPClient*) override { ++gone; }
    int32 messageGroup() override { return group; }

    int32 group { 0 };
    int ready { 0 };
    int gone { 0 };
};

class ScpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The run loop is attached and the group exists before a client is made, because the
        // client is handed the finder that answers with this group.
        HostRunLoopAttachment::attach(static_cast<IHostServiceDirectory*>(&host.context()));
        finder.group = FMessenger::instance()->createGroup();
        FMessenger::instance()->addToGroup(finder.group, &member);
    }
    // The client is stopped and left to end its connection before it goes.
    void TearDown() override
    {
        // The pointer is null when a test ended before it started a client, or gave its client up
        // itself.
        if (client) {
            client->stop();
            // A pump that returns 0 had nothing left to handle. The release waits for that, up to
            // three seconds.
            pumpUntil([&] { return host.pump() == 0; }, 3000);
            client->release();
        }
        // The group goes while `member` still exists, so no later dispatch can reach a destroyed
        // member.
        FMessenger::instance()->removeGroup(finder.group);
        HostRunLoopAttachment::detach();
    }
    // Starts the box with its options, then a client of the family at its address.
    void startBox(std::vector<std::string> options, bool qvm = false)
    {
        // A second call within one test moves on as well, so the new box never shares an address
        // with the one it replaces.
        address = stageBoxAddress(g_nextAddress++);
        options.insert(options.begin(), { "--address", address, "--family", qvm ? "qvm" : "voa" });
        // The new process is made before the assignment destroys the old one, so for a moment both
        // exist. From here on the line counts cover the new box only.
        box = std::make_unique<HeadAmpProcess>(QM_SIM_STAGEBOX, options);
        // The client is started only after this line, so its first attempt finds a box that is
        // listening. A failed ASSERT in a helper leaves only the helper, not the test that called
        // it.
        ASSERT_TRUE(pumpUntil([&] { return seen("ready " + address + ":49280"); }, 3000));
        member.attribute = qvm ? "QVMIValuePtr" : "VoaIValuePtr";
    }
    void startClient(bool qvm = false)
    {
        auto* context = static_cast<IHostServiceDirectory*>(&host.context());
        // The client is held by the reference it was created with, which TearDown or the test
        // gives back with release().
        if (qvm)
            client = new PRAM_QVMSCPClient(context, &finder, String(address.c_str()));
        else
            client = new PRAM_VoaSCPClient(context, &finder, String(address.c_str()));
        client->start();
    }
    void startReady(std::vector<std::string> options, bool qvm = false)
    {
        startBox(std::move(options), qvm);
        startClient(qvm);
        ASSERT_TRUE(pumpUntil([&] { return finder.ready == 1 && client->isReady(); }, 5000));
    }
    // Sends a command to the box and waits for its answer.
    void command(const std::string& line)
    {
        // Answers to earlier commands stay in the output, so the wait is for one more than there
        // were. A "no" ends it as well as an "ok": a refused command does not fail here.
        const std::size_t answers = countOf("ok") + countOf("no");
        box->send(line + "\n");
        ASSERT_TRUE(pumpUntil([&] { return countOf("ok") + countOf("no") > answers; }, 3000)) << line;
    }
    template<class Condition>
    bool pumpUntil(Condition condition, int milliseconds)
    {
        const auto end = HeadAmpProcess::Clock::now() + std::chrono::milliseconds(milliseconds);
        // The condition is tested before the clock, so one that already holds succeeds without a
        // pump. When time runs out the result is false, and it is up to the caller to assert on
        // it.
        while (!condition()) {
            if (HeadAmpProcess::Clock::now() > end)
                return false;
            pumpOnce();
        }
        return true;
    }
    void pumpFor(int milliseconds)
    {
        // The condition never holds, so this pumps for the full time. Tests use it to show that
        // something does not happen.
        pumpUntil([] { return false; }, milliseconds);
    }
    void pumpOnce()
    {
        // The host is pumped first, so that messages posted during the pump are dispatched in the
        // same round. The short sleep keeps the waiting loops from using a whole processor.
        host.pump();
        FMessenger::instance()->dispatchMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool seen(const std::string& line) { return countOf(line) > 0; }
    std::size_t countOf(const std::string& line)
    {
        const std::vector<HeadAmpProcess::Line> lines = box->lines();
        // The whole line has to match: "ready" inside a longer line is not counted.
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; }));
    }
    // The lines the box received, in order.
    std::vector<std::string> received()
    {
        std::vector<std::string> found;
        for (const HeadAmpProcess::Line& line : box->lines()) {
            // rfind with position 0 looks only at the start of the line. "rx devstatus error" is
            // returned as "devstatus error".
            if (line.text.rfind("rx ", 0) == 0)
                found.push_back(line.text.substr(3));
        }
        return found;
    }
    // The lines the box received, once it has told at least count of them: the box tells each
    // line on its own output, which may reach the test after the client is ready.
    std::vector<std::string> receivedAtLeast(std::size_t count)
    {
        // The result is left unchecked: after a timeout the caller gets what has arrived, and its
        // comparison shows what is lacking.
        pumpUntil([&] { return received().size() >= count; }, 3000);
        return received();
    }
    std::size_t postsOf(IValue* value)
    {
        return static_cast<std::size_t>(std::count_if(member.posted.begin(), member.posted.end(),
            [&](const GroupMember::Posted& p) { return p.pointer == reinterpret_cast<std::intptr_t>(value); }));
    }

    hostsim::Host host;
    TestFinder finder;
    GroupMember member;
    std::string address;
    std::unique_ptr<HeadAmpProcess> box;
    PRAM_SCPClient* client = nullptr;
};

TEST_F(ScpClientTest, TheStageBoxStartUpRunsAndANotifyReachesTheValue)
{
    startReady({ "--inputs", "2", "--name", "Stage Left 1" });
    // The 20 lines are 6 for the device, 6 for each of the two inputs and 2 status queries at the
    // end. Both content and order are compared, so a reordered start-up fails too.
    const std::vector<std::string> expected = {
        "devstatus error",
        "devinfo devicename",
        "devinfo inputport",
        "devstatus runmode",
        "get IO:Current/Dev/MuteOn 0 0",
        "scpmode keepalive 10000",
        "get IO:Current/InCh/48VOn 0 0",
        "get IO:Current/InCh/HPFOn 0 0",
        "get IO:Current/InCh/HPFFreq 0 0",
        "get IO:Current/InCh/HAGain 0 0",
        "get IO:Current/InCh/GainCompOn 0 0",
        "get IO:Current/InCh/CompGain 0 0",
        "get IO:Current/InCh/48VOn 1 0",
        "get IO:Current/InCh/HPFOn 1 0",
        "get IO:Current/InCh/HPFFreq 1 0",
        "get IO:Current/InCh/HAGain 1 0",
        "get IO:Current/InCh/GainCompOn 1 0",
        "get IO:Current/InCh/CompGain 1 0",
        "get IO:Current/Dev/SystemStatus 0 0",
        "get IO:Current/Dev/SyncStatus 0 0",
    };
    EXPECT_EQ(receivedAtLeast(expected.size()), expected);
    EXPECT_EQ(client->getFamily(), 0);
    EXPECT_EQ(std::string(String(client->getDeviceName()).narrowText()), "Stage Left 1") << "a quoted name keeps its blanks";
    EXPECT_EQ(client->getChannelCount(), 2);
    IValue* gain = client->getHAGainValue(1);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->getValue(), 6) << "wire 0 dB is value 6";
    EXPECT_EQ(client->getHPFFreqValue(0)->getValue(), 24);
    EXPECT_TRUE(client->isHAGainValue(gain));
    EXPECT_FALSE(client->isCompGainValue(gain));
    // Channels count from 0, so with two inputs the index 2 is the first one past the end.
    EXPECT_EQ(client->getHAGainValue(2), nullptr);

    command("notify IO:Current/InCh/HAGain 1 30");
    // Wire 30 becomes value 36, by the same offset of 6 as above.
    ASSERT_TRUE(pumpUntil([&] { return gain->getValue() == 36; }, 3000));
    ASSERT_TRUE(pumpUntil([&] { return postsOf(gain) == 1; }, 3000)) << "the finder's group is told";
    EXPECT_EQ(member.posted.back().name, "UpdateVoaPrmMessage");
    pumpFor(100);
    // The pumping before this gives an echo time to arrive. The count must still be that of the
    // start-up.
    EXPECT_EQ(received().size(), expected.size()) << "a value taken from the unit is not sent back";

    // The offset is taken off on the way out: value 0 is sent as -6.
    gain->setValueNotify(0, true);
    EXPECT_TRUE(pumpUntil([&] { return seen("rx set IO:Current/InCh/HAGain 1 0 -6"); }, 3000));
}

TEST_F(ScpClientTest, AMutedBoxIsUnmutedAndAResumingOneSkipsTheMute)
{
    startBox({ "--inputs", "1" });
    // The box is muted before the client connects, so the start-up itself must find the mute and
    // clear it.
    command("muted on");
    startClient();
    ASSERT_TRUE(pumpUntil([&] { return finder.ready == 1; }, 5000));
    EXPECT_TRUE(seen("rx set IO:Current/Dev/MuteOn 0 0 0"));

    client->stop();
    // The first client has to finish before its box is replaced. The pointer is then cleared so
    // that TearDown does not release it a second time.
    ASSERT_TRUE(pumpUntil([&] { return host.pump() == 0; }, 3000));
    client->release();
    client = nullptr;
    startBox({ "--inputs", "1" });
    command("runmode normal/resume");
    startClient();
    // The finder is shared by both clients, so the second one's start-up makes the count 2.
    ASSERT_TRUE(pumpUntil([&] { return finder.ready == 2; }, 5000));
    // Only the new box's lines are searched, so the mute query that the first box received does
    // not count.
    EXPECT_FALSE(seen("rx get IO:Current/Dev/MuteOn 0 0"));
}

// ERROR during the start-up resends the command twice; a third makes the sequence start
// again. ERROR when running restarts it at once, and so does a value that no kind takes.
TEST_F(ScpClientTest, ErrorsAndBadValuesRestartTheSequence)
{
    startBox({ "--inputs", "1" });
    // The box answers the next three commands with ERROR. The first send and both resends use them
    // up, the sequence starts over, and the fourth send gets through.
    command("error 3");
    startClient();
    ASSERT_TRUE(pumpUntil([&] { return finder.ready == 1; }, 5000));
    EXPECT_EQ(countOf("rx devstatus error"), 4u) << "three sends, then the sequence again";
    EXPECT_EQ(finder.gone, 1) << "a restart tells the finder";

    IValue* frequency = client->getHPFFreqValue(0);
    IValue* gain = client->getHAGainValue(0);
    ASSERT_TRUE(frequency && gain);
    struct Case {
        const char* line;
        IValue* value;
        int32 expected;
    };
    // -6 and 66 are the ends of the gain range, values 0 and 72. The third line has a CR before
    // its LF, which must not spoil the number.
    const Case taken[] = {
        { "NOTIFY set IO:Current/InCh/HPFFreq 0 0 325", frequency, 8 },
        { "NOTIFY set IO:Current/InCh/HAGain 0 0 -6", gain, 0 },
        { "NOTIFY set IO:Current/InCh/HAGain 0 0 66\\r", gain, 72 },
    };
    for (const Case& c : taken) {
        // The doubled backslash sends the two characters \n to the box, which makes the line end
        // of them. The line end is the test's to give, so other tests can leave it out.
        command(std::string("send ") + c.line + "\\n");
        EXPECT_TRUE(pumpUntil([&] { return c.value->getValue() == c.expected; }, 3000)) << c.line;
    }
    EXPECT_EQ(finder.gone, 1) << "values that the kinds take restart nothing";

    // 317 matches no frequency step and 67 is one above the highest gain. An empty line and an
    // unknown word also end the sequence and are not skipped.
    const char* restarting[] = {
        "ERROR",
        "NOTIFY set IO:Current/InCh/HPFFreq 0 0 317",
        "NOTIFY set IO:Current/InCh/HAGain 0 0 67",
        "",
        "\\qunterminated",
        "HELLO",
    };
    // The start-up above already used the first round, as its errors cost one restart. Both
    // counters must reach the same number, so each line causes exactly one restart and one new
    // start-up.
    int round = 2;
    for (const char* line : restarting) {
        command(std::string("send ") + line + "\\n");
        ASSERT_TRUE(pumpUntil([&] { return finder.gone == round && finder.ready == round; }, 5000)) << line;
        ++round;
    }
    // Code that holds a value's pointer may keep it across a restart: the contents are read anew,
    // but the object stays.
    EXPECT_EQ(client->getHAGainValue(0), gain) << "a restart keeps the value objects";
    // The accepted lines had left the gain at 72. Reading wire 0 again brings it back to 6.
    EXPECT_EQ(gain->getValue(), 6) << "the sequence read the box's own gain again";
}

// A line waits for its LF; a line of more than 4 KiB is given up with the sequence.
TEST_F(ScpClientTest, LinesWaitForTheirEndAndLongOnesAreDropped)
{
    startReady({ "--inputs", "1" });
    IValue* phantom = client->get48VOnValue(0);
    // No line end is sent, so the text has to stay buffered and the value unchanged until the next
    // command completes it.
    command("send NOTIFY set IO:Current/InCh/48VOn 0 0 1");
    pumpFor(200);
    EXPECT_EQ(phantom->getValue(), 0);
    command("send \\n");
    EXPECT_TRUE(pumpUntil([&] { return phantom->getValue() == 1; }, 3000));

    // 5000 characters without an LF exceed the 4096 allowed. The limit must act on the unfinished
    // line, as no end ever comes.
    command("send " + std::string(5000, 'x'));
    EXPECT_TRUE(pumpUntil([&] { return finder.gone == 1 && finder.ready == 2; }, 5000));
}

// A word at the end of a CR LF line does not match: "nothing\r" is no answer to the error
// status, so the box is asked again until its lines end in LF alone.
TEST_F(ScpClientTest, CrLfRepliesKeepTheErrorStatusUnanswered)
{
    startBox({ "--inputs", "1" });
    command("crlf on");
    startClient();
    ASSERT_TRUE(pumpUntil([&] { return countOf("rx devstatus error") >= 4; }, 5000));
    EXPECT_EQ(finder.ready, 0);
    // The error status is the first step, and later ones wait for its answer, so the device name
    // must not have been asked for.
    EXPECT_FALSE(seen("rx devinfo devicename"));
    command("crlf off");
    EXPECT_TRUE(pumpUntil([&] { return finder.ready == 1; }, 5000));
}

TEST_F(ScpClientTest, ABoxWithoutInputsHasNoValues)
{
    startReady({ "--inputs", "0" });
    EXPECT_EQ(client->getChannelCount(), 0);
    EXPECT_EQ(client->getHAGainValue(0), nullptr);
    EXPECT_EQ(countOf("rx get IO:Current/InCh/HAGain 0 0"), 0u);
    // Channel 0 is itself out of range here. Such a notification is dropped, unlike a bad value
    // for an existing channel, which restarts the sequence.
    command("send NOTIFY set IO:Current/InCh/HAGain 0 0 10\\n");
    pumpFor(200);
    EXPECT_EQ(finder.gone, 0) << "a notification for no input is ignored";
}

TEST_F(ScpClientTest, ALargerCountIsCappedAtSixtyFourInputs)
{
    // The box reports 100 inputs, but values exist for 0 to 63 only.
    startReady({ "--inputs", "100" });
    EXPECT_EQ(client->getChannelCount(), PRAM_SCPClient::kChannelLimit);
    EXPECT_NE(client->getHAGainValue(63), nullptr);
    EXPECT_EQ(client->getHAGainValue(64), nullptr);
}

TEST_F(ScpClientTest, GainCompensationCopiesTheGain)
{
    startReady({ "--inputs", "1" });
    IValue* gain = client->getHAGainValue(0);
    IValue* comp = client->getCompGainValue(0);
    // Value 30 is wire 24. Switching compensation on copies it to the comp gain, which is why 24
    // is expected in the CompGain line below.
    gain->setValueNotify(30, true);
    client->getGainCompOnValue(0)->setValueNotify(1, true);
    ASSERT_TRUE(pumpUntil([&] { return seen("rx set IO:Current/InCh/GainCompOn 0 0 1"); }, 3000));
    EXPECT_EQ(comp->getValue(), 30);
    // Both searches need the same copy of the lines, as iterators of two vectors cannot be
    // compared. A missing copy line gives end(), which is not before the switch, so that case
    // fails as well.
    const std::vector<std::string> lines = received();
    const auto compLine = std::find(lines.begin(), lines.end(), "set IO:Current/InCh/CompGain 0 0 24");
    const auto onLine = std::find(lines.begin(), lines.end(), "set IO:Current/InCh/GainCompOn 0 0 1");
    EXPECT_LT(compLine, onLine) << "the copy goes out before the switch";

    // The comp gain is moved away from the gain first, so that the 40 found afterwards can only
    // have come from the copy back.
    comp->setValueNotify(40, true);
    client->getGainCompOnValue(0)->setValueNotify(0, true);
    ASSERT_TRUE(pumpUntil([&] { return seen("rx set IO:Current/InCh/GainCompOn 0 0 0"); }, 3000));
    EXPECT_EQ(gain->getValue(), 40) << "switching off gives the gain the comp gain";
}

// The unit ending the stream is a lost connection: the values are withdrawn, and five
// seconds later a new connection runs the sequence again.
TEST_F(ScpClientTest, AClosedConnectionIsMadeAgainAfterFiveSeconds)
{
    startReady({ "--inputs", "1" });
    command("close");
    ASSERT_TRUE(pumpUntil([&] { return finder.gone == 1; }, 3000));
    EXPECT_FALSE(client->isReady());
    // The time is taken when the loss was noticed, so the bound allows 100 ms less than the five
    // seconds.
    const auto lost = HeadAmpProcess::Clock::now();
    ASSERT_TRUE(pumpUntil([&] { return finder.ready == 2; }, 9000));
    EXPECT_GE(HeadAmpProcess::Clock::now() - lost, std::chrono::milliseconds(4900));
    EXPECT_EQ(countOf("connected"), 2u);
}

// A box that stops answering is polled after five seconds, given up ten seconds later and
// connected again after five more.
TEST_F(ScpClientTest, SilenceLosesTheConnectionAfterThePollsReplyTime)
{
    startReady({ "--inputs", "1" });
    command("silence on");
    const auto silent = HeadAmpProcess::Clock::now();
    ASSERT_TRUE(pumpUntil([&] { return finder.gone == 1; }, 20000));
    // Five seconds to the poll and ten for its reply make 15. The bound is half a second lower
    // because the quiet time may have begun before the command.
    EXPECT_GE(HeadAmpProcess::Clock::now() - silent, std::chrono::milliseconds(14500));
    // One of the two queries belongs to the start-up, the other is the poll.
    EXPECT_EQ(countOf("rx get IO:Current/Dev/SystemStatus 0 0"), 2u) << "one poll";
    command("silence off");
    EXPECT_TRUE(pumpUntil([&] { return finder.ready == 2; }, 9000));
}

TEST_F(ScpClientTest, TheSecondFamilyStartsShorterAndNeverSetsTheCompGain)
{
    startReady({ "--inputs", "1", "--name", "QVM stage" }, true);
    // This family has no mute query, no filter frequency and no status queries at the end, and it
    // spells the compensation parameters differently.
    const std::vector<std::string> expected = {
        "devstatus error",
        "devinfo devicename",
        "devinfo inputport",
        "devstatus runmode",
        "scpmode keepalive 10000",
        "get IO:Current/InCh/48VOn 0 0",
        "get IO:Current/InCh/HPFOn 0 0",
        "get IO:Current/InCh/HAGain 0 0",
        "get IO:Current/InCh/GainCmpOn 0 0",
        "get IO:Current/InCh/CmpGain 0 0",
    };
    EXPECT_EQ(receivedAtLeast(expected.size()), expected);
    EXPECT_EQ(client->getFamily(), 1);
    EXPECT_EQ(client->getHPFFreqValue(0), nullptr);
    EXPECT_EQ(client->getHAGainValue(1), nullptr) << "a channel at the count answers no value";
    IValue* gain = client->getHAGainValue(0);
    IValue* comp = client->getCompGainValue(0);
    ASSERT_TRUE(gain && comp);
    EXPECT_FALSE(client->isHPFFreqValue(gain));

    command("notify IO:Current/InCh/HAGain 0 60");
    // There is no offset in this family: wire 60 is value 60.
    ASSERT_TRUE(pumpUntil([&] { return gain->getValue() == 60; }, 3000));
    command("notify IO:Current/InCh/CmpGain 0 12");
    ASSERT_TRUE(pumpUntil([&] { return comp->getValue() == 12; }, 3000));
    comp->setValueNotify(20, true);
    // The first post came from the notification of 12, the second from the 20 set here. A local
    // change is told to the group even though it is not sent to the box.
    ASSERT_TRUE(pumpUntil([&] { return postsOf(comp) == 2; }, 3000));
    EXPECT_EQ(member.posted.back().name, "UpdateQVMPrmMessage");
    // The gain is set after the comp gain as a marker. Once its line has arrived, a line for the
    // comp gain would have arrived before it, so the count of 0 below is not just a matter of
    // looking too early.
    gain->setValueNotify(0, true);
    ASSERT_TRUE(pumpUntil([&] { return seen("rx set IO:Current/InCh/HAGain 0 0 0"); }, 3000));
    EXPECT_EQ(countOf("rx set IO:Current/InCh/CmpGain 0 0 20"), 0u);

    // 61 is one more than the 60 accepted above, and it restarts the sequence as a bad value does
    // in the other family.
    command("send NOTIFY set IO:Current/InCh/HAGain 0 0 61\\n");
    EXPECT_TRUE(pumpUntil([&] { return finder.gone == 1 && finder.ready == 2; }, 5000));
}

} // namespace
