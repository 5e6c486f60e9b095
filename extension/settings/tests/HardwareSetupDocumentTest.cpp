#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/settings/tests/UnitSetupTestSupport.h"
#include "extension/settings/unit/SetupDevice.h"
#include "extension/settings/unit/SetupDeviceJLU.h"
#include "extension/settings/unit/SetupDeviceJMU.h"
#include "extension/settings/unit/SetupItemGroup.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Keeps the documents that a unit's setup data sends, with the session each is meant for.
template<typename Base>
class CapturingSetup : public Base {
public:
    using Base::Base;

    struct Sent {
        std::string text;
        bool console;
    };
    std::vector<Sent> sent;

protected:
    bool sendDocument(FMemoryStream* document, bool console) override
    {
        sent.push_back({ std::string(reinterpret_cast<const char*>(document->getData()), size_t(document->getSize())),
            console });
        return true;
    }
};

// A unit's setup data with items the test adds, under the model id "rux700".
class PlainSetupDevice : public SetupDevice {
public:
    PlainSetupDevice()
        : SetupDevice(nullptr, nullptr, 5, kIoUnitSelector)
    {
        setModelId("RUX700");
    }
};

using CapturingFaderSetup = CapturingSetup<SetupDeviceJLU>;
using CapturingMasterSetup = CapturingSetup<SetupDeviceJMU>;
using CapturingPlainSetup = CapturingSetup<PlainSetupDevice>;

// Delivers what the messenger holds, as the main thread's idle pass does.
void deliverMessages()
{
    FMessenger::instance()->dispatchMessages();
}

// The lines of a document, each without its CR LF; a line without one ends the list with
// "missing CR LF".
std::vector<std::string> documentLines(const std::string& document)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < document.size()) {
        const size_t end = document.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back("missing CR LF");
            break;
        }
        lines.push_back(document.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string wellFormedMessages(const std::string& document)
{
    std::string messages;
    return passesXmllint(document, messages) ? std::string() : messages.empty() ? "refused"
                                                                                : messages;
}

// A received document of the fader unit holding one element inside "fader".
std::string faderDocument(const std::string& root, const std::string& element)
{
    return "<" + root + "><setup_data><fader>" + element + "</fader></setup_data></" + root + ">";
}

bool loadText(SetupDevice& setup, const std::string& document)
{
    return setup.loadHardwareSetup(reinterpret_cast<const uint8*>(document.data()), int32(document.size()));
}

const std::string kMotorOnDocument = "<jlx-100>\r\n"
                                     "\t<attribute>\r\n"
                                     "\t\t<format_version>\r\n"
                                     "\t\t\t<version value=\"1.00\"/>\r\n"
                                     "\t\t</format_version>\r\n"
                                     "\t</attribute>\r\n"
                                     "\t<setup_data>\r\n"
                                     "\t\t<fader>\r\n"
                                     "\t\t\t<motor value=\"on\"/>\r\n"
                                     "\t\t</fader>\r\n"
                                     "\t</setup_data>\r\n"
                                     "</jlx-100>\r\n";

class HardwareSetupTest : public ::testing::Test {
protected:
    void TearDown() override { deliverMessages(); }

    SetupModelHost m_host;
};

} // namespace

// The fader unit's whole setup: every setting along its own chain of elements, in the
// order of the items, the memory dump last; well-formed by xmllint.
TEST_F(HardwareSetupTest, AFaderUnitGetsItsWholeSetupInItemOrder)
{
    OPtr<CapturingFaderSetup> setup = adoptRef(new CapturingFaderSetup(m_host.context(), nullptr, 3));
    EXPECT_EQ(setup->modelId(), "jlx-100");
    ASSERT_TRUE(setup->sendHardwareSetup(String(), String(), String(), true, true));
    ASSERT_EQ(setup->sent.size(), 1u);
    EXPECT_TRUE(setup->sent[0].console);
    const std::string& document = setup->sent[0].text;
    EXPECT_EQ(wellFormedMessages(document), "");
    EXPECT_EQ(document.rfind("<?xml", 0), std::string::npos) << "no declaration";

    std::vector<std::string> settings;
    for (const std::string& line : documentLines(document)) {
        if (line.rfind("\t\t<", 0) == 0 && line[3] != '/')
            settings.push_back(line.substr(3, line.find_first_of(" >/", 3) - 3));
    }
    EXPECT_EQ(settings,
        (std::vector<std::string> { "format_version", "mf_knob", "cap_slider", "fader", "led", "led", "oled", "oled",
            "extension", "fader", "fader", "fader", "extension" }));
    EXPECT_TRUE(std::regex_search(document, std::regex("\t\t\t<offtime value=\"[0-9]+\" unit=\"min\"/>\r\n")));
    EXPECT_TRUE(std::regex_search(document, std::regex("<mem_dump_01 value=\"[0-9a-f]{128}\"/>")));
}

