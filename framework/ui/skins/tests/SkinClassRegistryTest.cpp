/*
 * Checks the process-wide tables that map skin class names to view creators, control creators and
 * schemes, and the casts that narrow an object to a class. A lookup by name returns the first
 * record registered, and scheme lookups fall back on the application's main and dialog schemes.
 * The records themselves are checked for class identity and cloning. The casts are run on real
 * controls and values, on null, and on an object that does not know the FObject id.
 */
#include "base/core/object/OPtr.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/containers/CmILinkedList.h"
#include "base/objects/text/CmString.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/images/UAnimatedImage.h"
#include "ui/controls/images/UImage.h"
#include "ui/controls/sliders/UMultiHandleBitmapSlider.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/skins/registry/SkinClassCasts.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/skins/registry/UControlClass.h"
#include "ui/skins/registry/USchemeClass.h"
#include "ui/skins/registry/UViewClass.h"
#include "ui/views/matrix/UMatrixValue.h"
#include "ui/views/scheme/USystemScheme.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

// The registries are process-wide: each case registers names of its own, and the scheme
// cases empty the scheme registry, whose records point to their schemes, at their end.

namespace {

// The two creators build nothing; they exist for their addresses, which show which registration a
// lookup found.
OPtr<UView> firstCreator(UIViewElement&, IController*)
{
    return nullptr;
}

OPtr<UView> secondCreator(UIViewElement&, IController*)
{
    return nullptr;
}

// An object of another module: it answers no FObject id of this one.
class ForeignObject : public FUnknown {
public:
    // Refuses every id and clears the result, so a cast that asks for FObject gets a clear no.
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // The counts are fixed because the object lives on the stack and must not delete itself.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
};

} // namespace

TEST(SkinClassRegistry, ANameRegisteredTwiceFindsTheFirst)
{
    EXPECT_TRUE(SkinClassRegistry::registerViewClass("twiceview", firstCreator));
    // The second registration also returns true, so the return value does not tell whether the
    // name was already taken.
    EXPECT_TRUE(SkinClassRegistry::registerViewClass("twiceview", secondCreator));
    ASSERT_TRUE(SkinClassRegistry::isViewClassRegistered("twiceview"));
    EXPECT_EQ(SkinClassRegistry::findViewClass("twiceview")->getCreator(), firstCreator);
    EXPECT_EQ(SkinClassRegistry::viewClasses().getOwnership(), CmContainer::kOwned);
    EXPECT_FALSE(SkinClassRegistry::isViewClassRegistered("TwiceView")) << "names compare with case";
    EXPECT_FALSE(SkinClassRegistry::isControlClassRegistered("twiceview")) << "the registries are apart";
    EXPECT_FALSE(SkinClassRegistry::isViewClassRegistered(nullptr));

    // The creators are registered in the opposite order here, so finding secondCreator shows that
    // order decides and not the function itself.
    SkinClassRegistry::registerControlClass("twicecontrol", secondCreator);
    SkinClassRegistry::registerControlClass("twicecontrol", firstCreator);
    EXPECT_EQ(SkinClassRegistry::findControlClass("twicecontrol")->getCreator(), secondCreator);
}

