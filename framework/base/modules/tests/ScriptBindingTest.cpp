/*
 * Runs the script binding against a fake engine, so that no real interpreter is needed. The
 * fixture wraps a fake engine context in an FScriptContext; tests compile and run text through the
 * wrapper, then read the fake's log or a recording console to see what arrived. Errors travel the
 * other way, from the engine through the handler the wrapper installed to the console. Two further
 * groups need no fixture: one checks how script objects store and copy properties, the other how
 * the engine list picks an engine and tracks its process-wide instance.
 */
#include "base/modules/scripting/FScript.h"
#include "base/modules/scripting/FScriptContext.h"
#include "base/modules/scripting/FScriptEngineList.h"
#include "base/modules/scripting/FScriptObject.h"
#include "base/modules/services/FMemoryAllocator.h"
#include "base/modules/tests/FakeScriptEngine.h"
#include "base/objects/attributes/FAttributeValue.h"
#include "base/runtime/console/FConsole.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Quillmark::ScriptTests {
namespace {

// A console that keeps what is written.
class RecordingConsole : public FConsole {
public:
    int32 write(const char16* text) override
    {
        // Text is appended, so a test that compares a single message has to clear the string
        // first.
        written += text;
        return int32(std::char_traits<char16>::length(text));
    }
    char16 readChar() override { return 0; }
    std::u16string written;
};

// A script object that keeps its properties in its list.
class PropertyObject : public FScriptObject {
public:
    PropertyObject() { keepProperties(); }
    PropertyObject(const PropertyObject& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new PropertyObject(*this); }
};

struct ScriptBinding : ::testing::Test {
    ScriptBinding()
    {
        OPtr<FakeScriptContext> made = adoptRef(new FakeScriptContext);
        // This raw pointer holds no reference. It stays usable after the local owner is gone
        // because the FScriptContext keeps the engine context alive, so it must not be used once
        // context is released.
        engine = made.get();
        context = adoptRef(new FScriptContext(made.get()));
    }
    FakeScriptContext* engine;
    OPtr<FScriptContext> context;
};

TEST_F(ScriptBinding, TheContextOwnsItsEngineContextAndHandlesItsErrors)
{
    EXPECT_EQ(FScriptContext::ownerOf(engine), context.get());
    EXPECT_NE(engine->errorHandler, nullptr);
}

TEST_F(ScriptBinding, AnEmptyTextNeverReachesTheEngine)
{
    EXPECT_EQ(context->compile("", -1, nullptr), nullptr);
    EXPECT_EQ(context->compile("run()", 0, nullptr), nullptr);
    EXPECT_EQ(context->compile(nullptr, -1, nullptr), nullptr);
    EXPECT_TRUE(engine->log.empty());
    // A length of -1 takes the text up to its terminator, while a positive length cuts it: 3
    // characters of "run()" are "run", which is what the engine logs.
    EXPECT_NE(context->compile("run()", 3, "here"), nullptr);
    EXPECT_EQ(engine->log, (std::vector<std::string> { "compile run" }));
    EXPECT_EQ(engine->sources, (std::vector<std::string> { "here" }));
}

TEST_F(ScriptBinding, ErrorsAreWrittenToTheConsoleInOneLine)
{
    struct Case {
        FScriptError error;
        std::u16string line;
    };
    // The line is built as source(line): Error number: 'text' message. Number 12 appears as "Error
    // 12:", while 0 is left out and gives "Error :"; null texts become empty ones.
    const Case cases[] = {
        { { 0, nullptr, nullptr, 7, nullptr }, u"(7): Error : '' \n" },
        { { 12, "x = ;", "skin.xml@onLoad", 3, "syntax error" }, u"skin.xml@onLoad(3): Error 12: 'x = ;' syntax error\n" },
    };
    // No console is set yet, so this call only has to return without doing harm.
    context->reportError(cases[0].error);
    OPtr<RecordingConsole> console = adoptRef(new RecordingConsole);
    context->setConsole(console.get());
    for (const Case& item : cases) {
        console->written.clear();
        context->reportError(item.error);
        EXPECT_EQ(console->written, item.line);
    }
    console->written.clear();
    EXPECT_EQ(context->compile("error here", -1, "file"), nullptr) << "a compile error gives no handle";
    EXPECT_EQ(console->written, u"file(1): Error 5: 'error here' does not compile\n");
}

TEST_F(ScriptBinding, AScriptRunsStoresItsResultAndGivesItsHandleBack)
{
    engine->actions["answer"] = [](FakeScriptContext&, FScriptResult* result) {
        if (!result)
            return kResultOk;
        // A text of the engine's own, freed by the binding through the allocator.
        auto* text = static_cast<char8*>(result->allocator->allocate(6));
        // Six bytes are the five letters of "hello" and the terminator.
        std::memcpy(text, "hello", 6);
        result->value.type = VariantValue::kString8 | VariantValue::kAllocated;
        result->value.string8 = text;
        return kResultOk;
    };
    engine->actions["fails"] = [](FakeScriptContext&, FScriptResult*) { return kResultFailed; };
    {
        FScript answer(context->compile("answer", -1, nullptr), context.get());
        FAttributeValue result;
        ASSERT_TRUE(answer.run(&result));
        EXPECT_STREQ(result.getString8(), "hello");
        EXPECT_TRUE(answer.run()) << "without a result attribute";
        FScript fails(context->compile("fails", -1, nullptr), context.get());
        EXPECT_FALSE(fails.run(&result));
        EXPECT_STREQ(result.getString8(), "hello") << "a failed run changes nothing";
    }
    // Locals are destroyed in reverse order, so "fails" gives its handle back before "answer",
    // which makes "answer" the last entry of the log.
    EXPECT_EQ(engine->log.back(), "release answer");
    EXPECT_EQ(engine->log[engine->log.size() - 2], "release fails");
}

TEST(ScriptObject, PropertiesLiveInTheListOnlyWhenTheObjectKeepsOne)
{
    OPtr<FScriptObject> bare = adoptRef(new FScriptObject);
    VariantValue out;
    EXPECT_EQ(bare->setProperty(1, scriptInteger(5)), IScriptObject::kNotHandled);
    EXPECT_EQ(bare->getProperty(1, out), IScriptObject::kNotHandled);
    EXPECT_EQ(bare->getClassInfo(), nullptr);

    OPtr<PropertyObject> object = adoptRef(new PropertyObject);
    OPtr<PropertyObject> held = adoptRef(new PropertyObject);
    char8 text[] = "text";
    EXPECT_EQ(object->setProperty(1, scriptInteger(-5)), IScriptObject::kDone);
    EXPECT_EQ(object->setProperty(2, scriptFloat(2.5)), IScriptObject::kDone);
    EXPECT_EQ(object->setProperty(3, scriptText(text)), IScriptObject::kDone);
    EXPECT_EQ(object->setProperty(4, scriptObject(static_cast<CmObject*>(held.get()))), IScriptObject::kDone);
    // The caller's buffer now reads "next". The value read back further down is still "text", so
    // the list cannot be pointing into this buffer.
    text[0] = 'n';
    OPtr<CmObject> copy = adoptRef(object->clone());
    // Dropping the original before reading shows that the clone's properties do not depend on it.
    object = nullptr;
    auto* kept = static_cast<PropertyObject*>(copy.get());
    ASSERT_EQ(kept->getProperty(1, out), IScriptObject::kDone);
    EXPECT_EQ(out.type, VariantValue::kInteger);
    EXPECT_EQ(out.intValue, -5);
    ASSERT_EQ(kept->getProperty(2, out), IScriptObject::kDone);
    EXPECT_EQ(out.floatValue, 2.5);
    ASSERT_EQ(kept->getProperty(3, out), IScriptObject::kDone);
    EXPECT_STREQ(out.string8, "text") << "the list keeps a copy";
    ASSERT_EQ(kept->getProperty(4, out), IScriptObject::kDone);
    // The copied list refers to the same held object; cloning does not duplicate objects stored as
    // properties.
    EXPECT_EQ(CmObject::fromInterface(out.object), held.get());
    EXPECT_EQ(kept->getProperty(9, out), IScriptObject::kNotHandled);
}

TEST(ScriptEngineList, TakesOnlyARegisteredEngineThatStarts)
{
    {
        FScriptEngineList list;
        EXPECT_EQ(FScriptEngineList::instance(), &list);
        EXPECT_EQ(list.createContext(), nullptr) << "no engine";
        FakeScriptEngineRegistered registered;
        FakeScriptEngine::failInitialize = true;
        EXPECT_EQ(list.createContext(), nullptr);
        EXPECT_EQ(list.count(), 0);
        // The flag is static and would outlive this test, so it has to be reset for the engine to
        // start here and in later tests.
        FakeScriptEngine::failInitialize = false;
        OPtr<IScriptEngineContext> context = adoptRef(list.createContext());
        EXPECT_EQ(context.get(), FakeScriptEngine::lastContext);
        EXPECT_EQ(list.count(), 1);
        FScriptEngineList second;
        EXPECT_EQ(FScriptEngineList::instance(), &list) << "the first list is the process-wide one";
    }
    // The instance pointer is cleared when the first list is destroyed, which is why the lists
    // live in a block of their own.
    EXPECT_EQ(FScriptEngineList::instance(), nullptr);
}

} // namespace
} // namespace Quillmark::ScriptTests
