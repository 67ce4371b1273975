#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

// The older reference-counted text object. Property lists loaded into the
// older form hold every scalar as one of these, so its readers parse numbers
// and truth values from the text with the same rules as Value.
class String : public Ref {
public:
    // Autoreleased text object.
    static String* create(std::string text);
    // printf-style; autoreleased.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return text_.c_str(); }
    const std::string& getString() const { return text_; }
    std::size_t length() const { return text_.size(); }

    // The leading integer of the text; 0 when there is none.
    int intValue() const;
    // The leading decimal number, at most seven digits after the point; 0 when there is none.
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0" and "false"; true otherwise.
    bool boolValue() const;

    virtual bool initWithString(std::string text);

protected:
    String() = default;
    template <class T, class... Params, class... Args>
    friend T* createWith(bool (T::*)(Params...), Args&&...);

private:
    std::string text_;
};

} // namespace engine
