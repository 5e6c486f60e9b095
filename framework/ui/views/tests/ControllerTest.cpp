#include "ui/views/controller/FController.h"
#include "ui/views/controller/UInterfaceForwarder.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace Quillmark {
namespace {

using ViewTests::refCount;

TEST(FController, NamedObjectsAreSetSharedAndRemoved)
{
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<FMessage> object = adoptRef(new FMessage("object"));
    IController* face = controller;

    EXPECT_TRUE(face->setObject("shared", object, true));
    EXPECT_EQ(refCount(object), 2U);
    EXPECT_EQ(face->getObject("shared"), object.get());
    EXPECT_TRUE(face->setObject("shared", nullptr, true));
    EXPECT_EQ(face->getObject("shared"), nullptr);
    EXPECT_EQ(refCount(object), 1U);

    EXPECT_TRUE(face->setObject("plain", object, false));
    EXPECT_EQ(refCount(object), 1U);
    EXPECT_EQ(face->getObject("unknown"), nullptr);
}

// A controller that keeps one entry that copies leave out.
class MarkingController : public FController {
public:
    MarkingController() { objects().setInt("transient", 1, kAttributeNotCopied); }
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
    EXPECT_EQ(refCount(object), 3U) << "each controller's entry holds its own reference";
    EXPECT_FALSE(copy->hasTransient());
    EXPECT_TRUE(source->hasTransient());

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
    alignas(Subject) unsigned char storage[sizeof(Subject)];
    auto* first = new (storage) Subject;
    first->addDependent(&dependent);
    first->~Subject();
    auto* second = new (storage) Subject;
    second->changed(UValue::kChanged);
    second->~Subject();
    return dependent.messages;
}

TEST(FController, AndAViewForgetTheirDependentsAsTheyGo)
{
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
    ASSERT_EQ(forwarder->queryInterface(IController::iid, &face), kResultOk);
    EXPECT_EQ(face, static_cast<IController*>(forwarder.get())) << "its own face";
    forwarder->release();
    ASSERT_EQ(forwarder->queryInterface(FObject::iid, &face), kResultOk);
    EXPECT_EQ(face, static_cast<void*>(static_cast<FObject*>(inner.get()))) << "other ids from the inner one";
    inner->release();
    forwarder->setInner(nullptr);
    EXPECT_EQ(refCount(inner), 1U);
}

TEST(UView, ObjectAttributesByNameAreSharedOrPlain)
{
    OPtr<UView> view = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    OPtr<FMessage> object = adoptRef(new FMessage("object"));
    EXPECT_TRUE(view->setObjectAttribute("shared", object, true));
    EXPECT_EQ(refCount(object), 2U);
    EXPECT_TRUE(view->setObjectAttribute("plain", object, false));
    EXPECT_EQ(refCount(object), 2U);
    EXPECT_EQ(view->getObjectAttribute("shared"), object.get());
    EXPECT_EQ(view->getObjectAttribute("plain"), object.get());
    view->attributes().setInt("number", 3);
    EXPECT_EQ(view->getObjectAttribute("number"), nullptr) << "no object";
    EXPECT_EQ(view->getObjectAttribute("missing"), nullptr);
    EXPECT_TRUE(view->setObjectAttribute("shared", nullptr, true));
    EXPECT_EQ(refCount(object), 1U);
    EXPECT_TRUE(view->setObjectAttribute("plain", nullptr, false));
}

} // namespace
} // namespace Quillmark
