#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/assign/KIV_AutomationAssign.h"
#include "extension/settings/assign/KIV_CommunicationAssign.h"
#include "extension/settings/assign/KIV_EditAssign.h"
#include "extension/settings/assign/UserAssignableBank_JMU.h"
#include "extension/settings/assign/UserAssignable_JLU.h"
#include "extension/settings/assign/UserAssignable_JMU.h"

#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/tests/MemoryStreamContent.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/xml/writer/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Quillmark;
using kiv_setup::IKIV_UserAssignBank;
using kiv_setup::IKIV_UserAssignItem;

namespace {

// Joins a group and records the messages it gets: name and the integer attribute "".
class GroupReceiver : public CmObject {
public:
    explicit GroupReceiver(int32 group)
        : m_group(group)
    {
        FMessenger::instance()->addToGroup(group, this);
    }
    ~GroupReceiver() override
    {
        FMessenger::instance()->removeFromGroup(m_group, this);
        FMessenger::instance()->cancelMessages(static_cast<FObject*>(this));
    }

    int32 handleMessage(FMessage& message) override
    {
        received.push_back(message.name().narrowText());
        values.push_back(message.getInt(""));
        return 1;
    }

    // The messages of the next dispatch round.
    std::vector<std::string> dispatch()
    {
        received.clear();
        values.clear();
        FMessenger::instance()->dispatchMessages();
        return received;
    }

    std::vector<std::string> received;
    std::vector<int64> values;

private:
    int32 m_group;
};

// Stands in for a section of the setup while it is read: hands the element of each tree
// to the tree and takes the parser back at the tree's end.
class SectionReader : public CmObject, public INewXmlHandler {
    QM_REFCOUNT_METHODS(CmObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<INewXmlHandler>(iid, this, obj))
            return kResultOk;
        return CmObject::queryInterface(iid, obj);
    }
    void startElement(INewXmlParser* parser, const char8* name, const char8** attributes) override
    {
        if (std::strcmp(name, "Automation") == 0) {
            parser->setHandler(automation);
            return;
        }
        auto found = trees.find(name);
        if (found == trees.end())
            return;
        found->second->readXmlAttributes(attributes);
        parser->setHandler(found->second);
    }
    void endElement(INewXmlParser*, const char8*) override { }
    void characterData(INewXmlParser*, const char8*, int32) override { }
    void comment(INewXmlParser*, const char8*) override { }

    std::map<std::string, KIV_UserAssignable*> trees;
    KIV_AutomationAssign* automation = nullptr;
};

// The master unit's four trees and the three of the fader units, built as the sections
// build them, with one section reader as their owner.
struct UserFunctionTrees {
    OPtr<SectionReader> section = adoptRef(new SectionReader);
    OPtr<UserAssignable_JMU> userAssign = adoptRef(new UserAssignable_JMU(section));
    OPtr<KIV_EditAssign> edit = adoptRef(new KIV_EditAssign(section));
    OPtr<KIV_AutomationAssign> automation = adoptRef(new KIV_AutomationAssign(section));
    OPtr<KIV_CommunicationAssign> communication = adoptRef(new KIV_CommunicationAssign(section));
    OPtr<UserAssignable_JLU> fader[3] = {
        adoptRef(new UserAssignable_JLU(section, "UserAssignJLU1")),
        adoptRef(new UserAssignable_JLU(section, "UserAssignJLU2")),
        adoptRef(new UserAssignable_JLU(section, "UserAssignJLU3")),
    };

    UserFunctionTrees()
    {
        section->automation = automation;
        for (KIV_UserAssignable* tree : std::initializer_list<KIV_UserAssignable*> {
                 userAssign, edit, communication, fader[0], fader[1], fader[2] })
            section->trees[tree->getName()] = tree;
    }
    ~UserFunctionTrees() { section->trees.clear(); }

