#include "base/modules/components/FComponentRegistry.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/modules/components/FViewComponent.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark {
namespace {

class Shape : public FObject {
    QM_CLASS(Shape, FObject)
};

class Circle : public Shape {
    QM_CLASS(Circle, Shape)
};

// A made view that says which creator made it.
class MadeView : public FObject {
public:
    explicit MadeView(const char8* by)
        : maker(by)
    {
    }
    std::string maker;
};

OPtr<FObject> circleView(FObject*, FUnknown*) { return adoptRef<FObject>(new MadeView("circle")); }
OPtr<FObject> shapeView(FObject*, FUnknown*) { return adoptRef<FObject>(new MadeView("shape")); }
OPtr<FObject> secondShapeView(FObject*, FUnknown*) { return adoptRef<FObject>(new MadeView("second shape")); }
OPtr<FObject> noView(FObject*, FUnknown*) { return nullptr; }

std::string makerOf(const OPtr<FObject>& view)
{
    return view ? static_cast<MadeView*>(view.get())->maker : std::string("none");
}

TEST(ViewComponents, TheObjectsOwnClassComesBeforeItsBaseClassesEachEntryOnce)
{
    FComponentRegistry registry;
    ASSERT_TRUE(registry.registerViewComponent("Shape", "Inspector", shapeView));
    ASSERT_TRUE(registry.registerViewComponent("Circle", "Inspector", circleView));
    ASSERT_TRUE(registry.registerViewComponent("Shape", "Inspector", secondShapeView));
    ASSERT_TRUE(registry.registerViewComponent("Circle", "Editor", circleView));
    Circle circle;
    Shape shape;

    EXPECT_EQ(registry.countViews(circle, "Inspector"), 3) << "the exact-class entry once";
    EXPECT_EQ(registry.countViews(shape, "Inspector"), 2);
    EXPECT_EQ(registry.countViews(circle, "inspector"), 0) << "categories compare exactly";
    const char8* expected[] = { "circle", "shape", "second shape", "none" };
    for (int32 index = 0; index < 4; ++index)
        EXPECT_EQ(makerOf(registry.createView(circle, nullptr, "Inspector", index)), expected[index]) << index;
    EXPECT_EQ(makerOf(registry.createView(shape, nullptr, "Inspector", 1)), "second shape");
    EXPECT_EQ(makerOf(registry.createView(shape, nullptr, "Editor", 0)), "none") << "a circle's view only";
}

TEST(ViewComponents, AnExactClassEntryThatMakesNothingFallsBackToTheBaseClass)
{
    FComponentRegistry registry;
    registry.registerViewComponent("Circle", "Inspector", noView);
    registry.registerViewComponent("Shape", "Inspector", shapeView);
    Circle circle;
    EXPECT_EQ(makerOf(registry.createView(circle, nullptr, "Inspector", 0)), "shape");
}

TEST(ViewComponents, EntriesAreFoundAndRemovedByClassAndCategory)
{
    FComponentRegistry registry;
    registry.registerViewComponent("Shape", "Inspector", shapeView);
    registry.registerViewComponent("Shape", "Inspector", secondShapeView);
    EXPECT_TRUE(registry.hasViewComponent("Shape", "Inspector"));
    EXPECT_FALSE(registry.hasViewComponent("shape", "Inspector"));
    EXPECT_FALSE(registry.removeViewComponent("Shape", "Editor"));
    Shape shape;
    EXPECT_EQ(registry.countViews(shape, "Inspector"), 2) << "a failed removal changes nothing";
    EXPECT_TRUE(registry.removeViewComponent("Shape", "Inspector"));
    EXPECT_EQ(makerOf(registry.createView(shape, nullptr, "Inspector", 0)), "second shape") << "the first went";
    EXPECT_TRUE(registry.removeViewComponent("Shape", "Inspector"));
    EXPECT_FALSE(registry.hasViewComponent("Shape", "Inspector"));
}

TEST(ViewComponents, UnloadingTheRegistryDropsThem)
{
    FComponentRegistry registry;
    registry.registerViewComponent("Shape", "Inspector", shapeView);
    registry.unloadAll();
    Shape shape;
    EXPECT_FALSE(registry.hasViewComponent("Shape", "Inspector"));
    EXPECT_EQ(registry.countViews(shape, "Inspector"), 0);
    EXPECT_EQ(makerOf(registry.createView(shape, nullptr, "Inspector", 0)), "none");
}

TEST(ViewComponents, TheEntryClassIsCreatedByName)
{
    FUnknown* made = ClassFactory::instance()->createObject("FViewComponent");
    ASSERT_NE(made, nullptr);
    OPtr<FViewComponent> entry(static_cast<FViewComponent*>(static_cast<FObject*>(made)), Adopt);
    EXPECT_TRUE(entry->isTypeOf("CmObject", true));
    EXPECT_TRUE(entry->getViewClassName().isEmpty());
    EXPECT_TRUE(entry->getCategory().isEmpty());
    EXPECT_EQ(entry->getCreator(), nullptr);
    EXPECT_FALSE(entry->create(nullptr, nullptr));

    FViewComponent original("Shape", "Inspector", shapeView);
    OPtr<FViewComponent> copy(static_cast<FViewComponent*>(original.clone()), Adopt);
    EXPECT_EQ(copy->getViewClassName(), String("Shape"));
    EXPECT_EQ(copy->getCategory(), String("Inspector"));
    EXPECT_EQ(copy->getCreator(), &shapeView);
}

} // namespace
} // namespace Quillmark
