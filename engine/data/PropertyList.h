#pragma once

#include "engine/data/Value.h"

#include <string>
#include <string_view>

namespace engine {

class Dictionary;
class Array;

// XML property lists: <plist> around one <dict> or <array>, with <key>,
// <string>, <integer>, <real>, <true/>, <false/>, <date> and <data> inside.
// Whatever cannot be read (empty, truncated, malformed, binary, nested deeper
// than any real file, or with the other root) gives an empty container and a
// false result; nothing here throws or aborts.
namespace plist {

// Value form: integers become INTEGER (DOUBLE beyond the int range), reals
// DOUBLE, true/false BOOLEAN; strings, dates and data (base64 as written) STRING.
// Unknown elements are skipped with their key.
bool parse(std::string_view document, ValueMap& out);
bool parse(std::string_view document, ValueVector& out);

// Older form: every scalar becomes a String holding its text as written, with
// "true" and "false" for the booleans; the container is emptied first.
bool parse(std::string_view document, Dictionary& out);
bool parse(std::string_view document, Array& out);

// Makers of the nested containers of the older form, so that a reader can
// have every dictionary and array of a document built as its own subclass.
// Each returns a new autoreleased, empty container.
struct LegacyContainers {
    Dictionary* (*dictionary)();
    Array* (*array)();
};
bool parse(std::string_view document, Dictionary& out, const LegacyContainers& containers);
bool parse(std::string_view document, Array& out, const LegacyContainers& containers);

// The file at `fullPath` (taken as it is); empty when it cannot be read.
ValueMap readValueMap(const std::string& fullPath);
ValueVector readValueVector(const std::string& fullPath);

// A well-formed document that parses back to the same values, except that
// null entries are left out, floats come back as DOUBLE (their shortest text
// reads back to the same float) and int-keyed maps come back as string-keyed.
std::string write(const ValueMap& root);
std::string write(const ValueVector& root);

} // namespace plist
} // namespace engine
