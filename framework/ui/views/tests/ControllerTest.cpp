#include "ui/views/controller/FController.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Quillmark
