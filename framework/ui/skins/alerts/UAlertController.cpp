/*
 * Drives the alert dialog: it supplies the template with values, conditions and views, and turns a
 * button press into the result that runAlert reads. The constructor adds a value for each button
 * that has a title and one for the not-again box, and the conditions let the template leave out
 * the rest. createView makes the message and icon, and verifyView puts titles on the controls.
 * Later changes of the values arrive in notify, which records the answer and closes the dialog.
 * Tags tie a value to its button throughout.
 */
#include "ui/skins/alerts/UAlertController.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/icons/IconFactory.h"
#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

TranslatableText okTitle { u"OK" };
TranslatableText notAgainWarning { u"Please, don't display this warning again." };
TranslatableText notAgainQuestion { u"Please, don't ask again." };
TranslatableText notAgainMessage { u"Please, don't show this message again." };

constexpr int32 kMessageTextStyle = 0x4001;
constexpr int32 kMessageMaxWidth = 800;

// These must match the button names in the alert template; the index is the button number minus 1.
const char8* const kButtonNames[] = { "button1", "button2", "button3" };

// The null test comes first because strcmp needs two real strings.
bool named(const char8* name, const char8* expected)
{
    return name && std::strcmp(name, expected) == 0;
}

} // namespace

UAlertController::UAlertController(int32 icon, const char16* message, UView* messageView, const char16* title1,
    const char16* title2, const char16* title3, bool* notAgain)
    : m_icon(icon)
    , m_message(message)
    , m_messageView(messageView)
    , m_titles { title1 ? title1 : okTitle.get(), title2, title3 }
    , m_notAgain(notAgain)
{
    // A null title1 has become OK by now, so the first button exists in every alert. A null title2
    // or title3 adds no value but shifts nothing: with titles 1 and 3 given, the answers are 1 and
    // 3.
    for (int32 index = 0; index < 3; ++index) {
        if (m_titles[index])
            addValue(this, kFirstButtonTag + index, kButtonNames[index]);
    }
    if (notAgain)
        addValue(this, kNotAgainTag, "notAgain");
}

CmObject* UAlertController::getObject(const char8* name)
{
    // Existing values come first. The message's text value is made on the first request, and later
    // requests find it here by its name instead of adding another.
    if (UValue* value = findValue(name))
        return value;
    if (!named(name, "message") || !m_message)
        return FController::getObject(name);
    UStringValue* text = addStringValue(nullptr, kMessageTag, "message");
    if (text)
        text->setString(m_message);
    return text;
}

bool UAlertController::checkCondition(const char8* name)
{
    if (!name)
        return false;
    if (named(name, "skipAddStandardButtons"))
        return true;
    // The presence of a value is the answer: the constructor added one for button 2 only if it had
    // a title. The tests for button 3 and the not-again box work the same way.
    if (named(name, "hasButton2"))
        return getValueByTag(kFirstButtonTag + 1);
    if (named(name, "hasButton3"))
        return getValueByTag(kFirstButtonTag + 2);
    if (named(name, "hasNotAgainOption"))
        return getValueByTag(kNotAgainTag);
    if (named(name, "hasMessageView"))
        return m_messageView;
    if (named(name, "isWarning"))
        return m_icon == kAlertWarning;
    if (named(name, "isQuestion"))
        return m_icon == kAlertQuestion;
    if (named(name, "isInformation"))
        return m_icon == kAlertInformation;
    return false;
}

UView* UAlertController::createView(UIElement* element)
{
    if (!element)
        return nullptr;
    const char8* name = element->getName().narrowText();
    if (named(name, "message"))
        return createMessageView(*element);
    if (named(name, "icon"))
        return createIconView(*element);
    return nullptr;
}

UView* UAlertController::createMessageView(UIElement& element)
{
    if (m_messageView) {
        // The receiver gets a reference of its own, as it does with a newly made view. Without it,
        // the receiver and this controller would both release the same one.
        m_messageView->addRef();
        return m_messageView.get();
    }
    // The cast is unchecked, so the template's "message" and "icon" elements must be view
    // elements, as they are in the built-in skin.
    const URect frame(static_cast<UIViewElement&>(element).getSize());
    auto* view = new UTextView(frame, m_message, kMessageTextStyle, nullptr, kMessageMaxWidth);
    UFont font;
    // A font given by the template element wins over the default scheme's message font. With
    // neither, the view keeps the font it was made with.
    if (element.getFont(font)) {
        view->setFont(font);
    } else if (IViewApplication* application = viewApplication()) {
        if (UScheme* scheme = application->getDefaultScheme())
            view->setFont(scheme->getFont(UScheme::kMessageFont));
    }
    return view;
}

