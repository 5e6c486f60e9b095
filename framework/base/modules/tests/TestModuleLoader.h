#pragma once

#include "TestModuleEvents.h"

#include "base/core/object/OPtr.h"
#include "base/modules/components/PluginFactoryRecords.h"
#include "base/modules/libraries/FModule.h"

namespace Quillmark::Test {

// The test module "TestModule.so", loaded through its record, with the counters it keeps
// and the class record of its one class.
struct TestModuleLoader {
    TestModuleLoader();

    bool isLoaded() const { return events != nullptr; }

    OPtr<FModule> module;
    TestModuleEvents* events = nullptr;
    ClassInfoWideRecord serviceInfo {};
};

} // namespace Quillmark::Test
