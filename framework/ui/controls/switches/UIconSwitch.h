#pragma once

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/types/UPoint.h"

namespace Quillmark {

// A film-strip switch with an icon centred over its frame, moved by the icon offset: the
// second icon while the value is non-zero (when there is one), greyed while disabled.
class UIconSwitch : public USwitch {
    QM_CLASS(UIconSwitch, USwitch)
public:
    UIconSwitch() = default;
    // Its own on/off value.
    UIconSwitch(const URect& size, UBitmap* image, UBitmap* icon, int32 style);
    // value null: its own on/off value.
    UIconSwitch(const URect& size, UBitmap* image, UBitmap* icon, UBitmap* icon2, int32 style, UValue* value);
    UIconSwitch(const UIconSwitch& other) = default;
    ~UIconSwitch() override;

    [[nodiscard]] CmObject* clone() const override { return new UIconSwitch(*this); }

    bool draw(const URect& update) override;
    // Replace an icon, dropping the greyed copies; a shown switch is invalidated.
    virtual void setIcon(UBitmap* icon);
    virtual void setIcon2(UBitmap* icon);
    // Borrowed.
    virtual UBitmap* getIcon() { return m_icon.get(); }

    // Takes effect at the next draw.
    void setIconOffset(const UPoint& offset) { m_iconOffset = Point(offset.x, offset.y); }
    const Point& getIconOffset() const { return m_iconOffset; }

private:
    void replaceIcon(IPtr<UBitmap>& slot, UBitmap* icon);
    void dropInactiveIcons();
    UBitmap* shownIcon();

    Point m_iconOffset;
    IPtr<UBitmap> m_icon;
    IPtr<UBitmap> m_inactiveIcon;
    IPtr<UBitmap> m_icon2;
    IPtr<UBitmap> m_inactiveIcon2;
};

} // namespace Quillmark
