/*
 * Supplies the tree view with a command manager's categories and commands, their key names and the
 * marks for storing. The tree's root object is the manager; children are collected from it on
 * request, and in the keys mode those without key commands are left out. Titles come from
 * getTitle, while drawCell paints the other two columns. The marks live as flags on the tree
 * entries, not in the commands, so they belong to the tree and are shared by clones of the
 * informer. The store column's visibility is a bit in the informer's flags, which setupColumns and
 * beginEdit both consult.
 */
#include "ui/editing/keycommands/GCommandInformer.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/graphics/text/UFont.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

constexpr int32 kCommandsWidth = 150;
constexpr int32 kKeysWidth = 120;
constexpr int32 kMinimumWidth = 50;
// Added to the width of the translated title, so a title 30 wide gives a column 41 wide.
constexpr int32 kStoreExtraWidth = 11;
constexpr int32 kStoreMinimumWidth = 20;
constexpr int32 kKeysInset = 3;
constexpr int32 kLeftAligned = 1;

GCommand* commandOf(CmObject* object)
{
    return object && object->isTypeOf("GCommand", true) ? static_cast<GCommand*>(object) : nullptr;
}

GCommandCategory* categoryOf(CmObject* object)
{
    return object && object->isTypeOf("GCommandCategory", true) ? static_cast<GCommandCategory*>(object) : nullptr;
}

// The caller's temporary owner ends with the base class initializer, so the tree lives on through
// the reference the base class takes.
OPtr<GTree> managerTree(GCommandManager* manager)
{
    QM_ASSERT(manager, "the command tree needs a manager");
    return adoptRef(new GTree(nullptr, manager, 0));
}

} // namespace

GCommandInformer::GCommandInformer(GCommandManager* manager, Mode mode)
    : GTreeInformer(managerTree(manager).get(), kInformerFlags | kStoreHidden)
    , m_manager(manager)
    , m_mode(mode)
{
}

const char16* GCommandInformer::getTitle(CmObject* object)
{
    if (GCommand* command = commandOf(object))
        return command->getTitle().wideText();
    GCommandCategory* category = categoryOf(object);
    if (!category)
        return nullptr;
    // A category's title is translated into m_title, so the returned pointer is good until the
    // next call for a category. A command's title points into the command itself.
    m_title.assign(TranslationTable::translateText(category->getTitle().wideText()));
    return m_title.wideText();
}

bool GCommandInformer::canHaveChildren(CmObject* object, GTreeEntry*)
{
    return object == static_cast<CmObject*>(m_manager) || categoryOf(object);
}

bool GCommandInformer::collectChildren(CmObject* object, CmContainer& objects, int32&)
{
    const bool keysOnly = m_mode == kCommandsWithKeys;
    if (object == static_cast<CmObject*>(m_manager)) {
        for (int32 i = 0; i < m_manager->countCategories(); ++i) {
            GCommandCategory* category = m_manager->categoryAt(i);
            // A null command name asks for keys anywhere in the category, which keeps categories
            // without keys out of the tree.
            if (!keysOnly || m_manager->hasKeys(category->getName().narrowText(), nullptr))
                objects.add(category);
        }
        return true;
    }
    GCommandCategory* category = categoryOf(object);
    if (!category)
        return true;
    for (int32 i = 0; i < category->countCommands(); ++i) {
        GCommand* command = category->commandAt(i);
        if (!keysOnly || m_manager->hasKeys(command->getCategory().narrowText(), command->getName().narrowText()))
            objects.add(command);
    }
    return true;
}

bool GCommandInformer::setupColumns(CmObject*, UColumnList* columns, bool)
{
    if (!columns)
        return false;
    columns->removeAll();
    columns->addColumn(kCommandsWidth, String(TranslationTable::translateText(u"Commands")), kMinimumWidth);
    columns->addColumn(kKeysWidth, String(TranslationTable::translateText(u"Keys")), kMinimumWidth);
    // The store column is added last, so the keys column has the same number whether it shows or
    // not.
    if (!isStoreHidden()) {
        String title(TranslationTable::translateText(u"Store"));
        UFont font = getFont();
        columns->addColumn(font.getStringWidth(title.wideText()) + kStoreExtraWidth, title, kStoreMinimumWidth);
    }
    return true;
}

void GCommandInformer::setStoreHidden(bool hidden)
{
    setFlags(hidden ? (getFlags() | kStoreHidden) : (getFlags() & ~kStoreHidden));
}

void GCommandInformer::getKeysText(CmObject* object, String& text) const
{
    text.assign(u"");
    GCommand* command = commandOf(object);
    if (!command)
        return;
    CmArray keys;
    m_manager->getKeys(command->getCategory().narrowText(), command->getName().narrowText(), keys);
    for (CmObject* item : keys) {
        String name;
        static_cast<GKeyCommand*>(item)->getKey().toString(name, true);
        // The separator goes in front of a name once there is text before it: keys named "F5" and
        // "F6" give "F5; F6", and a single key gets none.
        if (!text.isEmpty())
            text.append(u"; ");
        text.append(name);
    }
}

// True means the cell is dealt with here, even if nothing was drawn because the command has no
// keys or the entry no mark. The title column returns false.
bool GCommandInformer::drawCell(GTreeEntry* entry, UDrawPort& port, const URect& cell, int32 column, int32)
{
    if (!entry)
        return false;
    if (column == kKeysColumn) {
        String text;
        getKeysText(entry->getDataObject(), text);
        if (!text.isEmpty()) {
            port.setFont(getFont());
            port.drawString(text.wideText(), cell, kLeftAligned, kKeysInset);
        }
        return true;
    }
    if (column != kStoreColumn)
        return false;
    if (entry->hasFlag(kStoreMark)) {
        if (UScheme* scheme = UScheme::resolve(nullptr))
            scheme->drawCheckMark(port, cell, getFont().getColor());
    }
    return true;
}

bool GCommandInformer::beginEdit(GTreeEntry* entry, const URect&, int32 column, GViewer* viewer, int32)
{
    if (!entry || column != kStoreColumn || isStoreHidden())
        return false;
    // The new mark is the opposite of the clicked entry's and is then set on the entries below,
    // not toggled one by one. Clicking an unmarked category with one marked command among three
    // leaves all three marked.
    const bool mark = !entry->hasFlag(kStoreMark);
    entry->setFlag(kStoreMark, mark);
    GTree* tree = getTree();
    // With a modifier key held the walk starts at the root, so the clicked entry's new mark
    // spreads over the whole tree.
    GTreeEntry* below = EditInput::modifierState() != 0 ? tree->getRoot() : entry;
    for (GTreeIterator walk(*tree, below, GTreeIterator::kIterDescend); !walk.done(); walk.next())
        walk.current()->setFlag(kStoreMark, mark);
    if (viewer)
        viewer->redraw();
    return true;
}

} // namespace Quillmark
