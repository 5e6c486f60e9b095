#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/container/UValueContainer.h"

namespace Quillmark {

class UView;

// The controller of one alert: it publishes the buttons ("button1" to "button3", tags 101
// to 103) and the box against showing the alert again ("notAgain", 104) as on/off values,
// answers the alert template's conditions, makes its icon and message views and titles its
// buttons. Pressing a button keeps its number as the result and closes the dialog. The
// texts are the caller's and must outlive the controller.
class UAlertController : public UValueContainer {
    QM_CLASS(UAlertController, UValueContainer)
public:
    static constexpr int32 kMessageTag = 100;
    static constexpr int32 kFirstButtonTag = 101;
    static constexpr int32 kNotAgainTag = 104;

    // title1 null: the translated "OK". A message view (null allowed) is shown in place of
    // the text; the controller holds its own reference.
    UAlertController(int32 icon, const char16* message, UView* messageView, const char16* title1,
        const char16* title2, const char16* title3, bool* notAgain);

    // 0 until a button was pressed, then its number.
    int32 getResult() const { return m_result; }

    // IController
    CmObject* getObject(const char8* name) override;
    bool checkCondition(const char8* name) override;
    [[nodiscard]] UView* createView(UIElement* element) override;
    UView* verifyView(UView* view, UIElement* element) override;

    void notify(CmObject* changed, int32 message) override;

private:
    [[nodiscard]] UView* createMessageView(UIElement& element);
    [[nodiscard]] UView* createIconView(UIElement& element);
    const char16* notAgainTitle() const;

    int32 m_icon;
    const char16* m_message;
    IPtr<UView> m_messageView;
    const char16* m_titles[3];
    bool* m_notAgain;
    int32 m_result = 0;
};

} // namespace Quillmark