    // Every tree inside a section element "JMX-100", as setup.xml holds them.
    std::string write()
    {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        XmlStreamWriter writer(stream);
        writer.writeHeader(true);
        writer.startElement("JMX-100", 0);
        userAssign->writeXml(writer);
        edit->writeXml(writer);
        automation->writeXml(writer);
        communication->writeXml(writer);
        for (auto& tree : fader)
            tree->writeXml(writer);
        writer.endElement("JMX-100", true);
        return contentOf(*stream);
    }

    // The "Automation" tree's bank face.
    IKIV_UserAssignBank* automationBank() { return static_cast<KIV_UserAssignableBank*>(automation.get()); }

    bool read(const std::string& document)
    {
        OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(section));
        return parser->parse(streamOf(document));
    }
};

std::string categoryAt(IKIV_UserAssignBank* bank, int32 position)
{
    return bank->getItem(position)->getCategory();
}

std::string commandAt(IKIV_UserAssignBank* bank, int32 position)
{
    return bank->getItem(position)->getCommand();
}

int32 assignedCount(IKIV_UserAssignBank* bank)
{
    int32 assigned = 0;
    for (int32 i = 0; i < bank->getItemCount(); ++i) {
        if (!categoryAt(bank, i).empty() && !commandAt(bank, i).empty())
            ++assigned;
    }
    return assigned;
}

std::vector<int32> indicesOf(IKIV_UserAssignBank* bank)
{
    std::vector<int32> indices;
    for (int32 i = 0; i < bank->getItemCount(); ++i)
        indices.push_back(bank->getItem(i)->getIndex());
    return indices;
}

// The entry with index, or null.
IKIV_UserAssignItem* entryOf(IKIV_UserAssignBank* bank, int32 index)
{
    for (int32 i = 0; i < bank->getItemCount(); ++i) {
        if (bank->getItem(i)->getIndex() == index)
            return bank->getItem(i);
    }
    return nullptr;
}

} // namespace

