#include "save/SaveGraph.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "save/SaveReader.h"
#include "save/SaveSchema.h"
#include "save/SaveWriter.h"

#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <unordered_map>

namespace SaveGraph {
namespace {

using nrbf::ArrayObject;
using nrbf::ClassInfo;
using nrbf::ClassObject;
using nrbf::Object;
using nrbf::ObjectKind;
using nrbf::PrimitiveType;
using nrbf::StringObject;
using nrbf::TypeInfo;
using nrbf::Value;

using SaveSchema::ClassInfoOf;
using SaveSchema::kListPrefix;

// ---------------------------------------------------------------- writing

// Builds the graph. Class metadata is made once per class, and equal strings become one
// string object, as in the game.
class Builder {
  public:
    nrbf::Graph Run(const GameData& d) {
        ClassObject* root = g_.NewClass(Info<GameData>());
        Fill(d, root->members);
        g_.root = root;
        return std::move(g_);
    }

  private:
    // The graph's copy of the class of record (or list type) R.
    template <class R> const ClassInfo* Info() {
        const ClassInfo*& info = infos_[SaveSchema::TypeSlot<R>()];
        if (!info)
            info = g_.NewClassInfo(ClassInfoOf<R>());
        return info;
    }

    template <class R> void Fill(const R& r, nrbf::Members& m) {
        std::size_t i = 0;
        ForEachField<R>([&](const auto& f) { m[i++] = Put(r.*f.member); });
    }

    static Value Put(bool b) { return Value::Bool(b); }
    static Value Put(std::int32_t i) { return Value::Int32(i); }
    static Value Put(float f) { return Value::Single(f); }
    static Value Put(TimeSpan t) { return Value::TimeSpan(t.count()); }

    Value Put(const NullableString& s) {
        if (!s)
            return {};
        auto [it, added] = strings_.try_emplace(std::string_view(*s), nullptr);
        if (added)
            it->second = g_.NewString(*s);
        return Value::Ref(it->second);
    }

    // A record's value: null for none, the object already made for a record held from
    // elsewhere too, or else a new object of its class.
    template <class R> Value Put(const std::shared_ptr<R>& ptr) {
        const R* r = ptr.get();
        if (!r)
            return {};
        const bool shared = ptr.use_count() > 1;
        if (auto it = shared ? done_.find(r) : done_.end(); it != done_.end())
            return it->second;
        ClassObject* o = g_.NewClass(Info<R>());
        Fill(*r, o->members);
        return shared ? done_[r] = Value::Ref(o) : Value::Ref(o);
    }

    template <class E> Value Put(const NullableList<E>& list) {
        if (!list)
            return {};
        auto n = static_cast<std::int32_t>(list->size());
        // The capacity a list reaches when filled by appending: 0, then 4, then doubling.
        std::int32_t capacity = n == 0 ? 0 : std::max<std::int32_t>(4, std::bit_ceil(unsigned(n)));
        ArrayObject* items = g_.NewArray(SaveSchema::ElementType<E>(), capacity);
        items->elements.reserve(list->size());
        for (const E& e : *list)
            items->elements.push_back(Put(e));
        ClassObject* o = g_.NewClass(Info<NullableList<E>>());
        o->members = {Value::Ref(items), Value::Int32(n), Value::Int32(n)};
        return Value::Ref(o);
    }

