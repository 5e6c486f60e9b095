/*
 * Walks the desktop's windows in iterator order and returns the first that passes the class check,
 * so the static cast is reached only after isA() has confirmed the type.
 */
#pragma once

#include "base/objects/containers/CmIterator.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/sliders/UPopupSlider.h"

#include <memory>

namespace Quillmark::ControlTests {

// The popup slider the desktop shows, or null.
inline UPopupSlider* findOpenPopupSlider()
{
    std::unique_ptr<CmIterator> windows = UDesktop::instance()->getWindows().newIterator();
    while (!windows->done()) {
        CmObject* window = windows->next();
        if (window && window->isA("UPopupSlider"))
            return static_cast<UPopupSlider*>(window);
    }
    return nullptr;
}

} // namespace Quillmark::ControlTests
