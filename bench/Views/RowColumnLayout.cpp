// A column of labels laid out by a row-column container as they are added, beside the same
// labels placed by hand in a plain view, in the same run. Each reports the median time of
// one build over 100 builds and the labels' setSize calls per label, which must stay flat
// from 250 to 500 labels (no quadratic relayout). Aim: at most 10 times the hand layout.
// The larger column's labels are the program's parameter --labels (500), the smaller has
// half of them: views_bench --labels=2000 --benchmark_filter=columnOfLabels.

#include "BenchParameter.h"
#include "IterationSeconds.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/layout/ULayout.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kBuilds = 100;
constexpr int32 kLabelWidth = 120;
constexpr int32 kLabelHeight = 16;
constexpr int32 kSpacing = 2;

const BenchParameter columnLabels("labels", 500, 2, 1000000, "labels of the larger column, the smaller has half");

int64 labelSizeCalls = 0;

// A label that counts how often its frame is set.
class CountingLabel : public ULabel {
public:
    explicit CountingLabel(const URect& frame)
        : ULabel(frame, u"label", 0, 0)
    {
    }
    bool setSize(const URect& frame, bool redraw) override
    {
        ++labelSizeCalls;
        return ULabel::setSize(frame, redraw);
    }
};

// Times each build and reports the median in seconds and the setSize calls per label.
template<class Build>
void timeEachBuild(benchmark::State& state, Build build)
{
    const auto labels = int32(state.range(0));
    labelSizeCalls = 0;
    std::vector<double> seconds = sortedIterationSeconds(state, [&] { build(labels); });
    state.counters["median per build"] = seconds[seconds.size() / 2];
    state.counters["setSize per label"] = double(labelSizeCalls) / double(int64(labels) * state.iterations());
}

void columnOfLabelsByRowColumn(benchmark::State& state)
{
    timeEachBuild(state, [](int32 labels) {
        OPtr<URowColumn> column = adoptRef(new URowColumn(URect(0, 0, 0, 0), ULayout::kVertical));
        column->setMargins(kSpacing, kSpacing, kSpacing, kSpacing);
        for (int32 index = 0; index < labels; ++index)
            column->addSubview(new CountingLabel(URect(0, 0, kLabelWidth, kLabelHeight)));
        column->autoSize(0, 0);
        benchmark::DoNotOptimize(column.get());
    });
}

void columnOfLabelsByHand(benchmark::State& state)
{
    timeEachBuild(state, [](int32 labels) {
        OPtr<UView> column = adoptRef(new UView(URect(0, 0, 0, 0), u"column"));
        for (int32 index = 0; index < labels; ++index) {
            const int32 top = kSpacing + index * (kLabelHeight + kSpacing);
            column->addSubview(new CountingLabel(URect(kSpacing, top, kSpacing + kLabelWidth, top + kLabelHeight)));
        }
        column->autoSize(kSpacing, kSpacing);
        benchmark::DoNotOptimize(column.get());
    });
}
const BenchParameter::Registration columnRegistration([] {
    const int64 labels = columnLabels.value();
    for (auto* benchmark : { benchmark::RegisterBenchmark("columnOfLabelsByRowColumn", columnOfLabelsByRowColumn),
             benchmark::RegisterBenchmark("columnOfLabelsByHand", columnOfLabelsByHand) })
        benchmark->Arg(labels / 2)->Arg(labels)->Iterations(kBuilds)->Unit(benchmark::kMillisecond);
});

} // namespace
} // namespace Quillmark
