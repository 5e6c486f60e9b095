#pragma once

namespace Quillmark {
class FStream;
}

// Closes a stream of the framework's file system and drops the caller's reference to it;
// a null stream is left alone. Every XML file reader and writer of the extension ends
// with it.
void closeFileStream(Quillmark::FStream* stream);
