#pragma once
// Just enough XML for the outlines an editor imports: elements with their attributes, in
// document order, with how deep each lies. Comments, processing instructions, the document
// type and character data are stepped over; the five predefined entities and numeric
// references in attribute values are decoded. No validation, no namespaces (a prefix stays
// part of the name), no external entities.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::fit {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // Elements open around it when it starts; its children have depth + 1.
    int depth = 0;
    // The text directly inside it, up to its first child or its end (for <ele>).
    std::string text;

    const std::string* Attribute(std::string_view key) const;
};

// The elements of text in order; false with a reason when the markup is broken.
bool ScanXml(std::string_view text, std::vector<XmlElement>& elements, std::string& error);

} // namespace vantrel::fit
