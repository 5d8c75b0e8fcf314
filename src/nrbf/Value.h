#pragma once
// One slot of the graph: a member of a class object or an element of an array. It holds
// null, a primitive, or a reference to an object owned by the graph.
#include "nrbf/Types.h"

#include <cstdint>

namespace nrbf {

struct Object;
struct StringObject;

enum class ValueKind : std::uint8_t { Null, Primitive, Object };

struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType type = PrimitiveType::None;
    union {
        std::uint64_t u = 0; // Byte, UInt16/32/64, DateTime (ticks and kind bits)
        std::int64_t i;      // SByte, Int16/32/64, TimeSpan ticks
        bool b;
        char32_t c; // Char, as a code point
        float f;
        double d;
        const StringObject* text; // Decimal, as the stream's decimal text
        Object* object;
    };

    static Value Null() { return {}; }
    static Value Ref(Object* o) {
        Value v;
        if (o) {
            v.kind = ValueKind::Object;
            v.object = o;
        }
        return v;
    }
    static Value Bool(bool x) {
        Value v = Prim(PrimitiveType::Boolean);
        v.b = x;
        return v;
    }
    static Value Int32(std::int32_t x) { return Signed(PrimitiveType::Int32, x); }
    static Value Int64(std::int64_t x) { return Signed(PrimitiveType::Int64, x); }
    static Value TimeSpan(std::int64_t ticks) { return Signed(PrimitiveType::TimeSpan, ticks); }
    static Value Single(float x) {
        Value v = Prim(PrimitiveType::Single);
        v.f = x;
        return v;
    }
    static Value Double(double x) {
        Value v = Prim(PrimitiveType::Double);
        v.d = x;
        return v;
    }
    static Value Signed(PrimitiveType t, std::int64_t x) {
        Value v = Prim(t);
        v.i = x;
        return v;
    }
    static Value Unsigned(PrimitiveType t, std::uint64_t x) {
        Value v = Prim(t);
        v.u = x;
        return v;
    }
    static Value Prim(PrimitiveType t) {
        Value v;
        v.kind = ValueKind::Primitive;
        v.type = t;
        return v;
    }

    bool IsNull() const { return kind == ValueKind::Null; }
    bool IsPrimitive(PrimitiveType t) const { return kind == ValueKind::Primitive && type == t; }
    bool IsObject() const { return kind == ValueKind::Object; }
};

} // namespace nrbf
