// Reading a generated skin of 900 resources and 200 templates from memory and preparing its
// templates, as the skin holder does for a skin file without includes, beside reading it
// alone. Aim: well below one second per load.

#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Quillmark {
namespace {

constexpr int32 kResources = 900;
constexpr int32 kTemplates = 200;

std::string makeSkin()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin>\n<resources>\n";
    for (int32 index = 0; index < kResources; ++index) {
        std::string name = "res" + std::to_string((index * 7919) % kResources);
        text += "  <bitmap name=\"" + name + "\" path=\"images\\" + name + ".png\"/>\n";
    }
    text += "</resources>\n<templates>\n";
    for (int32 index = 0; index < kTemplates; ++index) {
        std::string name = "Template" + std::to_string((index * 389) % kTemplates);
        text += "  <template name=\"" + name + "\">\n    <view name=\"outer\" size=\"0,0,200,40\">\n";
        for (int32 child = 0; child < 4; ++child)
            text += "      <view name=\"inner" + std::to_string(child) + "\" size=\"0,0,*,20\"/>\n";
        text += "    </view>\n  </template>\n";
    }
    text += "</templates>\n</skin>\n";
    return text;
}

// Reads the skin and hands its description over with its templates prepared or not.
void readSkin(benchmark::State& state, bool prepareTemplates)
{
    const std::string text = makeSkin();
    {
        UIDescriptionReader reader(text.data(), int32(text.size()));
        OPtr<UIDescription> description = adoptRef(reader.parse(nullptr) ? reader.takeDescription(true) : nullptr);
        if (!description || description->getRoot()->getResources()->countChildren() != kResources
            || description->getRoot()->getTemplates()->countChildren() != kTemplates) {
            state.SkipWithError("the generated skin does not read whole");
            return;
        }
    }
    for (auto _ : state) {
        UIDescriptionReader reader(text.data(), int32(text.size()));
        if (!reader.parse(nullptr)) {
            state.SkipWithError("the generated skin does not read");
            return;
        }
        OPtr<UIDescription> description = adoptRef(reader.takeDescription(prepareTemplates));
        benchmark::DoNotOptimize(description->findTemplate("Template0"));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}

void loadAndResolveSkin(benchmark::State& state)
{
    readSkin(state, true);
}
BENCHMARK(loadAndResolveSkin)->Unit(benchmark::kMillisecond);

void readSkinWithoutPreparingTemplates(benchmark::State& state)
{
    readSkin(state, false);
}
BENCHMARK(readSkinWithoutPreparingTemplates)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
