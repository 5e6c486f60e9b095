#include "ui/application/application/UApplicationSchemes.h"

#include "base/core/object/IPtr.h"
#include "ui/views/scheme/UScheme.h"

#include <array>

namespace Quillmark {

namespace {

struct Schemes {
    IPtr<UScheme> main;
    IPtr<UScheme> dialog;
    IPtr<UScheme> system;
    IPtr<UScheme> current;
};

Schemes& schemes()
{
    static Schemes held;
    return held;
}

} // namespace

UScheme* UApplicationSchemes::getMainScheme()
{
    return schemes().main;
}

UScheme* UApplicationSchemes::getDialogScheme()
{
    return schemes().dialog;
}

UScheme* UApplicationSchemes::getSystemScheme()
{
    return schemes().system;
}

UScheme* UApplicationSchemes::getCurrentScheme()
{
    return schemes().current;
}

void UApplicationSchemes::setMainScheme(UScheme* scheme)
{
    schemes().main = scheme;
}

void UApplicationSchemes::setDialogScheme(UScheme* scheme)
{
    schemes().dialog = scheme;
}

void UApplicationSchemes::setSystemScheme(UScheme* scheme)
{
    schemes().system = scheme;
}

void UApplicationSchemes::setCurrentScheme(UScheme* scheme)
{
    schemes().current = scheme;
}

void UApplicationSchemes::setUpSchemes()
{
    std::array<UScheme*, 3> all { schemes().main, schemes().dialog, schemes().system };
    for (size_t i = 0; i < all.size(); ++i) {
        UScheme* scheme = all[i];
        bool seen = false;
        for (size_t j = 0; j < i; ++j)
            seen = seen || all[j] == scheme;
        if (!scheme || seen)
            continue;
        scheme->loadSystemColors();
        scheme->loadSystemFonts();
    }
}

void UApplicationSchemes::releaseSchemes()
{
    Schemes& held = schemes();
    held.current = nullptr;
    held.system = nullptr;
    held.dialog = nullptr;
    held.main = nullptr;
}

} // namespace Quillmark
