/*
 * Supplies default ports for the web schemes and a handler whose stream contains the URL's own
 * text, so a test can read back which URL was opened.
 */
#include "UrlTestSupport.h"

#include "base/core/string/CodePage.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/urls/FUrl.h"
#include "base/objects/urls/UrlMetaHandler.h"

namespace Quillmark {

int MemoryUrlHandler::opened = 0;

void registerWebPorts()
{
    // The static initializer runs on the first call only; https is registered only if http
    // succeeded.
    static bool registered = UrlMetaHandler::registerScheme(String("http"), 80, nullptr)
        && UrlMetaHandler::registerScheme(String("https"), 443, nullptr);
    (void)registered;
}

bool MemoryUrlHandler::open()
{
    String text;
    m_url->getUrlText(text);
    text.toMultiByte(kCodePageUtf8);
    auto* stream = new FMemoryStream;
    stream->writeRaw(text.narrowText(), text.length());
    // Writing left the position at the end; readers must start at the first byte.
    stream->seek(0, 0);
    m_stream = stream;
    stream->release();
    ++opened;
    return true;
}

bool MemoryUrlHandler::close()
{
    if (!m_stream)
        return false;
    m_stream = nullptr;
    return true;
}

} // namespace Quillmark
