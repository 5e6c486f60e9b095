#pragma once

#include "base/core/IStringResult.h"

#include <string>

// A text receiver on the stack for tests: keeps the last text it was handed.
class TextReceiver : public Quillmark::IStringResult {
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID&, void** obj) override
    {
        *obj = nullptr;
        return Quillmark::kNoInterface;
    }
    Quillmark::uint32 addRef() override { return 1; }
    Quillmark::uint32 release() override { return 1; }
    void setText(const Quillmark::char8* text) override { this->text = text ? text : ""; }

    std::string text;
};
