/*
 * Parses XML text into a pugixml tree and hands out XmlElement handles into it. Each handle shares
 * ownership of the tree, so elements stay usable after the XmlDocument itself is gone.
 */
#include "platform/XmlDocument.h"

#include <pugixml.hpp>

namespace platform {

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text) {
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer works on its own copy, so text need not outlive this call.
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result || !document->document_element()) return std::nullopt;
    return XmlDocument(std::move(document));
}

XmlElement XmlDocument::root() const { return XmlElement(document_, document_->document_element().internal_object()); }

std::vector<XmlElement> XmlDocument::FindElements(std::string_view name) const {
    std::vector<XmlElement> result;
    struct Walker : pugi::xml_tree_walker {
        std::string_view wanted;
        std::vector<pugi::xml_node> found;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element && wanted == node.name()) found.push_back(node);
            // Returning true continues the walk; false would end it at this node.
            return true;
        }
    } walker;
    walker.wanted = name;
    // The walk starts at the document node above the root element, so the root can match as well.
    pugi::xml_node top = *document_;
    top.traverse(walker);
    for (pugi::xml_node node : walker.found) result.push_back(XmlElement(document_, node.internal_object()));
    return result;
}

std::vector<XmlElement> XmlDocument::FindElements(std::string_view name, std::string_view attribute, std::string_view value) const {
    std::vector<XmlElement> result;
    for (XmlElement& element : FindElements(name)) {
        // A missing attribute is an empty optional, which never equals value, even when value is
        // empty.
        if (element.attribute(attribute) == value) result.push_back(std::move(element));
    }
    return result;
}

} // namespace platform
