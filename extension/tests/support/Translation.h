#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostTranslation.h"

#include <map>
#include <string>

namespace ExtensionTest {

using namespace Quillmark;

// The test host's translation of its texts: those the test gave, others as they stand.
class Translation final : public FObject, public IHostTranslation {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostTranslation>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    const char16* translate(const char16* text) override
    {
        if (!text)
            return u"";
        const auto found = texts.find(text);
        return found == texts.end() ? text : found->second.c_str();
    }

    // The English text and its translation.
    std::map<std::u16string, std::u16string> texts;
};

} // namespace ExtensionTest
