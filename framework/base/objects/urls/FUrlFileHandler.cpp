#include "base/objects/urls/FUrlFileHandler.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/urls/FUrl.h"
#include "base/objects/urls/UrlMetaHandler.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

namespace {

bool registerFileScheme(OneTimeProcedure&)
{
    return UrlMetaHandler::registerScheme(String("file"), 0, FUrlFileHandler::create);
}

OneTimeProcedure registration(true, registerFileScheme, "FUrlFileHandler", 50);

} // namespace

FUrlHandler* FUrlFileHandler::create(FUrl& url)
{
    return new FUrlFileHandler(&url);
}

bool FUrlFileHandler::open()
{
    if (!m_url)
        return false;
    if (m_stream)
        close();
    String text(m_url->getFile());
    FUrl::percentDecode(text);
    text.replaceChars(u"/", u'\\');
    OPtr<FNPath> path = adoptRef(new FNPath(text.wideText(), FPath::kFile));
    FNFileSystem& files = FNFileSystem::instance();
    int32 error = 0;
    FStream* stream = files.openStream(path, kOpenMode, &error);
    if (!stream)
        return false;
    m_size = files.getStreamSize(stream);
    m_stream = stream;
    stream->release();
    return true;
}

bool FUrlFileHandler::close()
{
    FStream* stream = m_stream.get();
    if (!stream)
        return false;
    // The handler's reference goes to the file system, which drops it.
    stream->addRef();
    m_stream = nullptr;
    return FNFileSystem::instance().closeStream(stream);
}

CmObject* FUrlFileHandler::clone() const
{
    return new FUrlFileHandler(*this);
}

} // namespace Quillmark
