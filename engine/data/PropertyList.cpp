/*
 * Reads XML property lists into value containers or older reference-counted objects, and writes
 * value containers back as XML. A read parses the bytes, checks the root's kind and then walks the
 * elements, with fillDict and fillArray recursing through build. The Form argument decides what
 * containers, scalars and skipped elements become, so both forms share one walk. The makers of
 * nested older containers sit in a thread-local pointer, set before the walk and restored after
 * it. Writing recurses through writeValue and appends everything to one string. A failed parse
 * leaves the output container empty, never half filled.
 */
#include "engine/data/PropertyList.h"

#include "engine/base/RefPtr.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/data/FileBytes.h"
#include "engine/data/NumberText.h"
#include "engine/data/String.h"
#include "engine/data/Utf8.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace engine::plist {

namespace {

// Far deeper than any editor file; stops a hostile document from exhausting the stack.
constexpr int kMaxDepth = 256;

// Key and Unknown never produce a value of their own; Date and Data are read just like String, as
// text.
enum class Kind { Dict, Array, Key, String, Integer, Real, True, False, Date, Data, Unknown };

Kind kindOf(const char* name) {
    // Dispatch on the first letter: element names are compared for every node
    // of large files.
    const auto is = [name](const char* word, Kind kind) { return std::strcmp(name, word) == 0 ? kind : Kind::Unknown; };
    // An empty name has its terminating NUL here and falls to the default case.
    switch (name[0]) {
    case 'a': return is("array", Kind::Array);
    case 'd':
        if (name[1] == 'i') return is("dict", Kind::Dict);
        // The letters are tested in order and testing stops at the first mismatch, so a short name
        // is not read past its NUL: "dat" fails on the fourth letter and then fails the comparison
        // with "data".
        return name[1] == 'a' && name[2] == 't' && name[3] == 'e' ? is("date", Kind::Date) : is("data", Kind::Data);
    case 'f': return is("false", Kind::False);
    case 'i': return is("integer", Kind::Integer);
    case 'k': return is("key", Kind::Key);
    case 'r': return is("real", Kind::Real);
    case 's': return is("string", Kind::String);
    case 't': return is("true", Kind::True);
    default: return Kind::Unknown;
    }
}

bool isText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// The code point of a character reference's digits ("#65", "#x41"); false
// for anything else.
bool characterReference(std::string_view name, uint32_t& code) {
    // "#" alone has no digits to read.
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    // from_chars reports overflow as an error, and the end check refuses trailing characters, so
    // "#65a" is no reference. "#x41" leaves "41", read in base 16 as 65.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    return error == std::errc() && end == digits.data() + digits.size() && code <= 0x10FFFF;
}

// Entities are decoded here rather than by pugixml, whose C strings would end
// a text at an escaped NUL ("&#0;"): such a string must read back whole. An
// entity that is not one of XML's stays as written, as pugixml leaves it.
void appendDecoded(std::string& out, std::string_view raw) {
    // Each round copies the plain run up to the next ampersand, then decodes one entity: "a&lt;b"
    // copies "a", adds "<" and resumes at "b".
    for (std::size_t at = 0; at < raw.size();) {
        const std::size_t amp = raw.find('&', at);
        out.append(raw.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at));
        if (amp == std::string_view::npos) return;
        const std::size_t semicolon = raw.find(';', amp);
        // Without a semicolon the name is empty, which matches no entity, so the ampersand is kept
        // as text.
        const std::string_view name =
            raw.substr(amp + 1, semicolon == std::string_view::npos ? 0 : semicolon - amp - 1);
        uint32_t code = 0;
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (characterReference(name, code)) appendUtf8(out, code);
        else {
            // Only the ampersand is consumed, because a real entity may follow inside what looked
            // like the name: in "&x &lt;" the name is "x &lt", yet the second ampersand still gets
            // decoded.
            out += '&';
            at = amp + 1;
            continue;
        }
        // A matched name is never empty, so a semicolon was found and this position is valid.
        at = semicolon + 1;
    }
}

// The element's text without copying when it is a single run with nothing
// to decode (the usual case); otherwise the runs decoded into `joined`.
std::string_view textView(pugi::xml_node node, std::string& joined) {
    // The returned view points into the document or into `joined`, so both must outlive it.
    pugi::xml_node child = node.first_child();
    if (!child) return {};
    // An ampersand in CDATA is literal, so such a run can be returned as it is.
    if (!child.next_sibling() && isText(child) &&
        (child.type() == pugi::node_cdata || !std::strchr(child.value(), '&'))) {
        return child.value();
    }
    joined.clear();
    // Child elements add nothing and the text around them is run together: "a<b>x</b>c" gives
    // "ac".
    for (; child; child = child.next_sibling()) {
        if (child.type() == pugi::node_cdata) joined += child.value();
        else if (child.type() == pugi::node_pcdata) appendDecoded(joined, child.value());
    }
    return joined;
}