TEST(UserAssignable, FreshTreesHoldTheDefaultBanksAndEntries)
{
    UserFunctionTrees trees;
    struct Expected {
        KIV_UserAssignable* tree;
        std::vector<int32> entries;
        std::vector<int32> assigned;
    };
    const Expected table[] = {
        { trees.userAssign, { 12, 24, 24, 24, 24, 7 }, { 12, 15, 24, 10, 0, 7 } },
        { static_cast<KIV_UserAssignable*>(trees.edit.get()), { 24, 24, 24, 24 }, { 17, 11, 5, 7 } },
        { static_cast<KIV_UserAssignable*>(trees.communication.get()), { 0, 0 }, { 0, 0 } },
        { trees.fader[1], { 3 }, { 3 } },
    };
    for (const Expected& expected : table) {
        std::string name = expected.tree->getName();
        ASSERT_EQ(expected.tree->getBankCount(), int32(expected.entries.size())) << name;
        for (int32 b = 0; b < expected.tree->getBankCount(); ++b) {
            IKIV_UserAssignBank* bank = expected.tree->getBank(b);
            EXPECT_EQ(bank->getBankNo(), b) << name;
            EXPECT_EQ(bank->getItemCount(), expected.entries[b]) << name << " bank " << b;
            EXPECT_EQ(assignedCount(bank), expected.assigned[b]) << name << " bank " << b;
            EXPECT_EQ(bank->getName(), name);
            EXPECT_EQ(bank->getMessageGroup(), expected.tree->getMessageGroup());
            for (int32 i = 0; i < bank->getItemCount(); ++i) {
                IKIV_UserAssignItem* entry = bank->getItem(i);
                EXPECT_EQ(entry->getIndex(), i) << name;
                EXPECT_EQ(entry->getName(), name);
                EXPECT_EQ(entry->getMessageGroup(), expected.tree->getMessageGroup());
                EXPECT_FALSE(entry->getRepeat());
                bool labelled = name == "UserAssign" && b == UserAssignableBank_JMU::kAdrBank;
                EXPECT_EQ(std::u16string(entry->getAssignName()).empty(), !labelled) << name;
            }
        }
    }
    EXPECT_EQ(trees.automation->getItemCount(), 8);
    EXPECT_EQ(trees.automation->getBankNo(), 0);
    EXPECT_EQ(std::string(trees.automation->getItem(7)->getName()), "Automation");
    EXPECT_EQ(commandAt(trees.automationBank(), 5), "Automation Mode - Auto-Latch");
    EXPECT_NE(trees.automation->getMessageGroup(), trees.userAssign->getMessageGroup());
    EXPECT_EQ(trees.userAssign->getPanelBank(), 0);
    EXPECT_EQ(trees.userAssign->getPanelBankSide(), 0);

    // The names stand as the host's command list has them.
    IKIV_UserAssignBank* panel = trees.userAssign->getBank(1);
    EXPECT_EQ(categoryAt(panel, 8), "Media");
    EXPECT_EQ(commandAt(panel, 8), "Open Soundshelf");
    EXPECT_EQ(commandAt(panel, 6), "");
    EXPECT_EQ(commandAt(trees.userAssign->getBank(2), 15), "To Marker 8");
    EXPECT_EQ(commandAt(trees.userAssign->getBank(3), 19), "Insert into Project at Timecode Position");
    EXPECT_EQ(commandAt(trees.userAssign->getBank(0), 11), "Move to Cursor");
    IKIV_UserAssignItem* adr = trees.userAssign->getBank(5)->getItem(3);
    EXPECT_EQ(std::string(adr->getCommand()), "Guide Track for Cue 1 On/Off");
    EXPECT_EQ(std::u16string(adr->getAssignName()), u"Mute Guide CUE 1");
    EXPECT_EQ(commandAt(trees.edit->getBank(3), 13), "Move Insert Cursor To Part Start");
    EXPECT_EQ(categoryAt(trees.edit->getBank(2), 23), "Edit");
    EXPECT_EQ(commandAt(trees.fader[2]->getBank(0), 1), "StartStop");
    EXPECT_EQ(categoryAt(trees.fader[2]->getBank(0), 1), "Transport");
    EXPECT_EQ(trees.userAssign->getBank(6), nullptr);
    EXPECT_EQ(trees.userAssign->getBank(-1), nullptr);
    EXPECT_EQ(panel->getItem(24), nullptr);
    EXPECT_EQ(panel->getItem(-1), nullptr);
}

TEST(UserAssignable, SetItemAppendsTheNewEntryBeforeTheOldOneGoes)
{
    UserFunctionTrees trees;
    GroupReceiver receiver(trees.edit->getMessageGroup());
    IKIV_UserAssignBank* bank = trees.edit->getBank(1);

    EXPECT_EQ(bank->setItem(3, "Zoom", "Zoom In", true, u"In"), kResultOk);
    EXPECT_EQ(receiver.dispatch(), (std::vector<std::string> { "Edit", "Edit" }));
    ASSERT_EQ(bank->getItemCount(), 24);
    IKIV_UserAssignItem* moved = bank->getItem(23);
    EXPECT_EQ(moved->getIndex(), 3);
    EXPECT_EQ(std::string(moved->getCommand()), "Zoom In");
    EXPECT_TRUE(moved->getRepeat());
    EXPECT_EQ(std::string(moved->getName()), "Edit");
    EXPECT_EQ(bank->getItem(3)->getIndex(), 4);

    // An index without entry adds one: a master bank may hold more than 24.
    EXPECT_EQ(bank->setItem(40, "Edit", "Undo", false, nullptr), kResultOk);
    EXPECT_EQ(receiver.dispatch(), (std::vector<std::string> { "Edit" }));
    EXPECT_EQ(bank->getItemCount(), 25);
    EXPECT_EQ(bank->removeItem(40), kResultOk);
    EXPECT_EQ(bank->removeItem(40), kResultFalse);
    EXPECT_EQ(receiver.dispatch(), (std::vector<std::string> { "Edit" }));

    // The fader unit's keys are 0 to 2.
    IKIV_UserAssignBank* fader = trees.fader[0]->getBank(0);
    EXPECT_EQ(fader->setItem(3, "Transport", "Stop", false, nullptr), kInvalidArgument);
    EXPECT_EQ(fader->setItem(2, "Transport", "Stop", false, nullptr), kResultOk);
    EXPECT_EQ(indicesOf(fader), (std::vector<int32> { 0, 1, 2 }));
    EXPECT_EQ(commandAt(fader, 2), "Stop");
}

