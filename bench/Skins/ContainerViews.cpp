// The container views that build from templates, on their hot paths: a view list of 200
// compressible items resized by one pixel 1 000 times, beside a loop that gives 200 plain
// views the same lengths; and a dependent content view rebuilding a template of 50 views
// on a change, beside building that template with createView alone.

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/containers/UDependentContentView.h"
#include "ui/skins/containers/UViewListDescription.h"
#include "ui/skins/containers/UViewListView.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/FController.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Sets two pairs of benchmarks side by side, each a skin container and the plain work it cannot
// avoid. ContainerSkin loads a small generated skin whose templates "Cell" and "Content" are found
// by name from the list items and the content view. Both container benchmarks check the number of
// views built before timing, since a missing template would otherwise be measured as a quick run.
constexpr int32 kListItems = 200;
constexpr int32 kResizes = 1000;
constexpr int32 kCellWidth = 10;
constexpr int32 kContentViews = 50;

// The cell's width of 10 is written out here and has to agree with kCellWidth, from which the
// list's width is worked out. The 50 content views start 10 apart, from 0 to 490, across the
// template's 500.
std::string makeContainerSkin()
{
    std::string text = "<skin><templates>\n<template name=\"Cell\" size=\"0,0,10,20\"/>\n";
    text += "<template name=\"Content\" size=\"0,0,500,100\">\n";
    for (int32 index = 0; index < kContentViews; ++index)
        text += "<view size=\"" + std::to_string(index * 10) + ",0,10,20\"/>\n";
    text += "</template>\n</templates></skin>\n";
    return text;
}

struct ContainerSkin {
    ContainerSkin()
    {
        const std::string text = makeContainerSkin();
        holder.loadDescriptionFromText(text.data(), int32(text.size()));
    }
    // Declared first, so that instance() is called before the holder and the controller are built.
    UpdateHandler* updates = UpdateHandler::instance();
    UIWizard holder;
    OPtr<FController> controller = adoptRef(new FController);
};

void viewListResizedByOnePixel(benchmark::State& state)
{
    ContainerSkin skin;
    OPtr<UViewListDescription> description = adoptRef(new UViewListDescription("", UViewListDescription::kHorizontal));
    for (int32 index = 0; index < kListItems; ++index) {
        OPtr<UViewListItem> item = adoptRef(new UViewListItem);
        item->name = "Cell";
        item->flags = UViewListItem::kCompressible;
        description->addItem(std::move(item));
    }
    const int32 width = kListItems * kCellWidth;
    OPtr<UViewListView> list = adoptRef(new UViewListView(URect(0, 0, width, 20), description.get(), skin.controller.get()));
    if (list->getSubviewCount() != kListItems) {
        state.SkipWithError("the list does not build whole");
        return;
    }
    for (auto _ : state) {
        // Even steps set 2001, odd steps 2000. The last step, 999, ends on 2000, so every call
        // changes the width, also across iterations.
        for (int32 step = 0; step < kResizes; ++step)
            list->setSize(URect(0, 0, width + (step % 2 ? 0 : 1), 20), false);
    }
    state.SetItemsProcessed(state.iterations() * kResizes);
}
BENCHMARK(viewListResizedByOnePixel)->Unit(benchmark::kMillisecond);

void plainViewsGivenTheSameLengths(benchmark::State& state)
{
    OPtr<UView> row = adoptRef(new UView(URect(0, 0, kListItems * kCellWidth, 20), nullptr));
    for (int32 index = 0; index < kListItems; ++index)
        row->addSubview(new UView(URect(index * kCellWidth, 0, (index + 1) * kCellWidth, 20), nullptr));
    for (auto _ : state) {
        for (int32 step = 0; step < kResizes; ++step) {
            int32 left = 0;
            const int32 grown = step % 2 ? 0 : 1;
            row->forEachSubview([&](UView* child) {
                // Only the first child takes the extra pixel, yet all the others move: the second
                // goes from 10..20 to 11..21 and back. So every setSize here gets a changed
                // rectangle, 200 000 calls an iteration.
                const int32 length = kCellWidth + (child == row->getFirstSubview() ? grown : 0);
                child->setSize(URect(left, 0, left + length, 20), false);
                left += length;
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * kResizes);
}
BENCHMARK(plainViewsGivenTheSameLengths)->Unit(benchmark::kMillisecond);

void dependentContentRebuilt(benchmark::State& state)
{
    ContainerSkin skin;
    OPtr<UValue> watched = adoptRef(new UValue);
    // The loop below runs no update pass of its own, so the rebuild has to happen inside
    // setValueNotify to be timed.
    watched->setImmediate(true);
    OPtr<UDependentContentView> view = adoptRef(new UDependentContentView(
        URect(), watched.get(), "Content", skin.controller.get(), nullptr, &skin.holder, 0));
    if (!view->getContent() || view->getContent()->getSubviewCount() != kContentViews) {
        state.SkipWithError("the content does not build whole");
        return;
    }
    int32 flip = 0;
    // The value alternates 0, 1, 0, 1, so from the second call on each one differs from the value
    // before.
    for (auto _ : state)
        watched->setValueNotify(flip++ % 2, true);
}
BENCHMARK(dependentContentRebuilt)->Unit(benchmark::kMicrosecond);

void contentTemplateBuilt(benchmark::State& state)
{
    ContainerSkin skin;
    for (auto _ : state) {
        // The content is released at the end of each iteration, so the time covers taking the 50
        // views down as well as building them.
        OPtr<UView> content = skin.holder.createView("Content", skin.controller.get());
        benchmark::DoNotOptimize(content.get());
    }
}
BENCHMARK(contentTemplateBuilt)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Quillmark
