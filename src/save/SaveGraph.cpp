#include "save/SaveGraph.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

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

const std::string kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kStringType =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

std::string ListName(const std::string& elementType) {
    return std::string(kListPrefix) + elementType + "]]";
}

// ---------------------------------------------------------------- writing

// Builds the graph. Class metadata is made once per class, and equal strings become one
// string object, as in the game.
class Builder {
  public:
    nrbf::Graph Run(const GameData& d) {
        ClassObject* root = New(gameData_);
        root->members = {
            Value::TimeSpan(d.TotalTimePlayed.count()), Value::Bool(d.finishedPrologue),
            Value::Bool(d.battleTutorialCompleted),     Value::Bool(d.mapTutorialCompleted),
            Value::Bool(d.builderTutorialCompleted),    Creature(d.serializedCreature),
            Inventory(d.serializedInventory),           Attributes(d.playerAttributes)};
        g_.root = root;
        return std::move(g_);
    }

  private:
    const ClassInfo* Info(std::string name, std::vector<nrbf::MemberInfo> members,
                          std::string library = kLibrary) {
        return g_.NewClassInfo({std::move(name), std::move(library), true, std::move(members)});
    }
    static nrbf::MemberInfo M(std::string name, TypeInfo t) { return {std::move(name), t}; }
    static TypeInfo C(const std::string& name) { return TypeInfo::Class(name, kLibrary); }
    static TypeInfo P(PrimitiveType t) { return TypeInfo::Of(t); }

    // A list class of the system library whose _items are arrays of `element`.
    const ClassInfo* ListInfo(const std::string& element) {
        bool strings = element == "System.String";
        TypeInfo items =
            strings ? TypeInfo{nrbf::BinaryType::StringArray, {}, {}, {}} : C(element + "[]");
        return Info(ListName(strings ? kStringType : element + ", " + kLibrary),
                    {M("_items", items), M("_size", P(PrimitiveType::Int32)),
                     M("_version", P(PrimitiveType::Int32))},
                    "");
    }

    ClassObject* New(const ClassInfo* info) { return g_.NewClass(info); }

    template <class T, class F>
    Value List(const NullableList<T>& list, const ClassInfo* listInfo, const TypeInfo& element,
               F each) {
        if (!list)
            return {};
        auto n = static_cast<std::int32_t>(list->size());
        // The capacity a list reaches when filled by appending: 0, then 4, then doubling.
        std::int32_t capacity = n == 0 ? 0 : std::max<std::int32_t>(4, std::bit_ceil(unsigned(n)));
        ArrayObject* items = g_.NewArray(element, capacity);
        items->elements.reserve(list->size());
        for (const auto& e : *list)
            items->elements.push_back(each(e));
        ClassObject* o = New(listInfo);
        o->members = {Value::Ref(items), Value::Int32(n), Value::Int32(n)};
        return Value::Ref(o);
    }

    Value String(const NullableString& s) {
        if (!s)
            return {};
        auto [it, added] = strings_.try_emplace(std::string_view(*s), nullptr);
        if (added)
            it->second = g_.NewString(*s);
        return Value::Ref(it->second);
    }

    // A record's value: null for none, the object already made for a record held from
    // elsewhere too, or else a new object of `info` whose members `fill` sets.
    template <class T, class F>
    Value Shared(const std::shared_ptr<T>& ptr, const ClassInfo* info, F fill) {
        const T* r = ptr.get();
        if (!r)
            return {};
        const bool shared = ptr.use_count() > 1;
        if (auto it = shared ? done_.find(r) : done_.end(); it != done_.end())
            return it->second;
        ClassObject* o = New(info);
        fill(*r, o->members);
        return shared ? done_[r] = Value::Ref(o) : Value::Ref(o);
    }

    Value Point(const std::shared_ptr<SerializedAttachmentPoint>& ptr) {
        return Shared(ptr, point_, [&](const auto& p, auto& m) {
            m = {Value::Bool(p.isOccupied), Value::Int32(p.occupierIndex)};
        });
    }

