#pragma once

#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Small host services for the extension's tests, each answering what a test gives it.
namespace FakeHost {

using namespace Quillmark;

// Counts the references that the helpers take, so that a test sees each one given back.
class CountedReferences {
public:
    uint32 addRef() { return ++m_references; }
    uint32 release() { return --m_references; }
    uint32 references() const { return m_references; }

private:
    uint32 m_references = 1;
};

// A command table of one host: categories by name, each with its commands in order.
class FakeCommandTable : public IHostCommandTable {
public:
    using Category = std::pair<std::string, std::vector<std::u16string>>;

    explicit FakeCommandTable(std::vector<Category> categories, std::vector<std::string> commandNames)
        : m_categories(std::move(categories))
        , m_commandNames(std::move(commandNames))
    {
    }

    // Makes countCategories answer fewer than findCategory knows.
    void hideLastCategory() { m_hidden = 1; }
    uint32 references() const { return m_counted.references(); }
    // The commands added and removed, by category and name, in order.
    const std::vector<std::pair<std::string, std::string>>& added() const { return m_added; }
    const std::vector<std::pair<std::string, std::string>>& removed() const { return m_removed; }
    // The commands run, by category and name, in order.
    const std::vector<std::pair<std::string, std::string>>& performed() const { return m_performed; }
    // Makes the state of the command answer kResultFalse (the host cannot run it now).
    void disable(const std::string& category, const std::string& name) { m_disabled.emplace_back(category, name); }

    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    tresult registerCommand(const char8* category, const char8* name) override
    {
        m_added.emplace_back(category, name);
        return kResultOk;
    }
    tresult removeCommand(const char8* category, const char8* name) override
    {
        m_removed.emplace_back(category, name);
        return kResultOk;
    }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    tresult performCommand(const char8* category, const char8* name) override
    {
        m_performed.emplace_back(category, name);
        return kResultOk;
    }
    tresult getCommandState(const char8* category, const char8* name) override
    {
        const std::pair<std::string, std::string> command { category, name };
        return std::find(m_disabled.begin(), m_disabled.end(), command) == m_disabled.end() ? kResultOk : kResultFalse;
    }
    int32 countCategories() override { return int32(m_categories.size()) - m_hidden; }
    tresult reserved8() override { return kNotImplemented; }
    int32 findCategory(const char8* name) override
    {
        for (size_t i = 0; i < m_categories.size(); ++i) {
            if (m_categories[i].first == name)
                return int32(i);
        }
        return -1;
    }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    tresult reserved13() override { return kNotImplemented; }
    int32 findCommand(int32 category, const char8* name) override
    {
        const auto& names = m_categories.at(size_t(category)).second;
        for (size_t i = 0; i < names.size() && i < m_commandNames.size(); ++i) {
            if (m_commandNames[i] == name)
                return int32(i);
        }
        return -1;
    }
    tresult reserved15() override { return kNotImplemented; }
    tresult reserved16() override { return kNotImplemented; }
    tresult getCommandName(int32 category, int32 command, const char16** text) override
    {
        *text = m_categories.at(size_t(category)).second.at(size_t(command)).c_str();
        return kResultOk;
    }

private:
    CountedReferences m_counted;
    std::vector<Category> m_categories;
    std::vector<std::string> m_commandNames;
    int32 m_hidden = 0;
    std::vector<std::pair<std::string, std::string>> m_added;
    std::vector<std::pair<std::string, std::string>> m_removed;
    std::vector<std::pair<std::string, std::string>> m_performed;
    std::vector<std::pair<std::string, std::string>> m_disabled;
};

// A host's object tree that keeps one child by name; as a host context it answers its own
// interface, or nothing.
class FakeObjectTree : public IHostObjectTree {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (!offersTree || !answerInterface<IHostObjectTree>(iid, this, obj))
            return kNoInterface;
        return kResultOk;
    }
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    FUnknown* findChild(const char8* name, int32) override { return name == childName ? child : nullptr; }
    uint32 references() const { return m_counted.references(); }

    bool offersTree = true;
    std::string childName = "VORDA-Setup";
    FUnknown* child = nullptr;

private:
    CountedReferences m_counted;
};

// A directory of the services it is given, each under its id.
class FakeDirectory : public IHostServiceDirectory {
public:
    explicit FakeDirectory(std::vector<std::pair<FUID, FUnknown*>> services)
        : m_services(std::move(services))
    {
    }

    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        for (const auto& [id, service] : m_services) {
            if (id == iid && service) {
                service->addRef();
                *obj = service;
                return kResultOk;
            }
        }
        return kNoInterface;
    }

private:
    std::vector<std::pair<FUID, FUnknown*>> m_services;
};

} // namespace FakeHost
