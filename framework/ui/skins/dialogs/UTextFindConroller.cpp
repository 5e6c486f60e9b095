/*
 * Runs a find window over one text editor buffer, with a history of searched texts and two match
 * options kept in the preferences. The constructor loads these and picks a first search text;
 * openWindow then builds the window with this object as its controller. From there notify turns
 * value changes into search or close, and handleMessage moves the focus. close writes the history
 * and options back. Window and editor view are looked up at each use instead of being stored, and
 * either may be absent.
 */
#include "ui/skins/dialogs/UTextFindConroller.h"

#include "base/core/templates/Buffer.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/text/CmString.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"
#include "ui/controls/texteditor/UTextEditorView.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controls/IPlatformTextEditor.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

// The template as the skin text of a description of its own.
constexpr const char8* kFindTemplateText
    = "<skin><templates><template name=\"FindTextDialog\" title=\"Find\" style=\"panelstyle|rememberpos|focusnavigation\" "
      "size=\"50,50,320,90\"> <font name=\"label\"> <control class=\"combobox\" name=\"findText\" menu=\"history\" "
      "size=\"10,10,200,20\" style=\"border\" just=\"left\" /> </font> <button name=\"findNext\" title=\"Find Next\" "
      "size=\"230,10,80,scheme.buttonheight\" attach=\"left\"/> <button name=\"close\" title=\"Close\" "
      "size=\"230,findNext.bottom+5,80,scheme.buttonheight\" attach=\"left\"/> <checkbox name=\"matchCase\" "
      "title=\"Match case\" size=\"10,40,10,20\" attach=\"left\"/> <checkbox name=\"matchWholeWord\" "
      "title=\"Match whole word\" size=\"10,60,10,20\" attach=\"left\"/> </template></templates></skin>";

// The buffer's view as the editor view it is (only UTextEditorView links itself).
UTextEditorView* editorViewOf(UTextEditorBuffer& buffer)
{
    return static_cast<UTextEditorView*>(buffer.getView());
}

// The selected text of the view when it holds fewer than kMaxSelectionChars characters.
bool shortSelection(UTextEditorView& view, String& text)
{
    Buffer selected;
    if (!view.getSelectedText(selected))
        return false;
    const auto* units = reinterpret_cast<const char16*>(selected.getData());
    uint32 count = selected.getFillSize() / sizeof(char16);
    uint32 length = 0;
    // The fill size is in bytes, so 10 bytes are 5 units, and c, a, t, 0, 0 give a length of 3.
    // The count is tested first, so a text without a terminator is not read past its end.
    while (length < count && units[length] != 0)
        ++length;
    // A selection of exactly kMaxSelectionChars units is already too long.
    if (length == 0 || length >= uint32(UTextFindConroller::kMaxSelectionChars))
        return false;
    text.assign(units, int32(length), false);
    return true;
}

} // namespace

// The buffer must not be null, since its view is asked for below. Without a preferences section
// the controller still works, with an empty history and the options at their initial values.
UTextFindConroller::UTextFindConroller(UTextEditorBuffer* buffer, const char8* settingsName)
    : m_buffer(buffer)
    , m_values(adoptRef(new UValueContainer))
    , m_settingsName(settingsName ? settingsName : "")
{
    QM_ASSERT(buffer, "a find controller needs its buffer");
    FDefaults* section = FDefaultPool::global().getDefaults(m_settingsName.narrowText(), 0, true);
    if (section) {
        // m_history is the very list held by the preferences section, not a copy. close refills it
        // in place, which is why setObject is needed only for a newly made list.
        m_history = static_cast<CmLinkedList*>(section->getObject(kHistoryKey, "CmLinkedList"));
        if (!m_history) {
            m_history = new CmLinkedList;
            m_history->setOwnership(CmContainer::kOwned);
            section->setObject(kHistoryKey, m_history);
        }
    }
    UStringValue* findText = m_values->addStringValue(this, kFindTextTag, "findText");
    m_values->addValue(this, kFindNextTag, "findNext");
    m_values->addValue(this, kCloseTag, "close");
    UValue* matchCase = m_values->addValue(this, kMatchCaseTag, "matchCase");
    UValue* wholeWord = m_values->addValue(this, kMatchWholeWordTag, "matchWholeWord");
    UStringListValue* history = m_values->addStringListValue(this, kHistoryTag, "history");
    if (section) {
        matchCase->setValue(section->getInt(kMatchCaseKey));
        wholeWord->setValue(section->getInt(kMatchWholeWordKey));
    }
    // Entries that are not strings are skipped and do not count towards kMaxHistory.
    for (int32 i = 0; m_history && i < m_history->count() && history->countStrings() < kMaxHistory; ++i) {
        CmObject* item = m_history->at(i);
        if (item && item->isTypeOf("CmString", true))
            history->addString(static_cast<CmString*>(item)->wideText());
    }
    // A short selection in the editor wins over the history; otherwise the latest search is
    // offered, which is at index 0 because search puts new texts in front.
    UTextEditorView* view = editorViewOf(*m_buffer);
    String selection;
    if (view && shortSelection(*view, selection))
        findText->setString(selection.wideText());
    else if (history->countStrings() > 0)
        findText->setString(history->getString(0));
    UEventHandlerRegistry::addHandler(&m_keyHandler);
}

