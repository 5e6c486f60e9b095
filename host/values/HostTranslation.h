#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostTranslation.h"

#include <map>
#include <string>
#include <utility>

namespace hostsim {

// The host's translation of its own texts: English unless a test or a script gives a text
// its translation.
class HostTranslation final : public Quillmark::FObject, public Quillmark::IHostTranslation {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostTranslation>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    // text and translated are UTF-16.
    void setTranslation(std::u16string text, std::u16string translated)
    {
        m_texts[std::move(text)] = std::move(translated);
    }

    const Quillmark::char16* translate(const Quillmark::char16* text) override
    {
        if (!text)
            return u"";
        const auto found = m_texts.find(text);
        return found == m_texts.end() ? text : found->second.c_str();
    }

private:
    std::map<std::u16string, std::u16string> m_texts;
};

} // namespace hostsim
