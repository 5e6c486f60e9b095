#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

class UFrame;
class UPoint;
class UPresetListValue;
class UPresetOptionMenu;

// A framed panel "Presets" with the option menu of a preset list value and the buttons
// "Store" and "Remove", laid out in a row or a column.
class UPresetView : public UView {
    QM_CLASS(UPresetView, UView)
public:
    static constexpr int32 kStoreTag = 1000;
    static constexpr int32 kRemoveTag = 1001;

    // A value in clone mode over target and the pool's list in memory of listName.
    UPresetView(const UPoint& topLeft, bool vertical, CmObject* target, const char16* listName);
    // Over value, which the option menu shares.
    UPresetView(const UPoint& topLeft, bool vertical, UPresetListValue* value);
    // A new panel of the same place and orientation over the same value.
    UPresetView(const UPresetView& other);
    UPresetView& operator=(const UPresetView&) = delete;
    ~UPresetView() override;

    [[nodiscard]] CmObject* clone() const override { return new UPresetView(*this); }

    // "Store" stores a new preset, "Remove" removes the current one.
    void notify(CmObject* changed, int32 message) override;

    UPresetOptionMenu* getPresetMenu() const { return m_presetMenu; }
    UFrame* getFrameView() const { return m_frameView; }
    bool isVertical() const { return m_vertical; }

private:
    // The frame, the option menu over value and the two buttons.
    void build(UPresetListValue* value);
    UPresetListValue* presetValue() const;

    bool m_vertical;
    // Both belong to the view tree.
    UFrame* m_frameView = nullptr;
    UPresetOptionMenu* m_presetMenu = nullptr;
};

} // namespace Quillmark