    Value Item(const std::shared_ptr<SerializedItem>& ptr) {
        return Shared(ptr, item_, [&](const auto& i, auto& m) {
            m = {String(i._itemBlueprintId), Value::Int32(i._upgradeCount)};
        });
    }

    Value Vector3(const std::shared_ptr<Mavret::SerializedVector3>& ptr) {
        return Shared(ptr, vector3_, [&](const auto& v, auto& m) {
            m = {Value::Single(v.x), Value::Single(v.y), Value::Single(v.z)};
        });
    }

    Value Quaternion(const std::shared_ptr<Mavret::SerializedQuaternion>& ptr) {
        return Shared(ptr, quaternion_, [&](const auto& q, auto& m) {
            m = {Value::Single(q.x), Value::Single(q.y), Value::Single(q.z), Value::Single(q.w)};
        });
    }

    Value Transform(const std::shared_ptr<Mavret::SerializedTransform>& ptr) {
        return Shared(ptr, transform_, [&](const auto& t, auto& m) {
            m = {Vector3(t.position), Quaternion(t.rotation), Vector3(t.localScale)};
        });
    }

    Value BodyPart(const std::shared_ptr<SerializedBodyPart>& ptr) {
        return Shared(ptr, bodyPart_, [&](const auto& b, auto& m) { m = {Item(b.item)}; });
    }

    Value Index(const std::shared_ptr<SerializedAttachmentPointIndex>& ptr) {
        return Shared(ptr, index_, [&](const auto& i, auto& m) {
            m = {Value::Int32(i.x), Value::Int32(i.y)};
        });
    }

    Value Controller(const std::shared_ptr<SerializedAttachmentController>& ptr) {
        return Shared(ptr, controller_, [&](const auto& c, auto& m) {
            m = {Index(c.attachedToIndex),
                 List(c.attachmentPoints, pointList_, C("SerializedAttachmentPoint"),
                      [&](const auto& p) { return Point(p); })};
        });
    }

    Value Creature(const std::shared_ptr<SerializedCreature>& ptr) {
        return Shared(ptr, creature_, [&](const auto& c, auto& m) {
            m = {Point(c.heartAttachmentPoint),
                 List(c.transforms, transformList_, C("Mavret.SerializedTransform"),
                      [&](const auto& t) { return Transform(t); }),
                 List(c.bodyParts, bodyPartList_, C("SerializedBodyPart"),
                      [&](const auto& b) { return BodyPart(b); }),
                 List(c.attachmentControllers, controllerList_, C("SerializedAttachmentController"),
                      [&](const auto& a) { return Controller(a); })};
        });
    }

    Value Inventory(const std::shared_ptr<SerializedInventory>& ptr) {
        return Shared(ptr, inventory_, [&](const auto& i, auto& m) {
            m = {List(i._serializedItems, itemList_, C("SerializedItem"),
                      [&](const auto& e) { return Item(e); })};
        });
    }

    Value Attributes(const std::shared_ptr<PlayerAttributes>& ptr) {
        return Shared(ptr, attributes_, [&](const auto& a, auto& m) {
            m = {List(a._bossesSlain, stringList_, TypeInfo::String(),
                      [&](const NullableString& s) { return String(s); }),
                 Value::Int32(a._attackUpgrades), Value::Int32(a._blockUpgrades),
                 Value::Int32(a._maxHp)};
        });
    }

