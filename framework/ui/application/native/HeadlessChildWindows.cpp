/*
 * Represents native child windows by a map of records, where a record's own address serves as its
 * handle. A handle that is not in the map, such as that of a destroyed window, reads as a default
 * Rect or a null parent, and changes to it do nothing.
 */
#include "ui/application/native/HeadlessChildWindows.h"

namespace Quillmark {
HeadlessChildWindows::Window* HeadlessChildWindows::find(void* handle)
{
    auto found = m_windows.find(handle);
    return found == m_windows.end() ? nullptr : found->second.get();
}

void* HeadlessChildWindows::createWindow(void* parent, const char8*)
{
    if (!parent)
        return nullptr;
    auto window = std::make_unique<Window>();
    window->parent = parent;
    // The address is read before the move, which leaves window empty.
    void* handle = window.get();
    m_windows.emplace(handle, std::move(window));
    return handle;
}

void HeadlessChildWindows::destroyWindow(void* handle)
{
    // Frees the record; children that name it as parent keep the old handle value.
    m_windows.erase(handle);
}

Rect HeadlessChildWindows::getWindowRect(void* handle)
{
    Window* window = find(handle);
    return window ? window->rect : Rect();
}

void HeadlessChildWindows::setWindowRect(void* handle, const Rect& rect)
{
    if (Window* window = find(handle))
        window->rect = rect;
}

void* HeadlessChildWindows::getParent(void* handle)
{
    Window* window = find(handle);
    return window ? window->parent : nullptr;
}

void HeadlessChildWindows::setParent(void* handle, void* parent)
{
    if (Window* window = find(handle))
        window->parent = parent;
}

} // namespace Quillmark
