#include "base/core/object/Singletons.h"

#include "base/core/templates/TArray.h"

#include <memory>

namespace Quillmark::Singletons {

namespace {

struct Registration {
    void* variable = nullptr;
    ReleaseFunction release = nullptr;

    bool operator==(const Registration&) const = default;
};

// Both are constant-initialised, so registrations made while other files' static objects
// are constructed find them ready.
bool terminated = false;
std::unique_ptr<TArray<Registration>> registrations;

// Runs the module-exit step when the module is unloaded or the program ends. Defined after
// the list, so it is destroyed before it.
struct ModuleExit {
    ~ModuleExit() { terminate(); }
} moduleExit;

} // namespace

bool isTerminated()
{
    return terminated;
}

void registerVariable(void* variable, ReleaseFunction release)
{
    if (terminated)
        return;
    if (!registrations)
        registrations = std::make_unique<TArray<Registration>>(0, 10);
    registrations->add({ variable, release });
}

void terminate()
{
    terminated = true;
    std::unique_ptr<TArray<Registration>> list = std::move(registrations);
    if (!list)
        return;
    for (int32 i = 0; i < list->count(); ++i) {
        Registration& entry = list->at(i);
        entry.release(entry.variable);
    }
}

} // namespace Quillmark::Singletons
