/*
 * Checks the controllers' named objects, message handling and interface forwarding, and how views
 * keep object attributes. Ownership is followed through refCount: a shared entry adds one
 * reference, a plain one adds none. Small controllers defined between the tests give fixed answers
 * or call back into their owner, which makes the order and the nesting of messages visible. The
 * list controller is tested last, on top of the entry behaviour checked before it.
 */
#include "ui/views/controller/FController.h"
#include "ui/views/controller/FEntryListController.h"
#include "ui/views/controller/UInterfaceForwarder.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

using ViewTests::refCount;

TEST(FController, NamedObjectsAreSetSharedAndRemoved)
{
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<FMessage> object = adoptRef(new FMessage("object"));
    // The calls go through the interface, as a user that knows no concrete class would make them.
    IController* face = controller;

    EXPECT_TRUE(face->setObject("shared", object, true));
    EXPECT_EQ(refCount(object), 2U);
    EXPECT_EQ(face->getObject("shared"), object.get());
    // Setting null removes the entry and gives its reference back, so the count returns from 2 to
    // 1.
    EXPECT_TRUE(face->setObject("shared", nullptr, true));
    EXPECT_EQ(face->getObject("shared"), nullptr);
    EXPECT_EQ(refCount(object), 1U);

    // A plain entry is a bare pointer: whoever sets it must keep the object alive for as long as
    // the entry is used.
    EXPECT_TRUE(face->setObject("plain", object, false));
    EXPECT_EQ(refCount(object), 1U);
    EXPECT_EQ(face->getObject("unknown"), nullptr);
}

// A controller that keeps one entry that copies leave out.
class MarkingController : public FController {
public:
    // The flag belongs to the entry, not to the class, so other entries of the same controller are
    // still copied.
    MarkingController() { objects().setInt("transient", 1, kAttributeNotCopied); }
    // Adds nothing of its own: leaving the flagged entry out is up to the base class's copy
    // constructor.
    MarkingController(const MarkingController&) = default;
    [[nodiscard]] CmObject* clone() const override { return new MarkingController(*this); }
    bool hasTransient() { return objects().find("transient") != nullptr; }
};

TEST(FController, ACopySharesNoEntriesAndSkipsThoseNotToCopy)
{
    OPtr<MarkingController> source = adoptRef(new MarkingController);
    OPtr<FMessage> object = adoptRef(new FMessage("object"));
    source->setObject("kept", object, true);

    OPtr<MarkingController> copy = adoptRef(static_cast<MarkingController*>(source->clone()));
    EXPECT_EQ(copy->getObject("kept"), object.get());
    // One reference is the test's, one the source's and one the copy's.
    EXPECT_EQ(refCount(object), 3U) << "each controller's entry holds its own reference";
    EXPECT_FALSE(copy->hasTransient());
    EXPECT_TRUE(source->hasTransient());

    // Removing the entry from the source must leave the copy's alone, so exactly one of the 3
    // references goes.
    source->setObject("kept", nullptr, true);
    EXPECT_EQ(copy->getObject("kept"), object.get());
    EXPECT_EQ(refCount(object), 2U);
}

TEST(FController, AnswersNoneForEverythingElse)
{
    OPtr<FController> controller = adoptRef(new FController);
    EXPECT_EQ(controller->findValue("x"), nullptr);
    EXPECT_FALSE(controller->checkCondition("hasButton2"));
    EXPECT_EQ(controller->createView(nullptr), nullptr);
    // The interface comes with a reference of its own, which the release below gives back.
    IValueProvider* provider = queryInterfaceOf<IValueProvider>(static_cast<CmObject*>(controller));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->getValue("x"), nullptr);
    provider->release();
    FMessage message("anything");
    EXPECT_EQ(controller->interpret(message), 0);
}

// What a dependent of a Subject that went hears when a second Subject, made at the same
// address, changes and goes.
template<class Subject>
std::vector<int32> heardThroughALaterSubjectAtTheSameAddress()
{
    UpdateHandler::instance(); // made when need be: the subjects tell their dependents through it
    StayingDependent dependent;
    // Raw storage lets both subjects live at the same address one after the other, which two
    // separate allocations would not guarantee.
    alignas(Subject) unsigned char storage[sizeof(Subject)];
    auto* first = new (storage) Subject;
    first->addDependent(&dependent);
    // Destroyed by hand, as the storage is not from the heap; the dependent stays registered up to
    // this point on purpose.
    first->~Subject();
    auto* second = new (storage) Subject;
    // Nobody registered with the second subject. Had the first left its registration behind, the
    // dependent would hear this change and the second destruction too, three messages in place of
    // one.
    second->changed(UValue::kChanged);
    second->~Subject();
    return dependent.messages;
}

