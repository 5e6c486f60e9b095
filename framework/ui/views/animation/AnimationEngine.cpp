/*
 * Runs animation tasks from one shared timer, which exists only while there are entries. start
 * appends an entry under a key, and tick steps the entries that are due until their task returns
 * false or stop or finish takes them out. Tasks may start and stop animations from within a step,
 * so tick walks a copy of the list, and entries removed meanwhile are marked and kept in m_retired
 * until the walk is over. The free functions at the end forward to the single engine, which is
 * created on first use.
 */
#include "ui/views/animation/AnimationEngine.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Assert.h"
#include "base/runtime/idle/IIdleClock.h"
#include "ui/views/animation/IAnimationFinish.h"
#include "ui/views/animation/IAnimationTask.h"
#include "ui/views/animation/UAnimation.h"
#include "ui/views/animation/UEasedTranslator.h"
#include "ui/views/animation/ULinearTranslator.h"
#include "ui/views/animation/UQuadraticTranslator.h"
#include "ui/views/animation/UValueAnimation.h"

#include <algorithm>
#include <iterator>

namespace Quillmark {

// Entries are shared, so that finish and a running tick can keep one alive after it has left the
// list.
struct AnimationEngine::Entry {
    IPtr<IAnimationTask> task;
    const void* key;
    int32 interval;
    // -1 means not stepped yet. Time counts from the first step and not from the call to start.
    int32 startTime = -1;
    int32 lastStepTime = -1;
    // Tells a walk that still holds the entry to pass over it.
    bool removed = false;
};

namespace {

AnimationEngine* g_engine = nullptr;

bool terminateEngine(OneTimeProcedure&)
{
    AnimationEngine::shutDown();
    return true;
}

OneTimeProcedure termProcedure { false, terminateEngine, "AnimationTimer", 50 };

} // namespace

AnimationEngine::AnimationEngine()
    : m_clock(&IIdleClock::system())
{
}

AnimationEngine::~AnimationEngine() = default;

AnimationEngine& AnimationEngine::instance()
{
    if (!g_engine)
        g_engine = new AnimationEngine;
    return *g_engine;
}

void AnimationEngine::shutDown()
{
    // The global pointer is cleared before the tasks are released, so code run by their
    // destruction cannot reach the engine being taken down.
    AnimationEngine* engine = std::exchange(g_engine, nullptr);
    if (!engine)
        return;
    EntryList all = engine->takeOut([](const Entry&) { return true; });
    engine->dropTimerWhenIdle();
    all.clear();
    delete engine;
}

void AnimationEngine::setClock(IIdleClock* clock)
{
    // Null goes back to the system clock. Times already stored in entries are not converted.
    m_clock = clock ? clock : &IIdleClock::system();
}

int32 AnimationEngine::now() const
{
    return m_clock->ticks();
}

// Keys need not be unique: a second start with the same key adds a further entry, and stop removes
// them all. The result tells whether the timer is there.
bool AnimationEngine::start(IAnimationTask* task, const void* key, int32 interval)
{
    QM_ASSERT(task);
    if (!task)
        return false;
    auto entry = std::make_shared<Entry>();
    entry->task = task;
    entry->key = key;
    entry->interval = interval;
    m_entries.push_back(std::move(entry));
    return ensureTimer();
}

bool AnimationEngine::ensureTimer()
{
    // A timer that could not be created leaves m_timer null, so the next start tries again.
    if (!m_timer)
        m_timer = adoptRef(Timer::create(this, kTickPeriod));
    return m_timer;
}

void AnimationEngine::dropTimerWhenIdle()
{
    if (!m_entries.empty() || !m_timer)
        return;
    m_timer->stop();
    m_timer = nullptr;
}

// Removes the matching entries, keeps the others in order, and returns the removed ones so that
// their tasks are released by the caller, after the list is consistent again. During a tick the
// result is empty because the entries go to m_retired, so it cannot be used to count removals.
template<class Match>
AnimationEngine::EntryList AnimationEngine::takeOut(Match match)
{
    EntryList taken;
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(),
        [&](const std::shared_ptr<Entry>& entry) { return !match(*entry); });
    for (auto it = keep; it != m_entries.end(); ++it) {
        (*it)->removed = true;
        taken.push_back(std::move(*it));
    }
    m_entries.erase(keep, m_entries.end());
    // The walk of a tick holds plain pointers to the entries: they go when it ends.
    if (m_ticking) {
        std::move(taken.begin(), taken.end(), std::back_inserter(m_retired));
        taken.clear();
    }
    return taken;
}

void AnimationEngine::stop(const void* key)
{
    EntryList gone = takeOut([key](const Entry& entry) { return entry.key == key; });
    dropTimerWhenIdle();
}

