/*
 * Offers two option menus that set how sliders and value boxes react to the mouse. Both are built
 * by one helper, which fills the list, binds the item to its storage key and hands it to the
 * preference manager. Later the callbacks carry the mode between the item's value and the control
 * class's static setting. The number passes without conversion, so the order of the choices has to
 * agree with the mode numbers.
 */
#include "ui/controls/preferences/ControlModePreferences.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/preferences/GPreferenceValue.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/controls/valueboxes/UValueBox.h"

namespace Quillmark {

namespace {

TranslatableText editingFolderText { u"Editing" };
TranslatableText controlsFolderText { u"Controls" };
TranslatableText sliderModeTitle { u"Slider Mode" };
TranslatableText sliderModeChoices[] = { { u"Jump (Control)" }, { u"Touch (Control)" }, { u"Ramp" }, { u"Relative" } };
TranslatableText mouseModeTitle { u"Value Box/Time Control Mode" };
TranslatableText mouseModeChoices[] = { { u"Text Input on Left-Click" }, { u"Increment/Decrement on Left/Right-Click" },
    { u"Increment/Decrement on Left-Click and Drag" } };

// A list preference of the choices under "Editing", "Controls", bound to section and key.
template<size_t Count>
void addModeList(const char16* title, TranslatableText (&choices)[Count], GPreferenceValue::Callback callback,
    int32 id, const char8* section, const char8* key, const char8* sortKey)
{
    GPreferenceManager* manager = GPreferenceManager::instance();
    if (!manager)
        return;
    OPtr<UStringListValue> list = adoptRef(new UStringListValue);
    for (TranslatableText& choice : choices)
        list->addString(choice.get());
    auto* item = new GPreferenceValue(GPreferenceValue::kOptionMenu, title, callback, id, list.take());
    // Bound before it is added, because addPreference takes over the item and releases it when it
    // cannot be placed.
    item->bind(section, key);
    // The closing null ends the path for findFolder, which creates missing folders on the way.
    const char16* path[] = { editingFolderText.get(), controlsFolderText.get(), nullptr };
    manager->addPreference(item, path, sortKey, false);
}

} // namespace

void ControlModePreferences::addSliderMode()
{
    addModeList(sliderModeTitle.get(), sliderModeChoices, sliderModeChanged, kSliderModeId, kSliderModeSection,
        kSliderModeKey, kControlsSortKey);
}

void ControlModePreferences::addValueBoxMouseMode()
{
    addModeList(mouseModeTitle.get(), mouseModeChoices, mouseModeChanged, kMouseModeId, kMouseModeSection,
        kMouseModeKey, nullptr);
}

void ControlModePreferences::sliderModeChanged(UValue* value, int32 flag)
{
    // Any flag other than kFill is treated as taking the chosen mode over.
    if (flag == GPreferenceValue::kFill)
        value->setValue(USlider::getSliderMode());
    else
        USlider::setSliderMode(int16(value->getValue()));
}

void ControlModePreferences::mouseModeChanged(UValue* value, int32 flag)
{
    if (flag == GPreferenceValue::kFill)
        value->setValue(UValueBox::getMouseMode());
    else
        UValueBox::setMouseMode(value->getValue());
}

} // namespace Quillmark