// A change of "FaderMotor" reaches the setup data at the messenger's delivery and sends the
// one setting as the twelve-line document.
TEST_F(HardwareSetupTest, AFaderMotorChangeSendsTheTwelveLineDocument)
{
    OPtr<CapturingFaderSetup> setup = adoptRef(new CapturingFaderSetup(m_host.context(), nullptr, 3));
    SetupItem* motor = setup->findItem("FaderMotor");
    ASSERT_NE(motor, nullptr);
    motor->setValue(0);
    deliverMessages();
    motor->setValue(1);
    EXPECT_EQ(setup->sent.size(), 1u) << "sent at the delivery";
    deliverMessages();
    ASSERT_EQ(setup->sent.size(), 2u);
    EXPECT_NE(setup->sent[0].text.find("<motor value=\"off\"/>"), std::string::npos);
    EXPECT_EQ(setup->sent[1].text, kMotorOnDocument);
    EXPECT_EQ(documentLines(setup->sent[1].text).size(), 12u);
    EXPECT_EQ(wellFormedMessages(setup->sent[1].text), "");
}

// A member of the memory dump that changes sends the whole dump under its path.
TEST_F(HardwareSetupTest, AGroupResendsItselfWhenAMemberChanges)
{
    OPtr<CapturingMasterSetup> setup = adoptRef(new CapturingMasterSetup(m_host.context(), nullptr, 3));
    SetupItemGroup* dump = dynamic_cast<SetupItemGroup*>(setup->findItem("MemDump01"));
    ASSERT_NE(dump, nullptr);
    dump->findMember("SaveButton")->setValue(1);
    deliverMessages();
    ASSERT_EQ(setup->sent.size(), 1u);
    EXPECT_TRUE(std::regex_search(setup->sent[0].text,
        std::regex("\t<setup_data>\r\n\t\t<extension>\r\n\t\t\t<mem_dump_01 value=\"[0-9a-f]{8}02[0-9a-f]{118}\"/>\r\n"
                   "\t\t</extension>\r\n\t</setup_data>")));
}

// The master unit's whole setup holds its 32 items, GPIO groups included.
TEST_F(HardwareSetupTest, AMasterUnitGetsItsThirtyTwoItems)
{
    OPtr<CapturingMasterSetup> setup = adoptRef(new CapturingMasterSetup(m_host.context(), nullptr, 3));
    ASSERT_TRUE(setup->sendHardwareSetup(String(), String(), String(), true, true));
    const std::string& document = setup->sent.at(0).text;
    EXPECT_EQ(document.rfind("<jmx-100>\r\n", 0), 0u);
    EXPECT_EQ(wellFormedMessages(document), "");
    const std::regex valueAttribute(" value=");
    const auto leaves
        = std::distance(std::sregex_iterator(document.begin(), document.end(), valueAttribute), std::sregex_iterator());
    EXPECT_EQ(leaves, 1 + 32) << "the version and the items";
    for (const char* path : { "<gpi>\r\n\t\t\t<gpi_device_4>\r\n\t\t\t\t<addr value=\"",
             "<in_port>\r\n\t\t\t\t<group1 value=\"\"/>", "<custom_control>\r\n\t\t\t\t<group1 value=\"\"/>",
             "<ctrl_room>\r\n\t\t\t<spl_offset value=\"" })
        EXPECT_NE(document.find(path), std::string::npos) << path;
}

// Without the host's setup model there are no items: an empty "setup_data".
TEST_F(HardwareSetupTest, WithoutTheSetupModelTheSetupDataIsEmpty)
{
    OPtr<CapturingFaderSetup> setup = adoptRef(new CapturingFaderSetup(nullptr, nullptr, 3));
    ASSERT_TRUE(setup->sendHardwareSetup(String(), String(), String(), true, true));
    EXPECT_NE(setup->sent.at(0).text.find("\t<setup_data>\r\n\t</setup_data>\r\n"), std::string::npos);
    EXPECT_TRUE(loadText(*setup, faderDocument("jlx-100", "<motor value=\"off\"/>")));
    deliverMessages();
    EXPECT_EQ(setup->sent.size(), 1u);
    // Without a core nothing reaches a unit.
    OPtr<SetupDeviceJLU> unsent = adoptRef(new SetupDeviceJLU(m_host.context(), nullptr, 3));
    EXPECT_FALSE(unsent->sendHardwareSetup(String(), String(), String(), true, true));
}