TEST(FController, AndAViewForgetTheirDependentsAsTheyGo)
{
    // The one message expected is the first subject's own destruction.
    const std::vector<int32> toldOnce { UValue::kDestroyed };
    EXPECT_EQ(heardThroughALaterSubjectAtTheSameAddress<FController>(), toldOnce);
    EXPECT_EQ(heardThroughALaterSubjectAtTheSameAddress<UView>(), toldOnce);
}

// A counted object whose controller face forwards to an inner controller.
class Forwarding : public CmObject, public UInterfaceForwarder {
public:
    QM_REFCOUNT_METHODS(CmObject)
    tresult queryInterface(const FUID& iid, void** obj) override { return UInterfaceForwarder::queryInterface(iid, obj); }
};

TEST(UInterfaceForwarder, PassesEveryCallToTheInnerControllerAndAnswersNothingWithoutOne)
{
    OPtr<Forwarding> forwarder = adoptRef(new Forwarding);
    OPtr<UView> view = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    FMessage message("anything");
    // Starts as a pointer that is not null, so the check below shows that a failed query clears
    // it.
    void* face = &face;
    EXPECT_EQ(forwarder->queryInterface(FObject::iid, &face), kNoInterface);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(forwarder->interpret(message), 0);
    EXPECT_EQ(forwarder->getObject("kept"), nullptr);
    EXPECT_FALSE(forwarder->setObject("kept", view, true));
    EXPECT_EQ(forwarder->verifyView(view, nullptr), view.get()) << "the view passed through";

    OPtr<FController> inner = adoptRef(new FController);
    forwarder->setInner(inner);
    EXPECT_EQ(refCount(inner), 2U);
    EXPECT_TRUE(forwarder->setObject("kept", view, true));
    EXPECT_EQ(inner->getObject("kept"), view.get());
    EXPECT_EQ(forwarder->getObject("kept"), view.get());
    // A successful query adds a reference to the object that answered. That is the forwarder here,
    // so the forwarder is released; for FObject further down it is the inner controller.
    ASSERT_EQ(forwarder->queryInterface(IController::iid, &face), kResultOk);
    EXPECT_EQ(face, static_cast<IController*>(forwarder.get())) << "its own face";
    forwarder->release();
    ASSERT_EQ(forwarder->queryInterface(FObject::iid, &face), kResultOk);
    // Compared as the FObject part of the inner controller, since a base class may lie at another
    // address than the whole object.
    EXPECT_EQ(face, static_cast<void*>(static_cast<FObject*>(inner.get()))) << "other ids from the inner one";
    inner->release();
    // The count of 1 also shows that the query and release on the inner controller were balanced:
    // 2, 3, 2 and now 1.
    forwarder->setInner(nullptr);
    EXPECT_EQ(refCount(inner), 1U);
}

TEST(UView, ObjectAttributesByNameAreSharedOrPlain)
{
    OPtr<UView> view = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    OPtr<FMessage> object = adoptRef(new FMessage("object"));
    EXPECT_TRUE(view->setObjectAttribute("shared", object, true));
    EXPECT_EQ(refCount(object), 2U);
    // The count stays at 2, the test's reference and the shared attribute's; the plain attribute
    // adds none.
    EXPECT_TRUE(view->setObjectAttribute("plain", object, false));
    EXPECT_EQ(refCount(object), 2U);
    EXPECT_EQ(view->getObjectAttribute("shared"), object.get());
    EXPECT_EQ(view->getObjectAttribute("plain"), object.get());
    // An attribute of another type counts as no object and is not converted.
    view->attributes().setInt("number", 3);
    EXPECT_EQ(view->getObjectAttribute("number"), nullptr) << "no object";
    EXPECT_EQ(view->getObjectAttribute("missing"), nullptr);
    EXPECT_TRUE(view->setObjectAttribute("shared", nullptr, true));
    EXPECT_EQ(refCount(object), 1U);
    EXPECT_TRUE(view->setObjectAttribute("plain", nullptr, false));
}

// Answers every message with a fixed result, counting them, and holds one condition.
class AnsweringController : public FController {
public:
    explicit AnsweringController(int32 answer, const char8* condition = "")
        : m_answer(answer)
        , m_condition(condition)
    {
    }
    int32 interpret(FMessage&) override
    {
        // Counts each message that arrives, whatever the answer, so a count of 0 means the list
        // stopped earlier.
        ++heard;
        return m_answer;
    }
    // Compares the text and not the pointers; name must not be null.
    bool checkCondition(const char8* name) override { return m_condition == name; }

    int32 heard = 0;

private:
    int32 m_answer;
    std::string m_condition;
};