// Returns an owned copy, since the view may point into the local `joined`.
std::string textOf(pugi::xml_node node) {
    std::string joined;
    return std::string(textView(node, joined));
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus sign but not a plus, so without this "+5" would read as 0.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

// Gives an INTEGER when the number fits an int and a DOUBLE otherwise: "3000000000" becomes
// 3000000000.0. Text after the digits is ignored, and text without a leading number gives 0.
Value integerValue(std::string_view text) {
    text = trimmed(text);
    int64_t number = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // Too large even for 64 bits, so the digits are read again as a double.
    if (result.ec == std::errc::result_out_of_range) return parseLeadingDouble(text);
    if (result.ec != std::errc()) return 0;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return static_cast<double>(number);
    }
    return static_cast<int>(number);
}

// Reads every digit, unlike parseLeadingDouble with its limit of seven after the point, so a
// double written with more digits reads back unchanged.
Value realValue(std::string_view text) {
    text = trimmed(text);
    double number = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec == std::errc::result_out_of_range) return parseLeadingDouble(text);
    return result.ec == std::errc() ? number : 0.0;
}

// Fills the value containers.
struct ValueForm {
    using Item = Value;

    static Item dict() { return ValueMap{}; }
    static Item array() { return ValueVector{}; }
    static Item skipped() { return {}; }
    // No scalar is ever null, so a null item can only mean a skipped element.
    static bool isSkipped(const Item& item) { return item.isNull(); }
    static Item scalar(Kind kind, pugi::xml_node node) {
        // Backs the view passed to the number readers, so it has to live until they return.
        std::string joined;
        switch (kind) {
        case Kind::True: return true;
        case Kind::False: return false;
        case Kind::Integer: return integerValue(textView(node, joined));
        case Kind::Real: return realValue(textView(node, joined));
        // Strings, dates and data all end here as plain text.
        default: return textOf(node);
        }
    }
    static void insert(Item& dict, std::string key, Item&& value) {
        // Keys usually arrive sorted (as written), making the end the right place.
        ValueMap& map = dict.asValueMap();
        // A repeated key replaces the earlier value, so the last one in the document wins.
        map.insert_or_assign(map.end(), std::move(key), std::move(value));
    }
    static void append(Item& array, Item&& value) { array.asValueVector().push_back(std::move(value)); }
};

Dictionary* makeEngineDictionary() { return Dictionary::create(); }
Array* makeEngineArray() { return Array::create(); }
constexpr LegacyContainers kEngineContainers{&makeEngineDictionary, &makeEngineArray};

// Fills the older reference-counted objects, scalars as text. The nested
// containers come from the makers of the parse running on this thread.
struct LegacyForm {
    using Item = RefPtr<Ref>;

    // One pointer per thread, so parses on different threads can use different makers at the same
    // time.
    static inline thread_local const LegacyContainers* makers = &kEngineContainers;

    static Item dict() { return makers->dictionary(); }
    static Item array() { return makers->array(); }
    static Item skipped() { return {}; }
    static bool isSkipped(const Item& item) { return !item; }
    static Item scalar(Kind kind, pugi::xml_node node) {
        switch (kind) {
        // The element itself carries the truth value and usually has no text, so the word is
        // supplied here.
        case Kind::True: return String::create("true");
        case Kind::False: return String::create("false");
        default: return String::create(textOf(node));
        }
    }
    static void insert(Item& dict, std::string key, Item&& value) {
        // The cast relies on the item being the root dictionary or one made by dict().
        static_cast<Dictionary*>(dict.get())->setObject(value.get(), key);
    }
    static void append(Item& array, Item&& value) { static_cast<Array*>(array.get())->addObject(value.get()); }
};

// Declared ahead because build and the two fill functions call each other.
template <class Form>
bool build(pugi::xml_node node, int depth, typename Form::Item& out);

// Pairs each value with the key before it. False means only that the nesting went too deep;
// elements that do not fit are passed over.
template <class Form>
bool fillDict(pugi::xml_node node, int depth, typename Form::Item& dict) {
    std::string key;
    bool hasKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (kindOf(child.name()) == Kind::Key) {
            // Of two keys in a row the later one replaces the earlier.
            key = textOf(child);
            hasKey = true;
            continue;
        }
        // A value with no key before it is dropped.
        if (!hasKey) continue;
        // The key is used up even if its value turns out to be skipped; otherwise the next value
        // would be stored under the wrong key.
        hasKey = false;
        typename Form::Item value;
        if (!build<Form>(child, depth + 1, value)) return false;
        if (!Form::isSkipped(value)) Form::insert(dict, std::move(key), std::move(value));
    }
    return true;
}

