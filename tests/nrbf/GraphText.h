/*
 * Walks a graph breadth first with a work list and prints one block per object. Mentioning an
 * object for the first time gives it the next number and queues it, so shared objects and cycles
 * are printed once and referred to as #n elsewhere. Stream ids and addresses never enter the text,
 * which lets a graph be compared with one read back under other ids.
 */
#pragma once
// A canonical text of a graph for comparing graphs in tests: objects are numbered in the
// order first reached from the root, so equal structures give equal text.
#include "nrbf/Graph.h"

#include <string>
#include <unordered_map>
#include <vector>

inline std::string GraphText(const nrbf::Graph& g) {
    using namespace nrbf;
    std::unordered_map<const Object*, int> number;
    std::vector<const Object*> order;
    auto ref = [&](const Object* o) {
        // The list's size before the push is the new number, so an object's number is also its
        // index in order.
        auto [it, added] = number.try_emplace(o, static_cast<int>(order.size()));
        if (added)
            order.push_back(o);
        return "#" + std::to_string(it->second);
    };
    auto value = [&](const Value& v) -> std::string {
        switch (v.kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Object:
            return ref(v.object);
        case ValueKind::Primitive:
            break;
        }
        std::string t = std::string(PrimitiveName(v.type)) + ":";
        switch (v.type) {
        case PrimitiveType::Boolean:
            return t + (v.b ? "true" : "false");
        case PrimitiveType::Single:
            // std::to_string prints six decimals and keeps the sign of zero: 0.5 gives 0.500000
            // and -0.0 gives -0.000000.
            return t + std::to_string(v.f);
        case PrimitiveType::Double:
            return t + std::to_string(v.d);
        case PrimitiveType::Char:
            return t + std::to_string(static_cast<unsigned>(v.c));
        case PrimitiveType::Decimal:
            return t + v.text->value;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
        case PrimitiveType::DateTime:
            return t + std::to_string(v.u);
        // The remaining types, TimeSpan among them, keep their value in the signed field.
        default:
            return t + std::to_string(v.i);
        }
    };
    auto type = [](const TypeInfo& t) {
        return std::string(BinaryTypeName(t.binary)) + "/" +
               std::string(PrimitiveName(t.primitive)) + "/" + t.className + "/" + t.library;
    };
    std::string out;
    // The root becomes #0 and must not be null, since the loop reads the kind of whatever is
    // queued.
    ref(g.root);
    // The list grows while value() runs below, so the size is checked again on each pass and an
    // index is used instead of an iterator.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Object* o = order[i];
        out += "#" + std::to_string(i) + " ";
        if (o->kind == ObjectKind::String) {
            out += "string \"" + static_cast<const StringObject*>(o)->value + "\"\n";
        } else if (o->kind == ObjectKind::Class) {
            auto c = static_cast<const ClassObject*>(o);
            out += "class " + c->info->name + " [" + c->info->library + "]\n";
            for (std::size_t m = 0; m < c->members.size(); ++m)
                out += "  " + c->info->members[m].name + " " +
                       (c->info->typed ? type(c->info->members[m].type) : "untyped") + " = " +
                       value(c->members[m]) + "\n";
        } else {
            auto a = static_cast<const ArrayObject*>(o);
            out += "array " + type(a->element) + " length " + std::to_string(a->length) + " from " +
                   std::to_string(a->lowerBound) + "\n";
            // Counts to length, not to the stored elements, so nulls that were left unstored print
            // like stored ones.
            for (std::int32_t e = 0; e < a->length; ++e)
                out += "  " + value(a->At(static_cast<std::size_t>(e))) + "\n";
        }
    }
    return out;
}