    nrbf::Graph g_;
    std::unordered_map<std::string_view, StringObject*> strings_; // views of the records' text
    // Each record object becomes one graph object, so shared records stay shared. Only a
    // record held from elsewhere too (use count above 1) can be met twice.
    std::unordered_map<const void*, Value> done_;
    const ClassInfo* gameData_ =
        Info("GameData", {M("TotalTimePlayed", P(PrimitiveType::TimeSpan)),
                          M("finishedPrologue", P(PrimitiveType::Boolean)),
                          M("battleTutorialCompleted", P(PrimitiveType::Boolean)),
                          M("mapTutorialCompleted", P(PrimitiveType::Boolean)),
                          M("builderTutorialCompleted", P(PrimitiveType::Boolean)),
                          M("serializedCreature", C("SerializedCreature")),
                          M("serializedInventory", C("SerializedInventory")),
                          M("playerAttributes", C("PlayerAttributes"))});
    const ClassInfo* creature_ = Info(
        "SerializedCreature",
        {M("heartAttachmentPoint", C("SerializedAttachmentPoint")),
         M("transforms", TypeInfo::System(ListName("Mavret.SerializedTransform, " + kLibrary))),
         M("bodyParts", TypeInfo::System(ListName("SerializedBodyPart, " + kLibrary))),
         M("attachmentControllers",
           TypeInfo::System(ListName("SerializedAttachmentController, " + kLibrary)))});
    const ClassInfo* inventory_ =
        Info("SerializedInventory",
             {M("_serializedItems", TypeInfo::System(ListName("SerializedItem, " + kLibrary)))});
    const ClassInfo* attributes_ =
        Info("PlayerAttributes",
             {M("_bossesSlain", TypeInfo::System(ListName(kStringType))),
              M("_attackUpgrades", P(PrimitiveType::Int32)),
              M("_blockUpgrades", P(PrimitiveType::Int32)), M("_maxHp", P(PrimitiveType::Int32))});
    const ClassInfo* point_ =
        Info("SerializedAttachmentPoint", {M("isOccupied", P(PrimitiveType::Boolean)),
                                           M("occupierIndex", P(PrimitiveType::Int32))});
    const ClassInfo* index_ =
        Info("SerializedAttachmentPointIndex",
             {M("x", P(PrimitiveType::Int32)), M("y", P(PrimitiveType::Int32))});
    const ClassInfo* bodyPart_ = Info("SerializedBodyPart", {M("item", C("SerializedItem"))});
    const ClassInfo* controller_ =
        Info("SerializedAttachmentController",
             {M("attachedToIndex", C("SerializedAttachmentPointIndex")),
              M("attachmentPoints",
                TypeInfo::System(ListName("SerializedAttachmentPoint, " + kLibrary)))});
    const ClassInfo* item_ = Info("SerializedItem", {M("_itemBlueprintId", TypeInfo::String()),
                                                     M("_upgradeCount", P(PrimitiveType::Int32))});
    const ClassInfo* transform_ =
        Info("Mavret.SerializedTransform", {M("position", C("Mavret.SerializedVector3")),
                                            M("rotation", C("Mavret.SerializedQuaternion")),
                                            M("localScale", C("Mavret.SerializedVector3"))});
    const ClassInfo* vector3_ =
        Info("Mavret.SerializedVector3",
             {M("x", P(PrimitiveType::Single)), M("y", P(PrimitiveType::Single)),
              M("z", P(PrimitiveType::Single))});
    const ClassInfo* quaternion_ =
        Info("Mavret.SerializedQuaternion",
             {M("x", P(PrimitiveType::Single)), M("y", P(PrimitiveType::Single)),
              M("z", P(PrimitiveType::Single)), M("w", P(PrimitiveType::Single))});
    const ClassInfo* transformList_ = ListInfo("Mavret.SerializedTransform");
    const ClassInfo* bodyPartList_ = ListInfo("SerializedBodyPart");
    const ClassInfo* controllerList_ = ListInfo("SerializedAttachmentController");
    const ClassInfo* pointList_ = ListInfo("SerializedAttachmentPoint");
    const ClassInfo* itemList_ = ListInfo("SerializedItem");
    const ClassInfo* stringList_ = ListInfo("System.String");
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

// Maps the graph to records, checking every member's presence and type. Each graph object
// maps to one record object, so shared references stay shared.
class Mapper {
  public:
    explicit Mapper(const nrbf::Graph& g) : memo_(g.ObjectCount()) {}

