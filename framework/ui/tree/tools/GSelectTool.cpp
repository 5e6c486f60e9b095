/*
 * Turns a press into a selection change, a drag and drop, an open request or a selecting drag,
 * depending on the object hit, the keys held and whether a drag or double click is under way.
 * createManipulator() decides and delegates to the click helpers. Work that is complete by the
 * time it returns is reported with a GNullManipulator, whose flag is the answer to the press. Drag
 * and select modifiers live in categories of the global modifier pool, so they are shared by all
 * select tools.
 */
#include "ui/tree/tools/GSelectTool.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/controls/modifiers/GEditModifierPool.h"
#include "ui/controls/modifiers/GEditModifiers.h"
#include "ui/tree/manipulators/GNullManipulator.h"
#include "ui/tree/manipulators/GSelectManipulator.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/tools/GSelectToolDragModifiers.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <memory>

namespace Quillmark {

namespace {

constexpr const char8* kDragCategory = "Drag & Drop";
constexpr const char8* kSelectCategory = "Select Tool";
constexpr uint16 kDragFlags = 0xB;
constexpr uint16 kConstrainedDragFlags = 0xF;
constexpr int32 kShift = UKeyCode::kShift;
constexpr int32 kAlt = UKeyCode::kAlt;
constexpr int32 kCtrl = UKeyCode::kCtrl;

TranslatableText g_selectTitle { u"Object Selection" };

int32 dragModifier(const char8* action, int32 fallback)
{
    GEditModifiers* category = GEditModifierPool::global().find(kDragCategory);
    // The fallback serves a missing category only; an action missing from an existing category
    // gets whatever getModifiers() gives.
    return category ? category->getModifiers(action) : fallback;
}

}

GSelectTool::GSelectTool(GViewer* viewer, bool flag)
    : GTool(viewer)
{
    m_kinds = 1;
    m_flags = kSelectFlags | (flag ? kConstructorFlag : 0);
}

const char16* GSelectTool::getTitle()
{
    return g_selectTitle.get();
}

const char16* GSelectTool::getTooltip()
{
    return m_tooltip.isEmpty() ? getTitle() : m_tooltip.wideText();
}

void GSelectTool::setTooltip(const char16* text)
{
    m_tooltip = String(text ? text : u"");
}

UBitmap* GSelectTool::getIcon()
{
    return skinBitmap("bmArrowIcon");
}

GManipulator* GSelectTool::createManipulator(GViewer* viewer, const UPoint& point)
{
    GSelection* selection = viewer ? viewer->getSelection() : nullptr;
    if (!selection)
        return nullptr;
    // Masked so that other modifier bits do not disturb the exact comparisons below. Shift with
    // Alt equals none of them and reaches the last branch.
    int32 keys = EditInput::modifierState() & (kShift | kAlt | kCtrl);
    CmObject* hit = viewer->getObjectAt(point);
    viewer->singleObjectHit(hit, true);
    if (!hit) {
        // Shift or Ctrl keeps the present selection when empty space is pressed; Alt alone does
        // not.
        if (!(EditInput::modifierState() & (kShift | kCtrl))) {
            viewer->selectionWillChange(selection);
            selection->removeAll();
        }
        return new GSelectManipulator(viewer, point, selection);
    }
    if (keys == kShift) {
        if (EditInput::isDragStarted())
            return new GSelectManipulator(viewer, point, selection);
        toggleObject(hit);
        if (EditInput::isDoubleClick()) {
            selectObject(hit, true);
            OPtr<GCommand> command = adoptRef(new GCommand("Edit", "Select Equal Vertical", nullptr, UKeyCode(), nullptr));
            command->perform(0);
        }
        return new GNullManipulator(true);
    }
    if (keys == kCtrl)
        return controlClick(hit, true);
    if (keys == 0)
        return plainClick(viewer, hit);
    if (EditInput::isDragStarted()) {
        selectObject(hit, false);
        startDrag(hit);
    } else {
        selectObject(hit, true);
    }
    return new GNullManipulator(true);
}

// Pressing one of several selected objects must not drop the others yet, since a drag or an open
// may concern them all. The selection shrinks to the hit object only when neither follows. An
// unselected object is selected at once, so a drag carries it.
GManipulator* GSelectTool::plainClick(GViewer* viewer, CmObject* hit)
{
    bool selected = viewer->getSelection()->contains(hit);
    if (!selected)
        selectObject(hit, true);
    if (EditInput::isDoubleClick())
        return new GNullManipulator(sendOpen(viewer, hit));
    if (EditInput::isDragStarted())
        startDrag(hit);
    else if (selected)
        selectObject(hit, true);
    return new GNullManipulator(true);
}

bool GSelectTool::sendOpen(GViewer* viewer, CmObject* hit)
{
    OPtr<GAction> action = adoptRef(new GAction("Edit", "Open"));
    int32 count = viewer->getSelection()->count();
    // A lone object goes out as "Object"; with more selected, "ClickedObject" names the one hit
    // among them.
    if (count == 1)
        action->setObject("Object", hit, false);
    else if (count > 1)
        action->setObject("ClickedObject", hit, false);
    FMessage interpret("Interpret");
    interpret.setObject("Action", action.get(), false);
    UWindow* window = viewer->getWindow();
    int32 answer = window ? window->handleMessage(interpret) : viewer->handleMessage(interpret);
    return answer > 0;
}

GManipulator* GSelectTool::controlClick(CmObject* object, bool toggle)
{
    if (EditInput::isDragStarted()) {
        // Not exclusive: dragging a selected object takes the whole selection along, dragging
        // another one replaces it.
        selectObject(object, false);
        startDrag(object);
    } else if (toggle) {
        toggleObject(object);
    } else {
        selectObject(object, true);
    }
    return new GNullManipulator(true);
}

// Without exclusive an object already selected leaves everything as it is, but one not selected
// still replaces the selection rather than joining it.
void GSelectTool::selectObject(CmObject* object, bool exclusive)
{
    GSelection* selection = m_viewer ? m_viewer->getSelection() : nullptr;
    if (!selection)
        return;
    bool contained = selection->contains(object);
    if (contained && (!exclusive || selection->count() <= 1))
        return;
    selection->setNotify(false);
    // Taken out first, so selectionWillChange() sees only the objects that are about to lose their
    // selection.
    if (contained)
        selection->remove(object);
    m_viewer->selectionWillChange(selection);
    selection->removeAll();
    selection->add(object);
    selection->setNotify(true);
    m_viewer->selectionDidChange(selection);
}

// Removal is silent and announced beforehand; adding relies on the selection's own notification.
// Both end with selectionDidChange().
void GSelectTool::toggleObject(CmObject* object)
{
    GSelection* selection = m_viewer ? m_viewer->getSelection() : nullptr;
    if (!selection)
        return;
    if (selection->contains(object)) {
        selection->setNotify(false);
        m_viewer->selectionWillChange(selection);
        selection->remove(object);
        selection->setNotify(true);
    } else {
        selection->add(object);
    }
    m_viewer->selectionDidChange(selection);
}

void GSelectTool::startDrag(CmObject* object)
{
    GSelection* selection = m_viewer ? m_viewer->getSelection() : nullptr;
    if (!selection)
        return;
    GEditModifiers* category = GEditModifierPool::global().find(kDragCategory);
    int32 held = EditInput::modifierState();
    bool constrained = category && held != 0 && (held & category->getModifiers("Constraint Direction")) != 0;
    // The two flag sets differ in bit 0x4 alone. Without a registered category a drag starts
    // unconstrained. The package is a local and ends when doDrag() returns.
    UDragPack package(selection, m_viewer, constrained ? kConstrainedDragFlags : kDragFlags);
    if (category) {
        package.setModifierKeys(std::make_unique<GSelectToolDragModifiers>(category->getModifiers("Copy"),
            category->getModifiers("Shared Copy"), category->getModifiers("Constraint Direction")));
    }
    URect rect;
    if (m_viewer->getSelectionRect(selection, rect))
        package.setDragRect(rect);
    package.setDropTarget(object);
    package.doDrag();
}

void GSelectTool::registerDragModifiers(int32 copy, int32 sharedCopy, int32 constraint)
{
    OPtr<GEditModifiers> category = adoptRef(new GEditModifiers(kDragCategory));
    category->addAction("Copy", copy);
    category->addAction("Shared Copy", sharedCopy);
    category->addAction("Constraint Direction", constraint);
    // take() passes the reference on to the pool.
    GEditModifierPool::global().add(category.take());
}

int32 GSelectTool::getCopyModifier()
{
    return dragModifier("Copy", kDefaultCopy);
}

int32 GSelectTool::getSharedCopyModifier()
{
    return dragModifier("Shared Copy", kDefaultSharedCopy);
}

int32 GSelectTool::getConstraintModifier()
{
    return dragModifier("Constraint Direction", kDefaultConstraint);
}

void GSelectTool::setSelectToolModifier(const char8* action, int32 combination)
{
    GEditModifiers* category = GEditModifierPool::global().find(kSelectCategory);
    if (!category) {
        OPtr<GEditModifiers> made = adoptRef(new GEditModifiers(kSelectCategory));
        category = made.get();
        // The category is still used after its reference was given away, so it must stay alive in
        // the pool.
        GEditModifierPool::global().add(made.take());
    }
    category->addAction(action, combination);
}

bool GSelectTool::isSelectToolModifierHeld(const char8* action)
{
    GEditModifiers* category = GEditModifierPool::global().find(kSelectCategory);
    int32 combination = category ? category->getModifiers(action) : 0;
    // Needs exactly the registered keys: with Shift registered, Shift and Alt together do not
    // count. A combination of 0 means none is set and is not held even with no key down.
    return combination != 0 && combination == EditInput::modifierState();
}

} // namespace Quillmark
