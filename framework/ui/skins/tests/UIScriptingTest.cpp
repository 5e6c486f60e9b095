/*
 * Drives the UI's script objects through a fake script engine, so the tests need no real
 * interpreter. The fixture starts the script context and keeps the engine that this creates; tests
 * then create objects, read properties by number and invoke methods as a script would. Where a
 * script has to run, its text is just a key: a lambda stored in the engine's actions under the
 * same text does the work. The context is one shared instance, so the fixture starts it in its
 * constructor and terminates it in its destructor.
 */
#include "base/modules/tests/FakeScriptEngine.h"
#include "base/objects/files/PlatformResource.h"
#include "base/objects/files/FNPath.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/scripting/UGraphicsView.h"
#include "ui/skins/scripting/UIScript.h"
#include "ui/skins/scripting/UIScriptContext.h"
#include "ui/skins/scripting/USBitmap.h"
#include "ui/skins/scripting/USDrawDevice.h"
#include "ui/skins/scripting/USRect.h"
#include "ui/skins/scripting/USScheme.h"
#include "ui/skins/scripting/USTimer.h"
#include "ui/skins/scripting/USView.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "platform/tests/support/EventLoopRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ScriptTests {
namespace {

// A UI script context on the fake engine, over the controls' fixture (its application's
// scheme is the current one).
struct UIScripting : ControlTests::ControlFixture {
    // The base fixture is built first, so its application exists before the context starts.
    // ensure() has to come before lastContext is read, because starting the context is what
    // creates the engine.
    UIScripting()
    {
        EXPECT_TRUE(UIScriptContext::ensure());
        engine = FakeScriptEngine::lastContext;
    }
    ~UIScripting() override { UIScriptContext::terminate(); }

    // Answers null when the engine gives no handle; otherwise the new script's first reference
    // passes to the returned pointer. The text has to match a key in engine->actions for the
    // script to do something.
    OPtr<UIScript> compile(const char8* text)
    {
        IScriptEngineContext::Handle handle = UIScriptContext::instance()->compile(text, -1, nullptr);
        return handle ? adoptRef(new UIScript(handle)) : nullptr;
    }
    // Dereferences what the engine finds without a check, so pass a name the context has defined,
    // such as "port" or "scheme".
    IScriptObject& global(const char8* name) { return *engine->object(name); }
    // An unhandled property and an empty one can look alike in the returned value, so pass answer
    // where the difference matters.
    VariantValue property(IScriptObject& object, int32 id, int32* answer = nullptr)
    {
        VariantValue value;
        int32 handled = object.getProperty(id, value);
        if (answer)
            *answer = handled;
        return value;
    }