UView* UAlertController::createIconView(UIElement& element)
{
    const char8* iconName = m_icon == kAlertWarning ? "kIconExclamation"
        : m_icon == kAlertQuestion                  ? "kIconQuestion"
                                                    : "kIconAsterisk";
    Graphics::IBitmap* image = IconFactory::instance()->createIcon(iconName);
    if (!image)
        return nullptr;
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(image));
    // Gives back the reference from createIcon once the bitmap object holds the image. Released
    // any earlier, the image could be gone before the bitmap is built.
    image->release();
    const URect area(static_cast<UIViewElement&>(element).getSize());
    // Centres the picture in the element's area. In an area from 0 to 50, a picture 32 wide starts
    // at (50 - 32) / 2 = 9 and ends at 41; one 64 wide starts at -7 and sticks out by 7 on both
    // sides.
    const int32 left = area.left + (area.right - area.left - bitmap->getWidth()) / 2;
    const int32 top = area.top + (area.bottom - area.top - bitmap->getHeight()) / 2;
    return new UImage(URect(left, top, left + bitmap->getWidth(), top + bitmap->getHeight()), bitmap);
}

const char16* UAlertController::notAgainTitle() const
{
    switch (m_icon) {
    case kAlertWarning:
        return notAgainWarning.get();
    case kAlertQuestion:
        return notAgainQuestion.get();
    case kAlertInformation:
        return notAgainMessage.get();
    default:
        return nullptr;
    }
}

// Returns the view it was given in every case; at most its name changes.
UView* UAlertController::verifyView(UView* view, UIElement*)
{
    if (!view || !view->isTypeOf("UControl", true))
        return view;
    UValue* value = static_cast<UControl*>(view)->getValueObject();
    // Tags mean something only among this controller's own values; a foreign value could carry the
    // same number.
    if (!value || indexOfValue(value) < 0)
        return view;
    const int32 tag = value->getTag();
    // The distance from kFirstButtonTag indexes the three titles, so a new tag placed between it
    // and kNotAgainTag would be taken for a button.
    if (tag >= kFirstButtonTag && tag < kNotAgainTag) {
        view->setName(m_titles[tag - kFirstButtonTag]);
    } else if (tag == kNotAgainTag && view->getName().isEmpty()) {
        // Reached when the template gave the box no name. An icon number without wording yields
        // null and leaves the name empty.
        if (const char16* title = notAgainTitle())
            view->setName(title);
    }
    return view;
}

void UAlertController::notify(CmObject* changed, int32 message)
{
    auto* value = changed && changed->isTypeOf("UValue", true) ? static_cast<UValue*>(changed) : nullptr;
    // Other messages and values that are not in this container go on to the base class.
    if (message != UValue::kChanged || !value || indexOfValue(value) < 0) {
        UValueContainer::notify(changed, message);
        return;
    }
    const int32 tag = value->getTag();
    if (tag == kNotAgainTag) {
        // Written at each change, so the caller has the state even if the dialog is closed without
        // a button. If the box is not touched, the caller's bool keeps its earlier value.
        if (m_notAgain)
            *m_notAgain = value->getValue() > 0;
        return;
    }
    // A press is a value of 1 or more; the change back to 0 is ignored and does not count as
    // another press.
    if (tag < kFirstButtonTag || tag >= kNotAgainTag || value->getValue() < 1)
        return;
    // The first button gives 1, which leaves 0 free for a dialog closed without one. The result is
    // stored before the close is requested, so it is there when runAlert reads it.
    m_result = tag - kFirstButtonTag + 1;
    UDesktop* desktop = UDesktop::instance();
    // The close is deferred because the button's change is still being reported; closing at once
    // could destroy the control in the middle of its own call.
    if (UWindow* dialog = desktop ? desktop->findWindowByController(static_cast<IController*>(this)) : nullptr)
        dialog->deferClose();
}

} // namespace Quillmark
