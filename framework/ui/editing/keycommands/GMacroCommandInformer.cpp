/*
 * Shows the manager's macros and their steps as a two-level tree and renames macros in place. The
 * kind of an entry depends on its depth as well as on its object: the same macro object can lie
 * under the root as a macro and under another macro as a step, and macroOf tells the two apart. A
 * rename goes through setTitle, which checks the name, changes the macro, tells the owning editor
 * and then reports the change through the manager.
 */
#include "ui/editing/keycommands/GMacroCommandInformer.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GMacroCommand.h"
#include "ui/editing/keycommands/GCommandEditController.h"
#include "ui/views/lists/UColumnList.h"

namespace Quillmark {

namespace {

constexpr int32 kMacrosWidth = 150;

GMacroCommand* macroCommandOf(CmObject* object)
{
    return object && object->isTypeOf("GMacroCommand", true) ? static_cast<GMacroCommand*>(object) : nullptr;
}

OPtr<GTree> macroTree(GCommandManager* manager)
{
    QM_ASSERT(manager, "the macro tree needs a manager");
    return adoptRef(new GTree(nullptr, manager, 0));
}

} // namespace

GMacroCommandInformer::GMacroCommandInformer(GCommandEditController* owner, GCommandManager* manager, int32 options)
    : GTreeInformer(macroTree(manager).get(), kNoDragMove)
    , m_owner(owner)
    , m_manager(manager)
    , m_options(options)
{
}

// An entry counts as a macro when its parent is the root, that is, when the parent has no parent
// itself. The root and a macro used as a step both give null.
CmObject* GMacroCommandInformer::macroOf(GTreeEntry* entry)
{
    GTreeEntry* parent = entry ? entry->getParentEntry() : nullptr;
    if (!parent || parent->getParentEntry())
        return nullptr;
    return macroCommandOf(entry->getDataObject());
}

const char16* GMacroCommandInformer::getTitle(CmObject* object)
{
    if (object == static_cast<CmObject*>(m_manager)) {
        m_title.assign(TranslationTable::translateText(u"Macros"));
        return m_title.wideText();
    }
    if (GMacroCommand* macro = macroCommandOf(object))
        return macro->getTitle().wideText();
    if (!object || !object->isTypeOf("GCommand", true))
        return nullptr;
    auto* command = static_cast<GCommand*>(object);
    // A step is titled with its category in front, as in "Edit - Copy". A category that is not
    // found leaves that part empty, giving " - Copy". The text is built in m_title, so it lasts
    // until the next call that writes there.
    GCommandCategory* category = m_manager->findCategory(command->getCategory().narrowText());
    m_title.assign(TranslationTable::translateText(category ? category->getTitle().wideText() : u""));
    m_title.append(u" - ");
    m_title.append(command->getTitle());
    return m_title.wideText();
}

bool GMacroCommandInformer::setTitle(GTreeEntry* entry, const char16* title)
{
    auto* macro = static_cast<GMacroCommand*>(macroOf(entry));
    if (!macro || !title)
        return false;
    String name(title);
    name.toMultiByte();
    GCommandCategory* macros = m_manager->findCategory(GMacroCommand::kCategory);
    GCommand* other = macros ? macros->findCommand(name.narrowText()) : nullptr;
    // Finding the macro itself means the name did not change, which is allowed.
    if (other && other != macro) {
        showAlert(TranslationTable::translateText(kNameTaken), kAlertWarning, nullptr);
        return false;
    }
    // Title and name are set together, the title wide and the name narrow, because macros are
    // looked up by their narrow name.
    macro->setTitle(title);
    macro->setName(name.narrowText());
    if (m_owner)
        m_owner->macroRenamed(macro);
    m_manager->changed(1);
    return true;
}

bool GMacroCommandInformer::setupColumns(CmObject*, UColumnList* columns, bool)
{
    if (!columns)
        return false;
    columns->removeAll();
    columns->addColumn(kMacrosWidth, String(TranslationTable::translateText(u"Macros")));
    return true;
}

bool GMacroCommandInformer::canHaveChildren(CmObject* object, GTreeEntry* entry)
{
    if (object == static_cast<CmObject*>(m_manager))
        return true;
    // The object alone cannot decide: a macro that is a step has no children here, which also
    // keeps nested macros from unfolding without end. With no entry given, the object decides.
    return macroCommandOf(object) && (!entry || macroOf(entry));
}

bool GMacroCommandInformer::collectChildren(CmObject* object, CmContainer& objects, int32&)
{
    if (object == static_cast<CmObject*>(m_manager)) {
        GCommandCategory* macros = m_manager->findCategory(GMacroCommand::kCategory);
        for (int32 i = 0; macros && i < macros->countCommands(); ++i) {
            if (macroCommandOf(macros->commandAt(i)))
                objects.add(macros->commandAt(i));
        }
        return true;
    }
    GMacroCommand* macro = macroCommandOf(object);
    // Steps are added in the macro's own order, so an entry's place among its siblings is the
    // step's index. The editor's adding and deleting of steps rely on this.
    for (int32 i = 0; macro && i < macro->countCommands(); ++i)
        objects.add(macro->commandAt(i));
    return true;
}

bool GMacroCommandInformer::canRename(CmObject* object)
{
    // Judged by the object alone; setTitle still refuses a macro that is a step, since it looks at
    // the entry.
    return macroCommandOf(object) != nullptr;
}

} // namespace Quillmark
