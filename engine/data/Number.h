#pragma once

#include "engine/base/Ref.h"

namespace engine {

// Boxed numbers for dictionaries and arrays built in code. (Property lists
// loaded into the older form hold texts instead.) Each box type is its own
// class, so a reader tells them apart with dynamic_cast.
template <class T>
class NumberBox : public Ref {
public:
    // Autoreleased box holding the value.
    static NumberBox* create(T value) { return createWith(&NumberBox::initWithValue, value); }

    T getValue() const { return value_; }

    virtual bool initWithValue(T value) {
        value_ = value;
        return true;
    }

protected:
    NumberBox() = default;
    template <class U, class... Params, class... Args>
    friend U* createWith(bool (U::*)(Params...), Args&&...);

private:
    T value_{};
};

using Integer = NumberBox<int>;
using Float = NumberBox<float>;
using Double = NumberBox<double>;
using Bool = NumberBox<bool>;

} // namespace engine
