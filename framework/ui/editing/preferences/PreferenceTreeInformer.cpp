/*
 * Supplies the title text and the "Store" cells of the preference tree. The marks live as flags on
 * the entries, not in the informer: beginEdit writes them and redraws the viewer, and drawCell
 * reads them back when a cell is painted.
 */
#include "ui/editing/preferences/PreferenceTreeInformer.h"

#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "ui/controls/preferences/GPreference.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/graphics/text/UFont.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

PreferenceTreeInformer::PreferenceTreeInformer(GTree* tree)
    : GTreeInformer(tree, kInformerFlags)
{
}

const char16* PreferenceTreeInformer::getTitle(CmObject* object)
{
    // The cast below relies on this check; null and objects of other types get no title.
    if (!object || !object->isTypeOf("GPreference", true))
        return nullptr;
    return static_cast<GPreference*>(object)->title().wideText();
}

bool PreferenceTreeInformer::beginEdit(GTreeEntry* entry, const URect&, int32 column, GViewer* viewer, int32)
{
    if (!entry || column != kStoreColumn)
        return false;
    // The new mark is worked out once from the clicked entry, so a mixed branch ends up uniform:
    // clicking an unmarked folder with some marked children marks them all.
    const bool mark = !entry->hasFlag(GPreferenceManager::kStoreMarkEntry);
    entry->setFlag(GPreferenceManager::kStoreMarkEntry, mark);
    GTree* tree = getTree();
    GTreeEntry* below = EditInput::modifierState() != 0 ? tree->getRoot() : entry;
    for (GTreeIterator walk(*tree, below, GTreeIterator::kIterDescend); !walk.done(); walk.next()) {
        if (walk.current()->hasFlag(GPreferenceManager::kMarkableEntry))
            walk.current()->setFlag(GPreferenceManager::kStoreMarkEntry, mark);
    }
    if (viewer)
        viewer->redraw();
    return true;
}

bool PreferenceTreeInformer::drawCell(GTreeEntry* entry, UDrawPort& port, const URect& cell, int32 column, int32)
{
    if (!entry || column != kStoreColumn)
        return false;
    // An unmarked entry draws nothing, yet the cell still reports true.
    if (entry->hasFlag(GPreferenceManager::kStoreMarkEntry)) {
        if (UScheme* scheme = UScheme::resolve(nullptr))
            scheme->drawCheckMark(port, cell, getFont().getColor());
    }
    return true;
}

} // namespace Quillmark
