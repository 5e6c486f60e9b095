/*
 * Looks at the host's ADR controller from a module's side: it exists only under one application
 * name, hands out named values and tracks, and tells its receivers of new tracks and of its
 * closing. findController takes the way a module takes, from the context's service lookup to the
 * instance list and on to the controller by category and name. LoggingADRReceiver writes what it
 * hears into a Log that the test owns, and the tests compare whole logs, which checks order and
 * number as well as content. A controller is found only after setApplication was given
 * kADRApplication, and no longer once it is closed.
 */
#include "host/core/Host.h"
#include "host/core/HostADRController.h"
#include "host/windows/HostCommandTable.h"
#include "host/core/HostContext.h"
#include "host/program/HostControl.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IDependent.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IADRNotification.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostControllerInstances.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quillmark;
using hostsim::Host;
using hostsim::HostADRController;

namespace {

using Log = std::vector<std::string>;

// A module's receiver of the controller's notification and dependent of its values: logs
// what it is told and runs what the test gives it on closing.
class LoggingADRReceiver final : public FObject, public IADRNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The log is kept by reference and has to outlive the receiver, so the tests declare it first.
    explicit LoggingADRReceiver(Log& log)
        : m_log(log)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IADRNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void adrControllerClosed() override
    {
        // Logged before the callback runs, so that anything onClosed causes to be logged comes
        // after this receiver's own "closed".
        m_log.push_back("closed");
        // Calling an empty std::function throws, and most receivers here are given none.
        if (onClosed)
            onClosed();
    }
    void adrControllerChanged() override { m_log.push_back("changed"); }
    // The sender is dropped and only the message number is kept, so a log shows what was told but
    // not by which value.
    void update(FUnknown*, int32 message) override { m_log.push_back("update " + std::to_string(message)); }
    // Runs inside adrControllerClosed, while the controller is still going through its receivers;
    // that is the moment at which a test can remove another one.
    std::function<void()> onClosed;

private:
    Log& m_log;
};

// The ADR controller as a module finds it: through the context's controller instances.
IADRController* findController(Host& host)
{
    void* found = nullptr;
    // Null comes back from here when the lookup fails, or from the end of the function when the
    // instances yield no controller; the tests treat both alike as "not found".
    if (host.context().lookupService(IHostControllerInstances::iid, &found) != kResultOk)
        return nullptr;
    // The lookup hands over a counted reference; adoptRef takes it without adding another, so it
    // is given back when the function ends.
    const OPtr<IHostControllerInstances> instances = adoptRef(static_cast<IHostControllerInstances*>(found));
    const OPtr<IADRController> controller = adoptRef(
        queryInterfaceOf<IADRController>(instances->getInstance(IADRController::kCategory, IADRController::kName)));
    // The local OPtr gives up its reference on return. The caller gets a borrowed pointer, which
    // it must not release and which lasts only as long as the host keeps the controller.
    return controller.get();
}

// Gives "none" for a value that is missing or does not answer IValue, which keeps it apart from a
// value whose text is empty.
std::string textOf(FUnknown* value)
{
    const OPtr<IValue> face = adoptRef(queryInterfaceOf<IValue>(value));
    if (!face)
        return "none";
    char16 text[IValue::kTextSize] = {};
    face->getText(text);
    return String(text).narrowText();
}

