#include "ui/controls/keycommands/UKeyCommandMemo.h"

#include "base/core/object/OPtr.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

constexpr int32 kTitleFont = UScheme::kLabelFont;
constexpr int32 kKeyFont = UScheme::kSmallDataFont;

const char16* translated(const String& text)
{
    return TranslationTable::translateText(text.wideText());
}

UFont schemeFont(UScheme* scheme, int32 index, StandardColor color)
{
    UFont font = scheme ? scheme->getFont(index) : UFont();
    font.setColor(UColor(color));
    return font;
}

int32 heldModifiers()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getModifierState() : 0;
}

} // namespace

UKeyCommandMemo::UKeyCommandMemo(const URect& rect, const char16* name)
    : UControl(rect, name, nullptr, 0)
{
}

UKeyCommandMemo::UKeyCommandMemo(const URect& rect, const char8* category, const char8* commandName,
    const char16* name)
    : UControl(rect, name, nullptr, 0)
{
    if (GCommandManager* manager = GCommandManager::instance())
        m_command = manager->findCommand(category, commandName);
}

UKeyCommandMemo::UKeyCommandMemo(const URect& rect, GCommand* command, const char16* name)
    : UControl(rect, name, nullptr, 0)
    , m_command(command)
{
}

UKeyCommandMemo::UKeyCommandMemo(const UKeyCommandMemo& other)
    : UControl(other)
    , m_command(other.m_command)
    , m_title(other.m_title)
{
}

UKeyCommandMemo::~UKeyCommandMemo() = default;

int32 UKeyCommandMemo::handleMessage(FMessage& message)
{
    if (message.name() == "Wheel")
        return 0;
    return UControl::handleMessage(message);
}

bool UKeyCommandMemo::keyText(String& text) const
{
    GCommandManager* manager = GCommandManager::instance();
    if (!m_command || !manager)
        return false;
    return manager->getKeyText(m_command->getCategory().narrowText(), m_command->getName().narrowText(), text);
}

bool UKeyCommandMemo::draw(const URect& update)
{
    {
        UDrawPort port(this);
        Rect area(0, 0, getWidth(), getHeight());
        port.setPen(UPen(kGray50));
        port.moveTo(Point(area.left, area.bottom - 1));
        port.lineTo(Point(area.right, area.bottom - 1));

        UScheme* scheme = getScheme();
        port.setFont(schemeFont(scheme, kTitleFont, kBlack));
        port.drawString(m_title.wideText(), area, Graphics::kAlignLeft, 0);

        String keys(u"");
        if (keyText(keys)) {
            keys.removeChars(u"()");
            port.setFont(schemeFont(scheme, kKeyFont, kBlack));
            port.drawString(keys.wideText(), area, Graphics::kAlignRight, 0);
        } else {
            port.setFont(schemeFont(scheme, kKeyFont, kGray70));
            port.drawString(TranslationTable::translateText(kNotAssigned), area, Graphics::kAlignRight, 0);
        }
    }
    return UView::draw(update);
}

bool UKeyCommandMemo::autoSize(int32, int32)
{
    UScheme* scheme = getScheme();
    UFont titleFont = schemeFont(scheme, kTitleFont, kBlack);
    UFont keyFont = schemeFont(scheme, kKeyFont, kBlack);
    String keys(u"");
    int32 keyWidth = keyText(keys) ? keyFont.getStringWidth(keys.wideText())
                                   : keyFont.getStringWidth(TranslationTable::translateText(kNotAssigned));
    int32 width = kTextGap + titleFont.getStringWidth(m_title.wideText()) + keyWidth;
    const URect& frame = getFrame();
    URect sized(frame.left, frame.top, frame.left + width, frame.bottom);
    UWindow* window = getWindow();
    UView* parent = getParent();
    if (window && window->getPlatformWindow() && parent)
        return parent->resizeSubview(this, sized, true);
    return setSize(sized, true);
}

bool UKeyCommandMemo::attached(UView* parent)
{
    GCommandManager* manager = GCommandManager::instance();
    if (!m_command && manager) {
        String name = attributeText(kCommandName);
        String category = attributeText(kCommandCategory);
        m_command = manager->findCommand(category.narrowText(), name.narrowText());
    }
    if (m_title.isEmpty() && m_command) {
        m_title.assign(translated(m_command->getCategory()));
        m_title.append(u" - ");
        m_title.append(translated(m_command->getName()));
    }
    autoSize(0, 0);
    return UControl::attached(parent);
}

bool UKeyCommandMemo::onMouseDown(UPoint&)
{
    if (!m_command)
        return true;
    GCommandManager* manager = GCommandManager::instance();
    bool listed = manager
        && manager->isListedCommand(m_command->getCategory().narrowText(), m_command->getName().narrowText());
    if (listed && heldModifiers() == 0)
        return true;
    m_command->remember();
    openEditor();
    return true;
}

void UKeyCommandMemo::openEditor()
{
    UWindow* window = getWindow();
    if (!window || !window->isTypeOf("UPopupWindow", true)) {
        OPtr<GCommand> editor = adoptRef(new GCommand(kEditorCategory, kEditorCommand, nullptr, UKeyCode(), nullptr));
        editor->perform(0);
        return;
    }
    GCommandManager* manager = GCommandManager::instance();
    FMessenger* messenger = FMessenger::instance();
    if (manager && messenger) {
        OPtr<FMessage> message = adoptRef(new FMessage(GCommand::kPerformAction));
        message->setObject(GCommand::kActionAttribute, new GAction(kEditorCategory, kEditorCommand), true);
        messenger->postMessage(static_cast<CmObject*>(manager), message.take(), false, 1);
    }
    IPtr<UWindow> keepAlive(window);
    window->close();
}

} // namespace Quillmark