TEST(UserAssignable, ChangesPostOneMessageNamedAfterTheTree)
{
    UserFunctionTrees trees;
    GroupReceiver receiver(trees.edit->getMessageGroup());
    IKIV_UserAssignItem* entry = trees.edit->getBank(0)->getItem(0);

    EXPECT_EQ(entry->setAssignment("Edit", "History", false, u""), kResultOk);
    EXPECT_TRUE(receiver.dispatch().empty());
    EXPECT_EQ(entry->setAssignment("Edit", "History", true, nullptr), kResultOk);
    EXPECT_EQ(receiver.dispatch(), (std::vector<std::string> { "Edit" }));
    EXPECT_EQ(entry->setAssignment("edit", "History", true, u"Hist"), kResultOk);
    EXPECT_EQ(receiver.dispatch(), (std::vector<std::string> { "Edit" }));
    EXPECT_EQ(std::string(entry->getCategory()), "edit");
    EXPECT_EQ(std::u16string(entry->getAssignName()), u"Hist");

    // The panel bank: refused values change nothing, a change carries the value.
    GroupReceiver panel(trees.userAssign->getMessageGroup());
    EXPECT_EQ(trees.userAssign->setPanelBank(6), kResultFalse);
    EXPECT_EQ(trees.userAssign->setPanelBankSide(2), kResultFalse);
    EXPECT_EQ(trees.userAssign->setPanelBank(0), kResultOk);
    EXPECT_TRUE(panel.dispatch().empty());
    EXPECT_EQ(trees.userAssign->setPanelBank(5), kResultOk);
    EXPECT_EQ(trees.userAssign->setPanelBankSide(1), kResultOk);
    EXPECT_EQ(panel.dispatch(), (std::vector<std::string> { "UserAssign", "UserAssign" }));
    EXPECT_EQ(panel.values, (std::vector<int64> { 5, 1 }));
    EXPECT_EQ(trees.userAssign->getPanelBank(), 5);

    // Trees without panel bank, and the kept places.
    EXPECT_EQ(trees.edit->getPanelBank(), 255);
    EXPECT_EQ(trees.edit->setPanelBank(1), kResultFalse);
    EXPECT_EQ(trees.fader[0]->getPanelBankSide(), 255);
    EXPECT_EQ(trees.communication->reservedA(), kNotImplemented);
    EXPECT_EQ(trees.userAssign->reservedB(), kNotImplemented);
}

TEST(UserAssignable, AnswersItsOwnInterfacesOnly)
{
    UserFunctionTrees trees;
    struct Case {
        FUnknown* object;
        FUID iid;
        bool answered;
    };
    FUnknown* edit = static_cast<kiv_setup::IKIV_EditAssign*>(trees.edit);
    FUnknown* automation = static_cast<kiv_setup::IKIV_AutomationAssign*>(trees.automation);
    FUnknown* entry = trees.edit->getBank(0)->getItem(0);
    const Case table[] = {
        { edit, kiv_setup::IKIV_EditAssign::iid, true },
        { edit, kiv_setup::IKIV_UserAssign::iid, true },
        { edit, kiv_setup::IKIV_CommunicationAssign::iid, false },
        { edit, kiv_setup::IKIV_UserAssignBank::iid, false },
        { automation, kiv_setup::IKIV_AutomationAssign::iid, true },
        { automation, kiv_setup::IKIV_UserAssignBank::iid, true },
        { automation, kiv_setup::IKIV_UserAssign::iid, false },
        { entry, kiv_setup::IKIV_UserAssignItem::iid, true },
        { entry, FUnknown::iid, true },
        { entry, kiv_setup::IKIV_UserAssignBank::iid, false },
    };
    for (const Case& c : table) {
        void* face = &face;
        tresult result = c.object->queryInterface(c.iid, &face);
        EXPECT_EQ(result, c.answered ? kResultOk : kNoInterface);
        EXPECT_EQ(face != nullptr, c.answered);
        if (face)
            static_cast<FUnknown*>(face)->release();
    }
}

