#pragma once
// A parsed XML document (pugixml underneath), for reading files such as an Android
// shared-preferences map:
//   <map><long name="BALANCE" value="5000"/><string name="x">text</string></map>
// External entities and DTDs are never fetched.
#include "platform/XmlElement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class XmlDocument {
public:
    // The parsed document; nullopt when the text is not well-formed XML or has no root element.
    static std::optional<XmlDocument> Parse(std::string_view text);

    XmlElement root() const;                                           // the document element, e.g. <map>
    std::vector<XmlElement> FindElements(std::string_view name) const; // every element of that name, in document order
    // Every element of that name whose attribute `attribute` equals `value`.
    std::vector<XmlElement> FindElements(std::string_view name, std::string_view attribute, std::string_view value) const;

private:
    explicit XmlDocument(std::shared_ptr<const pugi::xml_document> document) : document_(std::move(document)) {}

    std::shared_ptr<const pugi::xml_document> document_;
};

} // namespace platform
