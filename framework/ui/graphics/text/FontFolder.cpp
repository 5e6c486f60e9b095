/*
 * Registers the font files shipped next to the module with the graphics back end, by opening a
 * file iterator on their folder and passing it to the font collection. A process-wide flag
 * remembers success, so later calls return at once.
 */
#include "ui/graphics/text/FontFolder.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/ConstString.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/IFileIterator.h"
#include "ui/graphics/interfaces/IFontCollection.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"

namespace Quillmark {

namespace {

bool s_fontFolderLoaded = false;

// The file-system iterator, made through the class registry by its id.
OPtr<IFileIterator> newFileIterator()
{
    ClassFactory* classes = ClassFactory::instance();
    OPtr<FUnknown> made = adoptRef(classes ? classes->createObject(IFileIterator::iid) : nullptr);
    // Creation and interface query each hand over a reference, so both are adopted; made gives up
    // the first one on return, leaving the caller with the second.
    return adoptRef(queryInterfaceOf<IFileIterator>(made.get()));
}

} // namespace

bool loadFontFolder()
{
    if (s_fontFolderLoaded)
        return true;
    Graphics::IFontCollection* collection = Graphics::getGraphicsFontCollection();
    FNPath folder;
    if (!collection || !FNPath::getStandardFolder(FNPath::kModule, folder))
        return false;
    folder.descend(ConstString("fonts"), FPath::kFolder);
    OPtr<IFileIterator> iterator = newFileIterator();
    if (!iterator || iterator->open(&folder.access(), 0) != kResultOk)
        return false;
    s_fontFolderLoaded = collection->addFontFolder(iterator.get()) == kResultOk;
    return s_fontFolderLoaded;
}

} // namespace Quillmark