TEST(SkinClassRegistry, SchemesRegisteredFirstWin)
{
    OPtr<UScheme> registered = adoptRef(new UScheme);
    OPtr<UScheme> later = adoptRef(new UScheme);
    // The null record is found first and ends the search: the later record with a real scheme does
    // not replace it.
    SkinClassRegistry::registerSchemeClass("empty-first", nullptr);
    SkinClassRegistry::registerSchemeClass("empty-first", later.get());
    EXPECT_FALSE(SkinClassRegistry::isSchemeRegistered("empty-first"))
        << "the first record of the name counts, even without a scheme";
    EXPECT_EQ(SkinClassRegistry::findScheme("empty-first"), nullptr);

    OPtr<UScheme> main = adoptRef(new UScheme);
    OPtr<UScheme> dialog = adoptRef(new UScheme);
    // "main" and "dialog" have no record yet, so the lookups below are answered from the
    // application's schemes. An empty or unknown name has no such fallback and gives null.
    UApplicationSchemes::setMainScheme(main.get());
    UApplicationSchemes::setDialogScheme(dialog.get());
    EXPECT_EQ(SkinClassRegistry::findScheme("dialog"), dialog.get());
    EXPECT_EQ(SkinClassRegistry::findScheme("main"), main.get());
    EXPECT_EQ(SkinClassRegistry::findScheme(""), nullptr);
    EXPECT_EQ(SkinClassRegistry::findScheme("other"), nullptr);
    SkinClassRegistry::registerSchemeClass("main", registered.get());
    EXPECT_EQ(SkinClassRegistry::findScheme("main"), registered.get()) << "a registered main beats the built-in one";
    EXPECT_EQ(SkinClassRegistry::findRegisteredScheme("main"), registered.get());
    // The application's schemes are released and the records removed while the local references
    // still hold the schemes, so no record is left pointing to a deleted one.
    UApplicationSchemes::releaseSchemes();
    SkinClassRegistry::schemeClasses().removeAll();
}

TEST(SkinClassRegistry, TheSystemSchemeIsRegisteredFromStartToEnd)
{
    // The start steps run first. After them, making a USystemScheme is enough to register it under
    // "system"; the test makes no register call.
    OneTimeProcedure::runInit(50);
    OPtr<USystemScheme> system = adoptRef(new USystemScheme);
    EXPECT_EQ(SkinClassRegistry::findRegisteredScheme("system"), system.get());
    // The end steps drop the record although the scheme object itself is still alive here.
    OneTimeProcedure::runTerm();
    EXPECT_FALSE(SkinClassRegistry::isSchemeRegistered("system")) << "the end forgets the schemes";
    // A scheme made after the end must not enter the registry again, since nothing would then
    // remove its record.
    OPtr<USystemScheme> later = adoptRef(new USystemScheme);
    EXPECT_FALSE(SkinClassRegistry::isSchemeRegistered("system")) << "and stops registering";
}

TEST(SkinClassRegistry, RecordsAnswerTheirClassAndClone)
{
    UViewClass view("v", firstCreator);
    UControlClass control("c", secondCreator);
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    USchemeClass schemeRecord("s", scheme.get());
    // The three records are viewed as CmObject so that one loop can put the same questions to
    // them.
    for (const CmObject* record : { static_cast<const CmObject*>(&view), static_cast<const CmObject*>(&control),
             static_cast<const CmObject*>(&schemeRecord) }) {
        EXPECT_TRUE(record->isTypeOf("CmILink", true));
        EXPECT_TRUE(record->isTypeOf("FObject", true));
        EXPECT_FALSE(record->isTypeOf("CmILink", false));
        // The records share the meta class of their base CmILink, so metaClass() cannot tell them
        // apart; getClassName() can.
        EXPECT_EQ(record->metaClass(), &CmILink::metaClassRecord) << record->getClassName();
    }
    EXPECT_STREQ(view.getClassName(), "UViewClass");
    EXPECT_STREQ(control.getClassName(), "UControlClass");
    EXPECT_STREQ(schemeRecord.getClassName(), "USchemeClass");

    OPtr<CmObject> copy = adoptRef(control.clone());
    auto* clone = static_cast<UControlClass*>(copy.get());
    EXPECT_EQ(std::string(clone->getName().narrowText()), "c");
    // The copy carries the same creator address and an equal name, so it can stand in for the
    // original record.
    EXPECT_EQ(clone->getCreator(), secondCreator);
    OPtr<CmObject> schemeCopy = adoptRef(schemeRecord.clone());
    // The copied record points to the same scheme object; the scheme is not cloned with it.
    EXPECT_EQ(static_cast<USchemeClass*>(schemeCopy.get())->getScheme(), scheme.get());
}