    // As a member it is constructed before the constructor body and destroyed after the destructor
    // body, so it spans both ensure() and terminate().
    FakeScriptEngineRegistered registered;
    FakeScriptContext* engine = nullptr;
};

// A plain TEST, because the fixture would register an engine. The last call also checks that
// terminate() copes with a context that never started.
TEST(UIScriptContextStart, WithoutARegisteredEngineTheUIHasNoScripts)
{
    EXPECT_FALSE(UIScriptContext::ensure());
    EXPECT_EQ(UIScriptContext::instance(), nullptr);
    UIScriptContext::terminate();
}

TEST_F(UIScripting, TheGlobalsClassesAndFunctionAreDefinedInOrder)
{
    ASSERT_NE(engine, nullptr);
    // The log is compared as a whole, so adding, dropping or reordering a definition in the
    // context fails here until the list is updated.
    EXPECT_EQ(engine->log,
        (std::vector<std::string> { "object port", "object scheme", "object skin", "object alert", "object console",
            "object view", "object theApp", "class Bitmap", "class Rect", "class Timer", "function DebugPrint" }));
    EXPECT_EQ(FScriptContext::ownerOf(engine), UIScriptContext::instance());
    // A second ensure() must succeed without building another engine: lastContext still points to
    // the first one.
    EXPECT_TRUE(UIScriptContext::ensure()) << "one context";
    EXPECT_EQ(FakeScriptEngine::lastContext, engine);
}

// Property ids form one run: metrics end at 23 and colours follow, so colour n has the id 24 + n.
// Colour 39 is therefore id 63, and 64 is past the end. One more metric would shift the ids of the
// colours.
TEST_F(UIScripting, SchemePropertiesReadMetricsThenColours)
{
    UScheme& scheme = *application.scheme;
    scheme.setMetric(23, 7);
    scheme.setColor(0, UColor(0xFF00, 0, 0, 0xFFFF), 0);
    // Channels are 16 bits wide, and a script sees their high bytes with red lowest: green 0x1200
    // gives 0x12 and blue 0x3400 gives 0x34, together 0x341200.
    scheme.setColor(39, UColor(0, 0x1200, 0x3400, 0xFFFF), 0);
    IScriptObject& object = global("scheme");
    int32 answer = -1;
    EXPECT_STREQ(UScheme::metricKeyName(23), "dlg.btn.sizer.inset");
    EXPECT_EQ(property(object, 23).intValue, 7);
    EXPECT_STREQ(UScheme::colorKeyName(0), "buttonface");
    EXPECT_EQ(property(object, 24).intValue, 0x0000FF) << "pure red";
    EXPECT_STREQ(UScheme::colorKeyName(39), "progressbar");
    EXPECT_EQ(property(object, 63).intValue, 0x341200);
    property(object, 64, &answer);
    EXPECT_EQ(answer, IScriptObject::kNotHandled);
    EXPECT_EQ(object.setProperty(0, scriptInteger(1)), IScriptObject::kNotHandled);

    VariantValue result;
    EXPECT_EQ(engine->invoke(object, "getColor", { scriptText("buttonface") }, result), IScriptObject::kDone);
    EXPECT_EQ(result.intValue, 0x0000FF);
    // getColor looks a colour up by its key name; a number is not taken as an index.
    EXPECT_EQ(engine->invoke(object, "getColor", { scriptInteger(3) }, result), IScriptObject::kNotHandled);
    EXPECT_EQ(USScheme::colorNumber(USScheme::colorOf(0x123456)), 0x123456);
}

TEST_F(UIScripting, RectSidesWidthAndHeight)
{
    // Two arguments mean width and height from the origin, and a fraction is cut off: 20.7 becomes
    // 20, giving the sides 0, 0, 10, 20.
    OPtr<IScriptObject> rect = engine->create("Rect", { scriptInteger(10), scriptFloat(20.7) });
    ASSERT_TRUE(rect);
    auto side = [&](int32 id) { return property(*rect, id).intValue; };
    EXPECT_EQ(std::vector<int64>({ side(0), side(1), side(2), side(3) }), std::vector<int64>({ 0, 0, 10, 20 }));
    // Setting the width moves the right side: left 0 plus 5 is 5. Moving left to 3 afterwards
    // keeps right at 5, so the width read through id 4 shrinks to 2 instead of the rectangle
    // shifting.
    rect->setProperty(USRect::kWidth, scriptInteger(5));
    EXPECT_EQ(side(2), 5);
    rect->setProperty(0, scriptInteger(3));
    EXPECT_EQ(side(2), 5);
    EXPECT_EQ(side(4), 2);
    EXPECT_EQ(side(5), 20);
    VariantValue result;
    // Here the four numbers are the sides themselves, not a position with a width and height.
    engine->invoke(*rect, "set", { scriptInteger(1), scriptInteger(2), scriptInteger(3), scriptInteger(4) }, result);
    EXPECT_EQ(std::vector<int64>({ side(0), side(1), side(2), side(3) }), std::vector<int64>({ 1, 2, 3, 4 }));
    OPtr<IScriptObject> three = engine->create("Rect", { scriptInteger(1), scriptInteger(2), scriptInteger(3) });
    EXPECT_EQ(property(*three, 2).intValue, 0) << "three arguments make an empty rectangle";
}

TEST_F(UIScripting, ATimerCallsItsFunctionWhileItAnswersNonZero)
{
    const int64 function = 41;
    int calls = 0;
    // The answers run 1, 1, 0, so the third call is the last. The counter is captured by
    // reference; the timer is declared after it and so is released before it goes away.
    engine->functions[function] = [&](FScriptResult& result) {
        ++calls;
        result.value.type = VariantValue::kInteger;
        result.value.intValue = calls < 3 ? 1 : 0;
        return kResultOk;
    };
    // A function reference as the engine passes it: object-flagged, no framework object.
    VariantValue onTimer;
    onTimer.type = VariantValue::kObject | VariantValue::kFunction;
    onTimer.intValue = function;
    OPtr<IScriptObject> made = engine->create("Timer", { scriptInteger(0), onTimer });
    auto* timer = static_cast<USTimer*>(CmObject::fromInterface(made.get()));
    EXPECT_EQ(property(*made, USTimer::kPeriod).intValue, 100) << "period 0 runs at 100 ms";
    // Zero means different things in two places: creation replaces it with 100, while the setter
    // ignores it. A 5 is neither refused nor kept but raised to the minimum.
    made->setProperty(USTimer::kPeriod, scriptInteger(0));
    EXPECT_EQ(timer->getPeriod(), 100) << "0 keeps the period";
    made->setProperty(USTimer::kPeriod, scriptInteger(5));
    EXPECT_EQ(timer->getPeriod(), USTimer::kMinimumPeriod) << "no script timer runs faster";
    // The function reads back without the object flag it was passed with; the number is what
    // identifies it.
    VariantValue read = property(*made, USTimer::kOnTimer);
    EXPECT_EQ(read.type, VariantValue::kFunction);
    EXPECT_EQ(read.intValue, function);

    VariantValue result;
    EXPECT_EQ(engine->invoke(*made, "start", {}, result), IScriptObject::kDone);
    EXPECT_EQ(result.intValue, 1);
    EXPECT_TRUE(timer->isRunning());
    // The timer fires from the event loop, so the loop has to run here. The wait ends on the
    // timer's own stop, and the number of calls is checked afterwards.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !timer->isRunning(); }));
    EXPECT_EQ(calls, 3) << "an answer of 0 stops it";

    // Without a function the call still counts as handled; the refusal shows in the result 0 and
    // in the log line.
    OPtr<IScriptObject> bare = engine->create("Timer", {});
    EXPECT_EQ(engine->invoke(*bare, "start", {}, result), IScriptObject::kDone);
    EXPECT_EQ(result.intValue, 0);
    EXPECT_EQ(engine->log.back(), "log Timer::onTimer not assigned!");
}

TEST_F(UIScripting, AScriptDrawsIntoItsGraphicsViewThenTheSubviews)
{
    // Draws through the port object and answers failure unless the view object reports the width
    // of the 10 pixel wide view.
    engine->actions["draw"] = [](FakeScriptContext& context, FScriptResult*) {
        IScriptObject& port = *context.object("port");
        VariantValue result;
        context.invoke(port, "setPen", { scriptInteger(0x0000FF) }, result);
        context.invoke(port, "moveTo", { scriptInteger(0), scriptInteger(2) }, result);
        context.invoke(port, "lineTo", { scriptInteger(10), scriptInteger(2) }, result);
        VariantValue width;
        context.object("view")->getProperty(USView::kWidth, width);
        return width.intValue == 10 ? kResultOk : kResultFailed;
    };
    engine->actions["fails"] = [](FakeScriptContext&, FScriptResult*) { return kResultFailed; };
    // Both runs must show the blue subview in rows 5 to 7, because a failing script must not keep
    // the subviews from being drawn. The red line in row 2 is what differs.
    for (const char8* text : { "draw", "fails" }) {
        ImageTests::PictureRoot picture(10, 8);
        // The compiled script is a temporary whose reference ends with this statement, while
        // painting comes later, so the view has to hold a reference of its own.
        OPtr<UGraphicsView> view = adoptRef(new UGraphicsView(URect(0, 0, 10, 8), nullptr, compile(text).get()));
        view->addSubview(new ViewTests::ColourView(URect(0, 5, 10, 8), ViewTests::kBlue));
        picture.paint(std::move(view));
        std::string drawn = ViewTests::pixelTable(*picture.bitmap);
        ViewTests::keepForViewing(*picture.bitmap, std::string("graphics-view-") + text);
        std::string line = std::string(text) == "draw" ? "RRRRRRRRRR\n" : "..........\n";
        EXPECT_EQ(drawn, "..........\n..........\n" + line + "..........\n..........\nBBBBBBBBBB\nBBBBBBBBBB\nBBBBBBBBBB\n")
            << text;
        // The port must be detached after the failing run too, or the global object would outlive
        // the picture it points to.
        EXPECT_EQ(static_cast<USDrawDevice&>(*CmObject::fromInterface(&global("port"))).getPort(), nullptr);
    }
}

TEST_F(UIScripting, AScriptedPictureMatchesItsGolden)
{
    engine->actions["picture"] = [](FakeScriptContext& context, FScriptResult*) {
        IScriptObject& port = *context.object("port");
        VariantValue result;
        context.invoke(port, "setPen", { scriptInteger(0x0000FF) }, result);
        context.invoke(port, "moveTo", { scriptInteger(2), scriptInteger(2) }, result);
        context.invoke(port, "lineTo", { scriptInteger(37), scriptInteger(27) }, result);
        // The new pen applies to the lines drawn after it, so the red diagonal falls from the top
        // left and the green one rises from the bottom left.
        context.invoke(port, "setPen", { scriptInteger(0x00AA00) }, result);
        context.invoke(port, "moveTo", { scriptInteger(2), scriptInteger(27) }, result);
        context.invoke(port, "lineTo", { scriptInteger(37), scriptInteger(2) }, result);
        context.invoke(port, "drawString", { scriptText("Hi"), scriptInteger(4), scriptInteger(20) }, result);
        return kResultOk;
    };
    ImageTests::PictureRoot picture(40, 30);
    picture.paint(adoptRef(new UGraphicsView(URect(0, 0, 40, 30), nullptr, compile("picture").get())));
    // QM_SKINS_TEST_DIR is joined to "/golden" as adjacent string literals, so it must be defined
    // as a literal when this is compiled.
    ViewTests::expectGoldenPicture(*picture.bitmap, QM_SKINS_TEST_DIR "/golden", "scripted-graphics-view", 40, 12);
}

TEST_F(UIScripting, RunningForAViewAttachesPortAndViewOnlyWhileTheScriptRuns)
{
    auto& port = static_cast<USDrawDevice&>(*CmObject::fromInterface(&global("port")));
    auto& viewObject = static_cast<USView&>(*CmObject::fromInterface(&global("view")));
    std::vector<bool> attached;
    // The state is recorded from inside the run, since the attachments are gone again once
    // runForView() returns.
    engine->actions["look"] = [&](FakeScriptContext&, FScriptResult*) {
        attached.push_back(port.getPort() && viewObject.getView());
        return kResultOk;
    };
    OPtr<UIScript> script = compile("look");
    OPtr<UView> view = adoptRef(new UView(URect(0, 0, 4, 4), u"title"));
    script->runForView(view.get());
    EXPECT_EQ(port.getPort(), nullptr);
    EXPECT_EQ(viewObject.getView(), nullptr);
    // Without a view the script still runs, but with nothing attached; this adds the false to the
    // list.
    script->runForView(nullptr);
    EXPECT_EQ(attached, (std::vector<bool> { true, false }));
    int32 answer = 0;
    // The detached objects stay alive and refuse properties and calls instead of working on the
    // previous view.
    property(viewObject, USView::kTitle, &answer);
    EXPECT_EQ(answer, IScriptObject::kNotHandled);
    VariantValue result;
    EXPECT_EQ(engine->invoke(port, "lineTo", { scriptInteger(1), scriptInteger(1) }, result), IScriptObject::kNotHandled);

    // Attached by hand, the object accepts a number for the title and stores it as text: 42 reads
    // back as "42".
    viewObject.setView(view.get());
    EXPECT_EQ(viewObject.setProperty(USView::kTitle, scriptInteger(42)), IScriptObject::kDone);
    EXPECT_EQ(std::u16string(property(viewObject, USView::kTitle).string16), u"42");
    // The view is released at the end of this test, while the global object lives until the
    // fixture terminates the context, so it is detached first.
    viewObject.setView(nullptr);
}

TEST_F(UIScripting, SkinBitmapsAreKeptUntilTheSkinReloads)
{
    UIWizard holder;
    UIWizard::setCurrent(&holder);
    holder.loadDescriptionFromText("<skin><resources><bitmap name=\"dot\" path=\"dot.png\"/></resources></skin>", -1);
    OPtr<UBitmap> dot = adoptRef(new UBitmap(Point(3, 2), 0));
    // The image is set directly, so the lookup does not depend on a dot.png on disk.
    static_cast<UIBitmapElement*>(holder.getDescription()->findBitmapElement("dot"))->setImage(dot.get());
    IScriptObject& skin = global("skin");
    VariantValue first, second, third, missing;
    ASSERT_EQ(engine->invoke(skin, "getBitmap", { scriptText("dot") }, first), IScriptObject::kDone);
    ASSERT_EQ(engine->invoke(skin, "getBitmap", { scriptText("dot") }, second), IScriptObject::kDone);
    EXPECT_EQ(first.object, second.object);
    EXPECT_EQ(engine->invoke(skin, "getBitmap", { scriptText("none") }, missing), IScriptObject::kNotHandled);
    // This reference keeps the first object alive across the reload, so its address cannot be
    // reused and the later comparison with third is meaningful.
    OPtr<IScriptObject> kept = adoptRef(queryInterfaceOf<IScriptObject>(first.object));
    EXPECT_EQ(property(*kept, USBitmap::kWidth).intValue, 3);

    OPtr<IScriptObject> rect = engine->create("Rect", { scriptInteger(2), scriptInteger(1) });
    VariantValue section;
    // The rectangle spans 0, 0 to 2, 1, so the section is 2 wide where the whole bitmap is 3.
    ASSERT_EQ(engine->invoke(*kept, "getSection", { scriptObject(rect.get()) }, section), IScriptObject::kDone);
    EXPECT_EQ(section.type, VariantValue::kObject | VariantValue::kOwner);
    OPtr<IScriptObject> cut = adoptRef(queryInterfaceOf<IScriptObject>(section.object));
    EXPECT_EQ(property(*cut, USBitmap::kWidth).intValue, 2);
    VariantValue added;
    EXPECT_EQ(engine->invoke(skin, "addBitmap", { scriptText("cut"), section }, added), IScriptObject::kDone);
    // The description must hand out the very bitmap behind the script object, not a copy of it.
    EXPECT_EQ(holder.getDescription()->getBitmap("cut"), static_cast<USBitmap*>(CmObject::fromInterface(cut.get()))->getBitmap());

    // The reload makes the skin object forget the bitmap objects it kept, so the next getBitmap
    // answers a new one for the same name.
    USkinReloadListener::notifySkinReloaded();
    ASSERT_EQ(engine->invoke(skin, "getBitmap", { scriptText("dot") }, third), IScriptObject::kDone);
    EXPECT_NE(third.object, first.object);
    // The current holder is a local of this test, so it must be unset before it is destroyed.
    UIWizard::setCurrent(nullptr);
}

// Scripts of a skin run only when the skin came from an archive a module carries.
struct SkinScripts : UIScripting {
    SkinScripts()
    {
        // The key is the script text that the skins carry as onLoad, so loads counts how often
        // that script really ran. The engine is already set, because the base constructor runs
        // first.
        engine->actions["loaded()"] = [this](FakeScriptContext&, FScriptResult*) {
            ++loads;
            return kResultOk;
        };
    }
    int loads = 0;
};

TEST_F(SkinScripts, AModuleArchiveSkinRunsOnLoadOnce)
{
    UIWizard holder;
    PlatformResource archive(PlatformResource::kRawData, u"Scripted.qrf");
    // Loading itself runs onLoad; nothing in the test starts it.
    ASSERT_TRUE(holder.loadFromArchive(archive)) << holder.getErrorText().narrowText();
    EXPECT_EQ(loads, 1);
    UIDescription* description = holder.getDescription();
    UIScript* script = description->getScript("onLoad");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(description->getScript("onLoad"), script) << "compiled once";
    // The merge withdraws scripts from the whole description: the archive's own onLoad is no
    // longer handed out either, not just what the text could have added.
    holder.loadDescriptionFromText("<skin><templates><template name=\"Added\"/></templates></skin>", -1);
    EXPECT_EQ(holder.getDescription()->getScript("onLoad"), nullptr) << "text merged in could carry inline scripts";
    // The source given to the engine ends with a marker naming the script; 7 is the length of
    // "@onLoad".
    EXPECT_EQ(engine->sources.back().substr(engine->sources.back().size() - 7), "@onLoad");
}

TEST_F(SkinScripts, ASkinLoadedFromAFolderOrTextNeverRunsItsScripts)
{
    TestSupport::TemporaryFolder folder;
    // The same skin text goes through both the folder and the direct text route, and its script
    // would raise loads if it ran.
    const std::string skin = "<skin><scripts><script name=\"onLoad\">loaded()</script></scripts></skin>";
    TestSupport::writeFile(folder.at("skin.xml"), skin);
    String file(folder.at("skin.xml").c_str());
    // The path is built from wide text, so the UTF-8 name of the folder is converted first.
    file.toWideString(kCodePageUtf8);
    UIWizard holder;
    ASSERT_TRUE(holder.loadFromPath(FNPath(file.wideText(), FPath::kFile)));
    EXPECT_EQ(holder.getDescription()->getScript("onLoad"), nullptr);
    UIWizard fromText;
    fromText.loadDescriptionFromText(skin.c_str(), -1);
    EXPECT_EQ(fromText.getDescription()->getScript("onLoad"), nullptr);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(engine->sources.empty()) << "nothing was compiled";
}

} // namespace
} // namespace Quillmark::ScriptTests