TEST(UserAssignable, FreshTreesWriteEveryEntry)
{
    UserFunctionTrees trees;
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    XmlStreamWriter writer(stream);
    trees.fader[0]->writeXml(writer);
    trees.communication->writeXml(writer);
    trees.automation->setItem(9, "A&B", "<x>", true, u"\"q\"");
    trees.automation->removeItem(0);
    trees.automation->removeItem(2);
    trees.automation->removeItem(3);
    for (int32 i = 4; i < 8; ++i)
        trees.automation->removeItem(i);
    trees.automation->writeXml(writer);
    EXPECT_EQ(contentOf(*stream),
        "<UserAssignJLU1 num=\"1\">\r\n"
        "\t<bank bankNo=\"0\" num=\"3\">\r\n"
        "\t\t<item index=\"0\" category=\"Transport\" command=\"Rewind\" repeat=\"0\" assignName=\"\"/>\r\n"
        "\t\t<item index=\"1\" category=\"Transport\" command=\"StartStop\" repeat=\"0\" assignName=\"\"/>\r\n"
        "\t\t<item index=\"2\" category=\"Transport\" command=\"Forward\" repeat=\"0\" assignName=\"\"/>\r\n"
        "\t</bank>\r\n"
        "</UserAssignJLU1>\r\n"
        "<Communication num=\"2\">\r\n"
        "\t<bank bankNo=\"0\" num=\"0\">\r\n"
        "\t</bank>\r\n"
        "\t<bank bankNo=\"1\" num=\"0\">\r\n"
        "\t</bank>\r\n"
        "</Communication>\r\n"
        "<Automation num=\"2\">\r\n"
        "\t<item index=\"1\" category=\"Automation\" command=\"Fill To Start\" repeat=\"0\" assignName=\"\"/>\r\n"
        "\t<item index=\"9\" category=\"A&amp;B\" command=\"&lt;x&gt;\" repeat=\"1\" assignName=\"&quot;q&quot;\"/>\r\n"
        "</Automation>\r\n");

    std::string document = trees.write();
    std::string messages;
    EXPECT_TRUE(passesXmllint(document, messages)) << messages;
    EXPECT_NE(document.find("\t<UserAssign num=\"6\" panelBank=\"0\" panelBankSide=\"0\">\r\n"
                            "\t\t<bank bankNo=\"0\" num=\"12\">\r\n"),
        std::string::npos)
        << document;
}

