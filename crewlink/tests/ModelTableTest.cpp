/*
 * Checks the model table and the registry rules that decide which unit may take which function
 * number. Each registry test builds a fresh FakeWorkgroup, adds members made by makeMember, and
 * reads the resulting function numbers back in list order through functionsOf. The enumerated list
 * holds units that are merely seen, while the registered list holds those that occupy a slot, and
 * the models' canAssign, canRegister and hasRoom are asked against both. The last test needs no
 * workgroup and compares the setup data XML that two models generate.
 */
#include "FakeWorkgroup.h"

#include "model/JLUModel.h"
#include "model/RUX700_A8D8Model.h"
#include "model/Vamo64_DModel.h"

#include <gtest/gtest.h>

namespace {

// Keeps the list's own order instead of sorting, so one comparison checks both the numbers given
// out and the position of each member.
std::vector<quint16> functionsOf(const WorkgroupData& list)
{
    std::vector<quint16> functions;
    for (const auto& member : list.memberPointers())
        functions.push_back(member->functionID);
    return functions;
}

}

TEST(ModelTable, KnowsEveryModelInTableOrder)
{
    ModelInfoList list;
    std::vector<quint16> ids;
    for (const auto& model : list.models())
        ids.push_back(model->modelId());
    // The order is that of the table, not numeric: 3 stands before 2 and 48 before 16. Adding or
    // moving a model means changing this list too.
    EXPECT_EQ(ids, (std::vector<quint16> { 1, 3, 2, 48, 16, 80, 81, 82, 83 }));
    EXPECT_EQ(list.findModel(128), nullptr);
    EXPECT_STREQ(list.findModel(83)->modelText(), "rux700-d16");
    EXPECT_STREQ(list.findModel(82)->modelText(), "rux700-d8a8");
    EXPECT_EQ(list.findModel(2)->categoryId(), 0);
    EXPECT_EQ(list.findModel(16)->categoryId(), 1);
    EXPECT_TRUE(list.findModel(48)->isolateCapable());
    EXPECT_FALSE(list.findModel(16)->modeSwitchCapable());
    EXPECT_FALSE(list.findModel(80)->nameEditable());
    EXPECT_EQ(list.findModel(81)->statusMessage(1), QStringLiteral("Cooling fan is not working."));
    EXPECT_EQ(list.findModel(16)->statusMessage(1), QString());
    QString name;
    // 103 - 23 is model 80. Its slots start at function 96, so 103 is the eighth one: 103 - 96 + 1
    // = 8, hence "IO 8".
    EXPECT_TRUE(list.findModel(103 - 23)->slotName(103, name));
    EXPECT_EQ(name, QStringLiteral("IO 8"));
    EXPECT_FALSE(list.findModel(2)->slotName(0, name));
}

TEST(ModelTable, KorvelNeverTakesDawA)
{
    FakeWorkgroup doc;
    const ModelInfo* korvel = doc.models.findModel(2);
    QString message;
    // The Korvel host is only enumerated here, never registered, so the checks below ask about a
    // unit that has no slot yet.
    doc.enumerated.insertUnit(makeMember(0x20002, 2));
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x10001, 1), false, 0));
    // The target 0x10001 holds function 0, the one slot this model is refused; the refusal also
    // has to fill in the message.
    EXPECT_FALSE(korvel->canAssign(&doc, 0x20002, 0x10001, message));
    EXPECT_EQ(message, QStringLiteral("Cannot assign as DAW-A"));

    EXPECT_TRUE(korvel->canRegister(&doc, 0x20002, message));
    // Functions 1 and 2 are the other two host slots. Once both are taken nothing is left for a
    // model 2 unit to register into, although taking over a held slot remains possible.
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x30003, 3), false, 1));
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x40003, 3), false, 2));
    // Cleared so that the text checked next can only come from the second refusal.
    message.clear();
    EXPECT_FALSE(korvel->canRegister(&doc, 0x20002, message));
    EXPECT_EQ(message, QStringLiteral("Cannot register"));
    // Assigning replaces the member at function 1 and needs no free slot, which is why it succeeds
    // right after canRegister has failed.
    EXPECT_TRUE(korvel->canAssign(&doc, 0x20002, 0x30003, message));

    std::vector<WorkgroupMember> candidates;
    // For function 0 the three candidates are as many as the registered hosts; the free Korvel
    // host is not counted, in line with the refusal above.
    doc.models.findModel(1)->collectCandidates(&doc, 0, candidates);
    ASSERT_EQ(candidates.size(), 3u);
    candidates.clear();
    korvel->collectCandidates(&doc, 1, candidates);
    EXPECT_EQ(candidates.size(), 3u); // DAW B, DAW C and the free Korvel host
}

