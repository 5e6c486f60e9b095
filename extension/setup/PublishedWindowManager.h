#pragma once

#include "base/core/runtime/Assert.h"
#include "extension/setup/SetupWindowManager.h"

// A window manager of which the module has one at a time, published module-wide from its
// construction to its destruction: the unit code and the menu observers of its kind find
// it through instance().
template<class Manager>
class PublishedWindowManager : public SetupWindowManager {
public:
    // The live manager of the kind, or null.
    static Manager* instance() { return static_cast<Manager*>(s_published); }

    PublishedWindowManager(Quillmark::IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication)
        : SetupWindowManager(serviceDirectory, communication)
    {
        QM_ASSERT(!s_published);
        s_published = this;
    }

protected:
    ~PublishedWindowManager() override
    {
        if (s_published == this)
            s_published = nullptr;
    }

private:
    inline static PublishedWindowManager* s_published = nullptr;
};
