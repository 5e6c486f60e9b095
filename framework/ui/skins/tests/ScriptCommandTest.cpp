/*
 * Checks that a script's call of "command" on "theApp" reaches the command manager when the
 * command is on the allowed list. The call passes from the fake engine through the script object
 * to a recording handler, whose list of seen messages proves what arrived. The manager and the
 * allowed list are shared by the process, so both are put back at the end.
 */
#include "base/modules/tests/FakeScriptEngine.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/tests/CommandTestSupport.h"
#include "ui/skins/scripting/UIScriptContext.h"
#include "ui/skins/scripting/USApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The application object ends the framework's services when it goes, so these tests have
// a program of their own.
namespace Quillmark::ScriptTests {
namespace {

TEST(ScriptCommands, OnlyAllowedCommandsReachTheCommandManager)
{
    FakeScriptEngineRegistered registered;
    CommandTests::ManagerReset reset;
    OPtr<CommandTests::RecordingHandler> handler = adoptRef(new CommandTests::RecordingHandler);
    GCommandManager& manager = *GCommandManager::instance();
    manager.addHandler(handler.get());
    manager.registerCommand("Edit", "Swap", nullptr, UKeyCode(), nullptr);
    manager.registerCommand("File", "Delete", nullptr, UKeyCode(), nullptr);
    handler->answers = { { "Swap", 1 }, { "Delete", 1 } };
    ASSERT_TRUE(UIScriptContext::ensure());
    FakeScriptContext& engine = *FakeScriptEngine::lastContext;
    IScriptObject& app = *engine.object("theApp");
    VariantValue result;
    // The same call is answered once a UApplication exists in the block below.
    EXPECT_EQ(engine.invoke(app, "command", { scriptText("Edit"), scriptText("Swap") }, result),
        IScriptObject::kNotHandled)
        << "no application object";
    {
        UApplication application(UApplication::kStandAlone, "Scripted");
        USApplication::allowCommand("Edit", "Swap");
        VariantValue name;
        ASSERT_EQ(app.getProperty(USApplication::kName, name), IScriptObject::kDone);
        EXPECT_STREQ(name.string8, application.getApplicationName());
        struct Case {
            const char8* category;
            const char8* name;
            std::vector<VariantValue> more;
            int64 answer;
            std::vector<std::string> seen;
        };
        // A third argument of 0 asks whether the command could run, so the handler sees
        // CanInterpret. "Delete" is registered and the handler would answer 1, yet it was not
        // allowed: the answer is 0 and the handler sees nothing.
        const Case cases[] = {
            { "Edit", "Swap", {}, 1, { "Interpret:Swap" } },
            { "Edit", "Swap", { scriptInteger(1) }, 1, { "Interpret:Swap" } },
            { "Edit", "Swap", { scriptInteger(0) }, 1, { "CanInterpret:Swap" } },
            { "File", "Delete", {}, 0, {} },
        };
        for (const Case& item : cases) {
            handler->seen.clear();
            std::vector<VariantValue> arguments { scriptText(item.category), scriptText(item.name) };
            arguments.insert(arguments.end(), item.more.begin(), item.more.end());
            ASSERT_EQ(engine.invoke(app, "command", arguments, result), IScriptObject::kDone) << item.name;
            EXPECT_EQ(result.intValue, item.answer) << item.name;
            EXPECT_EQ(handler->seen, item.seen) << item.name;
        }
        // Without a name the call is not handled at all, whereas a refused command is handled and
        // answers 0.
        EXPECT_EQ(engine.invoke(app, "command", { scriptText("Edit") }, result), IScriptObject::kNotHandled);
        // The script context ends while the application object is still alive.
        UIScriptContext::terminate();
    }
    USApplication::clearAllowedCommands();
    manager.removeHandler(handler.get());
}

} // namespace
} // namespace Quillmark::ScriptTests
