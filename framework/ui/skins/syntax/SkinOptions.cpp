/*
 * Keeps the option word in one file-local variable; set replaces it whole, without merging bits.
 */
#include "ui/skins/syntax/SkinOptions.h"

namespace Quillmark {

namespace {

uint32 skinOptions = SkinOptions::kInitial;

} // namespace

uint32 SkinOptions::get()
{
    return skinOptions;
}

void SkinOptions::set(uint32 options)
{
    skinOptions = options;
}

} // namespace Quillmark
