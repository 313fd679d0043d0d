/*
 * Reads one node through a temporary pugi::xml_node made from the stored pointer. The results are
 * copied strings or new elements that share the document, so they stay valid on their own.
 */
#include "platform/XmlElement.h"

#include <pugixml.hpp>

namespace platform {

std::string XmlElement::name() const { return pugi::xml_node(node_).name(); }

std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    for (pugi::xml_attribute a : pugi::xml_node(node_).attributes()) {
        // If an attribute is repeated, the first one wins.
        if (name == a.name()) return std::string(a.value());
    }
    return std::nullopt;
}

// Takes the first text or CDATA child only: <a>x<b/>y</a> gives "x". Without one the result is an
// empty string.
std::string XmlElement::text() const { return pugi::xml_node(node_).text().get(); }

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> result;
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        // Text nodes between the tags are skipped.
        if (child.type() == pugi::node_element) result.push_back(XmlElement(document_, child.internal_object()));
    }
    return result;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> result;
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element && name == child.name()) result.push_back(XmlElement(document_, child.internal_object()));
    }
    return result;
}

} // namespace platform