// Settings queued without send-now leave with the next send of their session, merged:
// shared leading segments share their elements, a repeated path keeps its later value
// last among its siblings, a repeated top-level leaf is dropped.
TEST_F(HardwareSetupTest, QueuedSettingsLeaveMergedWithTheNextSend)
{
    OPtr<CapturingPlainSetup> setup = adoptRef(new CapturingPlainSetup);
    EXPECT_FALSE(setup->sendHardwareSetup(String(), String(), String(), false, false)) << "an empty path";
    EXPECT_TRUE(setup->sendHardwareSetup(String("IN/gain"), String("1"), String(), false, false));
    EXPECT_TRUE(setup->sendHardwareSetup(String("in/pad"), String("on"), String("dB"), false, false));
    EXPECT_TRUE(setup->sendHardwareSetup(String("clock"), String("48"), String(), false, false));
    EXPECT_TRUE(setup->sendHardwareSetup(String("IN/gain"), String("2"), String(), false, false));
    EXPECT_TRUE(setup->sendHardwareSetup(String("clock"), String("44"), String(), false, false));
    EXPECT_TRUE(setup->sendHardwareSetup(String("IN/phase/a"), String("a&b"), String(), true, false));
    EXPECT_TRUE(setup->sendHardwareSetup(String("out/mute"), String("off"), String(), false, true));
    ASSERT_EQ(setup->sent.size(), 1u);
    EXPECT_FALSE(setup->sent[0].console);
    EXPECT_EQ(documentLines(setup->sent[0].text),
        (std::vector<std::string> { "<rux700>", "\t<attribute>", "\t\t<format_version>", "\t\t\t<version value=\"1.00\"/>",
            "\t\t</format_version>", "\t</attribute>", "\t<setup_data>", "\t\t<in>", "\t\t\t<gain value=\"2\"/>",
            "\t\t</in>", "\t\t<in>", "\t\t\t<pad value=\"on\" unit=\"db\"/>", "\t\t</in>",
            "\t\t<clock value=\"48\"/>", "\t\t<out>", "\t\t\t<mute value=\"off\"/>", "\t\t</out>", "\t</setup_data>",
            "</rux700>" }))
        << "\"IN\" and \"in\" are two segments, both lower-cased";

    // The console session's queue was left alone; it leaves with its own next send.
    EXPECT_TRUE(setup->sendHardwareSetup(String(), String(), String(), true, true));
    ASSERT_EQ(setup->sent.size(), 2u);
    EXPECT_NE(setup->sent[1].text.find("\t\t<in>\r\n\t\t\t<phase>\r\n\t\t\t\t<a value=\"a&amp;b\"/>"), std::string::npos);
    EXPECT_EQ(wellFormedMessages(setup->sent[1].text), "");
    EXPECT_TRUE(setup->sendHardwareSetup(String(), String(), String(), true, true));
    EXPECT_NE(setup->sent[2].text.find("\t<setup_data>\r\n\t</setup_data>"), std::string::npos) << "emptied";
}

TEST_F(HardwareSetupTest, QueuedSettingsOfOnePathKeepTheLaterValueLast)
{
    OPtr<CapturingPlainSetup> setup = adoptRef(new CapturingPlainSetup);
    setup->sendHardwareSetup(String("in/gain"), String("1"), String(), false, false);
    setup->sendHardwareSetup(String("in/pad"), String("on"), String(), false, false);
    setup->sendHardwareSetup(String("in/gain"), String("2"), String(), false, true);
    ASSERT_EQ(setup->sent.size(), 1u);
    EXPECT_NE(setup->sent[0].text.find("\t\t<in>\r\n\t\t\t<pad value=\"on\"/>\r\n\t\t\t<gain value=\"2\"/>\r\n\t\t</in>"),
        std::string::npos);
}

// A document from the unit is applied only when the main thread delivers it; the setting
// it changed is then sent back to the unit.
TEST_F(HardwareSetupTest, AReceivedMotorOffIsAppliedOnTheMainThreadAndEchoed)
{
    OPtr<CapturingFaderSetup> setup = adoptRef(new CapturingFaderSetup(m_host.context(), nullptr, 3));
    SetupItem* motor = setup->findItem("FaderMotor");
    ASSERT_NE(motor, nullptr);
    ASSERT_EQ(motor->getValue(), 1);
    std::string document = faderDocument("jlx-100", "<motor value=\"off\"/>");
    EXPECT_TRUE(loadText(*setup, document));
    document.assign(document.size(), 'x');
    EXPECT_EQ(motor->getValue(), 1) << "not before the delivery";
    deliverMessages();
    EXPECT_EQ(motor->getValue(), 0);
    EXPECT_TRUE(setup->sent.empty());
    deliverMessages();
    ASSERT_EQ(setup->sent.size(), 1u);
    EXPECT_NE(setup->sent[0].text.find("\t<setup_data>\r\n\t\t<fader>\r\n\t\t\t<motor value=\"off\"/>\r\n"),
        std::string::npos);
}

