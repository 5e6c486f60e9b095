/*
 * Builds one switch or radio button per index of a value and keeps that index and the member that
 * is on in step, in both directions. buildMembers makes the members and subscribes the group to
 * each member's own value. notify then sorts changes by sender: the group's value leads to
 * indexChanged, a member's value to memberChanged. Each of these writes to the other side only
 * where it differs, which ends the echo of changes between them.
 */
#include "ui/controls/radio/URadioGroupControl.h"

#include "base/objects/containers/CmContainer.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/controls/radio/RadioValueEdit.h"

namespace Quillmark {

namespace {

// The value given, else the new one, which the control's own reference keeps alive.
IPtr<UValue> valueOr(UValue* value, const OPtr<UValue>& made)
{
    return value ? IPtr<UValue>(value) : IPtr<UValue>(made);
}

UControl* asControl(UView* view)
{
    // A nested radio group fails this test, because it denies being a UControl, and so is not
    // taken for a member.
    return view && view->isTypeOf("UControl", true) ? static_cast<UControl*>(view) : nullptr;
}

} // namespace

bool URadioGroupControl::isTypeOf(const char8* name, bool askBaseClass) const
{
    if (isClassName(name, "URadioGroupControl"))
        return true;
    // The chain goes on at UView, past UControl, so the names of UView and its bases still answer
    // true.
    return askBaseClass && !isClassName(name, "UControl") && UView::isTypeOf(name, true);
}

URadioGroupControl::URadioGroupControl(const URect& frame, uint32 style, UValue* value, CmContainer* images)
    : UControl(frame, nullptr, valueOr(value, adoptRef<UValue>(new UStringListValue)).get(), style)
    , m_images(images)
{
    // The argument is tested, not the value object, which the base constructor has set by now in
    // both cases.
    if (value)
        buildMembers(frame);
}

URadioGroupControl::URadioGroupControl(UValue* value)
    : UControl(URect(), nullptr, valueOr(value, adoptRef<UValue>(new UIntValue(0, 1))).get(), 0)
{
}

URadioGroupControl::URadioGroupControl(const URadioGroupControl& other)
    : UControl(other)
    , m_images(other.m_images)
{
}

URadioGroupControl::~URadioGroupControl()
{
    // A member's value can outlive its control when others hold it, so the group takes itself off
    // while the subviews can still be walked.
    forEachSubview([this](UView* view) {
        if (UControl* member = asControl(view))
            member->getValueObject()->removeDependent(this);
    });
}

void URadioGroupControl::buildMembers(const URect& frame)
{
    UValue* value = getValueObject();
    // The loop moves the value through each index to read its text, so the current index is kept
    // here and put back at the end.
    int32 saved = value->getValue();
    bool row = getStyle() & kRow;
    int32 width = frame.right - frame.left;
    int32 height = frame.bottom - frame.top;
    int32 count = value->getMax() + 1;
    // Indices run from 0 to the maximum. A row 100 wide with a maximum of 2 gives three cells of
    // 100 / 3 = 33, and the last pixel stays empty.
    int32 extent = count > 0 ? (row ? width : height) / count : 0;
    UScheme* scheme = getScheme();
    int32 offset = 0;
    for (int32 i = 0; i <= value->getMax(); ++i, offset += extent) {
        URect cell = row ? URect(offset, 0, offset + extent, height) : URect(0, offset, width, offset + extent);
        value->setValue(i);
        String text;
        value->toText(text);
        OPtr<UView> member;
        auto* image = m_images ? static_cast<UBitmap*>(m_images->at(i)) : nullptr;
        if (image) {
            // A switch takes the size of its image from the cell's top left corner, not the size
            // of the cell.
            URect imageFrame(cell.left, cell.top, cell.left + image->getWidth(), cell.top + image->getHeight());
            member = adoptRef<UView>(new USwitch(imageFrame, adoptRef(new UValue), image, 1));
        } else if (scheme) {
            member = scheme->createControl(UScheme::kRadioButton, cell, 0, nullptr, text.wideText());
        }
        // Without an image and a scheme there is no view to add. A view that is not a control is
        // released by its OPtr.
        UControl* control = asControl(member);
        if (!control)
            continue;
        control->getValueObject()->addDependent(this);
        UView::addSubview(member.take());
    }
    value->setValue(saved);
}

UControl* URadioGroupControl::getControl(int32 index) const
{
    int32 seen = 0;
    for (int32 i = 0; i < getSubviewCount(); ++i) {
        UControl* control = asControl(getSubviewAt(i));
        // The count goes up for controls only: with a control, a plain view and a control, index 1
        // gives the third subview. A negative index matches nothing.
        if (control && seen++ == index)
            return control;
    }
    return nullptr;
}

UControl* URadioGroupControl::findControlByTag(int32 tag) const
{
    for (int32 i = 0; i < getSubviewCount(); ++i) {
        UControl* control = asControl(getSubviewAt(i));
        if (control && control->getTag() == tag)
            return control;
    }
    return nullptr;
}

void URadioGroupControl::notify(CmObject* sender, int32 message)
{
    UValue* value = getValueObject();
    // The group's own value must be sorted out first, since it is a UValue too and would pass
    // below as a member.
    if (sender == value) {
        if (message == UValue::kDestroyed)
            UControl::notify(sender, message);
        else
            indexChanged();
        return;
    }
    if (!sender || !sender->isTypeOf("UValue", true)) {
        UControl::notify(sender, message);
        return;
    }
    if (message == UValue::kDestroyed)
        memberDestroyed(static_cast<UValue*>(sender));
    else
        memberChanged(static_cast<UValue*>(sender));
}

void URadioGroupControl::indexChanged()
{
    UControl* chosen = asControl(getSubviewAt(getValueObject()->getValue()));
    IPtr<UValue> member = chosen ? chosen->getValueObject() : nullptr;
    // Only a member that is off is switched on. Its change comes back as a member's change, and
    // memberChanged turns the others off.
    if (member && member->getValue() == member->getMin())
        applyAndTell(*member, member->getMax());
}

void URadioGroupControl::memberChanged(UValue* member)
{
    // Members going off end here, including those that the loop below turns off.
    if (member->getValue() <= member->getMin())
        return;
    // Handlers that run during the changes below may drop the member, so a reference is held to
    // the end.
    IPtr<UValue> keep = member;
    int32 position = -1;
    int32 seen = 0;
    for (int32 i = 0; i < getSubviewCount(); ++i) {
        UControl* control = asControl(getSubviewAt(i));
        if (!control)
            continue;
        if (control->getValueObject() == member)
            position = seen;
        else
            control->setValue(control->getMin());
        ++seen;
    }
    UValue* value = getValueObject();
    // If member 2 of three turns on while the index is 0, members 0 and 1 go to their minimum and
    // the index becomes 2. The position stays -1 for a value that no control here owns, and the
    // index is then left alone.
    if (position >= 0 && position != value->getValue())
        applyAndTell(*value, position);
}

void URadioGroupControl::memberDestroyed(UValue* member)
{
    member->removeDependent(this);
    for (int32 i = 0; i < getSubviewCount(); ++i) {
        UControl* control = asControl(getSubviewAt(i));
        if (control && control->getValueObject() == member) {
            // The release drops the reference that the subview list was given in buildMembers. The
            // loop ends at once, as its positions no longer hold after the removal.
            removeSubview(control);
            control->release();
            return;
        }
    }
}

} // namespace Quillmark
