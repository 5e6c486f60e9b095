/*
 * Runs an action's targets as one unit: execute, undo and redo step through the target list and,
 * when one target refuses, reverse the ones already stepped. The state decides which call is
 * allowed: execute needs kNew, undo kDone and redo kUndone. merge and absorb combine two actions,
 * and visit lets a filter claim the action or pull targets out of it. The node pointer, set from
 * outside, links the action to its place in a history.
 */
#include "base/runtime/actions/GAction.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/runtime/actions/GActionNode.h"
#include "base/runtime/actions/IActionFilter.h"

#include <algorithm>
#include <new>

namespace Quillmark {

namespace {

constexpr int32 kDescriptionLimit = 100;
// The target state of a target that found nothing to do.
constexpr int32 kTargetNothingToDo = 3;

} // namespace

GAction::GAction(const char8* category, const char8* name)
    : m_category(category ? category : "")
    , m_name(name ? name : "")
{
}

// The copy starts with a null m_node, so the history node goes on pointing at the original alone.
GAction::GAction(const GAction& other)
    : CmObject()
    , m_targets(other.m_targets)
    , m_state(other.m_state)
    , m_category(other.m_category)
    , m_name(other.m_name)
    , m_title(other.m_title)
    , m_timeStamp(other.m_timeStamp)
{
    m_attributes.copyEntriesFrom(other.m_attributes);
}

CmObject* GAction::clone() const
{
    return new (std::nothrow) GAction(*this);
}

void GAction::addTarget(IActionTarget* target, bool share)
{
    QM_ASSERT(target);
    // The first target's state number is taken as the action's own: a target at 0 makes it kNew
    // and ready for execute, one at 1 makes it kDone.
    if (m_targets.empty())
        m_state = target->getState();
    if (share)
        m_targets.emplace_back(target);
    else
        m_targets.push_back(adoptRef(target));
}

bool GAction::hasTarget(IActionTarget* target) const
{
    return std::any_of(m_targets.begin(), m_targets.end(),
        [target](const IPtr<IActionTarget>& entry) { return entry.get() == target; });
}

// Performs kind on the targets from index from to index to, both included, in either
// direction; an empty range when from lies beyond to in the walking direction is allowed
// by passing to = from - step.
void GAction::performRange(int32 kind, int32 from, int32 to)
{
    // With from 2 and to 0 the step is -1 and the targets 2, 1 and 0 are performed; their results
    // are not looked at.
    int32 step = from <= to ? 1 : -1;
    for (int32 i = from; i != to + step; i += step)
        m_targets[i]->perform(kind);
}

void GAction::removeTargets(const std::vector<IActionTarget*>& doomed)
{
    std::erase_if(m_targets, [&doomed](const IPtr<IActionTarget>& entry) {
        return std::find(doomed.begin(), doomed.end(), entry.get()) != doomed.end();
    });
}

bool GAction::execute()
{
    if (m_state != kNew)
        return false;
    if (m_targets.empty()) {
        m_state = kEmpty;
        return false;
    }
    // Collected first and removed after the loop, because erasing here would shift the indexes
    // that the loop and performRange use.
    std::vector<IActionTarget*> idle;
    for (int32 i = 0; i < countTargets(); ++i) {
        IActionTarget* target = m_targets[i];
        if (!target->perform(IActionTarget::kDo)) {
            m_state = kInvalid;
            // If target 2 fails, 1 and then 0 are undone. If target 0 fails there is nothing to
            // reverse, and index -1 must not be reached.
            if (i > 0)
                performRange(IActionTarget::kUndo, i - 1, 0);
            break;
        }
        if (target->getState() == kTargetNothingToDo)
            idle.push_back(target);
    }
    if (m_state != kInvalid)
        m_state = kDone;
    removeTargets(idle);
    // Targets that all had nothing to do leave no undo record, so the call returns false though
    // nothing failed.
    if (m_targets.empty())
        m_state = kEmpty;
    return m_state == kDone;
}

bool GAction::undo()
{
    if (m_state != kDone)
        return false;
    int32 last = countTargets() - 1;
    for (int32 i = last; i >= 0; --i) {
        if (!m_targets[i]->perform(IActionTarget::kUndo)) {
            // With three targets, a refusal by target 0 redoes 1 and then 2, and the state stays
            // kDone.
            if (i < last)
                performRange(IActionTarget::kRedo, i + 1, last);
            return false;
        }
    }
    m_state = kUndone;
    return true;
}

bool GAction::redo()
{
    if (m_state != kUndone)
        return false;
    for (int32 i = 0; i < countTargets(); ++i) {
        if (!m_targets[i]->perform(IActionTarget::kRedo)) {
            if (i > 0)
                performRange(IActionTarget::kUndo, i - 1, 0);
            return false;
        }
    }
    m_state = kDone;
    return true;
}

bool GAction::merge(GAction* other)
{
    QM_ASSERT(other);
    if (other->countTargets() != countTargets())
        return false;
    for (int32 i = 0; i < countTargets(); ++i) {
        if (m_targets[i]->merge(other->m_targets[i]))
            continue;
        for (int32 j = i - 1; j >= 0; --j)
            m_targets[j]->unmerge(other->m_targets[j]);
        return false;
    }
    return true;
}

bool GAction::absorb(GAction* other)
{
    // Absorbing itself would grow the list while the loop walks it.
    QM_ASSERT(other && other != this);
    for (IPtr<IActionTarget>& target : other->m_targets)
        m_targets.push_back(std::move(target));
    other->m_targets.clear();
    // A group built from finished actions becomes kDone this way, which undo requires.
    m_state = other->m_state;
    return true;
}

bool GAction::visit(IActionFilter* filter, int32 mode, TargetList* collector)
{
    QM_ASSERT(filter);
    // A claim on the action as a whole returns before a target is looked at, so the collector gets
    // nothing from it.
    if (filter->test(this) == 1)
        return true;
    std::vector<IActionTarget*> taken;
    for (const IPtr<IActionTarget>& target : m_targets) {
        if (!target->accept(filter))
            continue;
        if (mode == kAsk)
            return true;
        // The collector takes its own reference before removeTargets drops the action's.
        if (collector)
            collector->push_back(target);
        taken.push_back(target);
    }
    if (mode != kExtract || taken.empty())
        return false;
    removeTargets(taken);
    if (!m_targets.empty())
        return false;
    // Without targets the action can no longer be undone or redone.
    m_state = kInvalid;
    return true;
}

bool GAction::getDescription(String& out) const
{
    auto* entry = m_attributes.find(kDescriptionID);
    const char16* id = entry ? entry->getString16() : nullptr;
    if (id && *id) {
        out.assign(id);
        return true;
    }
    bool described = false;
    for (const IPtr<IActionTarget>& target : m_targets) {
        String text;
        if (!target->getDescription(text))
            continue;
        described = true;
        if (!out.isEmpty())
            out.append(u", ");
        out.append(text);
        // Texts of 60 and 50 characters give 112 with the separator, so the dots follow and later
        // targets are not asked.
        if (static_cast<int32>(out.length()) >= kDescriptionLimit) {
            out.append(u" ...");
            break;
        }
    }
    return described;
}

void GAction::setDescriptionID(const char16* text)
{
    if (!text || !*text) {
        m_attributes.remove(kDescriptionID);
        return;
    }
    m_attributes.setWideString(kDescriptionID, text, false);
}

bool GAction::setObject(const char8* name, CmObject* object, bool owned)
{
    return m_attributes.setObject(name, object, owned ? kAttributeAdopt : kAttributePlain);
}

CmObject* GAction::getObject(const char8* name) const
{
    return m_attributes.getObject(name, "CmObject");
}

int64 GAction::getInt(const char8* name) const
{
    int64 value = 0;
    m_attributes.getInt(name, value);
    return value;
}

double GAction::getFloat(const char8* name) const
{
    auto* entry = m_attributes.find(name);
    return entry ? entry->getFloat() : 0.0;
}

bool GAction::setString(const char8* name, const char8* text)
{
    return m_attributes.setString(name, text, false);
}

const char8* GAction::getString(const char8* name) const
{
    auto* entry = m_attributes.find(name);
    return entry ? entry->getString8() : nullptr;
}

void* GAction::getPointer(const char8* name) const
{
    auto* entry = m_attributes.find(name);
    return entry ? entry->getPointer() : nullptr;
}

int32 GAction::getSuccessorCount() const
{
    return m_node ? m_node->countChildren() : 0;
}

GAction* GAction::getPreviousAction() const
{
    // The first action's parent is the root, which holds no action, so the result is null there
    // too.
    GActionNode* parent = m_node ? m_node->getParent() : nullptr;
    return parent ? parent->getAction() : nullptr;
}

} // namespace Quillmark
