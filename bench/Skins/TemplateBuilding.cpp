// Building a page of 300 view elements from its template, as a page switch does, beside
// constructing the same number of plain views in the same run. Each reports the median
// time of one build over 100 builds. Aim: below 5 ms per build, so that a page switch
// fits one tick.

#include "IterationSeconds.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kBuilds = 100;
constexpr int32 kElements = 300;
constexpr int32 kColumns = 20;

// 15 rows of one view holding 19 views, with sizes given as numbers and as expressions.
std::string makePageSkin()
{
    std::string text = "<skin><templates><template name=\"Page\" size=\"0,0,800,480\">\n";
    int32 made = 0;
    for (int32 row = 0; made < kElements; ++row) {
        text += "<view title=\"row\" size=\"0," + std::to_string(row * 32) + ",800,32\">\n";
        ++made;
        for (int32 column = 1; column < kColumns && made < kElements; ++column, ++made)
            text += "<view title=\"cell\" size=\"" + std::to_string(column * 40) + "+2, 2, 40-4, 28\"/>\n";
        text += "</view>\n";
    }
    text += "</template></templates></skin>\n";
    return text;
}

int32 countViews(const UView& view)
{
    int32 count = view.getSubviewCount();
    for (int32 index = 0; index < view.getSubviewCount(); ++index)
        count += countViews(*view.getSubviewAt(index));
    return count;
}

// Times each iteration of work and reports the median, in seconds.
template<class Work>
void timeEachBuild(benchmark::State& state, Work work)
{
    std::vector<double> seconds = sortedIterationSeconds(state, work);
    state.counters["median per build"] = seconds[seconds.size() / 2];
}

void buildTemplateOf300Elements(benchmark::State& state)
{
    const std::string text = makePageSkin();
    UIWizard holder;
    holder.loadDescriptionFromText(text.data(), int32(text.size()));
    OPtr<UView> check = holder.createView("Page", nullptr);
    if (!check || countViews(*check) != kElements) {
        state.SkipWithError("the page does not build whole");
        return;
    }
    timeEachBuild(state, [&] {
        OPtr<UView> page = holder.createView("Page", nullptr);
        benchmark::DoNotOptimize(page.get());
    });
}
BENCHMARK(buildTemplateOf300Elements)->Iterations(kBuilds)->Unit(benchmark::kMillisecond);

void plainViewsOf300Elements(benchmark::State& state)
{
    timeEachBuild(state, [] {
        OPtr<UView> page = adoptRef(new UView(URect(0, 0, 800, 480), u"page"));
        UView* row = nullptr;
        for (int32 index = 0; index < kElements; ++index) {
            if (index % kColumns == 0) {
                row = new UView(URect(0, (index / kColumns) * 32, 800, (index / kColumns) * 32 + 32), u"row");
                page->addSubview(row);
                continue;
            }
            int32 left = (index % kColumns) * 40 + 2;
            row->addSubview(new UView(URect(left, 2, left + 36, 30), u"cell"));
        }
        benchmark::DoNotOptimize(page.get());
    });
}
BENCHMARK(plainViewsOf300Elements)->Iterations(kBuilds)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
