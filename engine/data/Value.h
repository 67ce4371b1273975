#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value;

// Ordered so that walking a map (and so whatever the game does per entry) is
// the same on every run.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;
using ValueMapIntKey = std::map<int, Value>;

// A tagged value: null, bool, int, float, double, text, or a container of
// values. Every property list of the game is read into these. Copies are deep;
// moves are cheap and leave the source null.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value() = default;
    Value(bool value) : data_(value) {}
    Value(int value) : data_(value) {}
    Value(float value) : data_(value) {}
    Value(double value) : data_(value) {}
    // A null text pointer gives the empty text.
    Value(const char* text) : data_(std::string(text ? text : "")) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(ValueVector vector) : data_(Box<ValueVector>(std::move(vector))) {}
    Value(ValueMap map) : data_(Box<ValueMap>(std::move(map))) {}
    Value(ValueMapIntKey map) : data_(Box<ValueMapIntKey>(std::move(map))) {}
    // Any other pointer would silently become a bool.
    template <class T>
    Value(const T*) = delete;

    Value(const Value& other) = default;
    // The moved-from value is left NONE.
    Value(Value&& other) noexcept : data_(std::move(other.data_)) { other.data_ = Data{}; }
    Value& operator=(const Value& other) = default;
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            data_ = std::move(other.data_);
            other.data_ = Data{};
        }
        return *this;
    }

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    // Conversions follow the usual rules: numbers convert to each other
    // (truncating toward zero, saturating at the int range), texts are read as
    // their leading number, a bool is 0 or 1, and text is false only when it is
    // "", "0" or "false". Containers and null convert to 0, false and "".
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Numbers as their shortest exact text ("3", "12.5"); bools as "true"/"false".
    std::string asString() const;

    // The held container, or an empty one when the value holds something else.
    // Through the non-const form, writes to that stand-in empty container are
    // discarded; they never reach another value.
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();
    const ValueMapIntKey& asIntKeyMap() const;
    ValueMapIntKey& asIntKeyMap();

    // Same type and same content; an int never equals a float of the same number.
    bool operator==(const Value& other) const = default;

private:
    // Heap box with value semantics: containers of Value must hold Value
    // indirectly, and boxing keeps every Value small.
    template <class T>
    class Box {
    public:
        explicit Box(T content) : content_(std::make_unique<T>(std::move(content))) {}
        Box(const Box& other) : content_(std::make_unique<T>(*other.content_)) {}
        Box(Box&&) noexcept = default;
        Box& operator=(const Box& other) {
            if (this != &other) content_ = std::make_unique<T>(*other.content_);
            return *this;
        }
        Box& operator=(Box&&) noexcept = default;
        bool operator==(const Box& other) const { return *content_ == *other.content_; }
        T& get() const { return *content_; }

    private:
        std::unique_ptr<T> content_;
    };

    using Data = std::variant<std::monostate, bool, int, float, double, std::string, Box<ValueVector>,
                              Box<ValueMap>, Box<ValueMapIntKey>>;

    template <class T>
    T* boxed() const {
        auto* box = std::get_if<Box<T>>(&data_);
        return box ? &box->get() : nullptr;
    }

    Data data_;
};

inline const Value Value::Null{};

} // namespace engine