// Skipped elements leave no gap, so the items after them move up by one index.
template <class Form>
bool fillArray(pugi::xml_node node, int depth, typename Form::Item& array) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        typename Form::Item value;
        if (!build<Form>(child, depth + 1, value)) return false;
        if (!Form::isSkipped(value)) Form::append(array, std::move(value));
    }
    return true;
}

template <class Form>
bool build(pugi::xml_node node, int depth, typename Form::Item& out) {
    // The root is at depth 0, so an element 256 levels below it is still read and one at 257 fails
    // the whole parse, whatever its kind.
    if (depth > kMaxDepth) return false;
    switch (const Kind kind = kindOf(node.name())) {
    // The empty container goes into `out` first because the fill function adds to it in place.
    case Kind::Dict: out = Form::dict(); return fillDict<Form>(node, depth, out);
    case Kind::Array: out = Form::array(); return fillArray<Form>(node, depth, out);
    // fillDict handles keys itself, so a key reaches this point only as an array element.
    case Kind::Key:
    case Kind::Unknown: out = Form::skipped(); return true;
    default: out = Form::scalar(kind, node); return true;
    }
}

// The document's root container (inside <plist>, or bare), when it is of `wanted` kind.
pugi::xml_node loadRoot(pugi::xml_document& document, std::string_view bytes, Kind wanted) {
    constexpr std::string_view binaryMagic = "bplist";
    if (bytes.substr(0, binaryMagic.size()) == binaryMagic) return {};
    // Text entities are left to textView (see appendDecoded).
    const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_escapes;
    // Empty input also fails here. Whitespace that is an element's only content is kept, so a
    // string of one blank survives.
    if (document.load_buffer(bytes.data(), bytes.size(), flags).status != pugi::status_ok) return {};
    pugi::xml_node root = document.document_element();
    if (root && std::strcmp(root.name(), "plist") == 0) {
        root = root.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
    }
    // The null node returned for a wrong root tests as false in parseInto.
    return root && kindOf(root.name()) == wanted ? root : pugi::xml_node();
}

// Calls `fill` on the root directly, not build, because `out` already holds a container of the
// wanted kind. On false it may be partly filled, and the callers must empty it.
template <class Form, class Fill>
bool parseInto(std::string_view bytes, Kind wanted, typename Form::Item& out, Fill fill) {
    // The nodes point into this document, so it has to stay alive until the fill is done.
    pugi::xml_document document;
    pugi::xml_node root = loadRoot(document, bytes, wanted);
    return root && fill(root, 0, out);
}

// ---- writing -------------------------------------------------------------

void appendEscaped(std::string& out, std::string_view text) {
    // Quotes need no escaping because the text is only ever placed between tags, never in an
    // attribute.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A bare carriage return would be folded into a line feed on reading.
        case '\r': out += "&#13;"; break;
        default:
            // XML carries no other control character as it is, NUL least of all
            // (it would end the document): each goes as a reference.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                // The comparison above is unsigned so that UTF-8 bytes from 0x80 up, negative
                // where char is signed, pass through unchanged. Byte 1 is written as "&#1;".
                out += "&#";
                out += std::to_string(static_cast<unsigned char>(c));
                out += ';';
            } else {
                out += c;
            }
        }
    }
}

// Writes one indented line. Only the text is escaped, so the name must already be a valid element
// name.
void appendElement(std::string& out, int depth, std::string_view name, std::string_view text) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

void writeValue(std::string& out, const Value& value, int depth);

// Serves both string-keyed and int-keyed maps.
template <class Map>
void writeDict(std::string& out, const Map& map, int depth) {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    bool empty = true;
    for (const auto& [key, value] : map) {
        if (value.isNull()) continue;
        // The opening tag waits for the first entry that is not null, so a map holding nothing but
        // nulls is written as <dict/>.
        if (empty) out += indent + "<dict>\n";
        empty = false;
        if constexpr (std::is_same_v<typename Map::key_type, std::string>) {
            appendElement(out, depth + 1, "key", key);
        } else {
            // Integer keys are written in decimal: 7 becomes <key>7</key>.
            appendElement(out, depth + 1, "key", std::to_string(key));
        }
        writeValue(out, value, depth + 1);
    }
    out += empty ? indent + "<dict/>\n" : indent + "</dict>\n";
}