// Passes each message on to its owner once more while it handles it.
class ReenteringController : public FController {
public:
    int32 interpret(FMessage& message) override
    {
        ++heard;
        // Without an owner the answer is 0, which lets the list go on.
        return owner ? owner->interpret(message) : 0;
    }

    // Not counted: the list already holds this controller, and a reference back would keep both
    // alive. The test clears it when the nested call has been checked.
    IController* owner = nullptr;
    int32 heard = 0;
};

TEST(FEntryListController, MessagesGoToTheEntriesInOrderOnceAtATime)
{
    OPtr<FEntryListController> list = adoptRef(new FEntryListController);
    OPtr<AnsweringController> two = adoptRef(new AnsweringController(2, "ready"));
    OPtr<AnsweringController> one = adoptRef(new AnsweringController(1));
    OPtr<AnsweringController> late = adoptRef(new AnsweringController(0));
    // addEntry returns the controller it was given, as its interface.
    EXPECT_EQ(list->addEntry("two", two), static_cast<IController*>(two.get()));
    list->addEntry("one", one);
    list->addEntry("late", late);
    EXPECT_EQ(refCount(two), 2U) << "an entry holds its controller";
    FMessage message("Go");
    // The entry two answers 2 and the list goes on; one answers 1, which ends the round before
    // late is asked.
    EXPECT_EQ(list->interpret(message), 1) << "a 2 goes on, a later 1 decides";
    EXPECT_EQ(late->heard, 0);
    list->removeEntry(one);
    // With one removed, late is reached and answers 0, but the 2 from before it is kept as the
    // result.
    EXPECT_EQ(list->interpret(message), 2);
    EXPECT_EQ(late->heard, 1);
    EXPECT_TRUE(list->checkCondition("ready"));
    EXPECT_FALSE(list->checkCondition("other"));

    OPtr<ReenteringController> reentering = adoptRef(new ReenteringController);
    reentering->owner = list;
    list->addEntry("again", reentering);
    // The nested call comes back with 0 without asking the entries again. So the reentering
    // controller has heard 1 message and two has heard 3, one for each outer call.
    EXPECT_EQ(list->interpret(message), 2) << "the nested message is answered 0";
    EXPECT_EQ(reentering->heard, 1);
    EXPECT_EQ(two->heard, 3);
    reentering->owner = nullptr;
    list->removeEntry(two);
    EXPECT_EQ(refCount(two), 1U);
    // Removal closes the gap: late moves to index 0 and again to 1, so index 5 is out of range and
    // gives null.
    EXPECT_STREQ(list->getEntryName(0), "late");
    EXPECT_EQ(list->getEntryController(5), nullptr);
}

TEST(FEntryListController, NamesAndDottedPathsFindSubControllers)
{
    OPtr<FEntryListController> root = adoptRef(new FEntryListController);
    OPtr<FEntryListController> mixer = adoptRef(new FEntryListController);
    OPtr<AnsweringController> strip = adoptRef(new AnsweringController(0));
    OPtr<AnsweringController> dotted = adoptRef(new AnsweringController(0));
    OPtr<AnsweringController> named = adoptRef(new AnsweringController(0));
    root->addEntry("mixer", mixer);
    // This name contains a dot and competes with the path to strip inside mixer, so the two modes
    // give different results.
    root->addEntry("mixer.strip", dotted);
    mixer->addEntry("strip", strip);
    EXPECT_EQ(root->findController("mixer.strip"), static_cast<IController*>(dotted.get()))
        << "without paths a dotted name is one name";
    // The same name is now split at the dot: mixer is looked up in the root, then strip in mixer.
    // The root's own dotted entry is passed over.
    root->setResolvePaths(true);
    EXPECT_EQ(root->findController("mixer.strip"), static_cast<IController*>(strip.get()));
    EXPECT_EQ(root->findController("mixer.none"), nullptr);
    EXPECT_EQ(root->findController(""), nullptr);
    EXPECT_EQ(root->findController(nullptr), nullptr);
    // An object set by name is found as a sub-controller as well, although addEntry was not called
    // for it.
    EXPECT_TRUE(root->setObject("named", named, true));
    EXPECT_EQ(root->getSubController("named"), static_cast<IController*>(named.get()));
    EXPECT_EQ(refCount(named), 2U) << "no reference handed on";

    // The copy of a list reports the class name FController.
    OPtr<CmObject> copy = adoptRef(root->clone());
    EXPECT_STREQ(copy->getClassName(), "FController");
    // One reference each for the test, the root and the copy.
    EXPECT_EQ(refCount(mixer), 3U) << "a copy holds the entries' controllers too";
}

} // namespace
} // namespace Quillmark
