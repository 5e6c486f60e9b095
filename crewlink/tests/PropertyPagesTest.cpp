#include "NetNamespace.h"
#include "WindowTestSupport.h"

#include "document/CrewlinkDoc.h"
#include "net/HardwareSetupReplyEvent.h"
#include "ui/PropertyDlg.h"
#include "ui/PropertyRuxA16.h"
#include "ui/PropertyRuxA8D8.h"
#include "ui/PropertyRuxD16.h"
#include "ui/PropertyVamo64D.h"

#include <QComboBox>
#include <QTableWidget>

namespace {

constexpr quint64 D16Id = 0x00a0de000001'0050;
constexpr quint64 A16Id = 0x00a0de000002'0051;
constexpr quint64 A8D8Id = 0x00a0de000003'0052;
constexpr quint64 OtherRackId = 0x00a0de000004'0050;
constexpr quint64 VamoId = 0x00a0de000005'0053;

// A property dialog that keeps the pages' writes: the value element of each.
class RecordingDialog : public PropertyDlg {
public:
    using PropertyDlg::PropertyDlg;
    bool sendSetupData(const QString& text, QObject* receiver, bool requestAll) override
    {
        EXPECT_FALSE(requestAll);
        receivers.append(receiver);
        const int start = text.indexOf(QLatin1String("<mixer>")) + 7;
        writes.append(text.mid(start, text.indexOf(QLatin1String("</mixer>")) - start));
        return true;
    }
    QStringList writes;
    QList<QObject*> receivers;
};

// A document with an I/O rack of each model registered, and the dialog of one of them.
class RackPages {
public:
    RackPages()
    {
        ready = makeVethPair() && gui.isReady();
        if (!ready)
            return;
        document = std::make_unique<CrewlinkDoc>(&window);
        const std::pair<quint64, const char*> racks[] = { { D16Id, "stage d16" }, { A16Id, "stage a16" },
            { A8D8Id, "stage a8d8" }, { OtherRackId, "other rack" }, { VamoId, "madi" } };
        std::lock_guard locker(document->lock());
        for (const auto& [id, name] : racks) {
            WorkgroupMember member;
            member.deviceID = id;
            member.macAddress = id >> 16;
            member.modelID = quint16(id);
            member.categoryID = 1;
            member.unitState = 3;
            member.workgroupID = document->ownId();
            member.setNickname(QString::fromLatin1(name));
            document->registeredMembers().addMember(member, false, 96);
        }
    }
    ~RackPages() { document.reset(); }

    std::unique_ptr<RecordingDialog> dialogOf(quint64 id)
    {
        const WorkgroupMember member = document->findAnyMember(id, false);
        return std::make_unique<RecordingDialog>(nullptr, member, false, document.get());
    }
    static void reply(QWidget* page, quint16 result, const QString& mixer, const QString& root = QStringLiteral("rux700"))
    {
        crewlink::HardwareSetupReplyEvent event(result, ("<" + root + "><setup_data><mixer>" + mixer + "</mixer></setup_data></" + root + ">").toLatin1());
        QApplication::sendEvent(page, &event);
    }
    void setSlots(quint64 rack, int first, int second)
    {
        std::lock_guard locker(document->lock());
        document->headAmpSlots().setRackSlots(rack, first, second);
    }
    std::pair<int, int> slotsOf(quint64 rack)
    {
        std::lock_guard locker(document->lock());
        int first = 0;
        int second = 0;
        document->headAmpSlots().findRackSlots(rack, first, second);
        return { first, second };
    }

    GuiApplication gui;
    bool ready = false;
    QObject window;
    std::unique_ptr<CrewlinkDoc> document;
};

QString element(const char* name, const char* value)
{
    return QStringLiteral("<%1 value=\"%2\"/>").arg(QLatin1String(name), QLatin1String(value));
}

}

// The dialog grows by the page, which waits disabled for a good reply; a reply writes
// nothing back, also where the page shows a value in its own form; the user's change does.
TEST(PropertyPages, TheFirstGoodReplyFillsThePageAndWritesNothingBack)
{
    RUN_IN_NET_NAMESPACE();
    RackPages t;
    ASSERT_TRUE(t.ready);
    auto dialog = t.dialogOf(A16Id);
    auto* page = qobject_cast<PropertyRuxA16*>(dialog->page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dialog->size(), QSize(581, 201 + 570));
    EXPECT_EQ(dialog->pushButton->text(), QStringLiteral("Close"));
    EXPECT_FALSE(dialog->pushButton_2->isVisible());
    EXPECT_FALSE(page->isEnabled());

    RackPages::reply(page, 1, element("clock_source", "BNC"));
    EXPECT_FALSE(page->isEnabled()) << "a failed reply is ignored";
    RackPages::reply(page, 0, QString());
    EXPECT_TRUE(page->isEnabled());
    EXPECT_TRUE(dialog->writes.isEmpty()) << "a reply without elements changes nothing";

    const QString values = element("fs", "48000") + element("clock_source", "bnc") + element("input_gain6", "-10dBV")
        + element("input_trim11", "0.25") + element("output_trim1", "-1") + element("input_trim2", "x");
    RackPages::reply(page, 0, values);
    EXPECT_TRUE(dialog->writes.isEmpty()) << "\"bnc\" shown as \"BNC\", \"x\" as 0";
    RackPages::reply(page, 0, values);
    EXPECT_TRUE(dialog->writes.isEmpty());
    dialog->show();
    ASSERT_TRUE(processUntil([&] { return dialog->isVisible(); }));
    expectGolden(dialog.get(), QStringLiteral("crewlink_property_a16"));
    page->m_analogInput1_8->item(1, 1)->setData(Qt::EditRole, 1.0);
    EXPECT_EQ(dialog->writes, QStringList { element("input_trim2", "1") });
}

