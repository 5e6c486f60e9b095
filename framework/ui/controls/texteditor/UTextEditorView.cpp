/*
 * Binds a platform text editor to a value and carries text, font and colour between them. The
 * editor is looked up anew for each operation, so font and colour are also kept in members and
 * handed over in attached, followed by the text. loadFromValue and storeToValue work on the buffer
 * directly when the value has one, and through a String or a temporary buffer otherwise. A key
 * goes from onKeyDown to the native editor, back into onKeyDown and so to handleKey, before
 * anything is typed.
 */
#include "ui/controls/texteditor/UTextEditorView.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/text/TranslationTable.h"
#include "base/core/object/IPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/controls/texteditor/UTextEditorValue.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/controls/IPlatformTextEditor.h"
#include "ui/views/controls/MsTextEditorView.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"

#include <iterator>
#include <vector>

namespace Quillmark {

namespace {

struct CommandName {
    const char8* category;
    const char8* name;
};

// Handed to the key-command manager before anything else.
constexpr CommandName kManagerCommands[] = { { "Edit", "Find" }, { "Edit", "Find Next" }, { "File", "Save" } };
// Handed to the platform editor by their names.
constexpr CommandName kEditCommands[] = { { "Edit", "Undo" }, { "Edit", "Redo" }, { "Edit", "Copy" },
    { "Edit", "Paste" }, { "Edit", "Cut" }, { "Edit", "Select All" }, { "Edit", "Select None" } };

// Built on first use, so addCommand also works while other static objects are being set up. All
// views share the list.
std::vector<OPtr<GCommand>>& extraCommands()
{
    static std::vector<OPtr<GCommand>> commands;
    return commands;
}

// The key commands bound to the command, appended to keys.
void collectKeys(const char8* category, const char8* name, CmArray& keys)
{
    if (GCommandManager* manager = GCommandManager::instance())
        manager->getKeys(category, name, keys);
}

bool sameKey(CmObject* keyCommand, const UKeyCode& key)
{
    return static_cast<GKeyCommand*>(keyCommand)->getKey().isEqual(key);
}

// The control holds the only reference to a value it makes.
IPtr<UValue> valueOn(UTextEditorBuffer* buffer)
{
    OPtr<UValue> value = adoptRef(new UTextEditorValue(buffer));
    return IPtr<UValue>(value.get());
}

} // namespace

OPtr<IPlatformTextEditor> UTextEditorView::editorOf(const UPlatformControl& view)
{
    IPlatformControl* control = view.getPlatformControl();
    void* editor = nullptr;
    if (!control || control->queryInterface(IPlatformTextEditor::iid, &editor) != kResultOk)
        return nullptr;
    // queryInterface has already counted a reference for the caller; adopting it lets OPtr release
    // it without counting a second.
    return OPtr<IPlatformTextEditor>(static_cast<IPlatformTextEditor*>(editor), Adopt);
}

UTextEditorView::UTextEditorView(const URect& frame, UTextEditorBuffer* buffer, uint32 style)
    : UPlatformControl(frame, nullptr, valueOn(buffer), style)
{
    if (buffer)
        buffer->detectUtf8();
    initDefaults();
}

UTextEditorView::UTextEditorView(const URect& frame, UValue* value, uint32 style)
    : UPlatformControl(frame, nullptr, value ? IPtr<UValue>(value) : valueOn(nullptr), style)
{
    initDefaults();
}

// The cast picks the buffer constructor; a bare nullptr would fit the UValue one equally well.
UTextEditorView::UTextEditorView(const URect& frame, uint32 style)
    : UTextEditorView(frame, static_cast<UTextEditorBuffer*>(nullptr), style)
{
}

// The buffer's registered view is left as it is, because the buffer is shared with other through
// the value. m_inEditor starts false even when other is copied during a key press.
UTextEditorView::UTextEditorView(const UTextEditorView& other)
    : UPlatformControl(other)
    , m_findText(other.m_findText)
    , m_findFlags(other.m_findFlags)
    , m_font(other.m_font)
    , m_background(other.m_background)
{
    setWantsFocus(true);
}

UTextEditorView::~UTextEditorView()
{
    // The buffer can outlive this view and may meanwhile have been given to another one, whose
    // registration must stay.
    UTextEditorBuffer* buffer = getBuffer();
    if (buffer && buffer->getView() == this)
        buffer->clearView();
}

void UTextEditorView::initDefaults()
{
    IViewApplication* application = viewApplication();
    if (UScheme* scheme = application ? application->getDefaultScheme() : nullptr) {
        m_font = scheme->getFont(UScheme::kListFont);
        m_background = scheme->getColor(UScheme::kListBack);
    }
    // Set after the scheme's font, so the scheme's size is replaced; without a scheme the default
    // font gets this size too.
    m_font.setSize(kFontSize);
    if (UTextEditorBuffer* buffer = getBuffer())
        buffer->setView(this);
    setWantsFocus(true);
}

UTextEditorBuffer* UTextEditorView::getBuffer() const
{
    UTextEditorValue* value = UTextEditorValue::cast(getValueObject());
    return value ? value->getBuffer() : nullptr;
}

// Order matters: storing needs the old buffer still in the value, and the old buffer must forget
// this view before the value drops its reference to it. With a null buffer the value has no text
// to give, so the editor is loaded with an empty one.
bool UTextEditorView::setBuffer(UTextEditorBuffer* buffer, bool storeFirst)
{
    UTextEditorValue* value = UTextEditorValue::cast(getValueObject());
    if (!value)
        return false;
    if (storeFirst)
        storeToValue();
    if (UTextEditorBuffer* old = value->getBuffer(); old && old->getView() == this)
        old->clearView();
    value->setBuffer(buffer);
    if (buffer)
        buffer->setView(this);
    loadFromValue();
    return true;
}

void UTextEditorView::loadFromValue()
{
    UValue* value = getValueObject();
    UTextEditorValue* editorValue = UTextEditorValue::cast(value);
    if (UTextEditorBuffer* buffer = editorValue ? editorValue->getBuffer() : nullptr) {
        buffer->detectUtf8();
        setText(buffer->getData(), buffer->isWide());
        // The cursor is a position in the text just set, so it cannot go first.
        setCursor(buffer->getCursor());
        return;
    }
    if (!value) {
        setText("", false);
        return;
    }
    String text;
    value->toText(text);
    if (text.isWideString())
        setText(text.wideText(), true);
    else
        setText(text.isEmpty() ? "" : text.narrowText(), false);
}

void UTextEditorView::storeToValue()
{
    UValue* value = getValueObject();
    if (!value)
        return;
    UTextEditorValue* editorValue = UTextEditorValue::cast(value);
    if (UTextEditorBuffer* buffer = editorValue ? editorValue->getBuffer() : nullptr) {
        getText(*buffer);
        buffer->setCursor(getCursor());
        // The buffer was filled without the value taking part, so its target is told here. Going
        // through value->setText instead would send kChanged to this view and load the same text
        // again.
        value->notifyTarget();
        return;
    }
    UTextEditorBuffer text(true);
    getText(text);
    // setText takes a pointer without a length, so the text must end in a zero.
    text.put(char16(0));
    value->setText(reinterpret_cast<const char16*>(text.getData()));
}

void UTextEditorView::setBackgroundColor(const UColor& colour)
{
    m_background = colour;
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->setBackgroundColor(colour);
}

void UTextEditorView::setFont(const UFont& font)
{
    m_font = font;
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->setFont(font);
}

void UTextEditorView::setText(const void* text, bool wide)
{
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->setText(text, wide);
}

void UTextEditorView::appendText(const char16* text)
{
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->appendText(text);
}

void UTextEditorView::getText(UTextEditorBuffer& buffer)
{
    // Emptied before the editor is asked for, so a detached view leaves the buffer empty rather
    // than with old text.
    buffer.setFillSize(0);
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->getText(buffer, buffer.isWide());
}

int32 UTextEditorView::getTextLength()
{
    OPtr<IPlatformTextEditor> editor = editorOf(*this);
    return editor ? editor->getTextLength() : 0;
}

void UTextEditorView::setSelection(int32 start, int32 end)
{
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->setSelection(start, end);
}

bool UTextEditorView::getSelection(int32& start, int32& end)
{
    OPtr<IPlatformTextEditor> editor = editorOf(*this);
    return editor && editor->getSelection(start, end);
}

bool UTextEditorView::getSelectedText(Buffer& buffer)
{
    OPtr<IPlatformTextEditor> editor = editorOf(*this);
    return editor && editor->getSelectedText(buffer, true);
}

void UTextEditorView::selectLine(int32 line)
{
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->selectLine(line);
}

void UTextEditorView::selectCurrentLine()
{
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->selectLine(editor->lineFromChar(editor->getCaret()));
}

void UTextEditorView::setCursor(int32 position)
{
    if (OPtr<IPlatformTextEditor> editor = editorOf(*this))
        editor->setCaret(position);
}

int32 UTextEditorView::getCursor()
{
    OPtr<IPlatformTextEditor> editor = editorOf(*this);
    return editor ? editor->getCaret() : 0;
}

bool UTextEditorView::find(const char16* text, int32 flags)
{
    m_findText.assign(text ? text : u"");
    m_findFlags = flags;
    return findNext();
}

// An empty search text, which is also what find makes of null, or a detached view gives false
// without an alert; one is shown when a search ran and failed.
bool UTextEditorView::findNext()
{
    OPtr<IPlatformTextEditor> editor = editorOf(*this);
    if (m_findText.isEmpty() || !editor)
        return false;
    bool found = editor->find(m_findText.wideText(), m_findFlags);
    if (!found)
        showAlert(TranslationTable::translateText(u"Text not found."), kAlertWarning, nullptr);
    return found;
}

void UTextEditorView::addCommand(const char8* category, const char8* name)
{
    extraCommands().push_back(adoptRef(new GCommand(category, name, nullptr, UKeyCode(), nullptr)));
}

void UTextEditorView::notify(CmObject* sender, int32 message)
{
    if (sender && sender == getValueObject() && message == UValue::kChanged)
        loadFromValue();
    UPlatformControl::notify(sender, message);
}

// Offers the manager just the keys bound to the listed commands and to those from addCommand; a
// key bound to some other command is left to the editor. Bindings are collected anew at each
// press, so a changed one counts at once. A key the manager declines gives false and goes on to
// the edit keys.
bool UTextEditorView::performManagerKey(const UKeyCode& key)
{
    CmArray keys;
    for (const CommandName& command : kManagerCommands)
        collectKeys(command.category, command.name, keys);
    for (const OPtr<GCommand>& command : extraCommands())
        collectKeys(command->getCategory().narrowText(), command->getName().narrowText(), keys);
    GCommandManager* manager = GCommandManager::instance();
    for (int32 i = 0; manager && i < keys.count(); ++i) {
        if (sameKey(keys.at(i), key) && manager->performKey(key))
            return true;
    }
    return false;
}

bool UTextEditorView::performEditKey(const UKeyCode& key)
{
    OPtr<IPlatformTextEditor> editor = editorOf(*this);
    if (!editor)
        return false;
    for (const CommandName& command : kEditCommands) {
        CmArray keys;
        collectKeys(command.category, command.name, keys);
        for (int32 i = 0; i < keys.count(); ++i) {
            // The first command in table order with this key decides: its result is returned even
            // when false, and later commands are not tried.
            if (sameKey(keys.at(i), key))
                return editor->editCommand(command.name);
        }
    }
    return false;
}

// Runs twice for one key press. The first call passes the key to the native editor with m_inEditor
// set; when the editor offers it back, the flag sends the second call to handleKey, whose false
// lets the editor type. Without the flag the two would call each other without end.
bool UTextEditorView::onKeyDown(const UKeyCode& key)
{
    MsTextEditorView* editor = nativeEditor();
    if (!editor || m_inEditor)
        return handleKey(key);
    // The editor offers the key back to this view first, then types with what is left.
    IPtr<UTextEditorView> self = this;
    // self holds the view during the call, since a command run by the key may release it and
    // m_inEditor is still written afterwards.
    m_inEditor = true;
    bool taken = editor->keyDown(key);
    m_inEditor = false;
    return taken;
}

MsTextEditorView* UTextEditorView::nativeEditor() const
{
    auto* native = static_cast<MsControl*>(getPlatformControl());
    return native && native->isTypeOf("MsTextEditorView", true) ? static_cast<MsTextEditorView*>(native) : nullptr;
}

bool UTextEditorView::handleKey(const UKeyCode& key)
{
    if (performManagerKey(key))
        return true;
    UValue* value = getValueObject();
    // Sent before the text changes, and for each key the manager did not take, edit keys included.
    if ((getStyle() & kTypingMessage) && value && value->getTarget()) {
        FMessage typing("TextEditTyping");
        typing.setObject("View", this, false);
        value->getTarget()->handleMessage(typing);
    }
    return performEditKey(key);
}

void UTextEditorView::onFocusLost()
{
    if (getStyle() & kStoreOnFocusLoss) {
        // Stored first, so that whoever hears of the change reads the new text from the value.
        storeToValue();
        changed(UValue::kChanged);
    }
    UPlatformControl::onFocusLost();
}

bool UTextEditorView::removed(UView* parent)
{
    // Must come before the base call takes the platform control away: storing without an editor
    // would empty the buffer. A style of 0x0C (0x4 | 0x8) stores both here and on focus loss.
    if (getStyle() & kStoreOnRemove)
        storeToValue();
    return UPlatformControl::removed(parent);
}

bool UTextEditorView::attached(UView* parent)
{
    if (!UPlatformControl::attached(parent) || !getPlatformControl())
        return false;
    // The setters reach the editor now that the platform control exists; what was set while
    // detached waited in m_font and m_background.
    setFont(m_font);
    setBackgroundColor(m_background);
    loadFromValue();
    return true;
}

} // namespace Quillmark
