#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/switches/USwitch.h"

namespace Quillmark {
class UBitmap;
class UDrawPort;
} // namespace Quillmark

// A switch of a touch page: a framework switch that, while its value is disabled (a control
// whose target the host lacks), draws its frame dimmed less than the framework's greyed image,
// which fades it to 60 % and leaves a label under 4.5:1 on the page: here the label stays
// at 4.5:1 or more on the page's ground, the face dimmed.
//
// Rules of use: as USwitch, whose constructors it takes; to the framework it is a plain
// switch (its class name and type test are USwitch's, a copy is a plain USwitch). Main
// thread only.
class PanelSwitch : public Quillmark::USwitch {
public:
    using USwitch::USwitch;
    ~PanelSwitch() override;

    bool drawFrame(Quillmark::UDrawPort* port, Quillmark::int32 mode) override;
    void setImage(Quillmark::UBitmap* image) override;

    // The dimmed look: the image's grey and opacity kept at these shares.
    static constexpr float kDimmedGray = 0.8f;
    static constexpr float kDimmedAlpha = 0.85f;

private:
    Quillmark::IPtr<Quillmark::UBitmap> m_dimmedImage;

    void dropDimmedImage();
};
