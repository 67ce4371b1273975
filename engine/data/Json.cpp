/*
 * Parses JSON by recursive descent over a text view, with one method for each kind of syntax and a
 * shared position that only moves forward. value() picks the method from the next character, and
 * object() and array() call it again for their members with a greater depth. Each method returns
 * false on failure after fail() has noted the reason, and the callers pass that false straight up.
 * parse() wraps one such run and hands over the result only if the whole document was read.
 */
#include "engine/data/Json.h"

#include "engine/data/NumberText.h"
#include "engine/data/Utf8.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::json {

namespace {

// Bounds the recursion, and so the stack a hostile or broken document can use. The outermost value
// has depth 0, so 201 nested arrays pass if the innermost is empty, while a value inside that one
// would have depth 201 and fail.
constexpr int MAX_DEPTH = 200;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool document(Value& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return pos_ == text_.size() || fail("text after the document");
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so that callers can write `return fail(...)`. Only the first reason is kept,
    // with the position at which it was found.
    bool fail(const char* reason) {
        if (error_.empty()) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%s at byte %zu", reason, pos_);
            error_ = buffer;
        }
        return false;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches none of the characters the callers look for, so they need no end
    // check of their own. A real zero byte in the text looks the same and is rejected as an
    // unexpected character.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }

    // Checks only the word itself: in "trueish" the word passes, and the caller then fails on the
    // "ish" that is left.
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return fail("unknown word");
        pos_ += word.size();
        return true;
    }

    bool value(Value& out, int depth) {
        if (depth > MAX_DEPTH) return fail("nesting too deep");
        switch (peek()) {
        case '{': return object(out, depth);
        case '[': return array(out, depth);
        case '"': {
            std::string s;
            if (!string(s)) return false;
            out = Value(std::move(s));
            return true;
        }
        // `out` is set before the word is checked; on a mismatch the false result makes parse()
        // discard it.
        case 't': out = Value(true); return literal("true");
        case 'f': out = Value(false); return literal("false");
        case 'n': out = Value(); return literal("null");
        default: return number(out);
        }
    }

    bool object(Value& out, int depth) {
        ++pos_;
        ValueMap map;
        skipSpace();
        if (peek() == '}') {
            ++pos_;
            out = Value(std::move(map));
            return true;
        }
        // After a comma the loop demands another key, so {"a":1,} fails with "expected a key". The
        // empty object was handled above for the same reason.
        while (true) {
            skipSpace();
            if (peek() != '"') return fail("expected a key");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (peek() != ':') return fail("expected ':'");
            ++pos_;
            skipSpace();
            Value item;
            if (!value(item, depth + 1)) return false;
            // Assigning through [] lets a repeated key overwrite the earlier value; emplace would
            // keep the first.
            map[std::move(key)] = std::move(item);
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() != '}') return fail("expected ',' or '}'");
            ++pos_;
            out = Value(std::move(map));
            return true;
        }
    }

    bool array(Value& out, int depth) {
        ++pos_;
        ValueVector items;
        skipSpace();
        if (peek() == ']') {
            ++pos_;
            out = Value(std::move(items));
            return true;
        }
        // After a comma value() must find an item, so in [1,] the "]" reaches number() and fails
        // with "expected a value".
        while (true) {
            skipSpace();
            Value item;
            if (!value(item, depth + 1)) return false;
            items.push_back(std::move(item));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() != ']') return fail("expected ',' or ']'");
            ++pos_;
            out = Value(std::move(items));
            return true;
        }
    }

    bool hex4(unsigned& code) {
        // Checked once for all four digits, which lets the loop read without further end checks.
        if (pos_ + 4 > text_.size()) return fail("truncated escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            const int digit = hexDigitValue(c);
            if (digit < 0) return fail("bad escape");
            code = (code << 4) | unsigned(digit);
        }
        return true;
    }

    // Entered with the position just behind the backslash; string() has made sure that a character
    // follows.
    bool escape(std::string& out) {
        const char c = text_[pos_++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return fail("bad escape");
        }
        unsigned code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return fail("lone surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (text_.substr(pos_, 2) != "\\u") return fail("lone surrogate");
            pos_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    bool string(std::string& out) {
        ++pos_;
        while (true) {
            if (atEnd()) return fail("unterminated string");
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and be rejected as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            ++pos_;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) return fail("unterminated string");
            if (!escape(out)) return false;
        }
    }

    bool digits() {
        const std::size_t start = pos_;
        while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
        return pos_ > start;
    }

    // Finds the extent of the number by the JSON grammar first and converts it afterwards, so the
    // looser forms that strtod takes, such as "inf" or hex, never reach it.
    bool number(Value& out) {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        // A leading zero stands alone: "012" ends after the 0, and the caller fails on the "12"
        // that is left.
        if (peek() == '0') {
            ++pos_;
        } else if (!digits()) {
            return fail("expected a value");
        }
        bool integral = true;
        if (peek() == '.') {
            ++pos_;
            integral = false;
            if (!digits()) return fail("bad number");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            integral = false;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digits()) return fail("bad number");
        }
        const std::string_view literalText = text_.substr(start, pos_ - start);
        // Digits alone give an int if they fit. 2147483648 is one too large and goes on to become
        // a double, as does a number too long even for long long; 1.0 and 1e2 are doubles by their
        // form.
        if (integral) {
            long long whole = 0;
            auto [end, status] = std::from_chars(literalText.data(), literalText.data() + literalText.size(), whole);
            if (status == std::errc() && end == literalText.data() + literalText.size() && whole >= INT_MIN &&
                whole <= INT_MAX) {
                out = Value(int(whole));
                return true;
            }
        }
        // strtod wants a terminated text; the literal is short.
        const double real = std::strtod(std::string(literalText).c_str(), nullptr);
        // strtod gives infinity for a literal such as 1e400. One too small for a double is
        // accepted as zero or a value close to it.
        if (!std::isfinite(real)) return fail("number out of range");
        out = Value(real);
        return true;
    }

    // A view of the caller's text, which must outlive the reader.
    std::string_view text_;
    // The next unread byte; it never passes the end of the text, which the substr calls rely on,
    // as they throw beyond it.
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

bool parse(std::string_view document, Value& out, std::string* error) {
    Reader reader(document);
    // Filled in place of `out`, which therefore never shows a partly read document.
    Value parsed;
    if (!reader.document(parsed)) {
        out = Value();
        if (error) *error = reader.error();
        return false;
    }
    out = std::move(parsed);
    if (error) error->clear();
    return true;
}

} // namespace engine::json
