#pragma once

#include "base/core/object/OPtr.h"

#include <map>
#include <string>

namespace Quillmark {
class FUnknown;
}

namespace hostsim {

class HostClassService;
class HostRecord;

// The host's device menu: an entry is a module's private class that offers a device face
// (IPlugDevice); the host makes it the first time the user chooses it, initializes it with
// the host context and keeps it, and each choice asks it for its window. The entries are
// terminated and released before the modules go. Main thread only.
class HostDeviceMenu {
public:
    // context is lent for the entries' initialize; both outlive the menu's entries.
    HostDeviceMenu(HostClassService& classes, Quillmark::FUnknown& context, HostRecord& record)
        : m_classes(classes)
        , m_context(context)
        , m_record(record)
    {
    }
    ~HostDeviceMenu() { clear(); }
    HostDeviceMenu(const HostDeviceMenu&) = delete;
    HostDeviceMenu& operator=(const HostDeviceMenu&) = delete;

    enum class Result {
        kWindow, // the entry showed its window
        kNoWindow, // the entry opened none
        kNoEntry, // no module class of that name offers a device face
    };
    // Chooses the entry of the private class of that name; the result lands in the record.
    Result choose(const std::string& className);
    // Terminates and releases every entry.
    void clear();

private:
    // The entry of the class, made and initialized on the first request; null when there is
    // no such class or it offers no device face.
    Quillmark::FUnknown* entry(const std::string& className);

    HostClassService& m_classes;
    Quillmark::FUnknown& m_context;
    HostRecord& m_record;
    std::map<std::string, Quillmark::OPtr<Quillmark::FUnknown>> m_entries;
};

} // namespace hostsim
