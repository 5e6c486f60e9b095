/*
 * Turns the keys of a text edit into a filtered popup list. autoCompleteKey sees the key first
 * and, when no controller runs yet, collects the candidates and puts a new one into gAutoComplete.
 * An ordinary key goes on to the edit and posts a message, on whose arrival update matches the
 * text and opens, refills or closes the popup. m_popup and m_list are set and cleared together, so
 * a test of the popup also vouches for the list. Calls that may end the editing run with an extra
 * reference held, because closeAutoComplete drops the slot's.
 */
#include "ui/controls/autocomplete/UAutoCompleteController.h"

#include "base/core/string/String.h"
#include "base/objects/text/IObjectDescription.h"
#include "base/objects/text/IStringMatcher.h"
#include "base/runtime/idle/IdlePass.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/view/UViewClassFilter.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

namespace {

// The running controller; the slot holds one reference.
UAutoCompleteController* gAutoComplete = nullptr;

constexpr uint64 kSuggestionViewStyle = UMatrixView::kClose | UMatrixView::kExclusive | UMatrixView::kSelect
    | UMatrixView::kHLines | UScrollView::kAutoHideVertical | UScrollView::kVScroll;
// An edit whose top lies below this share of the screen height gets its popup above.
constexpr double kLowerPartShare = 1.5;

// Left and top move in, right and bottom out of bounds; no edge passes the opposite one.
void autoCompleteClip(URect& frame, const URect& bounds)
{
    // With bounds from 30, a list spanning -400 to 800 becomes 30 to 800. Right and bottom are
    // compared with the left and top already moved, so the order matters: a frame wholly outside
    // ends with zero width or height, not a negative one.
    frame.left = std::max(frame.left, bounds.left);
    frame.top = std::max(frame.top, bounds.top);
    frame.right = std::max(std::min(frame.right, bounds.right), frame.left);
    frame.bottom = std::max(std::min(frame.bottom, bounds.bottom), frame.top);
}

URect autoCompleteScreen()
{
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->getScreenRect() : URect();
}

// Where the popup may reach.
URect autoCompleteBounds()
{
    URect bounds = autoCompleteScreen();
    bounds.inset(UAutoCompleteController::kScreenInset);
    return bounds;
}

bool autoCompleteShift()
{
    IViewEventController* controller = viewEventController();
    return controller && (controller->getModifierState() & UKeyCode::kShift);
}

// Posting and cancelling both convert through here, so the messenger gets the same CmObject
// pointer for both.
CmObject* autoCompleteReceiver(UAutoCompleteController* controller)
{
    return controller;
}

} // namespace

UAutoCompleteController::UAutoCompleteController(UTextEdit* edit, FObjectDescriptionList* candidates,
    IAutoCompleteSource* source)
    : m_edit(edit)
    , m_candidates(OPtr<FObjectDescriptionList>(candidates, Adopt))
    , m_source(source)
{
    QM_ASSERT(edit, "an auto-complete controller serves a text edit");
}

// The shared list still names the other controller as its own, which is how closePopup tells a
// copy from the opener.
UAutoCompleteController::UAutoCompleteController(const UAutoCompleteController& other)
    : FController(other)
    , m_edit(other.m_edit)
    , m_candidates(other.m_candidates)
    , m_suggestions(other.m_suggestions)
    , m_source(other.m_source)
    , m_popup(other.m_popup)
    , m_list(other.m_list)
    , m_above(other.m_above)
{
}

UAutoCompleteController::~UAutoCompleteController()
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(autoCompleteReceiver(this));
    closePopup();
}

int32 UAutoCompleteController::handleMessage(FMessage& message)
{
    if (!message.isMessage(kSearchStringChanged))
        return FController::handleMessage(message);
    update();
    return 1;
}

// Keys

bool UAutoCompleteController::handleKey(const UKeyCode& key)
{
    switch (key.virtualKey) {
    case UKeyCode::kReturnKey:
    case UKeyCode::kEnterKey: {
        // Without a popup the key stays the edit's. With one it is consumed even when no row is
        // selected.
        if (!m_popup)
            return false;
        UMatrixView* view = m_list ? m_list->getView() : nullptr;
        if (int32 row = view ? view->getSelectedIndex() : -1; row >= 0)
            commit(row);
        return true;
    }
    case UKeyCode::kEndKey:
    case UKeyCode::kHomeKey:
    case UKeyCode::kUpKey:
    case UKeyCode::kDownKey:
    case UKeyCode::kPageUpKey:
    case UKeyCode::kPageDownKey:
        return moveInList(key);
    default:
        // The edit has not taken the key yet: typing c after "ab", getText would still answer "ab"
        // here. Returning false lets the edit take it, and the posted update then reads "abc".
        if (FMessenger* messenger = FMessenger::instance())
            messenger->postMessage(autoCompleteReceiver(this), new FMessage(kSearchStringChanged));
        return false;
    }
}

