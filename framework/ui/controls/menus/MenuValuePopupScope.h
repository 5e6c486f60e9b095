#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/menus/UMenuValue.h"

namespace Quillmark {

// Brackets the popup of a value's menu: a menu value hears beforePopup when the scope
// begins and afterPopup when it ends; for any other value (null) nothing happens.
class MenuValuePopupScope {
public:
    explicit MenuValuePopupScope(UMenuValue* value)
        : m_value(value)
    {
        if (m_value)
            m_value->beforePopup();
    }
    ~MenuValuePopupScope()
    {
        if (m_value)
            m_value->afterPopup();
    }
    MenuValuePopupScope(const MenuValuePopupScope&) = delete;
    MenuValuePopupScope& operator=(const MenuValuePopupScope&) = delete;

private:
    IPtr<UMenuValue> m_value;
};

} // namespace Quillmark
