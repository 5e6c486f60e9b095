/*
 * Keeps an index value and a list of member values in step. notify sorts incoming changes: one of
 * the index goes to indexChanged, which turns the chosen member on, and one of a member goes to
 * memberChanged, which sets the index. Each side can trigger the other, so both compare before
 * they write, which ends the circle. Membership is decided by addControl and removeControl, and
 * list order gives the index.
 */
#include "ui/controls/radio/URadioGroup.h"

#include "base/objects/containers/CmArray.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/window/UWindow.h"
#include "ui/controls/radio/RadioValueEdit.h"

namespace Quillmark {

namespace {

URadioGroup::LayoutApplier layoutApplier = nullptr;

bool isOn(UValue& value)
{
    return value.getValue() != value.getMin();
}

// Sets value without telling its dependents, then restores its notifications as they were.
void setQuietly(UValue& value, int32 number)
{
    bool wasOff = value.flags() & UValue::kNotifyOff;
    // Switched off around the setter only; notifications that were already off stay off
    // afterwards.
    value.setNotify(false);
    value.setValue(number);
    value.setNotify(!wasOff);
}

} // namespace

void URadioGroup::setLayoutApplier(LayoutApplier applier)
{
    layoutApplier = applier;
}

URadioGroup::URadioGroup(const URect& frame, const char16* name, UValue* value, uint32 style, int32 pitch)
    : UControl(frame, name, value, style)
{
    m_memberValues.setOwnership(CmContainer::kShared);
    m_layout.flags = style;
    m_layout.pitch = pitch;
    // Starts at 0 so that addControl can grow it with each member. The range of a value with a
    // target is left alone here.
    if (!getValueObject()->getTarget() && !(style & kMaximumOnAttach))
        setMax(0);
    applyLayout();
}

URadioGroup::URadioGroup(const URadioGroup& other)
    : UControl(other)
    , m_layout(other.m_layout)
{
    m_memberValues.setOwnership(CmContainer::kShared);
    // A copy made while other is being laid out must not count as busy itself.
    m_layout.busy = false;
}

URadioGroup::~URadioGroup()
{
    // The group leaves each value before the list gives up its references. CmArray makes a
    // separate list to walk.
    for (CmObject* member : CmArray(m_memberValues))
        static_cast<UValue*>(member)->removeDependent(this);
    m_memberValues.removeAll();
}

void URadioGroup::applyLayout()
{
    if (layoutApplier)
        layoutApplier(*this, m_layout);
}

UValue* URadioGroup::getMemberValue(int32 index) const
{
    if (index < 0 || index >= m_memberValues.count())
        return nullptr;
    return static_cast<UValue*>(m_memberValues.at(index));
}

int32 URadioGroup::indexOfMember(UValue* value) const
{
    return m_memberValues.indexOfIdentical(value);
}

void URadioGroup::addControl(UView* view)
{
    if (!view || !view->isTypeOf("UControl", true))
        return;
    auto* control = static_cast<UControl*>(view);
    UValue* member = control->isValueControl() ? control->getValueObject() : nullptr;
    // Two controls that share one value make a single member.
    if (!member || indexOfMember(member) >= 0)
        return;
    // Taken before the maximum grows: a value that announces at once may turn the
    // members over meanwhile.
    bool wasOn = isOn(*member);
    member->addDependent(this);
    m_memberValues.append(member);
    int32 last = m_memberValues.count() - 1;
    // The third member has index 2 and raises a maximum of 1 to 2; a larger maximum set beforehand
    // stays.
    if (!(getStyle() & kMaximumOnAttach) && getMax() < last)
        setMax(last);
    UValue* value = getValueObject();
    // With a target the stored index decides: at 1, the second member added goes on and the others
    // off. This is done quietly, because the group already follows the member and would take the
    // change for a choice. Without a target a member that is on claims the index, so the last such
    // member added wins.
    if (value->getTarget())
        setQuietly(*member, value->getValue() == last ? member->getMax() : member->getMin());
    else if (wasOn)
        value->setValue(last);
    if (!value->isEnabled())
        member->setEnabled(false);
}

void URadioGroup::removeControl(UView* view)
{
    if (!view || !view->isTypeOf("UControl", true))
        return;
    UValue* member = static_cast<UControl*>(view)->getValueObject();
    if (indexOfMember(member) < 0)
        return;
    member->removeDependent(this);
    m_memberValues.remove(member);
    int32 last = m_memberValues.count() - 1;
    // Unlike when adding, the maximum may also shrink. Members behind the removed one move down by
    // one index.
    if (!(getStyle() & kMaximumOnAttach) && getMax() != last)
        setMax(last);
}

bool URadioGroup::addSubview(UView* view)
{
    addControl(view);
    bool added = UControl::addSubview(view);
    // Runs after the view has been added, so the layout can place it too. The test reads the
    // constructor's style, not the flags changed by setStyle.
    if (getStyle() & (kRow | kColumn))
        applyLayout();
    return added;
}

void URadioGroup::setStyle(uint32 style)
{
    m_layout.flags = style;
    applyLayout();
}

void URadioGroup::setMargins(int32 horizontal, int32 vertical)
{
    setMargins(horizontal, vertical, horizontal, vertical);
}

void URadioGroup::setMargins(int32 left, int32 top, int32 right, int32 bottom)
{
    m_layout.left = left;
    m_layout.top = top;
    m_layout.right = right;
    m_layout.bottom = bottom;
    applyLayout();
}

bool URadioGroup::attached(UView* parent)
{
    // Members were added without touching the maximum; four of them now give 3.
    if (getStyle() & kMaximumOnAttach)
        setMax(m_memberValues.count() - 1);
    return UControl::attached(parent);
}

void URadioGroup::notify(CmObject* sender, int32 message)
{
    UValue* value = getValueObject();
    if (sender == value) {
        if (message == UValue::kChanged)
            indexChanged();
        else
            UControl::notify(sender, message);
        return;
    }
    if (sender && sender->isTypeOf("UValue", true) && indexOfMember(static_cast<UValue*>(sender)) >= 0) {
        if (message == UValue::kChanged)
            memberChanged(static_cast<UValue*>(sender));
        // Other messages of a member end here and do not reach UControl.
        return;
    }
    UControl::notify(sender, message);
}

void URadioGroup::turnOthersOff(UValue* keep)
{
    // Walks a separate list, since setting a value can call back into the group.
    for (CmObject* item : CmArray(m_memberValues)) {
        auto* member = static_cast<UValue*>(item);
        if (member != keep)
            member->setValue(member->getMin());
    }
}

void URadioGroup::indexChanged()
{
    // Both references keep the values alive while the calls below notify others.
    IPtr<UValue> value = getValueObject();
    IPtr<UValue> chosen = getMemberValue(value->getValue());
    if (!chosen) {
        // An index without a member, such as -1, leaves no member on.
        turnOthersOff(nullptr);
    } else if (chosen->getValue() != chosen->getMax() && chosen->isEnabled()) {
        applyAndTell(*chosen, chosen->getMax());
        turnOthersOff(chosen);
    }
    bool enabled = value->isEnabled();
    // True when the two disagree: the value is enabled but the group is flagged disabled, or the
    // reverse.
    if (enabled == hasFlags(kDisabled)) {
        setEnabled(enabled);
        for (CmObject* member : CmArray(m_memberValues))
            static_cast<UValue*>(member)->setEnabled(enabled);
    }
    if (!enabled) {
        UWindow* window = getWindow();
        if (window && window->getFocusView() == this)
            window->setFocusView(nullptr);
    }
}

void URadioGroup::memberChanged(UValue* member)
{
    // Going off never changes the index. This also ends the echo of turnOthersOff, whose changes
    // come back through notify.
    if (!isOn(*member))
        return;
    IPtr<UValue> keep = member;
    int32 index = indexOfMember(member);
    UValue* value = getValueObject();
    // When member 1 goes on while the index is 0, the index becomes 1 and member 0 is then turned
    // off. If indexChanged started this, the index already matches and is not written again.
    if (index != value->getValue())
        applyAndTell(*value, index);
    turnOthersOff(member);
}

int32 URadioGroup::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel"))
        return UControl::handleMessage(message);
    int64 axis = message.getInt("Axis");
    // Answering 0 leaves the message unhandled. A group with neither style bit takes both axes.
    if ((axis == kHorizontalAxis && (getStyle() & kColumn)) || (axis == kVerticalAxis && (getStyle() & kRow)))
        return 0;
    return applyWheel(message);
}

} // namespace Quillmark
