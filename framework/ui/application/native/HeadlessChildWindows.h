#pragma once

#include "ui/application/native/INativeChildWindows.h"

#include <map>
#include <memory>

namespace Quillmark {

// The native child windows without a display: each is a record of its rectangle and its
// parent, which it needs; nothing ever has the keyboard focus.
class HeadlessChildWindows final : public INativeChildWindows {
public:
    void* createWindow(void* parent, const char8* title) override;
    void destroyWindow(void* handle) override;
    Rect getWindowRect(void* handle) override;
    void setWindowRect(void* handle, const Rect& rect) override;
    void* getParent(void* handle) override;
    void setParent(void* handle, void* parent) override;
    bool holdsFocus(void*) override { return false; }
    void clearFocus() override { }

private:
    struct Window {
        void* parent = nullptr;
        Rect rect;
    };
    Window* find(void* handle);

    std::map<void*, std::unique_ptr<Window>> m_windows;
};

} // namespace Quillmark
