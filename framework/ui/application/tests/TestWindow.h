#pragma once

#include "ui/views/window/UWindow.h"

namespace Quillmark::AppTest {

// A window of a chosen type that agrees to close unless told to refuse, counts its focus
// losses, and answers the model message for its model.
class TestWindow : public UWindow {
    QM_CLASS(TestWindow, UWindow)
public:
    explicit TestWindow(int32 type = kDocument, const char16* title = u"")
        : UWindow(nullptr, 0, title)
        , m_type(type)
    {
    }
    int32 getWindowType() override { return m_type; }
    using UWindow::setWindowFlags;
    bool close() override
    {
        ++closeRequests;
        if (refuses)
            return false;
        closeNow();
        return true;
    }
    int32 handleMessage(FMessage& message) override;
    void onFocusLost() override { ++focusLosses; }
    void activate() override
    {
        ++activations;
        UWindow::activate();
    }

    bool refuses = false;
    int closeRequests = 0;
    int focusLosses = 0;
    int activations = 0;
    CmObject* model = nullptr;

private:
    int32 m_type;
};

} // namespace Quillmark::AppTest