    GameData Root(const ClassObject* o) {
        Path p{nullptr, "GameData"};
        GameData d;
        d.TotalTimePlayed =
            TimeSpan(Ticks(Member(o, "TotalTimePlayed", p), {&p, "TotalTimePlayed"}));
        d.finishedPrologue = Bool(o, "finishedPrologue", p);
        d.battleTutorialCompleted = Bool(o, "battleTutorialCompleted", p);
        d.mapTutorialCompleted = Bool(o, "mapTutorialCompleted", p);
        d.builderTutorialCompleted = Bool(o, "builderTutorialCompleted", p);
        d.serializedCreature =
            Creature(Member(o, "serializedCreature", p), {&p, "serializedCreature"});
        d.serializedInventory =
            Inventory(Member(o, "serializedInventory", p), {&p, "serializedInventory"});
        d.playerAttributes = Attributes(Member(o, "playerAttributes", p), {&p, "playerAttributes"});
        return d;
    }

  private:
    static const Value& Member(const ClassObject* o, const char* name, const Path& p) {
        const Value* v = o->Find(name);
        if (!v)
            Fail(p, std::string("missing member ") + name);
        return *v;
    }

    // The class object a value refers to, or null; refuses anything but that class.
    static const ClassObject* Class(const Value& v, std::string_view name, const Path& p) {
        if (v.IsNull())
            return nullptr;
        if (!v.IsObject() || v.object->kind != ObjectKind::Class ||
            static_cast<const ClassObject*>(v.object)->info->name != name)
            Fail(p, "expected an object of class " + std::string(name) + ", found " + Describe(v));
        return static_cast<const ClassObject*>(v.object);
    }

    static bool Bool(const ClassObject* o, const char* name, const Path& parent) {
        const Value& v = Member(o, name, parent);
        if (!v.IsPrimitive(PrimitiveType::Boolean))
            Fail({&parent, name}, "expected a Boolean, found " + Describe(v));
        return v.b;
    }

    static std::int32_t Int(const ClassObject* o, const char* name, const Path& parent) {
        const Value& v = Member(o, name, parent);
        if (!v.IsPrimitive(PrimitiveType::Int32))
            Fail({&parent, name}, "expected an Int32, found " + Describe(v));
        return static_cast<std::int32_t>(v.i);
    }

    static float Float(const ClassObject* o, const char* name, const Path& parent) {
        const Value& v = Member(o, name, parent);
        if (!v.IsPrimitive(PrimitiveType::Single))
            Fail({&parent, name}, "expected a Single, found " + Describe(v));
        return v.f;
    }

    // A TimeSpan primitive, or the system TimeSpan structure with its _ticks member.
    static std::int64_t Ticks(const Value& v, const Path& p) {
        if (v.IsPrimitive(PrimitiveType::TimeSpan))
            return v.i;
        if (v.IsObject() && v.object->kind == ObjectKind::Class) {
            const auto* o = static_cast<const ClassObject*>(v.object);
            if (o->info->name == "System.TimeSpan") {
                const Value& t = Member(o, "_ticks", p);
                if (!t.IsPrimitive(PrimitiveType::Int64))
                    Fail({&p, "_ticks"}, "expected an Int64, found " + Describe(t));
                return t.i;
            }
        }
        Fail(p, "expected a TimeSpan, found " + Describe(v));
    }

    static NullableString String(const Value& v, const Path& p) {
        if (v.IsNull())
            return std::nullopt;
        if (!v.IsObject() || v.object->kind != ObjectKind::String)
            Fail(p, "expected a string, found " + Describe(v));
        return static_cast<const StringObject*>(v.object)->value;
    }

