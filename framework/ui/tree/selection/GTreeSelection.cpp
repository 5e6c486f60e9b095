/*
 * Stores tree entries and presents them as the objects they stand for. The list and m_size change
 * together in add, remove and removeAll, each of which reports afterwards. Reading goes through
 * newIterator, whose iterator walks the entries and passes each one to objectOf; there dataOf
 * finds the data object, and the owner's informer may put another object in its place.
 */
#include "ui/tree/selection/GTreeSelection.h"

#include "base/objects/containers/CmIterator.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/viewer/GTreeViewerBase.h"

namespace Quillmark {

QM_REGISTER_CLASS(GTreeSelection, &GSelection::metaClassRecord);

namespace {

// Walks the entries and hands out what each stands for.
class TreeSelectionObjectIterator : public CmIterator {
public:
    TreeSelectionObjectIterator(const GTreeSelection& selection, std::unique_ptr<CmIterator> entries)
        : CmIterator(selection)
        , m_selection(selection)
        , m_entries(std::move(entries))
    {
        m_entries->first();
    }

    bool done() const override { return m_entries->done(); }
    CmObject* next() override { return m_selection.objectOf(m_entries->next()); }
    CmObject* previous() override { return m_selection.objectOf(m_entries->previous()); }
    CmObject* current() const override { return m_selection.objectOf(m_entries->current()); }
    void first() override { m_entries->first(); }
    void last() override { m_entries->last(); }

private:
    // A reference, so the selection must outlive the iterator.
    const GTreeSelection& m_selection;
    std::unique_ptr<CmIterator> m_entries;
};

} // namespace

GTreeSelection::GTreeSelection(GViewer* owner)
    : GSelection(owner)
{
}

GTreeSelection::GTreeSelection(const GTreeSelection& other)
    : GSelection(other)
    , m_entries(other.m_entries)
{
}

GTreeSelection::~GTreeSelection()
{
    m_entries.removeAll();
}

CmObject* GTreeSelection::dataOf(CmObject* item)
{
    if (!item || !item->isTypeOf("GTreeEntry", true))
        return item;
    CmObject* data = static_cast<GTreeEntry*>(item)->getDataObject();
    return data ? data : item;
}

CmObject* GTreeSelection::objectOf(CmObject* item) const
{
    CmObject* data = dataOf(item);
    // An item that stands for itself, null included, is handed out as it is; the informer is asked
    // only about real data objects.
    if (data == item || !getOwner() || !getOwner()->isTypeOf("GTreeViewerBase", true))
        return data;
    GTreeInformer* informer = static_cast<GTreeViewerBase*>(getOwner())->getInformer();
    CmObject* substitute = informer ? informer->getSelectionObject(data) : nullptr;
    return substitute ? substitute : data;
}

bool GTreeSelection::add(CmObject* entry)
{
    // The duplicate check walks the whole list, which adds up when many entries are added. With
    // notification off it is skipped, and the caller has to keep duplicates out.
    if (!entry || (isNotifying() && contains(entry)) || !m_entries.add(entry))
        return false;
    ++m_size;
    reportChange();
    return true;
}

bool GTreeSelection::remove(CmObject* entry)
{
    if (!entry || !m_entries.detach(entry))
        return false;
    --m_size;
    reportChange();
    return true;
}

bool GTreeSelection::removeCurrent(CmIterator& iterator)
{
    // The list holds entries, so the data object that an iterator from newIterator hands out would
    // not be found here.
    return remove(iterator.current());
}

void GTreeSelection::removeAll()
{
    if (m_size == 0)
        return;
    m_entries.removeAll();
    m_size = 0;
    reportChange();
}

bool GTreeSelection::contains(const CmObject* item) const
{
    if (!item)
        return false;
    // With entry E standing for object D, both contains(E) and contains(D) are true, but an
    // informer's substitute for D is not looked up.
    for (std::unique_ptr<CmIterator> it = m_entries.newIterator(); !it->done();) {
        CmObject* entry = it->next();
        if (entry == item || dataOf(entry) == item)
            return true;
    }
    return false;
}

std::unique_ptr<CmIterator> GTreeSelection::newIterator() const
{
    return std::make_unique<TreeSelectionObjectIterator>(*this, m_entries.newIterator());
}

} // namespace Quillmark