UTextFindConroller::~UTextFindConroller()
{
    // The registry and the messenger hold plain pointers to this object or its member. A key event
    // or a posted focus request that arrived after destruction would reach freed memory.
    UEventHandlerRegistry::removeHandler(&m_keyHandler);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
}

UValue* UTextFindConroller::findValue(const char8* name)
{
    return m_values->findValue(name);
}

CmObject* UTextFindConroller::getObject(const char8* name)
{
    // The find values come first, so they hide an object of the same name in the base controller.
    if (UValue* value = m_values->findValue(name))
        return value;
    return FController::getObject(name);
}

// Null while no window with this controller is known to the desktop, so callers must test the
// result. The const_cast only serves the lookup's parameter type.
UWindow* UTextFindConroller::findWindow() const
{
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->findWindowByController(static_cast<CmObject*>(const_cast<UTextFindConroller*>(this))) : nullptr;
}

UWindow* UTextFindConroller::openWindow(UWindow* parent, const char8* templateName)
{
    UIWizard* wizard = UIWizard::current();
    if (!wizard)
        return nullptr;
    if (!templateName) {
        // The built-in template is added only if the description has none of that name. A template
        // supplied by the skin therefore takes precedence, and opening again does not add the text
        // twice.
        if (!wizard->getDescription()->findTemplate(kTemplateName))
            wizard->addDescriptionText(kFindTemplateText, int32(std::strlen(kFindTemplateText)));
        templateName = kTemplateName;
    }
    OPtr<UView> view = wizard->createView(templateName, this);
    if (!view || !view->isTypeOf("UBaseView", true))
        return nullptr;
    auto* base = static_cast<UBaseView*>(view.get());
    // The window's state is stored under the same name as the search settings, so find controllers
    // with different settings names keep separate states.
    base->setStateKey(m_settingsName);
    IPtr<UBaseView> keep(base);
    return base->setWindowType(UBaseView::kPopupWindow, false, true, parent);
}

// Searches depth first and returns the first control that is bound to the find text and also wants
// the focus; a control that merely displays the value is passed over.
UControl* UTextFindConroller::findTextControl(UView& view, bool shownOnly) const
{
    UValue* findText = m_values->getValueByTag(kFindTextTag);
    for (int32 i = 0; i < view.getSubviewCount(); ++i) {
        UView* child = view.getSubviewAt(i);
        // A hidden view is skipped together with all its children.
        if (shownOnly && !child->isShown())
            continue;
        if (child->isTypeOf("UControl", true)) {
            auto* control = static_cast<UControl*>(child);
            if (control->getValueObject() == findText && control->wantsFocus())
                return control;
        }
        if (UControl* inner = findTextControl(*child, shownOnly))
            return inner;
    }
    return nullptr;
}