// Nulls are left out, so later items change index: 1, null, 2 reads back as two items.
void writeArray(std::string& out, const ValueVector& vector, int depth) {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    bool empty = true;
    for (const Value& value : vector) {
        if (value.isNull()) continue;
        if (empty) out += indent + "<array>\n";
        empty = false;
        writeValue(out, value, depth + 1);
    }
    out += empty ? indent + "<array/>\n" : indent + "</array>\n";
}

void writeValue(std::string& out, const Value& value, int depth) {
    switch (value.getType()) {
    // writeDict and writeArray drop nulls before calling, the former so that no key is left
    // without a value.
    case Value::Type::NONE: break;
    case Value::Type::BOOLEAN:
        out.append(static_cast<std::size_t>(depth), '\t');
        out += value.asBool() ? "<true/>\n" : "<false/>\n";
        break;
    case Value::Type::INTEGER: appendElement(out, depth, "integer", value.asString()); break;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: appendElement(out, depth, "real", value.asString()); break;
    case Value::Type::STRING: appendElement(out, depth, "string", value.asString()); break;
    case Value::Type::VECTOR: writeArray(out, value.asValueVector(), depth); break;
    case Value::Type::MAP: writeDict(out, value.asValueMap(), depth); break;
    case Value::Type::INT_KEY_MAP: writeDict(out, value.asIntKeyMap(), depth); break;
    }
}

// The root is written at depth 0, so its tags line up with <plist> and its entries are indented by
// one tab.
template <class Root, class WriteRoot>
std::string writeDocument(const Root& root, WriteRoot writeRoot) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeRoot(out, root, 0);
    out += "</plist>\n";
    return out;
}

} // namespace

bool parse(std::string_view document, ValueMap& out) {
    Value root = ValueMap{};
    const bool ok = parseInto<ValueForm>(document, Kind::Dict, root, fillDict<ValueForm>);
    // The old content of `out` is replaced either way, and entries read before a failure are
    // thrown away.
    out = ok ? std::move(root.asValueMap()) : ValueMap{};
    return ok;
}

bool parse(std::string_view document, ValueVector& out) {
    // Starts as a vector for the same reason as the map above.
    Value root = ValueVector{};
    const bool ok = parseInto<ValueForm>(document, Kind::Array, root, fillArray<ValueForm>);
    out = ok ? std::move(root.asValueVector()) : ValueVector{};
    return ok;
}

namespace {

// Puts the makers in place for one parse and restores the previous ones after.
class ContainerScope {
public:
    // Stores only the address, so the makers must outlive the scope.
    explicit ContainerScope(const LegacyContainers& containers) : previous_(LegacyForm::makers) {
        LegacyForm::makers = &containers;
    }
    // Restoring the previous pointer, not the default, keeps an outer parse on this thread working
    // if a maker starts a parse of its own.
    ~ContainerScope() { LegacyForm::makers = previous_; }
    ContainerScope(const ContainerScope&) = delete;
    ContainerScope& operator=(const ContainerScope&) = delete;

private:
    const LegacyContainers* previous_;
};

template <class Container, class Fill>
bool parseLegacy(std::string_view document, Kind wanted, Container& out, const LegacyContainers& containers,
                 Fill fill) {
    const ContainerScope scope(containers);
    out.removeAllObjects();
    // The caller's object is itself the root item, filled in place; the makers supply only the
    // containers nested in it.
    RefPtr<Ref> root(&out);
    const bool ok = parseInto<LegacyForm>(document, wanted, root, fill);
    // Drops what was added before the failure.
    if (!ok) out.removeAllObjects();
    return ok;
}

} // namespace

bool parse(std::string_view document, Dictionary& out) { return parse(document, out, kEngineContainers); }

bool parse(std::string_view document, Array& out) { return parse(document, out, kEngineContainers); }

bool parse(std::string_view document, Dictionary& out, const LegacyContainers& containers) {
    return parseLegacy(document, Kind::Dict, out, containers, fillDict<LegacyForm>);
}

bool parse(std::string_view document, Array& out, const LegacyContainers& containers) {
    return parseLegacy(document, Kind::Array, out, containers, fillArray<LegacyForm>);
}

ValueMap readValueMap(const std::string& fullPath) {
    std::string bytes;
    ValueMap map;
    // The result can be ignored because a failed parse leaves the map empty; callers cannot tell a
    // bad file from an empty one.
    if (readFileBytes(fullPath, bytes)) parse(bytes, map);
    return map;
}

ValueVector readValueVector(const std::string& fullPath) {
    std::string bytes;
    ValueVector vector;
    if (readFileBytes(fullPath, bytes)) parse(bytes, vector);
    return vector;
}

std::string write(const ValueMap& root) { return writeDocument(root, writeDict<ValueMap>); }

std::string write(const ValueVector& root) { return writeDocument(root, writeArray); }

} // namespace engine::plist
