#pragma once

namespace Quillmark {

// Adds the font files of the "fonts" folder beside the module file to the back end's font
// collection, for this process only. Once it has succeeded it does nothing and answers
// true; without a factory, a collection or a file iterator, or when no font was added,
// false, and the next call tries again.
bool loadFontFolder();

} // namespace Quillmark