bool UAutoCompleteController::moveInList(const UKeyCode& key)
{
    // With Shift held, the key is left to the edit even while the popup is open.
    if (!m_popup || autoCompleteShift())
        return false;
    UMatrixView* view = m_list ? m_list->getView() : nullptr;
    if (!view)
        return false;
    IPtr<UAutoCompleteController> keep = this;
    // The edit keeps the keyboard, so the list's view would not get this key by itself; it is
    // handed over directly.
    view->getMatrixClient()->onKeyDown(key);
    showSelected();
    return true;
}

void UAutoCompleteController::showSelected()
{
    // Showing a name posts no update, so the list keeps the matches of the typed text while the
    // user moves through it. With no row selected the lookup gives null and the edit's text stays.
    UMatrixView* view = m_list ? m_list->getView() : nullptr;
    IObjectDescription* suggestion = view ? m_list->getSuggestion(view->getSelectedIndex()) : nullptr;
    if (suggestion)
        m_edit->setText(suggestion->getName());
}

void UAutoCompleteController::commit(int32 row)
{
    // Dropping the focus view ends the editing, which closes this controller; the two references
    // keep it and the suggestion alive until the return. The focus goes last, so that the edit
    // already holds the chosen text and the source has been told.
    IPtr<UAutoCompleteController> keep = this;
    IPtr<IObjectDescription> suggestion = m_list ? m_list->getSuggestion(row) : nullptr;
    if (!suggestion)
        return;
    m_edit->setText(suggestion->getName());
    if (m_source && suggestion->getObject())
        m_source->candidateChosen(suggestion->getObject());
    if (UDesktop* desktop = UDesktop::instance())
        desktop->dropFocusView();
}

// The update after a key

void UAutoCompleteController::update()
{
    IPtr<UAutoCompleteController> keep = this;
    // A popup already on its way out is let go first, so that the code below opens a new one
    // instead of refilling it.
    if (m_popup && m_popup->isClosing())
        closePopup();
    String text;
    m_edit->getText(text);
    OPtr<IStringMatcher> matcher = adoptRef(createStringMatcher(text.wideText()));
    // Each update matches against the full candidates, not the previous matches, so deleting a
    // character brings suggestions back.
    m_suggestions = matcher ? OPtr<IStringMatchList>(matcher->createMatchList(m_candidates.get()), Adopt) : nullptr;
    // Empty text closes the popup whatever the matcher finds. The controller stays in its slot,
    // and the next key can open the popup again.
    if (!m_suggestions || m_suggestions->getCount() == 0 || text.isEmpty()) {
        closePopup();
        return;
    }
    if (m_popup) {
        // The column widths must be set before resizePopup, which takes the popup's width from
        // their total.
        m_list->setSuggestions(m_suggestions);
        int32 width0 = 0;
        int32 width1 = 0;
        m_list->measureColumns(width0, width1);
        m_list->setColumnWidths(width0, width1);
        resizePopup();
    } else {
        openPopup();
    }
    m_popup->show();
}

URect UAutoCompleteController::editOnScreen() const
{
    UPoint corner(0, 0);
    m_edit->clientToScreen(corner);
    const URect& client = m_edit->getClientRect();
    return URect(corner.x, corner.y, corner.x + width(client), corner.y + height(client));
}

void UAutoCompleteController::openPopup()
{
    m_list = adoptRef(new UAutoCompleteList(this, m_suggestions));
    OPtr<UColumnList> columns = adoptRef(new UColumnList);
    columns->addColumn(kInitialColumnWidth, String(), 0);
    columns->addColumn(kInitialColumnWidth, String(), 0);
    const int32 rows = m_list->getSuggestionCount();
    // The view takes over a reference to the list and the columns.
    m_list->addRef();
    OPtr<UMatrixView> view = adoptRef(new UMatrixView(URect(0, 0, 2 * kInitialColumnWidth, kRowHeight * rows),
        kSuggestionViewStyle, m_list.get(), columns.take(), 0, 0));
    view->setRowHeight(kRowHeight);
    view->setAttach(UView::kAttachMask);
    int32 width0 = 0;
    int32 width1 = 0;
    m_list->measureColumns(width0, width1);
    m_list->setColumnWidths(width0, width1);
    if (rows > 0)
        view->select(0);

    const URect edit = editOnScreen();
    // On a screen 1080 high the limit is 1080 / 1.5 = 720. An edit with its top at 800 and 5 rows
    // gets a popup from 700 to 800, ending at the edit's top; one with its top at exactly 720
    // still gets it below.
    m_above = edit.top > height(autoCompleteScreen()) / kLowerPartShare;
    const int32 top = m_above ? edit.top - kRowHeight * rows : edit.bottom;
    URect frame(edit.left, top, edit.left + width0 + width1, top + kRowHeight * rows);
    // A long list scrolls inside the screen, as it does when it changes size.
    autoCompleteClip(frame, autoCompleteBounds());
    // The view takes the clipped size, not the full height of its rows. Later resizePopup sets the
    // window's size alone.
    view->setSize(URect(0, 0, width(frame), height(frame)), false);
    m_popup = adoptRef(new UPopupWindow(&frame, UWindow::kNoActivate, nullptr));
    m_popup->setPopupFlags(UPopupWindow::kCloseOnDeactivate, true);
    m_popup->addSubview(view.take());
}