// Names and the root compare with case; only the attribute "value" counts; elements no
// item names are ignored.
TEST_F(HardwareSetupTest, ForeignDocumentsChangeNothing)
{
    OPtr<CapturingFaderSetup> setup = adoptRef(new CapturingFaderSetup(m_host.context(), nullptr, 3));
    for (const std::string& document : { faderDocument("jlx-100", "<Motor value=\"off\"/>"),
             faderDocument("jmx-100", "<motor value=\"off\"/>"), faderDocument("jlx-100", "<motor Value=\"off\"/>"),
             faderDocument("jlx-100", "<motor value=\"Off\"/>"), faderDocument("jlx-100", "<brake value=\"off\"/>"),
             std::string("not a document") }) {
        EXPECT_TRUE(loadText(*setup, document));
        deliverMessages();
        deliverMessages();
        EXPECT_EQ(setup->findItem("FaderMotor")->getValue(), 1) << document;
        EXPECT_TRUE(setup->sent.empty()) << document;
    }
}

// A document that breaks off inside its elements still gives every item found before the
// break, however many passes read it before.
TEST_F(HardwareSetupTest, ATruncatedDocumentSpoilsNoLaterItem)
{
    OPtr<CapturingFaderSetup> setup = adoptRef(new CapturingFaderSetup(m_host.context(), nullptr, 3));
    const std::string document = "<jlx-100><setup_data><oled><offtime value=\"60\" unit=\"min\"/></oled>"
                                 "<fader><motor value=\"off\"/><ch_sel";
    EXPECT_TRUE(loadText(*setup, document));
    deliverMessages();
    EXPECT_EQ(setup->findItem("OLEDOffTime")->getValue(), 7);
    EXPECT_EQ(setup->findItem("FaderMotor")->getValue(), 0);
}

// A received document is bounded; an empty one is no document.
TEST_F(HardwareSetupTest, ReceivedDocumentsAreBounded)
{
    OPtr<CapturingFaderSetup> setup = adoptRef(new CapturingFaderSetup(m_host.context(), nullptr, 3));
    FObject* receiver = static_cast<FObject*>(setup.get());
    std::string document = faderDocument("jlx-100", "<motor value=\"off\"/>");
    document.insert(document.find("<fader>"), size_t(SetupDevice::kMaxReceivedLength) - document.size(), ' ');
    ASSERT_EQ(document.size(), size_t(SetupDevice::kMaxReceivedLength));
    EXPECT_FALSE(loadText(*setup, document + " "));
    EXPECT_FALSE(setup->loadHardwareSetup(nullptr, 0));
    EXPECT_FALSE(FMessenger::instance()->isPending(receiver, nullptr));
    EXPECT_TRUE(loadText(*setup, document));
    deliverMessages();
    EXPECT_EQ(setup->findItem("FaderMotor")->getValue(), 0) << "the longest document taken";

    // While the main thread is held up only so many documents wait; once they are applied
    // the next is taken again.
    const std::string small = faderDocument("jlx-100", "<motor value=\"on\"/>");
    for (int32 waiting = 0; waiting < SetupDevice::kMaxPendingDocuments; ++waiting)
        EXPECT_TRUE(loadText(*setup, small));
    EXPECT_FALSE(loadText(*setup, small));
    deliverMessages();
    EXPECT_TRUE(loadText(*setup, small));
    deliverMessages();
}

// Setup data that goes drops what waits for it and leaves its settings' groups.
TEST_F(HardwareSetupTest, SetupDataThatGoesGetsNothingMore)
{
    OPtr<CapturingFaderSetup> setup = adoptRef(new CapturingFaderSetup(m_host.context(), nullptr, 3));
    FObject* receiver = static_cast<FObject*>(setup.get());
    SetupItem* motor = setup->findItem("FaderMotor");
    EXPECT_TRUE(loadText(*setup, faderDocument("jlx-100", "<motor value=\"off\"/>")));
    EXPECT_TRUE(FMessenger::instance()->isPending(receiver, nullptr));
    IPtr<SetupItem> keptMotor(motor);
    setup = nullptr;
    EXPECT_FALSE(FMessenger::instance()->isPending(receiver, nullptr));
    keptMotor->setValue(0);
    EXPECT_FALSE(FMessenger::instance()->isPending(receiver, nullptr));
}