bool AnimationEngine::isRunning(const void* key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
        [key](const std::shared_ptr<Entry>& entry) { return entry->key == key; });
}

bool AnimationEngine::finish(const void* key)
{
    // The matches are copied first, since finishAnimation may change m_entries while this loop
    // runs.
    EntryList matching;
    for (const std::shared_ptr<Entry>& entry : m_entries)
        if (entry->key == key)
            matching.push_back(entry);
    bool any = false;
    for (const std::shared_ptr<Entry>& entry : matching) {
        // An earlier finish in this loop may have removed this entry already.
        if (entry->removed)
            continue;
        OPtr<IAnimationFinish> finisher = adoptRef(queryInterfaceOf<IAnimationFinish>(entry->task.get()));
        // Tasks that cannot finish early, or refuse to, stay in the list and run on.
        if (!finisher || !finisher->finishAnimation())
            continue;
        // Removal goes by identity and not by key, so an animation started under the same key by
        // the finish call survives.
        EntryList gone = takeOut([&entry](const Entry& candidate) { return &candidate == entry.get(); });
        any = true;
    }
    dropTimerWhenIdle();
    return any;
}

void AnimationEngine::onTimer(Timer*)
{
    tick();
}

void AnimationEngine::tick()
{
    // A step that runs a nested event loop does not step the list again.
    if (m_ticking)
        return;
    // The clock is read once, so the entries of one tick share the same time. Entries added during
    // the walk get their first step on the next tick.
    int32 now = this->now();
    // A copy: steps may start and stop animations.
    std::vector<Entry*> walk;
    walk.reserve(m_entries.size());
    for (const std::shared_ptr<Entry>& entry : m_entries)
        walk.push_back(entry.get());
    m_ticking = true;
    for (Entry* entry : walk)
        if (!entry->removed)
            step(*entry, now);
    m_ticking = false;
    // The retired entries are destroyed when this local goes out of scope. By then m_ticking is
    // false, so a task destructor that stops other animations removes them directly.
    EntryList retired = std::move(m_retired);
    m_retired.clear();
}

void AnimationEngine::step(Entry& entry, int32 now)
{
    if (entry.startTime == -1)
        entry.startTime = now;
    // Intervals are checked only when a tick arrives: with ticks 20 apart, an interval of 50 steps
    // at 0, 60 and 120. An interval of 0 steps on each tick.
    bool due = entry.lastStepTime == -1 || entry.interval == 0 || now - entry.lastStepTime >= entry.interval;
    if (!due)
        return;
    entry.lastStepTime = now;
    // The entry, and with it the task, lives at least until the tick ends.
    if (entry.task->animationStep(static_cast<uint32>(now - entry.startTime)))
        return;
    EntryList gone = takeOut([&entry](const Entry& candidate) { return &candidate == &entry; });
    dropTimerWhenIdle();
}

bool startAnimation(IAnimationTask* task, const void* key, int32 interval)
{
    return AnimationEngine::instance().start(task, key, interval);
}

void stopAnimation(const void* key)
{
    AnimationEngine::instance().stop(key);
}

bool isAnimationRunning(const void* key)
{
    return AnimationEngine::instance().isRunning(key);
}

bool finishAnimations(const void* key)
{
    return AnimationEngine::instance().finish(key);
}

bool startValueAnimation(IAnimationTarget* target, int32 tag, OPtr<IValueTranslator> translator, const void* key)
{
    // The local reference ends on return; from then on the engine's entry keeps the animation
    // alive.
    OPtr<UValueAnimation> animation = adoptRef(new UValueAnimation(target, tag, std::move(translator)));
    return startAnimation(animation.get(), key, 0);
}

bool animateValue(IAnimationTarget* target, int32 tag, double start, double end, int32 duration, const void* key)
{
    return startValueAnimation(target, tag, adoptRef<IValueTranslator>(new ULinearTranslator(start, end, duration, 0)), key);
}

bool animateValueQuadratic(IAnimationTarget* target, int32 tag, double start, double control, double end,
    int32 duration, const void* key)
{
    return startValueAnimation(target, tag,
        adoptRef<IValueTranslator>(new UQuadraticTranslator(start, control, end, duration, 0)), key);
}

bool animateValueEased(IAnimationTarget* target, int32 tag, double start, double end, int32 duration, const void* key)
{
    return startValueAnimation(target, tag, adoptRef<IValueTranslator>(new UEasedTranslator(start, end, duration, 0)), key);
}

void suspendAnimation(UAnimation* animation)
{
    QM_ASSERT(animation);
    if (!animation)
        return;
    // The state is set before stopping, because stopping may release the last reference to the
    // animation. The key is the animation's own address, so only entries started under it are
    // stopped.
    animation->setPending();
    stopAnimation(animation);
}

} // namespace Quillmark
