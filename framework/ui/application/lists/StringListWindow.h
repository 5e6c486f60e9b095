#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "ui/application/lists/IStringListWindow.h"

namespace Quillmark {

class UDocWindow;
class UStringList;

// A string list filling a document window; both are made by open. Destroying the object
// closes a hidden window; a shown one stays open until the user closes it.
class StringListWindow : public FObject, public IStringListWindow {
    QM_CLASS(StringListWindow, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    StringListWindow() = default;
    StringListWindow(const StringListWindow&) = delete;
    StringListWindow& operator=(const StringListWindow&) = delete;
    ~StringListWindow() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult open(const char16* title) override;
    tresult show(bool visible) override;
    tresult addString(const char16* text) override;
    tresult clear() override;
    int32 getCount() override;

    UDocWindow* getWindow() const { return m_window; }
    UStringList* getList() const { return m_list; }

private:
    OPtr<UStringList> m_list;
    OPtr<UDocWindow> m_window;
};

} // namespace Quillmark