    // A system list: its _items array holds _size elements in use.
    template <class T, class F> NullableList<T> List(const Value& v, const Path& p, F each) {
        if (v.IsNull())
            return std::nullopt;
        if (!v.IsObject() || v.object->kind != ObjectKind::Class ||
            !static_cast<const ClassObject*>(v.object)->info->name.starts_with(kListPrefix))
            Fail(p, "expected a list, found " + Describe(v));
        const auto* o = static_cast<const ClassObject*>(v.object);
        std::int32_t size = Int(o, "_size", p);
        const Value& items = Member(o, "_items", p);
        std::vector<T> out;
        if (items.IsNull()) {
            if (size != 0)
                Fail({&p, "_items"}, "missing, with _size " + std::to_string(size));
            return out;
        }
        if (!items.IsObject() || items.object->kind != ObjectKind::Array)
            Fail({&p, "_items"}, "expected an array, found " + Describe(items));
        const auto* a = static_cast<const ArrayObject*>(items.object);
        if (size < 0 || size > a->length)
            Fail({&p, "_size"},
                 std::to_string(size) + " is outside the array of " + std::to_string(a->length));
        out.reserve(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i)
            out.push_back(each(a->At(i), Path{&p, nullptr, i}));
        return out;
    }

    // Looks up or makes the record of a class object, so each object maps once.
    template <class T, class F>
    std::shared_ptr<T> Record(const Value& v, std::string_view name, const Path& p, F fill) {
        const ClassObject* o = Class(v, name, p);
        if (!o)
            return nullptr;
        // The class check above makes the slot's record type the same at every visit.
        std::shared_ptr<void>& slot = memo_[o->index];
        if (slot)
            return std::static_pointer_cast<T>(slot);
        auto r = std::make_shared<T>();
        fill(o, *r);
        memo_[o->index] = r;
        return r;
    }

    std::shared_ptr<SerializedAttachmentPoint> Point(const Value& v, const Path& p) {
        return Record<SerializedAttachmentPoint>(v, "SerializedAttachmentPoint", p,
                                                 [&](auto* o, auto& r) {
                                                     r.isOccupied = Bool(o, "isOccupied", p);
                                                     r.occupierIndex = Int(o, "occupierIndex", p);
                                                 });
    }

    std::shared_ptr<SerializedItem> Item(const Value& v, const Path& p) {
        return Record<SerializedItem>(v, "SerializedItem", p, [&](auto* o, auto& r) {
            r._itemBlueprintId = String(Member(o, "_itemBlueprintId", p), {&p, "_itemBlueprintId"});
            r._upgradeCount = Int(o, "_upgradeCount", p);
        });
    }

    std::shared_ptr<Mavret::SerializedVector3> Vector3(const Value& v, const Path& p) {
        return Record<Mavret::SerializedVector3>(v, "Mavret.SerializedVector3", p,
                                                 [&](auto* o, auto& r) {
                                                     r.x = Float(o, "x", p);
                                                     r.y = Float(o, "y", p);
                                                     r.z = Float(o, "z", p);
                                                 });
    }

    std::shared_ptr<Mavret::SerializedQuaternion> Quaternion(const Value& v, const Path& p) {
        return Record<Mavret::SerializedQuaternion>(v, "Mavret.SerializedQuaternion", p,
                                                    [&](auto* o, auto& r) {
                                                        r.x = Float(o, "x", p);
                                                        r.y = Float(o, "y", p);
                                                        r.z = Float(o, "z", p);
                                                        r.w = Float(o, "w", p);
                                                    });
    }

    std::shared_ptr<Mavret::SerializedTransform> Transform(const Value& v, const Path& p) {
        return Record<Mavret::SerializedTransform>(
            v, "Mavret.SerializedTransform", p, [&](auto* o, auto& r) {
                r.position = Vector3(Member(o, "position", p), {&p, "position"});
                r.rotation = Quaternion(Member(o, "rotation", p), {&p, "rotation"});
                r.localScale = Vector3(Member(o, "localScale", p), {&p, "localScale"});
            });
    }

    std::shared_ptr<SerializedBodyPart> BodyPart(const Value& v, const Path& p) {
        return Record<SerializedBodyPart>(v, "SerializedBodyPart", p, [&](auto* o, auto& r) {
            r.item = Item(Member(o, "item", p), {&p, "item"});
        });
    }

