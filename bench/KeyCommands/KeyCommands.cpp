// The lookup of a pressed key among 1 000 commands with keys, beside a binary search of the
// same key values in a plain sorted array.

#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kCommandCount = 1000;

// Distinct keys: the named keys other than the bare modifier keys, under 15 modifier sets.
std::vector<UKeyCode> benchmarkKeys()
{
    std::vector<UKeyCode> keys;
    for (uint8 modifiers = 0; modifiers < 15 && int32(keys.size()) < kCommandCount; ++modifiers) {
        for (int32 key = 1; key <= UKeyCode::kKeyNameCount && int32(keys.size()) < kCommandCount; ++key) {
            if (key < UKeyCode::kShiftKey || key > UKeyCode::kShiftKey + 2)
                keys.emplace_back(0, uint8(key), modifiers);
        }
    }
    return keys;
}

// The pressed keys in a scattered order.
std::vector<UKeyCode> pressedKeys(const std::vector<UKeyCode>& keys)
{
    std::vector<UKeyCode> pressed;
    for (int32 i = 0; i < kCommandCount; ++i)
        pressed.push_back(keys[(i * 617) % kCommandCount]);
    return pressed;
}

void keyCommandLookup(benchmark::State& state)
{
    GCommandManager& manager = *GCommandManager::instance();
    manager.removeAll();
    std::vector<UKeyCode> keys = benchmarkKeys();
    char name[32];
    for (int32 i = 0; i < kCommandCount; ++i) {
        std::snprintf(name, sizeof(name), "Command %d", i);
        manager.registerCommand(i % 2 ? "Edit" : "Transport", name, nullptr, keys[i], nullptr);
    }
    std::vector<UKeyCode> pressed = pressedKeys(keys);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.findKeyCommand(pressed[next]));
        next = next + 1 == pressed.size() ? 0 : next + 1;
    }
    manager.removeAll();
}
BENCHMARK(keyCommandLookup)->Iterations(1000000);

void sortedKeyValueLookup(benchmark::State& state)
{
    std::vector<UKeyCode> keys = benchmarkKeys();
    std::vector<uint32> values;
    for (UKeyCode key : keys) {
        key.normalize();
        values.push_back(key.toInt());
    }
    std::sort(values.begin(), values.end());
    std::vector<UKeyCode> pressed = pressedKeys(keys);
    size_t next = 0;
    for (auto _ : state) {
        UKeyCode key = pressed[next];
        key.normalize();
        benchmark::DoNotOptimize(std::lower_bound(values.begin(), values.end(), key.toInt()));
        next = next + 1 == pressed.size() ? 0 : next + 1;
    }
}
BENCHMARK(sortedKeyValueLookup)->Iterations(1000000);

} // namespace
} // namespace Quillmark
