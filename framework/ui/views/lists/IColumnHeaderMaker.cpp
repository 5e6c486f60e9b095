#include "ui/views/lists/IColumnHeaderMaker.h"

namespace Quillmark {

namespace {

IColumnHeaderMaker* installedColumnHeaderMaker = nullptr;

} // namespace

IColumnHeaderMaker* columnHeaderMaker()
{
    return installedColumnHeaderMaker;
}

void setColumnHeaderMaker(IColumnHeaderMaker* maker)
{
    installedColumnHeaderMaker = maker;
}

} // namespace Quillmark
