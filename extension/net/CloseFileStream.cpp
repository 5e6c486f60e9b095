/*
 * Hands a stream to the file system's single instance for closing.
 */
#include "extension/net/CloseFileStream.h"

#include "base/objects/files/FNFileSystem.h"

void closeFileStream(Quillmark::FStream* stream)
{
    if (stream)
        Quillmark::FNFileSystem::instance().closeStream(stream);
}