TEST(SkinClassCasts, EachNamedCastTakesItsClassAndTheClassesBelowIt)
{
    // The objects are real ones with null bitmaps and listeners where the constructors take them,
    // since the casts depend on the class alone.
    OPtr<UMultiHandleBitmapSlider> multiHandle
        = adoptRef(new UMultiHandleBitmapSlider(URect(0, 0, 100, 10), 0, nullptr, nullptr, nullptr));
    OPtr<USlider> slider = adoptRef(new USlider(URect(0, 0, 100, 10), 0, 0, 0, 100));
    OPtr<UImage> image = adoptRef(new UImage(URect(0, 0, 10, 10), nullptr));
    OPtr<UAnimatedImage> animated = adoptRef(new UAnimatedImage(URect(0, 0, 10, 10), nullptr, 0, nullptr, 0));
    OPtr<UMatrixValue> matrix = adoptRef(new UMatrixValue);
    OPtr<CmString> text = adoptRef(new CmString("x"));
    using Cast = CmObject* (*)(CmObject*);
    // "taken" lists objects that the cast must return, "refused" those for which it must give
    // null.
    struct Case {
        const char* name;
        Cast cast;
        std::vector<CmObject*> taken;
        std::vector<CmObject*> refused;
    };
    // The lambdas give the casts one common signature. The multi-handle slider passes both its own
    // cast and castToSlider, because its class lies below USlider, while a plain slider is refused
    // by the multi-handle cast. The same holds for the animated image and UImage.
    const Case cases[] = {
        { "castToMultiHandleBitmapSlider", [](CmObject* o) -> CmObject* { return SkinClassCasts::castToMultiHandleBitmapSlider(o); },
            { multiHandle }, { slider, text } },
        { "castToSlider", [](CmObject* o) -> CmObject* { return SkinClassCasts::castToSlider(o); },
            { slider, multiHandle }, { image, matrix } },
        { "castToImage", [](CmObject* o) -> CmObject* { return SkinClassCasts::castToImage(o); }, { image, animated },
            { slider, text } },
        { "castToAnimatedImage", [](CmObject* o) -> CmObject* { return SkinClassCasts::castToAnimatedImage(o); },
            { animated }, { image, matrix } },
        { "castToMatrixValue", [](CmObject* o) -> CmObject* { return SkinClassCasts::castToMatrixValue(o); }, { matrix },
            { slider, text } },
    };
    for (const Case& c : cases) {
        // The expected result is the same address, so a cast neither copies the object nor makes a
        // new one.
        for (CmObject* object : c.taken)
            EXPECT_EQ(c.cast(object), object) << c.name << " of a " << object->getClassName();
        for (CmObject* object : c.refused)
            EXPECT_EQ(c.cast(object), nullptr) << c.name << " of a " << object->getClassName();
        // Null in gives null out, so a caller can pass on the result of a failed lookup.
        EXPECT_EQ(c.cast(nullptr), nullptr) << c.name;
    }
}

TEST(SkinClassCasts, CastsAcceptTheClassAndItsSubclasses)
{
    OPtr<UColorValue> value = adoptRef(new UColorValue);
    OPtr<CmString> text = adoptRef(new CmString("x"));
    EXPECT_EQ(SkinClassCasts::castToColorValue(value.get()), value.get());
    EXPECT_EQ(SkinClassCasts::castToColorValue(text.get()), nullptr);
    EXPECT_EQ(SkinClassCasts::castToCmString(text.get()), text.get());
    // A value is not a control, although both are CmObjects.
    EXPECT_EQ(SkinClassCasts::castToControl(value.get()), nullptr);
    EXPECT_EQ(SkinClassCasts::castToSwitchBase(nullptr), nullptr);
    // The class is chosen by a name given at run time; a null name matches no class.
    EXPECT_EQ(SkinClassCasts::castByClassName(value.get(), "UValue"), value.get()) << "a base class";
    EXPECT_EQ(SkinClassCasts::castByClassName(value.get(), nullptr), nullptr);

    ForeignObject foreign;
    // The argument may come from another module, so the cast has to ask the object for FObject
    // before it can look at its class. This object answers no, and the result is null.
    EXPECT_EQ(SkinClassCasts::castToCustomViewSettings(&foreign), nullptr);
    EXPECT_EQ(SkinClassCasts::castToCustomViewSettings(static_cast<FObject*>(value.get())), nullptr)
        << "an object of this module of another class";
    EXPECT_EQ(SkinClassCasts::castToCustomViewSettings(nullptr), nullptr);
}