// Does nothing for an empty text or a buffer without a view, and then leaves the history as it was
// too.
void UTextFindConroller::search()
{
    auto* findText = static_cast<UStringValue*>(m_values->getValueByTag(kFindTextTag));
    String text(findText->getString());
    UTextEditorView* view = editorViewOf(*m_buffer);
    if (text.isEmpty() || !view)
        return;
    auto* history = static_cast<UStringListValue*>(m_values->getValueByTag(kHistoryTag));
    int32 known = history->indexOfString(text.wideText());
    // Removing the old entry first keeps each text once and moves it to the front: with a, b, c a
    // search for b gives b, a, c.
    if (known >= 0)
        history->removeAt(known);
    history->prepend(text.wideText());
    int32 flags = 0;
    if (m_values->getValueByTag(kMatchCaseTag)->getValue() != 0)
        flags |= IPlatformTextEditor::kMatchCase;
    if (m_values->getValueByTag(kMatchWholeWordTag)->getValue() != 0)
        flags |= IPlatformTextEditor::kWholeWord;
    view->find(text.wideText(), flags);

    // The focus goes back to the text field so that the user can type the next search. It is
    // requested by a posted message, handled in handleMessage, instead of being moved in the
    // middle of the value notification that led here.
    UWindow* window = findWindow();
    UControl* field = window ? findTextControl(*window, true) : nullptr;
    FMessenger* messenger = FMessenger::instance();
    if (!field || !messenger)
        return;
    OPtr<FMessage> request = adoptRef(new FMessage(kRequestFocus));
    // The message holds the field, which a window closed before the delivery would
    // otherwise free; a field out of its window takes no focus.
    field->addRef();
    request->setObject("view", field, true);
    messenger->postMessage(static_cast<CmObject*>(this), request.take(), false, 0);
}

void UTextFindConroller::close()
{
    UWindow* window = findWindow();
    if (!window)
        return;
    // The close is deferred, so the values can still be read below.
    window->deferClose();
    auto* history = static_cast<UStringListValue*>(m_values->getValueByTag(kHistoryTag));
    // The stored list is emptied before the copy, otherwise the old entries would remain beside
    // the new ones. Ownership is set again because a list that came from the preferences did not
    // get it in the constructor.
    if (m_history) {
        m_history->removeAll();
        m_history->setOwnership(CmContainer::kOwned);
        history->copyStringsTo(*m_history);
    }
    if (FDefaults* section = FDefaultPool::global().getDefaults(m_settingsName.narrowText(), 0, true)) {
        section->setInt(kMatchCaseKey, m_values->getValueByTag(kMatchCaseTag)->getValue());
        section->setInt(kMatchWholeWordKey, m_values->getValueByTag(kMatchWholeWordTag)->getValue());
    }
}

void UTextFindConroller::notify(CmObject* sender, int32 message)
{
    if (message != UValue::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    switch (value->getTag()) {
    case kFindTextTag:
        // Any change of the text starts a search, without a look at a number, unlike the buttons
        // below.
        search();
        break;
    case kFindNextTag:
        // Only the press counts; the button's return to 0 is a change as well and would search
        // twice.
        if (value->getValue() != 0)
            search();
        break;
    case kCloseTag:
        if (value->getValue() != 0)
            close();
        break;
    // The match options and the history need no action here: search and close read them when they
    // run.
    default:
        break;
    }
}

int32 UTextFindConroller::handleMessage(FMessage& message)
{
    // Answers 1 only for the same buffer object, which lets the sender recognize the find window
    // that belongs to a given buffer.
    if (message.isMessage("ModelCompare"))
        return message.getObject("Model") == static_cast<CmObject*>(m_buffer.get()) ? 1 : 0;
    if (message.isMessage(kRequestFocus)) {
        // The view travels in the message that search posted, so it is checked for presence and
        // type before the cast.
        CmObject* view = message.getObject("view");
        if (view && view->isTypeOf("UView", true))
            static_cast<UView*>(view)->takeFocus();
        return 1;
    }
    if (message.isMessage("Before Open")) {
        CmObject* window = message.getObject("Window");
        // Hidden controls are accepted here, since the window is not open yet; search asks for
        // shown ones only.
        UControl* field = window && window->isTypeOf("UView", true) ? findTextControl(*static_cast<UView*>(window), false)
                                                                    : nullptr;
        if (field)
            field->takeFocus();
        return 1;
    }
    return 0;
}

bool UTextFindConroller::KeyHandler::onKeyDown(const UKeyCode& key)
{
    // Only a bare Esc is handled; with a modifier such as Shift the key passes on to others.
    if (key.virtualKey != UKeyCode::kEscapeKey || key.modifiers != 0)
        return false;
    UWindow* window = m_owner.findWindow();
    // The handler is registered for the controller's whole life, so without a window the key must
    // stay free for others.
    if (!window)
        return false;
    window->deferClose();
    return true;
}

} // namespace Quillmark
