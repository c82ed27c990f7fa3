// A small scanner for the markup of SVG and GPX files; see xmlscan.h.

#include "xmlscan.h"

#include <cstdint>

namespace vantrel::fit {

namespace {

// Turns markup into a flat list of elements in one forward pass, with a single index that moves
// past one construct at a time. Elements enter the list as their start tags end, while a stack of
// the open ones gives each its depth, receives character data and checks that end tags match. Text
// and attribute values go through the reference decoder, which leaves what it does not know as
// written. The first broken construct ends the scan with a reason, and the elements read until
// then stay in the output.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameChar(char c) { return !IsSpace(c) && c != '=' && c != '>' && c != '/' && c != '<' && c != '"' && c != '\''; }

// Lead byte first, then six bits in each following byte: 0xE9 becomes 0xC3 0xA9. The caller must
// keep c below 0x110000, as the last branch has room for four bytes only.
void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text with its references replaced; an unknown one stays as it is.
std::string Decode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const size_t semi = s.find(';', i);
        // A bare ampersand, or one whose semicolon lies more than ten characters on, is plain
        // text; scanning resumes right after it. The longest code point in hex, &#x10FFFF;, has
        // its semicolon at nine and still passes.
        if (semi == std::string_view::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        const std::string_view ref = s.substr(i + 1, semi - i - 1);
        if (ref == "amp") {
            out += '&';
        } else if (ref == "lt") {
            out += '<';
        } else if (ref == "gt") {
            out += '>';
        } else if (ref == "quot") {
            out += '"';
        } else if (ref == "apos") {
            out += '\'';
        } else if (ref.size() > 1 && ref[0] == '#') {
            uint32_t c = 0;
            const bool hex = ref[1] == 'x' || ref[1] == 'X';
            // At least one digit must follow the # or #x, so "&#x;" is kept as written.
            bool ok = ref.size() > (hex ? 2u : 1u);
            for (size_t k = hex ? 2 : 1; ok && k < ref.size(); k++) {
                const char d = ref[k];
                int v = -1;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                // The bound is tested before c grows, so the multiplication cannot overflow 32
                // bits however many digits follow. After a bad digit c is meaningless, but ok ends
                // the loop and c is not used.
                ok = v >= 0 && c < 0x110000;
                c = c * (hex ? 16 : 10) + static_cast<uint32_t>(v);
            }
            if (!ok || c == 0 || c >= 0x110000) {
                out += s.substr(i, semi - i + 1);
            } else {
                AppendUtf8(out, c);
            }
        } else {
            out += s.substr(i, semi - i + 1);
        }
        // Resumes after the semicolon, so decoded output is not decoded again: "&amp;lt;" gives
        // "&lt;".
        i = semi;
    }
    return out;
}

} // namespace

// Gives the first match when a name is repeated, null when there is none. The pointer refers into
// this element and lasts only while its attributes are unchanged.
const std::string* XmlElement::Attribute(std::string_view key) const
{
    for (const auto& [name, value] : attributes)
        if (name == key)
            return &value;
    return nullptr;
}

