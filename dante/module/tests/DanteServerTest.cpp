// The Dante module's server and accessor in one process, without a host: the module
// registry, the handlers and the listener list.
#include "base/modules/headamp/IModuleAccessor.h"
#include "dante/module/DanteServer_ZKI.h"
#include "dante/module/ZModuleAccessor.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// Ignores what it is told and counts the calls, so that a test can check whether the server spoke
// to its listener at all.
class QuietListener : public Dante::INotification {
public:
    void notify(const char*, std::int32_t, std::int64_t, std::int64_t) override { ++calls; }
    int calls = 0;
};

// Starts before any server exists, so it needs an empty registry: a module left alive by another
// test would take position 0 and break the first checks.
TEST(DanteServer, TheAccessorFindsTheServerOnceItExists)
{
    auto* accessor = new Extension::ZModuleAccessor;
    EXPECT_EQ(accessor->getModule(0), nullptr) << "no server yet";
    EXPECT_EQ(accessor->getModule(-1), nullptr);
    void* part = nullptr;
    EXPECT_EQ(accessor->queryInterface(Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>::iid, &part),
        kResultOk);
    EXPECT_EQ(part, static_cast<Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>*>(accessor));
    // Gives back the reference that the successful query took; the one from new is kept until the
    // end of the test.
    accessor->release();
    EXPECT_NE(accessor->queryInterface(IHostServiceDirectory::iid, &part), kResultOk);
    // part still held the accessor from the query before, so null here shows that a refused query
    // clears it.
    EXPECT_EQ(part, nullptr);

    DanteServer_ZKI* server = DanteServer_ZKI::acquire();
    EXPECT_EQ(DanteServer_ZKI::acquire(), server) << "one per process";
    Extension::IModule* module = accessor->getModule(0);
    ASSERT_EQ(module, static_cast<Extension::IModule*>(server));
    EXPECT_EQ(module->getTypeId(), 2050);
    EXPECT_EQ(accessor->getModule(1), nullptr);
    EXPECT_EQ(accessor->getModule(-1), nullptr) << "compared unsigned";

    // A non-null marker: a handler call that wrote to its output while refusing would replace it.
    void* handler = &part;
    EXPECT_FALSE(module->getHandler(&handler, 2));
    EXPECT_EQ(handler, &part) << "left untouched";
    EXPECT_FALSE(module->getHandler(nullptr, 0));
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_TRUE(module->getHandler(&first, 0));
    ASSERT_TRUE(module->getHandler(&second, 1));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, static_cast<Dante::IHandler2*>(server));
    EXPECT_NE(server->queryInterface(IIdleHandler::iid, &part), kNoInterface);
    // The query handed out a counted reference, which is released through the very pointer it
    // returned.
    static_cast<IIdleHandler*>(part)->release();
    // Reaching modules is the accessor's part; the server is what gets reached and does not answer
    // for that interface.
    EXPECT_EQ(server->queryInterface(Extension::IModuleAccessor<2050>::iid, &part), kNoInterface);

    auto* handler2 = static_cast<Dante::IHandler2*>(first);
    EXPECT_EQ(handler2->getDeviceCount(), 0) << "no interface object";
    EXPECT_EQ(handler2->getDeviceName(0), nullptr);
    EXPECT_EQ(handler2->setSubscription("a", 0, "b", "c"), -1);
    EXPECT_FALSE(handler2->isReady());
    server->release();
    accessor->release();
}

TEST(DanteServer, AListenerAddedTwiceIsKeptOnceAndStartsOnce)
{
    DanteServer_ZKI* server = DanteServer_ZKI::acquire();
    QuietListener listener;
    server->addListener(&listener);
    server->addListener(&listener);
    // Two adds against one removal: had the second add made its own entry, one would remain for
    // onIdle to start.
    server->removeListener(&listener);
    server->onIdle();
    EXPECT_EQ(listener.calls, 0) << "stopped with the one removal, before anything started";
    server->release();
}

} // namespace
