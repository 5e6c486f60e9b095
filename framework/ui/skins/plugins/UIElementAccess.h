#pragma once

#include "base/core/object/FObject.h"
#include "base/core/string/String.h"
#include "ui/skins/plugins/IUIElementAccess.h"

namespace Quillmark {

class UIElement;

// Lets a plug-in read the skin element it makes a view for: its name, title, tip,
// attributes and property children. The element must outlive the object.
class UIElementAccess : public FObject, public IUIElementAccess {
    QM_CLASS(UIElementAccess, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit UIElementAccess(UIElement& element)
        : m_element(element)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override;

    const char16* getName() override;
    const char16* getTitle() override;
    const char16* getTip() override;
    const char16* getAttribute(const char8* name) override;
    int32 getIntAttribute(const char8* name, int32 defaultValue) override;
    int32 countProperties() override;
    const char8* getPropertyNameAt(int32 index) override;
    const char8* getPropertyValueAt(int32 index) override;
    const char8* getPropertyValue(const char8* name) override;
    int32 getPropertyInt(const char8* name, int32 defaultValue) override;
    bool getPropertyBool(const char8* name, bool defaultValue) override;

private:
    // The text handed out last, kept until the next call.
    const char16* keep(const String& text);

    UIElement& m_element;
    String m_text;
};

} // namespace Quillmark
