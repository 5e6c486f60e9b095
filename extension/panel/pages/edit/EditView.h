#pragma once

#include "extension/panel/base/CommandGridView.h"

namespace Quillmark {
class IHostEncoderEditing;
class IHostProjectRegistry;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// The edit page of the touch panel: the command grid over the four banks of the setup's
// "Edit" tree (faint numbers E1 to E24), and the eight knobs on the properties of the object
// under the host's encoder editing (an event, an audio event or a range selection), filled
// again whenever the host reports another object or a project change, and emptied when
// editing ends or the page is hidden. The page ignores the panel-live flag.
//
// Rules of use: the view manager constructs the page, calls createContent once and activates
// and deactivates it. Main thread only.
class EditView : public CommandGridView {
    QM_CLASS(EditView, CommandGridView)
public:
    static constexpr Quillmark::int32 kPageId = 12;

    EditView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~EditView() override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // The knobs on the properties of object (null empties them).
    void fillKnobLabels(Quillmark::TrackMixer::IMixerObject* object);
    void clearKnobLabels();

protected:
    Quillmark::URect cellRect(Quillmark::int32 position) const override;
    const Quillmark::char8* watermarkPrefix() const override { return "E"; }
    kiv_setup::IKIV_UserAssignItem* itemAt(Quillmark::int32 bank, Quillmark::int32 position) override;

private:
    class HostListener;

    // The object under edit again, on the knobs.
    void refillKnobLabels();

    Quillmark::OPtr<HostListener> m_listener;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectHost;
    Quillmark::OPtr<Quillmark::IHostEncoderEditing> m_encoderEditing;
    Quillmark::IPtr<Quillmark::UBitmap> m_muteIcon;
};
