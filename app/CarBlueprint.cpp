/*
 * Holds the one replaceable car builder, empty until set, in a function-local static.
 */
#include "app/CarBlueprint.h"

namespace {
CarBuilder& installedBuilder() {
    static CarBuilder builder;
    return builder;
}
} // namespace

void setCarBuilder(CarBuilder builder) { installedBuilder() = std::move(builder); }

const CarBuilder& carBuilder() { return installedBuilder(); }