void UAutoCompleteController::resizePopup()
{
    UMatrixView* view = m_list->getView();
    const int32 rows = m_list->getSuggestionCount();
    URect frame = m_popup->getFrame();
    frame.right = frame.left + (view ? view->getColumnList()->getTotalWidth() : 0);
    // The edge next to the edit stays put. Going from 5 rows to 2, a popup above from 700 to 800
    // shrinks to 760 to 800, while one below keeps its top.
    if (m_above)
        frame.top = frame.bottom - kRowHeight * rows;
    else
        frame.bottom = frame.top + kRowHeight * rows;
    autoCompleteClip(frame, autoCompleteBounds());
    m_popup->setSize(frame, true);
}

void UAutoCompleteController::closePopup()
{
    // A copy shares the popup of the controller that opened it and leaves it alone.
    const bool opened = m_list && m_list->getController() == this;
    // The list may outlive this controller through the view's reference, so its plain pointer back
    // is cleared before anything is closed.
    if (opened)
        m_list->forgetController();
    m_list = nullptr;
    // The member is emptied before closeNow, so code reached from the closing finds no popup here
    // and cannot close it twice.
    UPopupWindow* popup = m_popup.take();
    if (!popup)
        return;
    if (!opened) {
        popup->release();
        return;
    }
    popup->closeNow();
    // A click on the list may have ended here: the window goes after the idle pass.
    if (IdlePass* idle = IdlePass::instance())
        idle->releaseLater(popup);
    else
        popup->release();
}

// The text edit's hooks

UAutoCompleteController* UAutoCompleteController::running()
{
    return gAutoComplete;
}

void UAutoCompleteController::closeAutoComplete()
{
    // The slot is cleared before the release, which may destroy the controller and close its
    // popup; code run from there already sees no running controller.
    if (UAutoCompleteController* controller = std::exchange(gAutoComplete, nullptr))
        controller->release();
}

bool UAutoCompleteController::autoCompleteKey(UTextEdit& edit, const UKeyCode& key)
{
    if (key.virtualKey == UKeyCode::kEscapeKey) {
        closeAutoComplete();
        return false;
    }
    if (gAutoComplete) {
        IPtr<UAutoCompleteController> keep = gAutoComplete;
        return keep->handleKey(key);
    }
    UValue* value = edit.getValueObject();
    CmObject* target = value ? value->getTarget() : nullptr;
    IAutoCompleteSource* found = nullptr;
    if (!target || target->queryInterface(IAutoCompleteSource::iid, reinterpret_cast<void**>(&found)) != kResultOk
        || !found)
        return false;
    OPtr<IAutoCompleteSource> source(found, Adopt);
    // The candidates are collected once per controller. Changes in the source show up only after
    // this one has ended and a later key starts another.
    OPtr<FObjectDescriptionList> candidates = adoptRef(new FObjectDescriptionList);
    source->collectCandidates(*candidates);
    // The new object's first reference belongs to the slot, and closeAutoComplete gives it back.
    // The controller stays even if this first key opens nothing, as with Down.
    gAutoComplete = new UAutoCompleteController(&edit, candidates.take(), source.get());
    IPtr<UAutoCompleteController> keep = gAutoComplete;
    return keep->handleKey(key);
}

bool UAutoCompleteController::autoCompleteWheel(FMessage& message)
{
    UPopupWindow* popup = gAutoComplete ? gAutoComplete->getPopup() : nullptr;
    if (!popup || !message.isMessage("Wheel"))
        return false;
    UViewClassFilter matrices("UMatrixView");
    UView* list = popup->findSubview(matrices, true);
    return list && list->handleMessage(message) != 0;
}

} // namespace Quillmark
