/*
 * Answers as one project's track visibility from public sets, flags and lists, so code under test
 * can be steered and then checked. Queries look tracks up in the sets and count themselves;
 * changes go through setHiddenList, which records the call, updates the hidden set and then calls
 * tell. The hidden set can also be filled directly, but then no listener hears of it. Type filters
 * live apart in a map that addFilter fills and getValue reads.
 */
#include "extension/tests/support/TrackVisibility.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <algorithm>

namespace ExtensionTest {

TrackVisibility::TrackVisibility(FUnknown* project)
    : m_project(project)
{
}

TrackVisibility::~TrackVisibility() = default;

tresult TrackVisibility::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::ITrackVisibility>(iid, this, obj)
        || answerInterface<TrackMixer::ITrackVisibilityHolder>(iid, this, obj)
        || answerInterface<TrackMixer::ITrackVisibilityService>(iid, this, obj)
        || answerInterface<TrackMixer::ITrackVisibilityValues>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult TrackVisibility::isFiltered(TrackMixer::ITrackNode* track)
{
    ++queries;
    // A track counts as filtered only while its pointer is in the set. The query count is shared
    // with isHidden, so one call of each adds 2.
    return filtered.count(track) ? kResultOk : kResultFalse;
}

tresult TrackVisibility::isHidden(TrackMixer::ITrackNode* track)
{
    ++queries;
    return hidden.count(track) ? kResultOk : kResultFalse;
}

tresult TrackVisibility::setHidden(TrackMixer::ITrackNode* track, bool hide)
{
    // Goes through the list form, so a single track also leaves a record, a list of one, and tells
    // the listeners.
    return setHiddenList(&track, 1, hide);
}

tresult TrackVisibility::setHiddenList(TrackMixer::ITrackNode* const* tracks, int32 count, bool hide)
{
    // One entry per call, with the tracks in the order given and duplicates kept. The entry does
    // not say whether they were hidden or shown.
    hiddenLists.emplace_back(tracks, tracks + count);
    for (int32 index = 0; index < count; ++index) {
        if (hide)
            hidden.insert(tracks[index]);
        else
            hidden.erase(tracks[index]);
    }
    // Told once per call after the whole list is applied, so listeners see the final set. A call
    // that changes nothing is told too.
    tell(TrackMixer::ITrackVisibilityListener::kVisibilityChanged);
    return kResultOk;
}

tresult TrackVisibility::performAgent(const char8* name)
{
    agents.emplace_back(name ? name : "");
    return kResultOk;
}

tresult TrackVisibility::history(int32 action)
{
    historyCalls.push_back(action);
    // Questions and commands alike are recorded above. The two questions answer from the test's
    // flags; another action is accepted and leaves those flags as they are.
    if (action == kCanUndo)
        return canUndo ? kResultOk : kResultFalse;
    if (action == kCanRedo)
        return canRedo ? kResultOk : kResultFalse;
    return kResultOk;
}

tresult TrackVisibility::addListener(TrackMixer::ITrackVisibilityListener* listener)
{
    // Duplicates are not checked: a listener added twice is told twice and takes two
    // removeListener calls to be gone.
    listeners.push_back(listener);
    return kResultOk;
}

tresult TrackVisibility::removeListener(TrackMixer::ITrackVisibilityListener* listener)
{
    auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end())
        return kResultFalse;
    listeners.erase(found);
    return kResultOk;
}

FUnknown* TrackVisibility::getHolder(FUnknown* project)
{
    // The cast picks one of the several bases that lead to FUnknown. No reference is added here
    // for the caller.
    return project == m_project ? static_cast<TrackMixer::ITrackVisibilityHolder*>(this) : nullptr;
}

IValue* TrackVisibility::getValue(const char8* name)
{
    // The name must be the whole key: addFilter("audio") is found as "tr-filter:audio", not as
    // "audio".
    auto found = m_filters.find(name ? name : "");
    return found == m_filters.end() ? nullptr : static_cast<IValue*>(found->second.get());
}

UIntValue& TrackVisibility::addFilter(const std::string& type)
{
    OPtr<UIntValue>& filter = m_filters["tr-filter:" + type];
    // Indexing the map creates an empty pointer for a new type, which is filled here. A repeated
    // call returns the same value with its present state, not switched on again.
    if (!filter) {
        filter = adoptRef(new UIntValue(0, 1));
        filter->setValue(1);
    }
    return *filter;
}

void TrackVisibility::tell(int32 code)
{
    // The loop runs over a copy, so a listener may add or remove listeners during its call without
    // upsetting the iteration.
    const std::vector<TrackMixer::ITrackVisibilityListener*> told = listeners;
    // Cleared before the calls, so a listener that removes itself in answer to kVisibilityGone
    // gets kResultFalse.
    if (code == TrackMixer::ITrackVisibilityListener::kVisibilityGone)
        listeners.clear();
    for (TrackMixer::ITrackVisibilityListener* listener : told)
        listener->visibilityChanged(this, code);
}

} // namespace ExtensionTest