// Goes through the states in order: no application, another product, the product with ADR, and the
// same product set again.
TEST(HostADRController, OnlyTheProductWithADRHasTheControllerWithItsValues)
{
    Host host;
    EXPECT_EQ(findController(host), nullptr);
    host.setApplication("Lumbra", "10.0.0");
    EXPECT_EQ(findController(host), nullptr);
    EXPECT_EQ(host.adrController(), nullptr);

    host.setApplication(Host::kADRApplication, "1.2.3");
    const OPtr<IHostApplicationInfo> application = adoptRef(queryInterfaceOf<IHostApplicationInfo>(
        static_cast<IHostServiceDirectory*>(&host.context())));
    ASSERT_TRUE(application);
    // The literal pins what kADRApplication says; a comparison with the constant would pass
    // whatever its text were.
    EXPECT_STREQ(application->getApplicationName(), "Tessly");
    EXPECT_STREQ(application->getApplicationVersion(), "1.2.3");
    IADRController* controller = findController(host);
    ASSERT_NE(controller, nullptr);
    // Played again, the product keeps its one controller.
    HostADRController* made = host.adrController();
    host.setApplication(Host::kADRApplication, "1.2.4");
    // Only the version differed in the second call. The same address shows that the controller was
    // not remade, so a module's pointer to it stays usable.
    EXPECT_EQ(host.adrController(), made);

    void* found = nullptr;
    ASSERT_EQ(host.context().lookupService(IHostControllerInstances::iid, &found), kResultOk);
    const OPtr<IHostControllerInstances> instances = adoptRef(static_cast<IHostControllerInstances*>(found));
    // The first two ask for pairs of category and name that have no instance, the third passes
    // null for both; each has to answer null.
    EXPECT_EQ(instances->getInstance("Controller Instance", "Sync"), nullptr);
    EXPECT_EQ(instances->getInstance("Plug-in", "ADR"), nullptr);
    EXPECT_EQ(instances->getInstance(nullptr, nullptr), nullptr);

    // The first seven values start as 0 and the next seven as empty text. As textOf gives "none"
    // for a missing value, the two loops also prove that the names exist.
    for (const char* name : { "freerun", "preActive", "rehearse", "review", "record", "takeID", "takeNumber" })
        EXPECT_EQ(textOf(controller->getValue(name)), "0") << name;
    for (const char* name : { "preTime", "postTime", "takeStart", "takeEnd", "takeLength", "takeCharacter", "takeDialog" })
        EXPECT_EQ(textOf(controller->getValue(name)), "") << name;
    EXPECT_EQ(controller->getValue("tempo"), nullptr);
    EXPECT_EQ(controller->getValue(nullptr), nullptr);
    EXPECT_EQ(controller->getObject(HostADRController::kGuideTrack), nullptr);

    // The take's numbers stay within 0 .. 9999.
    UValue* number = host.adrController()->value("takeNumber");
    number->setValue(HostADRController::kLargestTakeNumber + 1);
    // 10000 goes in and 9999 comes out: the value is cut to its limit, not refused, which would
    // have left the 0 it started with.
    EXPECT_EQ(number->getValue(), HostADRController::kLargestTakeNumber);
    // The host's take commands can run.
    for (const char* command : { "Play back the selected take for rehearsal", "Play back the recorded take for review",
             "Record the selected take" })
        EXPECT_EQ(host.commands().getCommandState("ADR", command), kResultOk) << command;
}

// A module's change of a value lands in the record, tells its dependents at once and is
// read back by the value's path.
TEST(HostADRController, ValueChangesAreRecordedAndToldAtOnce)
{
    Host host;
    host.setApplication(Host::kADRApplication, "1.0.0");
    IADRController* controller = findController(host);
    ASSERT_NE(controller, nullptr);
    Log log;
    const OPtr<LoggingADRReceiver> receiver = adoptRef(new LoggingADRReceiver(log));
    const OPtr<IValue> record = adoptRef(queryInterfaceOf<IValue>(controller->getValue("record")));
    ASSERT_TRUE(record);
    // The dependents are managed on UValue, not on the IValue a module gets. The downcast holds
    // because the host's controller keeps its values as UValue, as its value() shows.
    auto* recordValue = static_cast<UValue*>(record.get());
    recordValue->addDependent(receiver.get());
    record->setText(u"1");
    // Nothing pumps the host between the write and this line, so the update must have arrived
    // during setText.
    EXPECT_EQ(log, (Log { "update " + std::to_string(IDependent::kChanged) }));
    // The receiver is declared after the host and goes before it; it is taken off here so that the
    // value is not left with a dependent the test no longer holds.
    recordValue->removeDependent(receiver.get());
    std::string text;
    EXPECT_TRUE(host.getValue("ADR/record", text));
    EXPECT_EQ(text, "1");
    const OPtr<IValue> dialog = adoptRef(queryInterfaceOf<IValue>(controller->getValue("takeDialog")));
    dialog->setText(u"Where were you?");
    // Two writes give exactly two lines in their order; reading the value by its path in between
    // leaves none.
    EXPECT_EQ(host.record().lines(), (Log { "value ADR/record = 1", "value ADR/takeDialog = Where were you?" }));
}