TEST(ModelTable, DawHostsGoFirstAndFillFreeSlots)
{
    FakeWorkgroup doc;
    // With true as the second argument the final 0 is not a requested slot: four units pass the
    // same 0 and end up at 0, 1, 2 and 64. The model 48 unit is added first yet comes last in the
    // list.
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x100030, 48), true, 0));
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x10001, 1), true, 0));
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x20001, 1), true, 0));
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x30003, 3), true, 0));
    EXPECT_EQ(functionsOf(doc.registered), (std::vector<quint16> { 0, 1, 2, 64 }));
    EXPECT_FALSE(doc.models.findModel(3)->hasRoom(&doc));
    // A refused add must leave nothing behind: the count stays at 4 and no member remains marked
    // as being added.
    EXPECT_FALSE(doc.registered.addMember(makeMember(0x40003, 3), true, 0));
    EXPECT_EQ(doc.registered.count(), 4);
    EXPECT_EQ(doc.registered.memberBeingAdded(), nullptr);
}

TEST(ModelTable, IoUnitsShareEightSlotsInNameOrder)
{
    FakeWorkgroup doc;
    FakeSession session;
    // The mixed case is deliberate input for the sort: ignoring case gives b, c, D, whereas
    // comparing character codes would put "D-rack" first and "b-rack" at index 1.
    const char* names[] = { "b-rack", "D-rack", "c-rack" };
    quint64 id = 0x1000050;
    // The ids run 0x1000050, 0x1000051 and 0x1000052 while the model stays 80, as makeMember gets
    // the model as an argument of its own.
    for (const char* name : names)
        ASSERT_TRUE(doc.registered.addMember(makeMember(id++, 80, name), true, 0));
    EXPECT_EQ(functionsOf(doc.registered), (std::vector<quint16> { 96, 97, 98 }));
    EXPECT_EQ(doc.registered.memberPointers()[1]->realnickname(), QStringLiteral("c-rack"));

    // A unit whose name sorts first becomes IO 1; the others move up, their sessions closed.
    doc.registered.memberPointers()[0]->session = &session;
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x2000053, 83, "A-madi"), true, 0));
    EXPECT_EQ(functionsOf(doc.registered), (std::vector<quint16> { 96, 97, 98, 99 }));
    EXPECT_EQ(doc.registered.memberPointers()[0]->deviceID, 0x2000053u);
    // Three members move up but one release is recorded, for the member that was given a session.
    // It carries function 96, the number held before the move, not the new 97.
    ASSERT_EQ(doc.released.size(), 1u);
    EXPECT_EQ(doc.released[0], (std::pair<quint64, quint16> { 0x1000050, 96 }));

    // Removing IO 2 moves the ones behind it down.
    EXPECT_TRUE(doc.registered.removeMemberById(0x1000050));
    EXPECT_EQ(functionsOf(doc.registered), (std::vector<quint16> { 96, 97, 98 }));
    // The id is gone by now, so removing it a second time reports false.
    EXPECT_FALSE(doc.registered.removeMemberById(0x1000050));

    // Three members remain, so five more fill the eight slots. All five share the name "z", which
    // shows that equal names are accepted.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(doc.registered.addMember(makeMember(0x3000051 + i, 81, "z"), true, 0));
    // No model 82 unit is registered, yet it has no room: models 80 to 83 draw on the same eight
    // slots.
    EXPECT_FALSE(doc.models.findModel(82)->hasRoom(&doc));
    EXPECT_FALSE(doc.registered.addMember(makeMember(0x4000052, 82, "a"), true, 0));

    // A RUX700-A16 may take the place of the MADI interface.
    doc.enumerated.insertUnit(makeMember(0x5000051, 81));
    QString message;
    // The slots are still full, but the replaced member gives up its own, and the two models need
    // not match (81 takes over from 83).
    EXPECT_TRUE(doc.models.findModel(81)->canAssign(&doc, 0x5000051, 0x2000053, message));
}

TEST(ModelTable, RequestedSlotKeepsOrder)
{
    FakeWorkgroup doc;
    // With false as the second argument the last argument is the slot asked for. The slots are
    // requested out of order to show that 65 is inserted between 64 and 66.
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x100030, 48), false, 64));
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x200030, 48), false, 66));
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x300010, 16), false, 32));
    ASSERT_TRUE(doc.registered.addMember(makeMember(0x400030, 48), false, 65));
    // List order is not plain numeric order: the units at 64 to 66 come before the one at 32.
    EXPECT_EQ(functionsOf(doc.registered), (std::vector<quint16> { 64, 65, 66, 32 }));
    EXPECT_FALSE(doc.registered.addMember(makeMember(0x500030, 48), false, 32));
}

