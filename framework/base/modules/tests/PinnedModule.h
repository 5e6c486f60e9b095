#pragma once

#include "TestModuleEvents.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/FDynLibrary.h"
#include "base/core/string/String.h"

#include <string>

// Keeps a module's library mapped beside the records under test, so that its counters
// outlive their unloading. The system may keep a library mapped after its last close, so
// the counters are read as changes since the pin was made.
class PinnedModule {
public:
    explicit PinnedModule(const std::string& nativePath)
    {
        using namespace Quillmark;
        m_library = adoptRef(new FDynLibrary(String(nativePath.c_str()).wideText(), false));
        auto getEvents = reinterpret_cast<TestModuleEvents* (*)()>(
            m_library->getProcAddress("GetTestModuleEvents"));
        m_events = getEvents ? getEvents() : nullptr;
        if (m_events)
            m_start = *m_events;
    }

    TestModuleEvents events() const
    {
        TestModuleEvents changes = *m_events;
        changes.initCalls -= m_start.initCalls;
        changes.exitCalls -= m_start.exitCalls;
        changes.hostContexts -= m_start.hostContexts;
        changes.serviceInits -= m_start.serviceInits;
        changes.serviceTerms -= m_start.serviceTerms;
        return changes;
    }
    bool isValid() const { return m_events; }

private:
    Quillmark::OPtr<Quillmark::FDynLibrary> m_library;
    TestModuleEvents* m_events = nullptr;
    TestModuleEvents m_start;
};
