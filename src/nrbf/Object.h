#pragma once
// The objects of a graph: class instances (with their shared class metadata), arrays and
// strings. The graph owns them; values refer to them by pointer, so shared and cyclic
// references are just pointers to the same object.
#include "nrbf/Value.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // Primitive and PrimitiveArray
    std::string className;                         // SystemClass and Class
    std::string library;                           // Class

    static TypeInfo Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeInfo System(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static TypeInfo Class(std::string name, std::string lib) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(lib)};
    }
};

struct MemberInfo {
    std::string name;
    TypeInfo type;
};

// The metadata of one class, shared by all of its instances.
struct ClassInfo {
    std::string name;
    std::string library; // empty for a system class (one of the runtime's own libraries)
    bool typed = true;   // false when the stream gave member names without types
    std::vector<MemberInfo> members;

    // Index of the member with this name, or -1.
    int IndexOf(std::string_view member) const;

    std::uint32_t index = 0; // position among the graph's class infos, set by the graph
};

enum class ObjectKind : std::uint8_t { Class, Array, String };

struct Object {
    explicit Object(ObjectKind k) : kind(k) {}
    ObjectKind kind;
    std::uint32_t index = 0; // position among the graph's objects, set by the graph
};

struct StringObject : Object {
    StringObject() : Object(ObjectKind::String) {}
    std::string value; // UTF-8
};

// The member values of a class object: a fixed-size run of values in the graph's storage,
// so that a graph of many small objects costs few allocations.
class Members {
  public:
    Members() = default;
    Members(Value* values, std::size_t count) : values_(values), count_(count) {}
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Value& operator[](std::size_t i) { return values_[i]; }
    const Value& operator[](std::size_t i) const { return values_[i]; }
    Value* begin() { return values_; }
    Value* end() { return values_ + count_; }
    const Value* begin() const { return values_; }
    const Value* end() const { return values_ + count_; }
    // Assigns all values at once; the list must have exactly size() values.
    Members& operator=(std::initializer_list<Value> values);

  private:
    Value* values_ = nullptr;
    std::size_t count_ = 0;
};

struct ClassObject : Object {
    ClassObject() : Object(ObjectKind::Class) {}
    const ClassInfo* info = nullptr;
    Members members; // in the order of info->members

    // The member with this name, or nullptr when the class has no such member.
    const Value* Find(std::string_view member) const;
};

// A single-dimensional array. Elements past `elements.size()` (up to `length`) are null,
// so unused capacity costs nothing.
struct ArrayObject : Object {
    ArrayObject() : Object(ObjectKind::Array) {}
    TypeInfo element;
    std::int32_t length = 0;
    std::int32_t lowerBound = 0;
    std::vector<Value> elements;

    Value At(std::size_t i) const { return i < elements.size() ? elements[i] : Value{}; }
};

} // namespace nrbf