TEST(UserAssignable, WrittenTreesReadBackTheSame)
{
    UserFunctionTrees changed;
    changed.userAssign->setPanelBank(3);
    changed.userAssign->setPanelBankSide(1);
    changed.userAssign->getBank(4)->setItem(2, "Médias", "Öffnen «x»", true, u"Ünïcödé ✓");
    changed.communication->getBank(1)->setItem(7, "Talkback", "On", false, u"TB");
    changed.edit->getBank(0)->getItem(0)->setAssignment("", "", true, nullptr);
    changed.fader[1]->getBank(0)->setItem(0, "Transport", "Cycle", true, nullptr);
    std::string written = changed.write();
    std::string messages;
    ASSERT_TRUE(passesXmllint(written, messages)) << messages;

    UserFunctionTrees fresh;
    ASSERT_TRUE(fresh.read(written));
    EXPECT_EQ(fresh.write(), written);
    EXPECT_EQ(fresh.userAssign->getPanelBank(), 3);
    IKIV_UserAssignItem* entry = entryOf(fresh.userAssign->getBank(4), 2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(entry->getCategory()), "Médias");
    EXPECT_EQ(std::string(entry->getCommand()), "Öffnen «x»");
    EXPECT_EQ(std::u16string(entry->getAssignName()), u"Ünïcödé ✓");
    EXPECT_EQ(fresh.communication->getBank(1)->getItemCount(), 1);
    EXPECT_EQ(fresh.communication->getBank(0)->getItemCount(), 0);
}

TEST(UserAssignable, ReadingSetsOnlyTheListedEntries)
{
    UserFunctionTrees trees;
    trees.userAssign->setPanelBank(4);
    trees.userAssign->setPanelBankSide(1);
    ASSERT_TRUE(trees.read("<JMX-100>"
                           "<UserAssign panelBank=\"7\">"
                           "<item index=\"1\" category=\"Outside\" command=\"Bank\"/>"
                           "<bank bankNo=\"9\"><item index=\"2\" category=\"Lost\" command=\"Bank\"/></bank>"
                           "<bank bankNo=\"0\"><item category=\"Zoom\" command=\"Zoom Out\" repeat=\"level 2\"/>"
                           "<other index=\"3\"/></bank>"
                           "</UserAssign>"
                           "<UserAssignJLU3><bank bankNo=\"0\">"
                           "<item index=\"5\" category=\"Transport\" command=\"Far\"/>"
                           "<item index=\"2\" category=\"Transport\" command=\"Near\"/>"
                           "</bank></UserAssignJLU3>"
                           "<Automation><item index=\"0\" command=\"Only\"/></Automation>"
                           "</JMX-100>"));

    // 7 is refused, the missing side reads as 0.
    EXPECT_EQ(trees.userAssign->getPanelBank(), 4);
    EXPECT_EQ(trees.userAssign->getPanelBankSide(), 0);
    IKIV_UserAssignBank* keys = trees.userAssign->getBank(0);
    EXPECT_EQ(indicesOf(keys), (std::vector<int32> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0 }));
    EXPECT_EQ(commandAt(keys, 11), "Zoom Out");
    EXPECT_TRUE(keys->getItem(11)->getRepeat());
    EXPECT_EQ(commandAt(keys, 0), "Locate Next Marker");
    for (int32 b = 1; b < trees.userAssign->getBankCount(); ++b)
        EXPECT_EQ(assignedCount(trees.userAssign->getBank(b)), (std::vector<int32> { 15, 24, 10, 0, 7 })[b - 1]);

    IKIV_UserAssignBank* fader = trees.fader[2]->getBank(0);
    EXPECT_EQ(indicesOf(fader), (std::vector<int32> { 0, 1, 2 }));
    EXPECT_EQ(commandAt(fader, 2), "Near");
    EXPECT_EQ(categoryAt(trees.automationBank(), 7), "");
    EXPECT_EQ(commandAt(trees.automationBank(), 7), "Only");

    // A broken document stops where it breaks; what was read stays.
    EXPECT_FALSE(trees.read("<UserAssignJLU1><bank bankNo=\"0\"><item index=\"1\" command=\"Kept\"/><item"));
    EXPECT_EQ(commandAt(trees.fader[0]->getBank(0), 2), "Kept");
}

TEST(UserAssignable, ATreeTakesItsGroupAndMessagesAlong)
{
    int32 group = 0;
    {
        UserFunctionTrees trees;
        group = trees.edit->getMessageGroup();
        trees.edit->getBank(0)->removeItem(0);
    }
    EXPECT_NE(group, 0);
    EXPECT_FALSE(FMessenger::instance()->removeGroup(group));
}
