/*
 * Keeps four counted scheme references in one static struct that the getters read and the setters
 * replace. The getters hand out plain pointers without adding a reference, so a scheme may end
 * once its slot is replaced or cleared.
 */
#include "ui/application/application/UApplicationSchemes.h"

#include "base/core/object/IPtr.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>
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
    // Made on the first call, so the slots exist however early a scheme is set.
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
    // The current scheme is not in the array: one held only there is not set up.
    std::array<UScheme*, 3> all { schemes().main, schemes().dialog, schemes().system };
    for (auto it = all.begin(); it != all.end(); ++it) {
        // find gives the first place of a pointer, so a later place means a repeat. With main and
        // dialog the same, entry 1 finds entry 0 and is skipped.
        bool setUpAlready = std::find(all.begin(), it, *it) != it;
        if (!*it || setUpAlready)
            continue;
        (*it)->loadSystemColors();
        (*it)->loadSystemFonts();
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
