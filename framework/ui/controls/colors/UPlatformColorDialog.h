#pragma once

#include "ui/controls/colors/UColorSelectorDialog.h"

namespace Quillmark {

class UColorSelector;

// The platform's colour dialog, which the framework builds itself: the selector dialog's
// rows without Apply, and a row of the first kShownCustomColors of the process-wide custom
// colours with "Add to Custom Colors". The custom colours are filled once, on the first
// dialog, from the standard colours, and keep what the user puts there for the rest of the
// process. Only OK writes the selector's colour.
//
// Where the user left it is kept as "Location" (a UPoint) in the preference section
// "UColorSelector"; it opens at kDefaultLocation without one, moved inside the monitor
// under the place, or onto the primary monitor when the place lies on none.
class UPlatformColorDialog : public UColorSelectorDialog {
    QM_CLASS(UPlatformColorDialog, UColorSelectorDialog)
public:
    static constexpr const char8* kSettingsSection = "UColorSelector";
    static constexpr const char8* kLocationKey = "Location";
    static constexpr Point kDefaultLocation { 300, 300 };
    static constexpr int32 kCustomColorCount = 33;
    static constexpr int32 kShownCustomColors = 16;
    // The reports of "Add to Custom Colors" and of the custom cells' values.
    static constexpr int32 kAddCustomTag = 8;
    static constexpr int32 kCustomCellTag = 9;

    explicit UPlatformColorDialog(UColorSelector& selector);
    UPlatformColorDialog(const UPlatformColorDialog& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UPlatformColorDialog(*this); }

    // Runs the dialog modally at its place; true when OK wrote the selector's colour.
    static bool run(UColorSelector& selector);
    // Custom colour index (0..kCustomColorCount - 1) as 0xAARRGGBB.
    static uint32 getCustomColor(int32 index);

    // The colour of the rows into the chosen custom colour, then the next one is chosen.
    void addCustomColor();
    // Chooses custom colour index (0..kShownCustomColors - 1) and shows it in the rows.
    void chooseCustomColor(int32 index);
    int32 getChosenCustomColor() const { return m_chosen; }
    UColorCell* getCustomCell(int32 index) const;

    // The stored place (or kDefaultLocation) fitted to the monitors.
    void placeAtStoredLocation();

    // "ColorCell Selected" of a custom cell chooses it.
    int32 handleMessage(FMessage& message) override;
    void notify(CmObject* sender, int32 message) override;
    // Stores the place first.
    void closeNow() override;

private:
    void addCustomRow();

    UColorCell* m_customCells[kShownCustomColors] {};
    int32 m_chosen = 0;
};

} // namespace Quillmark
