#include "ui/controls/presets/UPresetView.h"

#include "base/objects/text/TranslatableText.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/controls/presets/UPresetOptionMenu.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

TranslatableText presetViewTitle { u"Presets" };
TranslatableText presetStoreTitle { u"Store" };
TranslatableText presetRemoveTitle { u"Remove" };

// The frame's fill: a colour with alpha 0, so nothing shows behind the group box.
constexpr uint32 kPresetViewFrameFill = 0x00000001;
constexpr uint32 kPresetViewMenuStyle = UTextDisplay::kLed;

// The fixed parts of the panel's size and of its row.
constexpr int32 kPresetRowWidth = 248;
constexpr int32 kPresetRowExtraHeight = 20;
constexpr int32 kPresetColumnWidth = 100;
constexpr int32 kPresetColumnExtraHeight = 34;
constexpr int32 kPresetMenuWidth = 88;
constexpr int32 kPresetButtonWidth = 78;

struct PresetViewMetrics {
    int32 margin = 0;
    int32 buttonHeight = 0;
    int32 fieldHeight = 0;
};

PresetViewMetrics presetViewMetrics(UScheme* scheme)
{
    PresetViewMetrics metrics;
    if (!scheme)
        return metrics;
    metrics.margin = scheme->getMetric(UScheme::kMargin);
    metrics.buttonHeight = scheme->getMetric(UScheme::kButtonHeight);
    metrics.fieldHeight = scheme->getMetric(UScheme::kDataFieldHeight);
    return metrics;
}

URect presetViewFrame(const UPoint& topLeft, bool vertical)
{
    // The scheme a view outside a tree draws with.
    IViewApplication* application = viewApplication();
    PresetViewMetrics m = presetViewMetrics(application ? application->getCurrentScheme() : nullptr);
    int32 width = vertical ? kPresetColumnWidth : 4 * m.margin + kPresetRowWidth;
    int32 height = vertical ? m.margin + 2 * m.buttonHeight + m.fieldHeight + kPresetColumnExtraHeight
                            : m.buttonHeight + m.margin + kPresetRowExtraHeight;
    return URect(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height);
}

// The menu, "Store" and "Remove" in a client area of width w and height h.
struct PresetViewPlaces {
    URect menu;
    URect store;
    URect remove;
};

PresetViewPlaces presetViewPlaces(const PresetViewMetrics& m, bool vertical, int32 w, int32 h)
{
    int32 bh = m.buttonHeight;
    if (!vertical) {
        int32 storeLeft = 2 * m.margin + kPresetMenuWidth;
        int32 removeLeft = 3 * m.margin + kPresetMenuWidth + kPresetButtonWidth;
        return { URect(m.margin, 0, m.margin + kPresetMenuWidth, bh),
            URect(storeLeft, 0, storeLeft + kPresetButtonWidth, bh),
            URect(removeLeft, 0, removeLeft + kPresetButtonWidth, bh) };
    }
    int32 left = m.margin;
    int32 right = w - m.margin;
    int32 removeTop = h - m.margin - bh;
    int32 storeTop = h - 2 * m.margin - 2 * bh;
    int32 menuBottom = h - 3 * m.margin - 2 * bh;
    return { URect(left, menuBottom - m.fieldHeight, right, menuBottom), URect(left, storeTop, right, storeTop + bh),
        URect(left, removeTop, right, removeTop + bh) };
}

} // namespace

UPresetView::UPresetView(const UPoint& topLeft, bool vertical, CmObject* target, const char16* listName)
    : UView(presetViewFrame(topLeft, vertical), nullptr)
    , m_vertical(vertical)
{
    FPresetList* list = FPresetPool::instance().getPresetList(listName, FPresetList::kMemory, nullptr);
    OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(target, list, UPresetListValue::kCloneMode));
    build(value);
}

UPresetView::UPresetView(const UPoint& topLeft, bool vertical, UPresetListValue* value)
    : UView(presetViewFrame(topLeft, vertical), nullptr)
    , m_vertical(vertical)
{
    build(value);
}

UPresetView::UPresetView(const UPresetView& other)
    : UView(other)
    , m_vertical(other.m_vertical)
{
    build(other.presetValue());
}

UPresetView::~UPresetView() = default;

UPresetListValue* UPresetView::presetValue() const
{
    UValue* value = m_presetMenu ? m_presetMenu->getValueObject() : nullptr;
    return value && value->isTypeOf("UPresetListValue", true) ? static_cast<UPresetListValue*>(value) : nullptr;
}

void UPresetView::build(UPresetListValue* value)
{
    m_frameView = new UFrame(URect(0, 0, getWidth(), getHeight()), UFrame::kGroupFrame, kPresetViewFrameFill,
        presetViewTitle.get());
    addSubview(m_frameView);
    UScheme* scheme = getScheme();
    PresetViewMetrics metrics = presetViewMetrics(scheme);
    PresetViewPlaces places = presetViewPlaces(metrics, m_vertical, m_frameView->getWidth(), m_frameView->getHeight());
    m_presetMenu = new UPresetOptionMenu(places.menu, kPresetViewMenuStyle, value, u"");
    m_frameView->addSubview(m_presetMenu);
    auto addButton = [&](const URect& place, const char16* title, int32 tag) {
        OPtr<UView> button = scheme ? scheme->createControl(UScheme::kTextButton, place, 0, nullptr, title) : OPtr<UView>();
        if (!button || !button->isTypeOf("UControl", true))
            return;
        static_cast<UControl*>(button.get())->setTarget(this, tag);
        m_frameView->addSubview(button.take());
    };
    addButton(places.store, presetStoreTitle.get(), kStoreTag);
    addButton(places.remove, presetRemoveTitle.get(), kRemoveTag);
}

void UPresetView::notify(CmObject* changed, int32 message)
{
    auto* value = changed && changed->isTypeOf("UValue", true) ? static_cast<UValue*>(changed) : nullptr;
    int32 tag = value ? value->getTag() : 0;
    if (!value || value->getValue() == 0 || (tag != kStoreTag && tag != kRemoveTag)) {
        UView::notify(changed, message);
        return;
    }
    IPtr<UPresetListValue> presets(presetValue());
    if (!presets)
        return;
    if (tag == kStoreTag)
        presets->storePreset(nullptr);
    else
        presets->removeCurrentPreset();
}

} // namespace Quillmark
