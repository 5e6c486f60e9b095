/*
 * Turns the panes of a window composer description into named values and a nested view.
 * Construction numbers the panes by side, writes the show names back into the shared items and
 * then restores the kept states. From then on the show name links an item to its value, whether it
 * is found, switched, stored or composed. A value switched on comes back through notify, which
 * clears the rest of its group. compose wraps the view built so far in one extensible view after
 * another, so orderItems decides the nesting. The destructor saves the states before it detaches
 * the values.
 */
#include "ui/skins/containers/UWindowComposerController.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/skins/containers/UExtensibleView.h"
#include "ui/skins/containers/UWindowComposerDescription.h"
#include "ui/skins/containers/UWindowComposerItem.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Quillmark {

namespace {

// The names in this text must match what composerValueName makes, side words included, or a
// checkbox does not reach the controller's value. The template's name must equal
// kSettingsTemplate, by which the constructor looks for it.
constexpr const char8* kComposerTemplateText = R"(<skin>
<templates>
  <template name="WindowComposer">
    <controller name="window-composer">
      <font name="smalldata" color="black50">
        <rowcol style="vertical|equalsize|table" spacing="20,20,0,0">
          <rowcol style="horizontal|equalsize">
            <view/>
            <rowcol style="vertical|equalsize" spacing="0,0,8,0">
              <for variable="[i]" range="0,10" condition="show-top[i]">
                <checkbox name="show-top[i]" title-value="title-top[i]" bitmap="bmCheckBox"/>
              </for>
            </rowcol>
            <view/>
          </rowcol>
          <rowcol style="horizontal|equalsize">
            <rowcol style="vertical|equalsize" spacing="0,0,8,0">
              <for variable="[i]" range="0,10" condition="show-left[i]">
                <checkbox name="show-left[i]" title-value="title-left[i]" bitmap="bmCheckBox"/>
              </for>
            </rowcol>
            <view/>
            <rowcol style="vertical|equalsize" spacing="0,0,8,0">
              <for variable="[i]" range="0,10" condition="show-right[i]">
                <checkbox name="show-right[i]" title-value="title-right[i]" bitmap="bmCheckBox"/>
              </for>
            </rowcol>
          </rowcol>
          <rowcol style="horizontal|equalsize">
            <view/>
            <rowcol style="vertical|equalsize" spacing="0,0,8,0">
              <for variable="[i]" range="0,10" condition="show-bottom[i]">
                <checkbox name="show-bottom[i]" title-value="title-bottom[i]" bitmap="bmCheckBox"/>
              </for>
            </rowcol>
            <view/>
          </rowcol>
        </rowcol>
      </font>
    </controller>
  </template>
</templates>
</skin>)";

// Pairs a side with its word in the value names. The location is compared for equality with
// side(), so a row holds exactly one side bit and not kInner. The centre has no row and therefore
// gets no show value.
struct ComposerSide {
    int32 location;
    const char8* word;
};

// The sides in the order their values are named.
constexpr ComposerSide composerSides[] = {
    { UWindowComposerItem::kTop, "top" },
    { UWindowComposerItem::kLeft, "left" },
    { UWindowComposerItem::kRight, "right" },
    { UWindowComposerItem::kBottom, "bottom" },
};

// Kind "title", side "left" and index 2 give "title-left2". The stored states use such names as
// keys, so another format would lose the states already kept.
std::string composerValueName(const char8* kind, const char8* side, int32 index)
{
    return std::string(kind) + "-" + side + std::to_string(index);
}

} // namespace

const char8* UWindowComposerController::settingsTemplateText()
{
    return kComposerTemplateText;
}

UWindowComposerController::UWindowComposerController(UWindowComposerDescription* description,
    IController* outerController)
    : m_description(description)
    , m_outerController(outerController)
    , m_values(adoptRef(new UValueContainer))
{
    QM_ASSERT(description, "a window composer needs its description");
    const FString& storageId = m_description->getStorageId();
    const char8* name = storageId.isEmpty() ? kDefaultName : storageId.narrowText();
    // The text is compared, so a storage id that spells out the default name brings in the
    // template as well. A skin that already has a template of that name keeps its own.
    if (std::strcmp(name, kDefaultName) == 0) {
        UIWizard* holder = UIWizard::current();
        UIDescription* skin = holder ? holder->findDescription() : nullptr;
        if (holder && (!skin || !skin->findTemplate(kSettingsTemplate)))
            holder->loadDescriptionFromText(kComposerTemplateText, int32(std::strlen(kComposerTemplateText)));
    }
    // Must come before restore, which looks up the values by the show names set here.
    createValues();
    const FString& controllerId = m_description->getControllerId();
    if (!controllerId.isEmpty()) {
        CmObject* stored = FDefaultPool::global().getObject(controllerId.narrowText(), kStateKey, "FAttributes", 0);
        // With nothing stored, the values keep what the default-show style gave them.
        if (stored)
            restore(static_cast<FAttributes&>(*stored));
    }
    // Registered last, when the values exist and hold their restored states.
    if (m_outerController)
        m_outerController->setObject(name, this, true);
}

