/*
 * Builds the older text objects from plain or printf-style text and converts them to numbers and
 * truth values on each call, through the shared NumberText rules.
 */
#include "engine/data/String.h"

#include "engine/data/NumberText.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

String* String::create(std::string text) { return createWith(&String::initWithString, std::move(text)); }

String* String::createWithFormat(const char* format, ...) {
    if (!format) return create({});
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // Formatting consumes the argument list, so the measuring pass works on a copy.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text;
    // A negative length reports a formatting error and gives the empty text.
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        // The extra byte is for the NUL, which lands on the string's own terminator.
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    }
    va_end(arguments);
    return create(std::move(text));
}

bool String::initWithString(std::string text) {
    text_ = std::move(text);
    return true;
}

int String::intValue() const { return parseLeadingInt(text_); }
float String::floatValue() const { return parseLeadingFloat(text_); }
double String::doubleValue() const { return parseLeadingDouble(text_); }
bool String::boolValue() const { return parseTruth(text_); }

} // namespace engine