    nrbf::Graph g_;
    std::array<const ClassInfo*, SaveSchema::kTypeSlots> infos_{};
    std::unordered_map<std::string_view, StringObject*> strings_; // views of the records' text
    // Each record object becomes one graph object, so shared records stay shared. Only a
    // record held from elsewhere too (use count above 1) can be met twice.
    std::unordered_map<const void*, Value> done_;
};

// ---------------------------------------------------------------- reading

// Where in the record graph a value sits; formatted only when an error names it.
struct Path {
    const Path* parent;
    const char* member;    // or null for a list element
    std::size_t index = 0; // list element
};

std::string Format(const Path& p) {
    std::string s = p.parent ? Format(*p.parent) : std::string();
    if (p.member) {
        if (!s.empty())
            s += '.';
        s += p.member;
    } else {
        s += '[' + std::to_string(p.index) + ']';
    }
    return s;
}

[[noreturn]] void Fail(const Path& p, const std::string& problem) {
    throw SaveGraphError(Format(p) + ": " + problem);
}

std::string Describe(const Value& v) {
    switch (v.kind) {
    case nrbf::ValueKind::Null:
        return "null";
    case nrbf::ValueKind::Primitive:
        return "a " + std::string(nrbf::PrimitiveName(v.type));
    case nrbf::ValueKind::Object:
        break;
    }
    switch (v.object->kind) {
    case ObjectKind::String:
        return "a string";
    case ObjectKind::Array:
        return "an array";
    case ObjectKind::Class:
        return "an object of class " + static_cast<const ClassObject*>(v.object)->info->name;
    }
    return "an object";
}

const ClassObject* AsClass(const Value& v) {
    return v.IsObject() && v.object->kind == ObjectKind::Class
               ? static_cast<const ClassObject*>(v.object)
               : nullptr;
}

// Maps the graph to records, checking every member's presence and type. Each graph object
// maps to one record object, so shared references stay shared. A class is matched to a
// record's table once: its name checked and its members' positions looked up.
class Mapper {
  public:
    explicit Mapper(const nrbf::Graph& g) : memo_(g.ObjectCount()), classes_(g.ClassInfoCount()) {}

    GameData Root(const ClassObject* o) {
        Path p{nullptr, "GameData"};
        GameData d;
        Fill(o, Resolve<GameData>(o->info), d, p);
        return d;
    }

  private:
    // A class of the graph as one record type (or as a list) reads it: where each field sits
    // among its members, -1 when missing.
    struct Match {
        const ClassInfo* info = nullptr;
        const void* as = nullptr; // the record type's tag; null until matched
        std::vector<int> at;
    };

    template <class R> static const void* Tag() {
        static const char tag = 0;
        return &tag;
    }

    // The positions of R's fields in `info`, or null when `info` is not of R's class.
    template <class R> const int* Resolve(const ClassInfo* info) {
        Match* m = info->index < classes_.size() ? &classes_[info->index] : &spare_;
        if (m->info == info && m->as == Tag<R>())
            return m->at.data();
        bool ok;
        if constexpr (IsList<R>::value)
            ok = info->name.starts_with(kListPrefix);
        else
            ok = info->name == RecordTable<R>::name;
        if (!ok)
            return nullptr;
        m->info = info;
        m->as = Tag<R>();
        m->at.clear();
        if constexpr (IsList<R>::value) {
            m->at = {info->IndexOf("_size"), info->IndexOf("_items")};
        } else {
            ForEachField<R>([&](const auto& f) { m->at.push_back(info->IndexOf(f.name)); });
        }
        return m->at.data();
    }

    static const Value& Member(const ClassObject* o, int at, const char* name, const Path& p) {
        if (at < 0 || static_cast<std::size_t>(at) >= o->members.size())
            Fail(p, std::string("missing member ") + name);
        return o->members[static_cast<std::size_t>(at)];
    }

    template <class R> void Fill(const ClassObject* o, const int* at, R& r, const Path& p) {
        std::size_t i = 0;
        ForEachField<R>([&](const auto& f) {
            Take(Member(o, at[i++], f.name, p), Path{&p, f.name}, r.*f.member);
        });
    }

    static void Take(const Value& v, const Path& p, bool& out) {
        if (!v.IsPrimitive(PrimitiveType::Boolean))
            Fail(p, "expected a Boolean, found " + Describe(v));
        out = v.b;
    }

    static void Take(const Value& v, const Path& p, std::int32_t& out) {
        if (!v.IsPrimitive(PrimitiveType::Int32))
            Fail(p, "expected an Int32, found " + Describe(v));
        out = static_cast<std::int32_t>(v.i);
    }

    static void Take(const Value& v, const Path& p, float& out) {
        if (!v.IsPrimitive(PrimitiveType::Single))
            Fail(p, "expected a Single, found " + Describe(v));
        out = v.f;
    }