// Each cell and selector writes its own element; the numbers count within the page.
TEST(PropertyPages, EditsWriteOneElementEach)
{
    RUN_IN_NET_NAMESPACE();
    RackPages t;
    ASSERT_TRUE(t.ready);
    auto a16 = t.dialogOf(A16Id);
    auto a8d8 = t.dialogOf(A8D8Id);
    auto d16 = t.dialogOf(D16Id);
    auto* pageA16 = qobject_cast<PropertyRuxA16*>(a16->page());
    auto* pageA8D8 = qobject_cast<PropertyRuxA8D8*>(a8d8->page());
    auto* pageD16 = qobject_cast<PropertyRuxD16*>(d16->page());
    ASSERT_TRUE(pageA16 != nullptr && pageA8D8 != nullptr && pageD16 != nullptr);
    struct Case {
        RecordingDialog* dialog;
        std::function<void()> edit;
        QString written;
    };
    const Case cases[] = {
        { a16.get(), [&] { pageA16->m_analogInput9_16->item(0, 2)->setData(Qt::EditRole, 1); }, element("input_gain6", "-10dBV") },
        { a16.get(), [&] { pageA16->m_analogInput9_16->item(1, 2)->setData(Qt::EditRole, 1.0); }, element("input_trim11", "1") },
        { a16.get(), [&] { pageA16->m_analogOutput1_8->item(0, 0)->setData(Qt::EditRole, -1.0); }, element("output_trim1", "-1") },
        { a8d8.get(), [&] { pageA8D8->m_wordClockSource->setCurrentText(QStringLiteral("AES/EBU IN 11/12")); }, element("clock_source", "AES/EBU1-3/4") },
        { a8d8.get(), [&] { pageA8D8->m_digitalInput9_16->item(0, 4)->setData(Qt::EditRole, 1); }, element("src3", "on") },
        { d16.get(), [&] { pageD16->m_wordClockSource->setCurrentText(QStringLiteral("AES/EBU IN 11/12")); }, element("clock_source", "AES/EBU2-3/4") },
        { d16.get(), [&] { pageD16->m_digitalInput9_16->item(0, 4)->setData(Qt::EditRole, 1); }, element("src7", "on") },
        { d16.get(), [&] { pageD16->m_digitalDualWire9_16->setCurrentIndex(1); }, element("dual_wire2", "on") },
    };
    for (const Case& each : cases) {
        each.dialog->writes.clear();
        each.edit();
        EXPECT_EQ(each.dialog->writes, QStringList { each.written });
    }
    EXPECT_FALSE(pageD16->m_digitalInput9_16->isEnabledTo(pageD16)) << "dual wire on disables its own block";
    EXPECT_TRUE(pageD16->m_digitalInput1_8->isEnabledTo(pageD16));

    // A choice in the open level editor is written before the editor closes.
    a16->writes.clear();
    a16->show();
    QTableWidget* input = pageA16->m_analogInput1_8;
    input->editItem(input->item(0, 0));
    auto* editor = input->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    editor->setCurrentIndex(1);
    EXPECT_EQ(a16->writes, QStringList { element("input_gain1", "-10dBV") });
}

TEST(PropertyPages, TheSamplingFrequencyDecidesWhetherDualWireMayBeChosen)
{
    RUN_IN_NET_NAMESPACE();
    RackPages t;
    ASSERT_TRUE(t.ready);
    auto d16 = t.dialogOf(D16Id);
    auto* page = qobject_cast<PropertyRuxD16*>(d16->page());
    ASSERT_NE(page, nullptr);
    RackPages::reply(page, 0, element("fs", "48000") + element("dual_wire1", "on"));
    EXPECT_FALSE(page->m_digitalDualWire1_8->isEnabled());
    EXPECT_FALSE(page->m_digitalDualWire9_16->isEnabled());
    EXPECT_FALSE(page->m_digitalInput1_8->isEnabled()) << "the reported dual wire disables its block";
    EXPECT_TRUE(d16->writes.isEmpty()) << "the unit's own dual wire is not written back";
    RackPages::reply(page, 0, element("clock_source", "Dante"));
    EXPECT_FALSE(page->m_digitalDualWire1_8->isEnabled()) << "a reply without fs leaves them";
    RackPages::reply(page, 0, element("fs", "96000"));
    EXPECT_TRUE(page->m_digitalDualWire1_8->isEnabled());
    d16->show();
    ASSERT_TRUE(processUntil([&] { return d16->isVisible(); }));
    expectGolden(d16.get(), QStringLiteral("crewlink_property_d16"));
}

