#pragma once
// One element of a parsed XML document: its name, attributes, text and child elements. Copies
// are cheap and keep the document alive.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

namespace platform {

class XmlElement {
public:
    std::string name() const;                                          // tag name, e.g. "long"
    std::optional<std::string> attribute(std::string_view name) const; // nullopt when absent
    std::string text() const;                                          // the element's own text, e.g. of <string>
    std::vector<XmlElement> children() const;                          // child elements in document order
    std::vector<XmlElement> children(std::string_view name) const;    // only those with this tag name

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node_struct* node_;
};

} // namespace platform