// The receivers hear of new tracks, the controller closing once, and the host's end; one that
// removes itself while it is told is not told again.
TEST(HostADRController, ReceiversHearOfTracksAndOfTheControllerClosing)
{
    Log log;
    // Both receivers are made outside the host's scope, because the host's destructor still calls
    // them.
    const OPtr<LoggingADRReceiver> first = adoptRef(new LoggingADRReceiver(log));
    const OPtr<LoggingADRReceiver> second = adoptRef(new LoggingADRReceiver(log));
    {
        Host host;
        host.setApplication(Host::kADRApplication, "1.0.0");
        hostsim::HostMixerObject& guide = host.mixer().addChannel("Guide", hostsim::HostMixer::kAudioChannel, 0);
        hostsim::HostMixerObject& mAndE = host.mixer().addChannel("M&E", hostsim::HostMixer::kAudioChannel, 0);
        IADRController* controller = findController(host);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->addNotification(first.get()), kResultOk);
        // Registering twice succeeds but counts once, so each track set below is logged once and
        // not twice.
        EXPECT_EQ(controller->addNotification(first.get()), kResultOk);
        EXPECT_EQ(host.adrController()->countReceivers(), 1);
        EXPECT_TRUE(host.adrController()->setTrack(HostADRController::kGuideTrack, &guide));
        EXPECT_TRUE(host.adrController()->setTrack(HostADRController::kMAndETrack, &mAndE));
        EXPECT_FALSE(host.adrController()->setTrack("ADRClickTrack", &guide));
        // The two accepted tracks give one entry each; the refused name gives none.
        EXPECT_EQ(log, (Log { "changed", "changed" }));
        const OPtr<TrackMixer::IMixerObject> track
            = adoptRef(queryInterfaceOf<TrackMixer::IMixerObject>(controller->getObject(HostADRController::kGuideTrack)));
        ASSERT_TRUE(track);
        EXPECT_STREQ(track->getObjectName(), "Guide");
        // The std::string on the right makes this a comparison of characters; two plain pointers
        // would be compared by address.
        EXPECT_EQ(HostADRController::kMAndETrack, std::string("ADRMAndETrack"));
        const OPtr<TrackMixer::IMixerObject> other
            = adoptRef(queryInterfaceOf<TrackMixer::IMixerObject>(controller->getObject(HostADRController::kMAndETrack)));
        ASSERT_TRUE(other);
        EXPECT_STREQ(other->getObjectName(), "M&E");

        // The host's end closes the controller before the modules go.
        controller->addNotification(second.get());
        // The host tells the receivers as it ends, after the end of this scope's locals.
        first->onClosed = [controller, &second] { controller->removeNotification(second.get()); };
        // Drops the two "changed" entries, so that the log holds only what the host's end adds
        // when this scope closes.
        log.clear();
    }
    // The first receiver removes the second from within its own call. A single entry shows that
    // the second, whose turn had not come, was left out.
    EXPECT_EQ(log, (Log { "closed" }));
}

TEST(HostADRController, AClosedControllerIsFoundNoMoreAndTakesNoReceiver)
{
    Host host;
    host.setApplication(Host::kADRApplication, "1.0.0");
    IADRController* controller = findController(host);
    ASSERT_NE(controller, nullptr);
    Log log;
    const OPtr<LoggingADRReceiver> receiver = adoptRef(new LoggingADRReceiver(log));
    controller->addNotification(receiver.get());
    host.adrController()->close();
    // Closing again must tell nobody, which the single entry in the log confirms.
    host.adrController()->close();
    EXPECT_EQ(log, (Log { "closed" }));
    EXPECT_EQ(findController(host), nullptr);
    // The closed object still exists and can be called by a module that kept its pointer; it
    // refuses new receivers with kResultFalse.
    EXPECT_EQ(controller->addNotification(receiver.get()), kResultFalse);
    EXPECT_EQ(host.adrController()->countReceivers(), 0);
}

TEST(HostControl, DrivesTheADRControllerOfTheProductThatHasOne)
{
    Host host;
    hostsim::HostControl control(host);
    // Without the product's application the command is answered by an error text. Replies end in a
    // line feed, which the expectations have to include.
    EXPECT_EQ(control.execute("adr review 1"), "error the host has no ADR controller\n");
    host.setApplication(Host::kADRApplication, "1.0.0");
    host.mixer().addChannel("Guide Vox", hostsim::HostMixer::kAudioChannel, 0);
    Log log;
    const OPtr<LoggingADRReceiver> receiver = adoptRef(new LoggingADRReceiver(log));
    findController(host)->addNotification(receiver.get());
    struct Case {
        const char* line;
        const char* reply;
    };
    // The rows run in order on one host and build on each other: a "get" reads what the "adr" line
    // before it wrote, and the last row fails only because "adr close" came before. Names with a
    // space, such as "Guide Vox", check that the rest of the line is taken as one argument.
    const Case cases[] = {
        { "adr review 1", "ok\n" },
        { "get ADR/review", "1\n" },
        { "adr takeNumber 12", "ok\n" },
        { "get ADR/takeNumber", "12\n" },
        { "adr takeCharacter Old Man", "ok\n" },
        { "get ADR/takeCharacter", "Old Man\n" },
        { "adr tempo 120", "error the ADR controller has no value of that name\n" },
        { "adr ADRGuideTrack Guide Vox", "ok\n" },
        { "adr ADRMAndETrack Nobody", "error no such channel\n" },
        { "adr ADRGuideTrack", "ok\n" },
        { "adr close", "ok\n" },
        { "adr review 0", "error the host has no ADR controller\n" },
    };
    for (const Case& entry : cases)
        EXPECT_EQ(control.execute(entry.line), entry.reply) << entry.line;
    // Setting the guide track and taking it away again, by giving no channel, make one "changed"
    // each. Writes of values and the refused "Nobody" make none.
    EXPECT_EQ(log, (Log { "changed", "changed", "closed" }));
    EXPECT_EQ(findController(host), nullptr);
}

} // namespace