// Head-amp IDs: a question before one is taken from another rack, none between the page's
// own blocks; the document's table changes only when the dialog closes with OK.
TEST(PropertyPages, HeadAmpIdsAreTakenFromOtherRacksOnlyAfterAskingAndOnlyOnOk)
{
    RUN_IN_NET_NAMESPACE();
    RackPages t;
    ASSERT_TRUE(t.ready);
    ScriptedAnswers answers;
    t.setSlots(OtherRackId, 4, 0);
    t.setSlots(D16Id, 0, 0);
    {
        auto d16 = t.dialogOf(D16Id);
        auto* page = qobject_cast<PropertyRuxD16*>(d16->page());
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->m_Zelk81_8->isEnabled()) << "no DAW A online";
        page->m_Zelk81_8->setCurrentIndex(5);
        page->m_Zelk89_16->setCurrentIndex(5);
        EXPECT_EQ(page->m_Zelk81_8->currentIndex(), 0) << "moved from the other block";
        EXPECT_TRUE(answers.boxes.empty());
        answers.answer(QMessageBox::No);
        page->m_Zelk81_8->setCurrentIndex(4);
        ASSERT_EQ(answers.texts(), QStringList { "This ID is already used for other rack.\nAre you sure you disconnect other rack?" });
        EXPECT_EQ(page->m_Zelk81_8->currentIndex(), 0) << "No puts it back";
        d16->accept();
    }
    EXPECT_EQ(t.slotsOf(D16Id), std::pair(0, 5));
    EXPECT_EQ(t.slotsOf(OtherRackId), std::pair(4, 0));

    answers.boxes.clear();
    {
        auto a8d8 = t.dialogOf(A8D8Id);
        auto* page = qobject_cast<PropertyRuxA8D8*>(a8d8->page());
        answers.answer(QMessageBox::Yes);
        page->m_Zelk89_16->setCurrentIndex(4);
        EXPECT_EQ(answers.texts(), QStringList { "This ID is already used for other rack.\n\nAre you sure you disconnect other rack?" });
        a8d8->reject();
    }
    EXPECT_EQ(t.slotsOf(OtherRackId), std::pair(4, 0)) << "Cancel leaves the table";
    t.setSlots(A8D8Id, 0, 7);
    {
        auto a8d8 = t.dialogOf(A8D8Id);
        auto* page = qobject_cast<PropertyRuxA8D8*>(a8d8->page());
        EXPECT_EQ(page->m_Zelk89_16->currentIndex(), 7);
        page->m_Zelk89_16->setCurrentIndex(0);
        a8d8->accept();
    }
    EXPECT_EQ(t.slotsOf(A8D8Id), std::pair(0, 0)) << "OK after --- empties its slots";
}

// The MADI and Dante interface's page writes nothing a reply sets, each selector the user
// changes, and shows an output status that differs from the chosen setting beside it.
TEST(PropertyPages, TheMadiPageShowsTheStatusBesideTheChosenOutput)
{
    RUN_IN_NET_NAMESPACE();
    RackPages t;
    ASSERT_TRUE(t.ready);
    auto dialog = t.dialogOf(VamoId);
    auto* page = qobject_cast<PropertyVamo64D*>(dialog->page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dialog->size(), QSize(581, 201 + 495));
    const QString vamo = QStringLiteral("vamo64-d");
    RackPages::reply(page, 1, element("clock_source", "MADI"), vamo);
    EXPECT_FALSE(page->isEnabled());
    RackPages::reply(page, 0, element("clock_source", "MADI") + element("madi_out_ch", "56") + element("madi_sts_out_ch", "64") + element("madi_sts_in_fs", "22k") + element("madi_sts_out_frame", "96k") + element("panel_lock", "off"),
        vamo);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_TRUE(dialog->writes.isEmpty());
    EXPECT_EQ(page->m_outputChannelStatus->text(), QStringLiteral("56 >> 64"));
    EXPECT_EQ(page->m_outputFrameStatus->text(), QStringLiteral("96kHz")) << "the output frame is the input's";
    EXPECT_EQ(page->m_inputFs->text(), QStringLiteral("44.1kHz")) << "an unknown rate reads as the first";
    dialog->show();
    ASSERT_TRUE(processUntil([&] { return dialog->isVisible(); }));
    expectGolden(dialog.get(), QStringLiteral("crewlink_property_vamo64d"));

    dialog->writes.clear();
    page->m_outputChannel->setCurrentIndex(0);
    EXPECT_EQ(page->m_outputChannelStatus->text(), QStringLiteral("64"));
    page->m_panelSwitchLock->setCurrentIndex(1);
    page->m_inputClockSource->setCurrentIndex(1);
    EXPECT_EQ(dialog->writes, (QStringList { element("madi_out_ch", "Same as Input"), element("panel_lock", "on"), element("src_in_clksrc", "WCLK") }));
    EXPECT_EQ(dialog->receivers, (QList<QObject*> { page, page, page }));
}