    // A TimeSpan primitive, or the system TimeSpan structure with its _ticks member.
    static void Take(const Value& v, const Path& p, TimeSpan& out) {
        if (v.IsPrimitive(PrimitiveType::TimeSpan)) {
            out = TimeSpan(v.i);
            return;
        }
        if (const ClassObject* o = AsClass(v); o && o->info->name == "System.TimeSpan") {
            const Value* t = o->Find("_ticks");
            if (!t)
                Fail(p, "missing member _ticks");
            if (!t->IsPrimitive(PrimitiveType::Int64))
                Fail({&p, "_ticks"}, "expected an Int64, found " + Describe(*t));
            out = TimeSpan(t->i);
            return;
        }
        Fail(p, "expected a TimeSpan, found " + Describe(v));
    }

    static void Take(const Value& v, const Path& p, NullableString& out) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        if (!v.IsObject() || v.object->kind != ObjectKind::String)
            Fail(p, "expected a string, found " + Describe(v));
        out = static_cast<const StringObject*>(v.object)->value;
    }

    // Looks up or makes the record of a class object, so each object maps once.
    template <class R> void Take(const Value& v, const Path& p, std::shared_ptr<R>& out) {
        if (v.IsNull()) {
            out = nullptr;
            return;
        }
        const ClassObject* o = AsClass(v);
        const int* at = o ? Resolve<R>(o->info) : nullptr;
        if (!at)
            Fail(p, "expected an object of class " + std::string(RecordTable<R>::name) +
                        ", found " + Describe(v));
        // The class check above makes the slot's record type the same at every visit.
        std::shared_ptr<void>& slot = memo_[o->index];
        if (slot) {
            out = std::static_pointer_cast<R>(slot);
            return;
        }
        auto r = std::make_shared<R>();
        Fill(o, at, *r, p);
        memo_[o->index] = r;
        out = std::move(r);
    }

    // Far beyond any play: an inventory of a million items.
    static constexpr std::int32_t kMostListEntries = 1 << 20;

    // A system list: its _items array holds _size elements in use.
    template <class E> void Take(const Value& v, const Path& p, NullableList<E>& out) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        const ClassObject* o = AsClass(v);
        const int* at = o ? Resolve<NullableList<E>>(o->info) : nullptr;
        if (!at)
            Fail(p, "expected a list, found " + Describe(v));
        std::int32_t size = 0;
        Take(Member(o, at[0], "_size", p), {&p, "_size"}, size);
        const Value& items = Member(o, at[1], "_items", p);
        out.emplace();
        if (items.IsNull()) {
            if (size != 0)
                Fail({&p, "_items"}, "missing, with _size " + std::to_string(size));
            return;
        }
        if (!items.IsObject() || items.object->kind != ObjectKind::Array)
            Fail({&p, "_items"}, "expected an array, found " + Describe(items));
        const auto* a = static_cast<const ArrayObject*>(items.object);
        if (size < 0 || size > a->length)
            Fail({&p, "_size"},
                 std::to_string(size) + " is outside the array of " + std::to_string(a->length));
        // Trailing nulls cost the file nothing, so a damaged size could ask for gigabytes here.
        if (size > kMostListEntries)
            Fail({&p, "_size"}, std::to_string(size) +
                                    " entries are more than a save holds (at most " +
                                    std::to_string(kMostListEntries) + ")");
        out->resize(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < out->size(); ++i)
            Take(a->At(i), Path{&p, nullptr, i}, (*out)[i]);
    }

    std::vector<std::shared_ptr<void>> memo_; // the record made of each graph object
    std::vector<Match> classes_;              // by ClassInfo::index
    Match spare_;                             // for a class from outside the graph
};

} // namespace

nrbf::Graph ToGraph(const GameData& data) {
    return Builder().Run(data);
}

std::optional<GameData> FromGraph(const nrbf::Graph& graph) {
    const Object* root = graph.root;
    if (!root || root->kind != ObjectKind::Class ||
        static_cast<const ClassObject*>(root)->info->name != RecordTable<GameData>::name)
        return std::nullopt;
    return Mapper(graph).Root(static_cast<const ClassObject*>(root));
}

std::vector<std::uint8_t> Encode(const GameData& data) {
    return SaveWriter::Write(data);
}

std::optional<GameData> Decode(std::span<const std::uint8_t> bytes) {
    if (std::optional<GameData> d = SaveReader::TryRead(bytes))
        return d;
    return FromGraph(nrbf::Read(bytes));
}

} // namespace SaveGraph
