#pragma once

#include "extension/iounit/setup/PresetNameDialogController.h"

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <string>

// The presets of the rack pages' tests: one public documents folder for the whole program,
// set before the first page asks for its preset list, and the name dialog as the user
// answers it.
namespace PresetTest {

using namespace Quillmark;

inline const TestSupport::TemporaryFolder& publicDocuments()
{
    static const TestSupport::TemporaryFolder folder("qm-rack-presets");
    return folder;
}
inline const bool kPublicDocumentsSet
    = [] { return ::setenv("QM_PUBLIC_DOCUMENTS", publicDocuments().path().c_str(), 1) == 0; }();

// The folder of a page's preset list.
inline std::filesystem::path presetFolder(const std::string& listName)
{
    return std::filesystem::path(publicDocuments().path()) / "Ulmero/RUX700/Presets" / listName;
}

// Every file below the public documents folder.
inline std::set<std::string> filesWritten()
{
    namespace fs = std::filesystem;
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(publicDocuments().path())) {
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), publicDocuments().path()).string());
    }
    return files;
}

// The name dialog as the user answers it: each run takes the next typed name, and with
// none left it is cancelled.
class ScriptedDialogs final : public FObject, public IHostWindowFactory {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostWindowFactory>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult registerSkinArchive(void*, const char16*) override { return kNotImplemented; }
    tresult createWindow(const char8*, IPlugController*, IHostWindow**) override { return kNotImplemented; }
    tresult runDialog(const char8* templateName, IPlugController* controller) override
    {
        EXPECT_STREQ(templateName, "presetNameDialog");
        auto* dialog = dynamic_cast<RUX_HardwareSetup::PresetNameDialogController*>(controller);
        if (typed.empty() || !dialog)
            return kResultFalse;
        dialog->getValues().valueObjectByName("presetname")->setText(typed.front().c_str());
        typed.pop_front();
        return kResultOk;
    }

    std::deque<std::u16string> typed;
};

} // namespace PresetTest