// The shared values still have the original as their target, so their changes are not reported to
// the copy.
UWindowComposerController::UWindowComposerController(const UWindowComposerController& other)
    : FController(other)
    , IControllerState()
    , m_description(other.m_description)
    , m_outerController(other.m_outerController)
    , m_values(other.m_values)
{
}

UWindowComposerController::~UWindowComposerController()
{
    saveState();
    // Controls may hold the show values longer: they must not report to a controller gone.
    for (int32 i = 0; i < m_values->countValues(); i++) {
        UValue* value = m_values->getValueAt(i);
        // Values shared with a copy can have another target, which must stay. Title values were
        // added without one and are passed over too.
        if (value->getTarget() == this)
            value->setTarget(nullptr, value->getTag(), false);
    }
}

tresult UWindowComposerController::queryInterface(const FUID& iid, void** obj)
{
    // Tried first for the interface this class adds; other ids go on to the base class.
    if (answerInterface<IControllerState>(iid, this, obj))
        return kResultOk;
    return FController::queryInterface(iid, obj);
}

void UWindowComposerController::createValues()
{
    // One running number per side: panes top, left, top that take part become show-top0,
    // show-left0 and show-top1.
    int32 counts[std::size(composerSides)] = {};
    for (int32 i = 0; i < m_description->countItems(); i++) {
        UWindowComposerItem& item = *m_description->getItem(i);
        // A pane that takes no part uses up no number, so the numbers of a side have no gaps.
        if (!item.takesPart())
            continue;
        for (size_t s = 0; s < std::size(composerSides); s++) {
            if (item.side() != composerSides[s].location)
                continue;
            const int32 n = counts[s]++;
            // Kept in the item because notify, store, restore and compose get from a pane to its
            // value through this name.
            item.showName = composerValueName("show", composerSides[s].word, n).c_str();
            // This controller is the target, so a change arrives in notify. The title value below
            // has no target and reports nothing here.
            UValue* show = m_values->addValue(this, 0, item.showName.narrowText());
            if (item.hasStyle(UWindowComposerItem::kDefaultShow))
                show->setValue(1);
            const std::string titleName = composerValueName("title", composerSides[s].word, n);
            UStringValue* title = m_values->addStringValue(nullptr, 0, titleName.c_str());
            title->setString(item.title.wideText());
        }
    }
}

UValue* UWindowComposerController::findValue(const char8* name)
{
    if (!name)
        return nullptr;
    // The container's own names win over the panes' value names.
    if (UValue* value = m_values->findValue(name))
        return value;
    for (int32 i = 0; i < m_description->countItems(); i++) {
        UWindowComposerItem& item = *m_description->getItem(i);
        // The first pane with this value name decides: if it has no show value, as with a centre
        // pane, the answer is null and later panes are not tried.
        if (!item.valueName.isEmpty() && std::strcmp(item.valueName.narrowText(), name) == 0)
            return item.showName.isEmpty() ? nullptr : m_values->findValue(item.showName.narrowText());
    }
    return nullptr;
}