TEST(ModelTable, SetupDataTexts)
{
    const QString envelope = QStringLiteral("<attribute><format_version><version value=\"1.00\" /></format_version></attribute>");
    RUX700_A8D8Model a8d8;
    EXPECT_EQ(a8d8.setupDataBody(),
        QStringLiteral("<src1 /><src2 /><src3 /><src4 />"
                       "<input_trim1 /><input_trim2 /><input_trim3 /><input_trim4 /><input_trim5 /><input_trim6 /><input_trim7 /><input_trim8 />"
                       "<output_trim1 /><output_trim2 /><output_trim3 /><output_trim4 /><output_trim5 /><output_trim6 /><output_trim7 /><output_trim8 />"
                       "<dual_wire1 /><input_gain1 /><input_gain2 /><input_gain3 /><input_gain4 />"));
    // Settings passed in replace the whole default content of the mixer element. With an empty
    // argument the template writes fs and clock_source itself, ahead of the elements from
    // setupDataBody.
    EXPECT_EQ(a8d8.setupDataTemplate(QStringLiteral("<fs value=\"48k\"/>")),
        QStringLiteral("<rux700>") + envelope + QStringLiteral("<setup_data><mixer><fs value=\"48k\"/></mixer></setup_data></rux700>"));
    EXPECT_TRUE(a8d8.setupDataTemplate({}).startsWith(QStringLiteral("<rux700>") + envelope + QStringLiteral("<setup_data><mixer><fs /><clock_source /><src1 />")));
    // Indexes count from zero and element names from one, so 3 becomes trim4. At -2.0 the result
    // is the bare element name, without brackets or value.
    EXPECT_EQ(a8d8.trimElement(3, true, -2.0), QStringLiteral("input_trim4"));
    EXPECT_EQ(a8d8.trimElement(3, false, -1.0), QStringLiteral("<output_trim4 value=\"-1\"/>"));
    // Values are cut to one decimal, and a whole number such as -1.0 is written without any.
    EXPECT_EQ(a8d8.trimElement(0, true, 3.14159), QStringLiteral("<input_trim1 value=\"3.1\"/>"));
    // Two inputs share one gain element: index 5 gives 5 / 2 + 1 = 3.
    EXPECT_EQ(a8d8.inputGainElement(5, 1), QStringLiteral("<input_gain3 value=\"-10dBV\"/>"));
    EXPECT_EQ(a8d8.inputGainIndex(QStringLiteral("-10DBV")), 1);
    EXPECT_EQ(a8d8.dualWireElement(9, 1), QStringLiteral("<dual_wire2 value=\"on\"/>"));
    // An unsupported choice yields no element at all here, unlike clockSourceElement(10) below,
    // which still writes one with an empty value.
    EXPECT_EQ(a8d8.srcElement(3, 2), QString());
    EXPECT_EQ(a8d8.clockSourceElement(9), QStringLiteral("<clock_source value=\"AES/EBU2-7/8\"/>"));
    EXPECT_EQ(a8d8.clockSourceElement(10), QStringLiteral("<clock_source value=\"\"/>"));
    // Unknown text maps to 0, which a caller cannot tell apart from a match on the first entry.
    EXPECT_EQ(a8d8.clockSourceIndex(QStringLiteral("unknown")), 0);

    Vamo64_DModel vamo;
    EXPECT_EQ(vamo.clockSourceElement(2), QStringLiteral("<clock_source value=\"MADI\"/>"));
    EXPECT_EQ(vamo.settingElement(QStringLiteral("madi_out_ch"), 2), QStringLiteral("<madi_out_ch value=\"56\"/>"));
    EXPECT_EQ(vamo.settingIndex(QStringLiteral("madi_sts_in_fs"), QStringLiteral("48K")), 1);
    EXPECT_EQ(vamo.setupDataPath(), QStringLiteral("vamo64-d/setup_data/mixer"));
    EXPECT_TRUE(vamo.setupDataTemplate({}).endsWith(QStringLiteral("<madi_out_ch /><panel_lock /></mixer></setup_data></vamo64-d>")));
    EXPECT_EQ(JLUModel().setupDataTemplate({}), QString());
}
