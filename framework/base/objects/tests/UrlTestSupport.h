#pragma once

#include "base/core/string/String.h"
#include "base/objects/urls/FUrlHandler.h"

#include <string>

namespace Quillmark {

inline std::u16string textOf(const ConstString& text)
{
    String copy(text);
    return copy.wideText();
}

inline String utf8(const std::string& text)
{
    String string;
    string.assignUtf8(text.c_str());
    return string;
}

// Registers "http" (80) and "https" (443) once per process, without handlers, so that
// URLs of those schemes get their default ports.
void registerWebPorts();

// Serves a URL from a memory stream holding the URL text; counts its open and close calls.
class MemoryUrlHandler : public FUrlHandler {
public:
    using FUrlHandler::FUrlHandler;
    static FUrlHandler* create(FUrl& url) { return new MemoryUrlHandler(&url); }
    static FUrlHandler* refuse(FUrl&) { return nullptr; }

    bool open() override;
    bool close() override;
    [[nodiscard]] CmObject* clone() const override { return new MemoryUrlHandler(m_url); }

    static int opened;
};

} // namespace Quillmark
