#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

// dynamic_cast<To*>(object), remembered by the object's dynamic type: the
// runtime asks the same few questions (is this node a level node, a level
// scene, a body's node) of every node on every frame, and a full cast walks
// the class hierarchy comparing type names. Within one complete type the
// answer, and the distance from the complete object to the wanted base, never
// change, so the first cast of each type is kept and reused. The answer is
// always the cast's own, also for ambiguous or missing bases and for objects
// under construction (whose dynamic type is the class being built).
template <class To, class From>
To* levelCast(From* object) {
    static_assert(std::is_polymorphic_v<From>, "levelCast needs a polymorphic source type");
    if (!object) return nullptr;
    struct Answer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool found = false;
    };
    // Slots indexed by a hash of the type's address, enough for every node
    // class of a game; a clash only costs a full cast. One table a thread,
    // so threads never share one.
    constexpr unsigned kSlotBits = 7;
    thread_local std::array<Answer, std::size_t{1} << kSlotBits> answers;
    const std::type_info* type = &typeid(*object);
    const std::uint64_t hash = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Answer& answer = answers[static_cast<std::size_t>(hash >> (64 - kSlotBits))];
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    using Complete = std::conditional_t<std::is_const_v<From>, const void, void>;
    Byte* complete = static_cast<Byte*>(dynamic_cast<Complete*>(object));
    if (answer.type != type) {
        To* cast = dynamic_cast<To*>(object);
        answer.type = type;
        answer.found = cast != nullptr;
        answer.offset = cast ? reinterpret_cast<Byte*>(cast) - complete : 0;
        return cast;
    }
    return answer.found ? reinterpret_cast<To*>(complete + answer.offset) : nullptr;
}