    std::shared_ptr<SerializedAttachmentPointIndex> Index(const Value& v, const Path& p) {
        return Record<SerializedAttachmentPointIndex>(v, "SerializedAttachmentPointIndex", p,
                                                      [&](auto* o, auto& r) {
                                                          r.x = Int(o, "x", p);
                                                          r.y = Int(o, "y", p);
                                                      });
    }

    std::shared_ptr<SerializedAttachmentController> Controller(const Value& v, const Path& p) {
        return Record<SerializedAttachmentController>(
            v, "SerializedAttachmentController", p, [&](auto* o, auto& r) {
                r.attachedToIndex = Index(Member(o, "attachedToIndex", p), {&p, "attachedToIndex"});
                r.attachmentPoints = List<std::shared_ptr<SerializedAttachmentPoint>>(
                    Member(o, "attachmentPoints", p), {&p, "attachmentPoints"},
                    [&](const Value& e, const Path& ep) { return Point(e, ep); });
            });
    }

    std::shared_ptr<SerializedCreature> Creature(const Value& v, const Path& p) {
        return Record<SerializedCreature>(v, "SerializedCreature", p, [&](auto* o, auto& r) {
            r.heartAttachmentPoint =
                Point(Member(o, "heartAttachmentPoint", p), {&p, "heartAttachmentPoint"});
            r.transforms = List<std::shared_ptr<Mavret::SerializedTransform>>(
                Member(o, "transforms", p), {&p, "transforms"},
                [&](const Value& e, const Path& ep) { return Transform(e, ep); });
            r.bodyParts = List<std::shared_ptr<SerializedBodyPart>>(
                Member(o, "bodyParts", p), {&p, "bodyParts"},
                [&](const Value& e, const Path& ep) { return BodyPart(e, ep); });
            r.attachmentControllers = List<std::shared_ptr<SerializedAttachmentController>>(
                Member(o, "attachmentControllers", p), {&p, "attachmentControllers"},
                [&](const Value& e, const Path& ep) { return Controller(e, ep); });
        });
    }

    std::shared_ptr<SerializedInventory> Inventory(const Value& v, const Path& p) {
        return Record<SerializedInventory>(v, "SerializedInventory", p, [&](auto* o, auto& r) {
            r._serializedItems = List<std::shared_ptr<SerializedItem>>(
                Member(o, "_serializedItems", p), {&p, "_serializedItems"},
                [&](const Value& e, const Path& ep) { return Item(e, ep); });
        });
    }

    std::shared_ptr<PlayerAttributes> Attributes(const Value& v, const Path& p) {
        return Record<PlayerAttributes>(v, "PlayerAttributes", p, [&](auto* o, auto& r) {
            r._bossesSlain =
                List<NullableString>(Member(o, "_bossesSlain", p), {&p, "_bossesSlain"},
                                     [&](const Value& e, const Path& ep) { return String(e, ep); });
            r._attackUpgrades = Int(o, "_attackUpgrades", p);
            r._blockUpgrades = Int(o, "_blockUpgrades", p);
            r._maxHp = Int(o, "_maxHp", p);
        });
    }

    std::vector<std::shared_ptr<void>> memo_; // the record made of each graph object
};

} // namespace

nrbf::Graph ToGraph(const GameData& data) {
    return Builder().Run(data);
}

std::optional<GameData> FromGraph(const nrbf::Graph& graph) {
    const Object* root = graph.root;
    if (!root || root->kind != ObjectKind::Class ||
        static_cast<const ClassObject*>(root)->info->name != "GameData")
        return std::nullopt;
    return Mapper(graph).Root(static_cast<const ClassObject*>(root));
}

std::vector<std::uint8_t> Encode(const GameData& data) {
    return nrbf::Write(ToGraph(data));
}

std::optional<GameData> Decode(std::span<const std::uint8_t> bytes) {
    return FromGraph(nrbf::Read(bytes));
}

} // namespace SaveGraph
