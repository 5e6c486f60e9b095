/*
 * Answers a tree's questions by passing them on to a list of other informers, in list order. Where
 * one answer is enough, firstThat makes the calls and stops at the first delegate that takes the
 * question; where delegates add to each other, the methods walk the whole list themselves.
 * Questions that this class doesn't override, such as compare or handleKey, get the base
 * informer's answer and never reach a delegate.
 */
#include "ui/tree/informers/GTreeObjectsInformer.h"

namespace Quillmark {

GTreeObjectsInformer::GTreeObjectsInformer()
{
    m_delegates.setOwnership(CmContainer::kOwned);
}

GTreeObjectsInformer::GTreeObjectsInformer(GTree* tree, int32 flags)
    : GTreeInformer(tree, flags)
{
    m_delegates.setOwnership(CmContainer::kOwned);
}

// The ask itself makes the real call on the delegate, so delegates behind the first taker aren't
// called at all. This matters for setTitle, beginEdit and endEdit, where a second call could
// repeat the action. The returned delegate stays the list's; callers here only test it for null.
template<class Ask>
GTreeInformer* GTreeObjectsInformer::firstThat(Ask ask) const
{
    for (auto it = m_delegates.newIterator(); !it->done(); it->next()) {
        auto* delegate = static_cast<GTreeInformer*>(it->current());
        if (ask(*delegate))
            return delegate;
    }
    return nullptr;
}

const char16* GTreeObjectsInformer::getTitle(CmObject* object)
{
    if (!object)
        return nullptr;
    const char16* title = nullptr;
    // Each call overwrites title, so when no delegate knows the object the last null remains and
    // is returned.
    firstThat([&](GTreeInformer& delegate) { return (title = delegate.getTitle(object)) != nullptr; });
    return title;
}

bool GTreeObjectsInformer::setTitle(GTreeEntry* entry, const char16* title)
{
    return entry && title && firstThat([&](GTreeInformer& delegate) { return delegate.setTitle(entry, title); });
}

int32 GTreeObjectsInformer::getObjectIcon(CmObject* object, bool open, UBitmap*& icon)
{
    if (!object)
        return kAskEntryIcon;
    int32 answer = kAskEntryIcon;
    // Only a positive answer stops the search. kNoIcon (-1) counts as no answer: delegates
    // answering -1 and then 1 give 1, while -1 from all gives kAskEntryIcon (0).
    firstThat([&](GTreeInformer& delegate) { return (answer = delegate.getObjectIcon(object, open, icon)) > 0; });
    return answer > 0 ? answer : kAskEntryIcon;
}

bool GTreeObjectsInformer::getEntryIcon(GTreeEntry* entry, bool open, UBitmap*& icon)
{
    if (entry && firstThat([&](GTreeInformer& delegate) { return delegate.getEntryIcon(entry, open, icon); }))
        return true;
    // Clears what a delegate may have written before it declined, so false always comes with a
    // null icon.
    icon = nullptr;
    return false;
}

bool GTreeObjectsInformer::drawCell(GTreeEntry* entry, UDrawPort& port, const URect& cell, int32 column, int32 row)
{
    return firstThat([&](GTreeInformer& delegate) { return delegate.drawCell(entry, port, cell, column, row); });
}

bool GTreeObjectsInformer::setupColumns(CmObject* object, UColumnList* columns, bool flag)
{
    // object isn't tested, because null stands for the whole view here.
    return firstThat([&](GTreeInformer& delegate) { return delegate.setupColumns(object, columns, flag); });
}

bool GTreeObjectsInformer::beginEdit(GTreeEntry* entry, const URect& cell, int32 column, GViewer* viewer, int32 mode)
{
    return entry && viewer
        && firstThat([&](GTreeInformer& delegate) { return delegate.beginEdit(entry, cell, column, viewer, mode); });
}

bool GTreeObjectsInformer::endEdit(GTreeEntry* entry, int32 column, CmObject* value, const URect& rect)
{
    return firstThat([&](GTreeInformer& delegate) { return delegate.endEdit(entry, column, value, rect); });
}

bool GTreeObjectsInformer::canHaveChildren(CmObject* object, GTreeEntry* parent)
{
    return object && firstThat([&](GTreeInformer& delegate) { return delegate.canHaveChildren(object, parent); });
}

bool GTreeObjectsInformer::collectChildren(CmObject* object, CmContainer& objects, int32& hint)
{
    if (!object)
        return false;
    bool any = false;
    // The call stands to the left of || so that it runs even when any is already true; swapped,
    // the delegates after the first success would add no children. All of them share the same
    // objects and hint.
    for (auto it = m_delegates.newIterator(); !it->done(); it->next())
        any = static_cast<GTreeInformer*>(it->current())->collectChildren(object, objects, hint) || any;
    return any;
}

int32 GTreeObjectsInformer::countChildren(CmObject* object, bool foldersOnly)
{
    if (!object)
        return 0;
    bool any = false;
    // Answers whether there are children, not how many: counts of 3 and 2 give 1, and a delegate's
    // -1 counts as none.
    for (auto it = m_delegates.newIterator(); !it->done(); it->next())
        any = static_cast<GTreeInformer*>(it->current())->countChildren(object, foldersOnly) > 0 || any;
    return any ? 1 : 0;
}

bool GTreeObjectsInformer::canRename(CmObject* object)
{
    if (!object)
        return true;
    bool any = false;
    for (auto it = m_delegates.newIterator(); !it->done(); it->next())
        any = static_cast<GTreeInformer*>(it->current())->canRename(object) || any;
    return any;
}

bool GTreeObjectsInformer::addInformer(GTreeInformer* informer)
{
    return informer && m_delegates.add(informer);
}

} // namespace Quillmark