bool ScanXml(std::string_view s, std::vector<XmlElement>& elements, std::string& error)
{
    elements.clear();
    // Indices, not pointers, because adding to elements may move them in memory.
    std::vector<size_t> open; // indices of the elements not closed yet
    size_t i = 0;
    auto fail = [&](const std::string& why) {
        error = "the XML is broken: " + why;
        return false;
    };
    // Searches from i and moves it just past the end mark; on failure i stays put.
    auto skipTo = [&](std::string_view end) {
        const size_t at = s.find(end, i);
        if (at == std::string_view::npos)
            return false;
        i = at + end.size();
        return true;
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            const size_t next = s.find('<', i);
            const size_t end = next == std::string_view::npos ? s.size() : next;
            // After a child closes, its parent is on top again, so text between and after children
            // is appended too. Text outside the root is dropped.
            if (!open.empty())
                elements[open.back()].text += Decode(s.substr(i, end - i));
            i = end;
            continue;
        }
        // Comments and CDATA must be tested before the general "<!" case, which would otherwise
        // take them and stop at the first '>' outside brackets.
        if (s.compare(i, 4, "<!--") == 0) {
            if (!skipTo("-->"))
                return fail("a comment does not end");
            continue;
        }
        if (s.compare(i, 9, "<![CDATA[") == 0) {
            const size_t start = i + 9;
            if (!skipTo("]]>"))
                return fail("a CDATA section does not end");
            // Copied without decoding, so an ampersand here stays literal. i is already past the
            // three-character end mark, hence the 3 taken off.
            if (!open.empty())
                elements[open.back()].text += s.substr(start, i - 3 - start);
            continue;
        }
        if (s.compare(i, 2, "<?") == 0) {
            if (!skipTo("?>"))
                return fail("a processing instruction does not end");
            continue;
        }
        if (s.compare(i, 2, "<!") == 0) {
            // The document type, with any internal subset in brackets.
            int brackets = 0;
            // A '>' within the brackets belongs to an inner declaration, so <!DOCTYPE a [<!ENTITY
            // b "c">]> ends at its last '>'. Entities declared there are not kept.
            for (i += 2; i < s.size(); i++) {
                if (s[i] == '[')
                    brackets++;
                else if (s[i] == ']')
                    brackets--;
                else if (s[i] == '>' && brackets <= 0)
                    break;
            }
            if (i >= s.size())
                return fail("a declaration does not end");
            i++;
            continue;
        }
        if (s.compare(i, 2, "</") == 0) {
            size_t j = i + 2;
            while (j < s.size() && IsNameChar(s[j]))
                j++;
            const std::string_view name = s.substr(i + 2, j - i - 2);
            const size_t close = s.find('>', j);
            if (close == std::string_view::npos)
                return fail("an end tag does not end");
            // Only the innermost open element may close: <a><b></a> fails at </a>.
            if (open.empty() || elements[open.back()].name != name)
                return fail("</" + std::string(name) + "> closes nothing open");
            open.pop_back();
            i = close + 1;
            continue;
        }
        // A start tag.
        size_t j = i + 1;
        while (j < s.size() && IsNameChar(s[j]))
            j++;
        if (j == i + 1)
            return fail("a '<' starts no tag");
        XmlElement e;
        e.name = std::string(s.substr(i + 1, j - i - 1));
        // Taken before the element itself is pushed, so the root has depth 0.
        e.depth = static_cast<int>(open.size());
        bool selfClosing = false;
        for (;;) {
            while (j < s.size() && IsSpace(s[j]))
                j++;
            if (j >= s.size())
                return fail("<" + e.name + "> does not end");
            if (s[j] == '>') {
                j++;
                break;
            }
            if (s[j] == '/' && j + 1 < s.size() && s[j + 1] == '>') {
                selfClosing = true;
                j += 2;
                break;
            }
            const size_t nameStart = j;
            while (j < s.size() && IsNameChar(s[j]))
                j++;
            // No name starts here: a lone slash, an '=', a '<' or a quote.
            if (j == nameStart)
                return fail("a stray character in <" + e.name + ">");
            std::string key(s.substr(nameStart, j - nameStart));
            while (j < s.size() && IsSpace(s[j]))
                j++;
            if (j >= s.size() || s[j] != '=')
                return fail("attribute " + key + " of <" + e.name + "> has no value");
            j++;
            while (j < s.size() && IsSpace(s[j]))
                j++;
            if (j >= s.size() || (s[j] != '"' && s[j] != '\''))
                return fail("attribute " + key + " of <" + e.name + "> is not quoted");
            const char quote = s[j];
            // Only the same kind of quote ends the value, so '>' and the other quote may stand
            // inside it.
            const size_t valueEnd = s.find(quote, j + 1);
            if (valueEnd == std::string_view::npos)
                return fail("attribute " + key + " of <" + e.name + "> does not end");
            e.attributes.emplace_back(std::move(key), Decode(s.substr(j + 1, valueEnd - j - 1)));
            j = valueEnd + 1;
        }
        elements.push_back(std::move(e));
        // A self-closing element is listed but not opened, so what follows keeps the same depth.
        if (!selfClosing)
            open.push_back(elements.size() - 1);
        i = j;
    }
    if (!open.empty())
        return fail("<" + elements[open.back()].name + "> is never closed");
    return true;
}

} // namespace vantrel::fit