void UWindowComposerController::notify(CmObject* sender, int32)
{
    if (!sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    const char8* name = m_values->getValueName(value);
    // A null name means that the value is not in the container. A value going to 0 needs no
    // action, which also ends the matter when the loop below switches others off and they report
    // back.
    if (!name || value->getValue() == 0)
        return;
    UWindowComposerItem* switched = nullptr;
    for (int32 i = 0; i < m_description->countItems() && !switched; i++) {
        if (m_description->getItem(i)->showName == name)
            switched = m_description->getItem(i);
    }
    // Panes without a group are independent. Without this test the empty name would act as a group
    // of its own, and they would switch each other off.
    if (!switched || switched->exclusive.isEmpty())
        return;
    for (int32 i = 0; i < m_description->countItems(); i++) {
        UWindowComposerItem& other = *m_description->getItem(i);
        if (&other == switched || other.exclusive != switched->exclusive || other.showName.isEmpty())
            continue;
        if (UValue* off = m_values->findValue(other.showName.narrowText()))
            off->setValueNotify(0, true);
    }
}

// The keys count the panes by side, so they depend on the skin's order. When the first of two left
// panes is removed from the skin, the other one becomes show-left0 and picks up the state of the
// removed pane.
void UWindowComposerController::store(FAttributes& attributes)
{
    for (int32 i = 0; i < m_description->countItems(); i++) {
        UWindowComposerItem& item = *m_description->getItem(i);
        if (!item.takesPart() || item.showName.isEmpty())
            continue;
        if (UValue* value = m_values->findValue(item.showName.narrowText()))
            attributes.setInt64(item.showName.narrowText(), value->getValue());
    }
}

void UWindowComposerController::restore(FAttributes& attributes)
{
    for (int32 i = 0; i < m_description->countItems(); i++) {
        UWindowComposerItem& item = *m_description->getItem(i);
        if (!item.takesPart() || item.showName.isEmpty())
            continue;
        UValue* value = m_values->findValue(item.showName.narrowText());
        uint32 stored = 0;
        // A missing key leaves the value as createValues set it, so a pane new to the skin starts
        // with its default.
        if (value && attributes.getUInt32(item.showName.narrowText(), stored))
            value->setValue(int32(stored));
    }
}

tresult UWindowComposerController::storeState(CmObject* state)
{
    // The cast below relies on this type test.
    if (!state || !state->isTypeOf("FAttributes", true))
        return kInvalidArgument;
    store(static_cast<FAttributes&>(*state));
    return kResultOk;
}

tresult UWindowComposerController::restoreState(CmObject* state)
{
    if (!state || !state->isTypeOf("FAttributes", true))
        return kInvalidArgument;
    restore(static_cast<FAttributes&>(*state));
    return kResultOk;
}

void UWindowComposerController::saveState()
{
    const FString& controllerId = m_description->getControllerId();
    // Without a controller id there is no section to write to, and the states last only as long as
    // the values.
    if (controllerId.isEmpty())
        return;
    OPtr<FAttributes> state = adoptRef(new FAttributes);
    store(*state);
    // The reference leaves the smart pointer before the call: on success it stays with the pool,
    // on failure it is released here.
    FAttributes* handed = state.take();
    if (!FDefaultPool::global().setObject(controllerId.narrowText(), kStateKey, handed, 0))
        handed->release();
}

// An earlier entry ends up further inside. With left A, left B and an inner top C, in skin order,
// the result is centre, C, B, A, so A lies outermost.
std::vector<UWindowComposerItem*> UWindowComposerController::orderItems() const
{
    UWindowComposerItem* centre = nullptr;
    std::vector<UWindowComposerItem*> sides[4];
    const int32 order[] = { UWindowComposerItem::kLeft, UWindowComposerItem::kRight, UWindowComposerItem::kTop,
        UWindowComposerItem::kBottom };
    for (int32 i = 0; i < m_description->countItems(); i++) {
        UWindowComposerItem* item = m_description->getItem(i);
        if (item->side() == UWindowComposerItem::kCenter) {
            // Only the first centre counts. Further ones are dropped, as are items whose location
            // names no side or more than one, since side() then equals none of the compared
            // values.
            centre = centre ? centre : item;
            continue;
        }
        for (int32 s = 0; s < 4; s++) {
            if (item->side() == order[s])
                sides[s].push_back(item);
        }
    }
    std::vector<UWindowComposerItem*> ordered;
    if (centre)
        ordered.push_back(centre);
    for (bool inner : { true, false }) {
        for (auto& side : sides) {
            for (auto it = side.rbegin(); it != side.rend(); ++it) {
                if ((((*it)->location & UWindowComposerItem::kInner) != 0) == inner)
                    ordered.push_back(*it);
            }
        }
    }
    return ordered;
}

// An optional, sizable left pane gets kNoDefSize, kLeft, both separator flags and kRememberExt.
uint32 UWindowComposerController::extensionFlags(const UWindowComposerItem& item)
{
    uint32 flags = UExtensibleView::kNoDefSize;
    switch (item.side()) {
    case UWindowComposerItem::kTop:
        flags |= UExtensibleView::kTop;
        break;
    case UWindowComposerItem::kLeft:
        flags |= UExtensibleView::kLeft;
        break;
    case UWindowComposerItem::kRight:
        flags |= UExtensibleView::kRight;
        break;
    case UWindowComposerItem::kBottom:
        flags |= UExtensibleView::kBottom;
        break;
    default:
        break;
    }
    if (item.hasStyle(UWindowComposerItem::kSizable))
        flags |= UExtensibleView::kSeparator | UExtensibleView::kSeparatorBeneathExt;
    if (item.hasStyle(UWindowComposerItem::kAttachInvert))
        flags |= UExtensibleView::kInvert;
    if (item.hasStyle(UWindowComposerItem::kResize))
        flags |= UExtensibleView::kResize;
    // A sizable pane that is always shown has its separator but does not get kRememberExt.
    if (item.takesPart() && item.hasStyle(UWindowComposerItem::kSizable))
        flags |= UExtensibleView::kRememberExt;
    return flags;
}

OPtr<UView> UWindowComposerController::compose(const URect& size)
{
    UIWizard* holder = UIWizard::current();
    UIDescription* skin = holder ? holder->findDescription() : nullptr;
    if (!skin)
        return nullptr;
    OPtr<UView> built;
    for (UWindowComposerItem* item : orderItems()) {
        // The first item that builds becomes the core and is given no show value. If the centre is
        // missing or its template yields nothing, the next pane in order is tried in its place.
        if (!built) {
            built = UIWizard::unwrapSingleChild(holder->createView(item->name.narrowText(), m_outerController));
            continue;
        }
        // A pane without a template is left out, and the next one wraps the same view.
        if (!skin->findTemplate(item->name.narrowText()))
            continue;
        UValue* show = item->showName.isEmpty() ? nullptr : findValue(item->showName.narrowText());
        // take gives up the reference before the assignment, so built then holds only the new
        // outer view. A pane without a show value passes null.
        built = adoptRef<UView>(new UExtensibleView(size, show, extensionFlags(*item), built.take(),
            m_outerController, item->name.narrowText(), -1, -1, -1));
    }
    return built;
}

} // namespace Quillmark
