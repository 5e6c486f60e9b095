#pragma once

#include "ui/skins/elements/resources/UIResourcePath.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

#include <array>
#include <span>
#include <string_view>

namespace Quillmark {

// A file resource of the skin's resource source.
class UIResElement : public UIKindedElement<UIResElement, UIElement, UIElementKind::Res> {
public:
    UIResElement() = default;

    // Name and data, then "path": UTF-8, made UTF-16 with every "/" turned into "\\".
    void readAttributes(const XmlTagAttributes& list) override;
    // Name, data and the stored path.
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The base form, then the path.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // UTF-16, separators "\\" (UIResourcePath).
    const FString& getPath() const { return m_path.get(); }
    void setPath(const String& path) { m_path.set(path); }

protected:
    // The names of the attributes readAttributes reads, in the order takeResourceValues expects them;
    // a derived class reads them in its own pass, these first.
    static constexpr std::array<std::string_view, 3> kResourceNames = { "name", "data", "path" };
    // Takes the values of kResourceNames (null for a missing one) and their lengths.
    void takeResourceValues(std::span<const char8* const> values, std::span<const size_t> lengths);

private:
    UIResourcePath m_path;
};

} // namespace Quillmark
