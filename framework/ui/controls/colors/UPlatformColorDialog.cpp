/*
 * Extends the selector dialog with a row of custom colours and remembers where the dialog was
 * left. The colours live in one process-wide store that is filled before the cells are built from
 * it; the cells only mirror its first entries. A selected cell reports through handleMessage,
 * which loads its colour into the rows, and the add button reports through notify, which writes
 * the rows' colour into the store and the chosen cell. run places the dialog before the modal
 * loop, and closeNow stores the place.
 */
#include "ui/controls/colors/UPlatformColorDialog.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/controls/colors/UColorSelector.h"
#include "ui/controls/dialogs/DialogLocation.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/PlatformScreen.h"

#include <algorithm>
#include <array>

namespace Quillmark {

namespace {

TranslatableText customColorsText { u"Custom Colors" };
TranslatableText addCustomText { u"Add to Custom Colors" };

// The row of custom colours below the preview, whose frame ends kPreviewBottom below the
// selector's rows.
constexpr int32 kCustomRowHeight = 40;
constexpr int32 kPreviewBottom = 50;
// Cells of 14 at a step of 17 leave gaps of 3; the sixteenth starts at 15 * 17 = 255 from the
// margin.
constexpr int32 kCustomCellStep = 17;
constexpr int32 kCustomCellSize = 14;
constexpr int32 kAddButtonWidth = 140;
constexpr int32 kCustomLabelWidth = 90;

// Packed 0xAARRGGBB values; filled tells whether the standard colours have been put in, as the
// entries start at 0.
struct CustomColors {
    bool filled = false;
    std::array<uint32, UPlatformColorDialog::kCustomColorCount> colors {};
};

CustomColors& customColors()
{
    // Created on first use and shared by all dialogs, which is how a colour outlives the dialog it
    // was added in.
    static CustomColors custom;
    return custom;
}

void fillCustomColors()
{
    CustomColors& custom = customColors();
    // Later dialogs return here; filling again would overwrite the colours the user added.
    if (custom.filled)
        return;
    for (int32 index = 0; index < UPlatformColorDialog::kCustomColorCount; ++index)
        custom.colors[size_t(index)] = UColor::getStandardColor(index);
    custom.filled = true;
}

// The base dialog's size with room for the custom row added at the bottom.
URect standInSize()
{
    URect size = UColorSelectorDialog::kDialogSize;
    size.bottom += kCustomRowHeight;
    return size;
}

} // namespace

UPlatformColorDialog::UPlatformColorDialog(UColorSelector& selector)
    : UColorSelectorDialog(standInSize(), &selector, false)
{
    // Must come before addCustomRow, which reads the store for the cells' colours.
    fillCustomColors();
    addCustomRow();
}

bool UPlatformColorDialog::run(UColorSelector& selector)
{
    OPtr<UPlatformColorDialog> dialog = adoptRef(new UPlatformColorDialog(selector));
    dialog->placeAtStoredLocation();
    dialog->beginModal();
    // The reference held here keeps the dialog alive after the modal loop, so its result can still
    // be read.
    return dialog->wasColorWritten();
}

uint32 UPlatformColorDialog::getCustomColor(int32 index)
{
    QM_ASSERT(index >= 0 && index < kCustomColorCount, "a custom colour index");
    // Makes the colours available even when no dialog has been opened yet. Where the assertion
    // does not stop, the index is clamped: 40 reads entry 32.
    fillCustomColors();
    return customColors().colors[size_t(std::clamp(index, 0, kCustomColorCount - 1))];
}

// Under the preview, inside the panel: the label and the cells; the button that keeps the
// rows' colour takes Apply's place at the left of the button row.
void UPlatformColorDialog::addCustomRow()
{
    UView* panel = getPanel();
    int32 a = getMargin();
    int32 b = getDataFieldHeight();
    // With a margin of 10 and a field height of 20, for example, the label starts at 80 + 140 + 50
    // = 270.
    int32 top = 8 * a + 7 * b + kPreviewBottom;
    panel->addSubview(adoptRef(new ULabel(URect(a, top, a + kCustomLabelWidth, top + b), customColorsText.get(), ULabel::kLeft, ULabel::kAutoWidth)).take());
    int32 cellsTop = top + b;
    for (int32 index = 0; index < kShownCustomColors; ++index) {
        int32 left = a + index * kCustomCellStep;
        OPtr<UColorCell> cell = adoptRef(new UColorCell(URect(left, cellsTop, left + kCustomCellSize, cellsTop + kCustomCellSize),
            UColor(customColors().colors[size_t(index)]), UColorCell::kSelection | UColorCell::kOutline, 0));
        cell->getValueObject()->setTarget(this, kCustomCellTag, false);
        // A borrowed pointer, taken before take() hands the cell to the panel. It is valid as long
        // as the panel keeps the cell.
        m_customCells[index] = cell.get();
        panel->addSubview(cell.take());
    }
    m_customCells[m_chosen]->setSelected(true);
    UScheme* scheme = getScheme();
    // Without a scheme the dialog has the cells but no add button.
    if (!scheme)
        return;
    int32 c = scheme->getMetric(UScheme::kButtonHeight);
    int32 bottom = getHeight() - a;
    OPtr<UView> button = scheme->createControl(UScheme::kTextButton, URect(a, bottom - c, a + kAddButtonWidth, bottom), 0, nullptr, addCustomText.get());
    // The cast below needs a UControl. Anything else the scheme creates is released here and the
    // button is left out.
    if (!button || !button->isTypeOf("UControl", true))
        return;
    static_cast<UControl*>(button.get())->setTarget(this, kAddCustomTag);
    addSubview(button.take());
}

UColorCell* UPlatformColorDialog::getCustomCell(int32 index) const
{
    QM_ASSERT(index >= 0 && index < kShownCustomColors, "a shown custom colour");
    return index >= 0 && index < kShownCustomColors ? m_customCells[index] : nullptr;
}

void UPlatformColorDialog::addCustomColor()
{
    UColor color = componentColor();
    customColors().colors[size_t(m_chosen)] = color.getArgb();
    m_customCells[m_chosen]->setColor(color);
    // Moving on lets repeated adds fill the row in order; after cell 15 the choice wraps to 0.
    // Entries from 16 on are never written here.
    chooseCustomColor((m_chosen + 1) % kShownCustomColors);
}

void UPlatformColorDialog::chooseCustomColor(int32 index)
{
    QM_ASSERT(index >= 0 && index < kShownCustomColors, "a shown custom colour");
    if (index < 0 || index >= kShownCustomColors)
        return;
    // Deselecting before selecting makes choosing the current cell again end with it selected.
    // This method does not write to the rows; handleMessage does that after calling it.
    m_customCells[m_chosen]->setSelected(false);
    m_chosen = index;
    m_customCells[m_chosen]->setSelected(true);
}

int32 UPlatformColorDialog::handleMessage(FMessage& message)
{
    if (!message.isMessage(UColorCell::kSelectedMessage))
        return UColorSelectorDialog::handleMessage(message);
    const auto* cell = message.getObject(UColorCell::kCellAttribute);
    auto found = std::find(std::begin(m_customCells), std::end(m_customCells), cell);
    // A cell that is not in this row, or a message without a cell, is answered 0 and not passed to
    // the base class.
    if (found == std::end(m_customCells))
        return 0;
    int32 index = int32(found - std::begin(m_customCells));
    chooseCustomColor(index);
    // The text field's report moves the rows and the preview to the colour.
    getTextValue()->setColor(UColor(customColors().colors[size_t(index)]), true);
    return 1;
}

void UPlatformColorDialog::notify(CmObject* sender, int32 message)
{
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    // Values with other tags, the custom cells' kCustomCellTag included, go to the base dialog.
    if (!value || value->getTag() != kAddCustomTag) {
        UColorSelectorDialog::notify(sender, message);
        return;
    }
    // Only a value above its minimum counts as a press, so the button's return to the minimum does
    // not add the colour a second time.
    if (value->getValue() > value->getMin())
        addCustomColor();
}

void UPlatformColorDialog::placeAtStoredLocation()
{
    UPoint* stored = DialogLocation(kSettingsSection, kLocationKey).stored();
    Point where = stored ? Point(stored->x, stored->y) : kDefaultLocation;
    Rect frame = getFrame();
    frame.moveTo(where);
    // Fails when the place lies on no monitor, for instance one since unplugged. The default
    // offset then counts from the primary monitor's corner: (0, 25) gives (300, 325).
    if (!PlatformScreen::fitRectToMonitorAt(where, frame, 0)) {
        Rect primary;
        if (PlatformScreen::getMonitorRect(PlatformScreen::getPrimaryMonitor(), primary, true)) {
            where = Point(primary.left + kDefaultLocation.x, primary.top + kDefaultLocation.y);
            frame.moveTo(where);
            PlatformScreen::fitRectToMonitorAt(where, frame, 0);
        }
    }
    keepPlacement();
    // The position comes from frame, not where, because fitting may have moved it.
    setPosition(UPoint(frame.left, frame.top));
}

void UPlatformColorDialog::closeNow()
{
    // Stored while the dialog still has its place, and skipped once closing has begun, so a
    // repeated call does not store again.
    if (!isClosing())
        DialogLocation(kSettingsSection, kLocationKey).store(*this);
    UColorSelectorDialog::closeNow();
}

} // namespace Quillmark
