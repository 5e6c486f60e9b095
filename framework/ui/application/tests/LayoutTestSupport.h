/*
 * Gives tests a window factory that makes real windows, and saved states that such a factory can
 * restore. The title follows a window through both directions: stateOf writes it into the state,
 * restoreWindowState sets it on the window, and storeWindowState writes it back.
 */
#pragma once

#include "base/objects/attributes/FAttributes.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/application/windows/UPanel.h"
#include "ui/graphics/types/UPoint.h"

#include <vector>

namespace Quillmark::AppTest {

// Makes document windows (or panels) titled by their "Title" attribute and keeps them.
class TestFactory : public UWindowFactory {
public:
    explicit TestFactory(const char8* id, bool panels = false)
        : m_id(id)
        , m_panels(panels)
    {
    }
    String getFactoryId() override { return m_id; }
    bool ownsWindow(UWindow* window) override
    {
        // Compares pointers. Entries are not removed here, so a window that was closed still
        // counts as owned.
        for (const OPtr<UWindow>& made : windows)
            if (made.get() == window)
                return true;
        return false;
    }
    bool mayCloseWindow(UWindow*, int64) override { return true; }
    UWindow* createWindow(int64) override
    {
        URect frame(0, 0, 100, 100);
        uint32 style = UWindow::kSizable | UWindow::kMaximize | UWindow::kMinimize | UWindow::kTitle;
        // The two branches make different window types, so the first is turned into the common
        // pointer type by name.
        OPtr<UWindow> window = m_panels ? OPtr<UWindow>(adoptRef(new UPanel(&frame, style, u"panel")))
                                        : adoptRef(new UDocWindow(&frame, style, u"window"));
        windows.push_back(window);
        // A borrowed pointer; the list keeps the reference.
        return window.get();
    }
    bool restoreWindowState(UWindow* window, FAttributes* tree) override
    {
        // Without a tree or a title the window keeps the name it was made with.
        if (const char16* title = tree ? tree->getWideString("Title") : nullptr)
            window->setName(title);
        return UWindowFactory::restoreWindowState(window, tree);
    }
    bool storeWindowState(UWindow* window, FAttributes* tree, int64 context) override
    {
        tree->setWideString("Title", window->getName().wideText());
        return UWindowFactory::storeWindowState(window, tree, context);
    }

    std::vector<OPtr<UWindow>> windows;

private:
    String m_id;
    bool m_panels;
};

// Builds the form a saved window has: the factory's id beside a "State" with title, position and a
// fixed size of 200 by 100.
inline OPtr<UWindowState> stateOf(const char8* factory, const char16* title, const UPoint& position)
{
    OPtr<UWindowState> state = adoptRef(new UWindowState(String(factory)));
    FAttributes tree;
    tree.setWideString("Title", title);
    tree.setObject("Position", new UPoint(position), true);
    tree.setObject("Size", new UPoint(200, 100), true);
    OPtr<FAttributes> wrapper = adoptRef(new FAttributes);
    wrapper->setString("Factory ID", String(factory), true);
    // Cloned because the tree is a local that ends with this function.
    wrapper->setObject("State", tree.clone(), true);
    state->restoreAttributes(*wrapper);
    return state;
}

} // namespace Quillmark::AppTest
