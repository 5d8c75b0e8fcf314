#include "save/SaveJson.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace SaveJson {
namespace {

// ---------------------------------------------------------------- dumping

class Out {
  public:
    std::string s;

    void Raw(std::string_view t) { s += t; }
    void Bool(bool b) { s += b ? "true" : "false"; }
    void Int(std::int64_t v) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
    }
    void Float(float f) {
        if (std::isnan(f)) {
            s += "\"NaN\"";
        } else if (std::isinf(f)) {
            s += f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        } else if (f == 0) {
            s += std::signbit(f) ? "-0" : "0";
        } else {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, f); // shortest that reads back
            s.append(buf, r.ptr);
        }
    }
    void String(const NullableString& v) {
        if (!v) {
            s += "null";
            return;
        }
        s += '"';
        for (char ch : *v) {
            auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    s += "\\u00";
                    s += hex[c >> 4];
                    s += hex[c & 0xF];
                } else {
                    s += ch;
                }
            }
        }
        s += '"';
    }
    template <class T, class F> void List(const NullableList<T>& l, F each) {
        if (!l) {
            s += "null";
            return;
        }
        s += '[';
        for (std::size_t i = 0; i < l->size(); ++i) {
            if (i)
                s += ',';
            each((*l)[i]);
        }
        s += ']';
    }
};

void DumpPoint(Out& o, const SerializedAttachmentPoint* p) {
    if (!p)
        return o.Raw("null");
    o.Raw("{\"isOccupied\":");
    o.Bool(p->isOccupied);
    o.Raw(",\"occupierIndex\":");
    o.Int(p->occupierIndex);
    o.Raw("}");
}

void DumpItem(Out& o, const SerializedItem* i) {
    if (!i)
        return o.Raw("null");
    o.Raw("{\"_itemBlueprintId\":");
    o.String(i->_itemBlueprintId);
    o.Raw(",\"_upgradeCount\":");
    o.Int(i->_upgradeCount);
    o.Raw("}");
}

void Vector3(Out& o, const Mavret::SerializedVector3* v) {
    if (!v)
        return o.Raw("null");
    o.Raw("[");
    o.Float(v->x);
    o.Raw(",");
    o.Float(v->y);
    o.Raw(",");
    o.Float(v->z);
    o.Raw("]");
}

void Quaternion(Out& o, const Mavret::SerializedQuaternion* q) {
    if (!q)
        return o.Raw("null");
    o.Raw("[");
    o.Float(q->x);
    o.Raw(",");
    o.Float(q->y);
    o.Raw(",");
    o.Float(q->z);
    o.Raw(",");
    o.Float(q->w);
    o.Raw("]");
}

void DumpCreature(Out& o, const SerializedCreature* c) {
    if (!c)
        return o.Raw("null");
    o.Raw("{\"heartAttachmentPoint\":");
    DumpPoint(o, c->heartAttachmentPoint.get());
    o.Raw(",\"transforms\":");
    o.List(c->transforms, [&](const auto& t) {
        if (!t)
            return o.Raw("null");
        o.Raw("{\"position\":");
        Vector3(o, t->position.get());
        o.Raw(",\"rotation\":");
        Quaternion(o, t->rotation.get());
        o.Raw(",\"localScale\":");
        Vector3(o, t->localScale.get());
        o.Raw("}");
    });
    o.Raw(",\"bodyParts\":");
    o.List(c->bodyParts, [&](const auto& b) {
        if (!b)
            return o.Raw("null");
        o.Raw("{\"item\":");
        DumpItem(o, b->item.get());
        o.Raw("}");
    });
    o.Raw(",\"attachmentControllers\":");
    o.List(c->attachmentControllers, [&](const auto& a) {
        if (!a)
            return o.Raw("null");
        o.Raw("{\"attachedToIndex\":");
        if (!a->attachedToIndex) {
            o.Raw("null");
        } else {
            o.Raw("{\"x\":");
            o.Int(a->attachedToIndex->x);
            o.Raw(",\"y\":");
            o.Int(a->attachedToIndex->y);
            o.Raw("}");
        }
        o.Raw(",\"attachmentPoints\":");
        o.List(a->attachmentPoints, [&](const auto& p) { DumpPoint(o, p.get()); });
        o.Raw("}");
    });
    o.Raw("}");
}

// ---------------------------------------------------------------- parsing

using nlohmann::json;

struct Path {
    const Path* parent;
    const char* member;
    std::size_t index = 0;
};

std::string Format(const Path& p) {
    std::string s = p.parent ? Format(*p.parent) : "$";
    if (!p.parent)
        return s;
    if (p.member)
        return s + "." + p.member;
    return s + "[" + std::to_string(p.index) + "]";
}

[[noreturn]] void Fail(const Path& p, const std::string& problem) {
    throw SaveJsonError(Format(p) + ": " + problem);
}

const char* TypeName(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_float:
        return "a fractional number";
    default:
        return "a number";
    }
}

// An object that must hold exactly these members.
class Obj {
  public:
    Obj(const json& j, const Path& p, std::initializer_list<const char*> members) : j_(j), p_(p) {
        if (!j.is_object())
            Fail(p, std::string("expected an object, found ") + TypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* m : members)
                known = known || it.key() == m;
            if (!known)
                Fail(p, "unknown member " + json(it.key()).dump());
        }
        for (const char* m : members)
            if (!j.contains(m))
                Fail(p, std::string("missing member \"") + m + "\"");
    }
    const json& operator[](const char* m) const { return j_.at(m); }
    Path At(const char* m) const { return {&p_, m}; }

  private:
    const json& j_;
    const Path& p_;
};

bool Bool(const json& j, const Path& p) {
    if (!j.is_boolean())
        Fail(p, std::string("expected true or false, found ") + TypeName(j));
    return j.get<bool>();
}

// A signed integer of `bits` (32 or 64) bits.
std::int64_t Integer(const json& j, const Path& p, int bits) {
    const std::int64_t hi = bits == 64 ? std::numeric_limits<std::int64_t>::max()
                                       : std::numeric_limits<std::int32_t>::max();
    const std::int64_t lo = -hi - 1;
    const std::string tooLarge =
        j.dump() + " is out of range for a " + std::to_string(bits) + "-bit integer";
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi))
            Fail(p, tooLarge);
        return static_cast<std::int64_t>(u);
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d == 0 && std::signbit(d))
            return 0; // an integer written "-0" (read as negative zero, see KeepNegativeZero)
        // Too long for 64 bits, a whole number is read as a fraction; it is still too large.
        const double limit = std::ldexp(1.0, bits - 1);
        if (d == std::trunc(d) && (d < -limit || d >= limit))
            Fail(p, tooLarge);
    }
    if (!j.is_number_integer())
        Fail(p, std::string("expected an integer, found ") + TypeName(j));
    auto v = j.get<std::int64_t>();
    if (v < lo || v > hi)
        Fail(p, tooLarge);
    return v;
}

std::int32_t Int(const json& j, const Path& p) {
    return static_cast<std::int32_t>(Integer(j, p, 32));
}

float Float(const json& j, const Path& p) {
    if (j.is_number_float()) {
        const double d = j.get<double>();
        constexpr double kMost = std::numeric_limits<float>::max();
        if (std::abs(d) > kMost) {
            // Just past the largest float still rounds to it; beyond that no float holds it.
            if (std::abs(d) < kMost + 0x1p103)
                return static_cast<float>(std::copysign(kMost, d));
            Fail(p, "number " + j.dump() + " is out of the range of a 32-bit float");
        }
        return static_cast<float>(d);
    }
    if (j.is_number_unsigned())
        return static_cast<float>(j.get<std::uint64_t>());
    if (j.is_number_integer())
        return static_cast<float>(j.get<std::int64_t>());
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") // the runtime's own NaN, so files match it bit for bit
            return std::bit_cast<float>(0xFFC00000u);
        if (s == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<float>::infinity();
    }
    Fail(p, std::string("expected a number, \"NaN\", \"Infinity\" or \"-Infinity\", found ") +
                (j.is_string() ? j.dump() : TypeName(j)));
}

NullableString String(const json& j, const Path& p) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_string())
        Fail(p, std::string("expected a string or null, found ") + TypeName(j));
    return j.get<std::string>();
}

// A list; null when missing. Each element is parsed by `each` (which sees nulls too).
template <class T, class F> NullableList<T> List(const json& j, const Path& p, F each) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_array())
        Fail(p, std::string("expected an array or null, found ") + TypeName(j));
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(each(j[i], Path{&p, nullptr, i}));
    return out;
}

// Floats of a vector or rotation: an array of exactly n numbers, or null.
template <class T, std::size_t N>
std::shared_ptr<T> Floats(const json& j, const Path& p, float T::*const (&fields)[N]) {
    if (j.is_null())
        return nullptr;
    if (!j.is_array() || j.size() != N)
        Fail(p, "expected an array of " + std::to_string(N) + " numbers or null, found " +
                    (j.is_array() ? std::to_string(j.size()) + " elements" : TypeName(j)));
    auto r = std::make_shared<T>();
    for (std::size_t i = 0; i < N; ++i)
        (*r).*fields[i] = Float(j[i], Path{&p, nullptr, i});
    return r;
}

std::shared_ptr<SerializedAttachmentPoint> Point(const json& j, const Path& p) {
    if (j.is_null())
        return nullptr;
    Obj o(j, p, {"isOccupied", "occupierIndex"});
    auto r = std::make_shared<SerializedAttachmentPoint>();
    r->isOccupied = Bool(o["isOccupied"], o.At("isOccupied"));
    r->occupierIndex = Int(o["occupierIndex"], o.At("occupierIndex"));
    return r;
}

std::shared_ptr<SerializedItem> Item(const json& j, const Path& p) {
    if (j.is_null())
        return nullptr;
    Obj o(j, p, {"_itemBlueprintId", "_upgradeCount"});
    auto r = std::make_shared<SerializedItem>();
    r->_itemBlueprintId = String(o["_itemBlueprintId"], o.At("_itemBlueprintId"));
    r->_upgradeCount = Int(o["_upgradeCount"], o.At("_upgradeCount"));
    return r;
}

float Mavret::SerializedVector3::*const kVector3[3] = {
    &Mavret::SerializedVector3::x, &Mavret::SerializedVector3::y, &Mavret::SerializedVector3::z};
float Mavret::SerializedQuaternion::*const kQuaternion[4] = {
    &Mavret::SerializedQuaternion::x, &Mavret::SerializedQuaternion::y,
    &Mavret::SerializedQuaternion::z, &Mavret::SerializedQuaternion::w};

std::shared_ptr<Mavret::SerializedTransform> Transform(const json& j, const Path& p) {
    if (j.is_null())
        return nullptr;
    Obj o(j, p, {"position", "rotation", "localScale"});
    auto r = std::make_shared<Mavret::SerializedTransform>();
    r->position = Floats(o["position"], o.At("position"), kVector3);
    r->rotation = Floats(o["rotation"], o.At("rotation"), kQuaternion);
    r->localScale = Floats(o["localScale"], o.At("localScale"), kVector3);
    return r;
}

std::shared_ptr<SerializedAttachmentController> Controller(const json& j, const Path& p) {
    if (j.is_null())
        return nullptr;
    Obj o(j, p, {"attachedToIndex", "attachmentPoints"});
    auto r = std::make_shared<SerializedAttachmentController>();
    const json& idx = o["attachedToIndex"];
    if (!idx.is_null()) {
        Path ip = o.At("attachedToIndex");
        Obj io(idx, ip, {"x", "y"});
        r->attachedToIndex = std::make_shared<SerializedAttachmentPointIndex>();
        r->attachedToIndex->x = Int(io["x"], io.At("x"));
        r->attachedToIndex->y = Int(io["y"], io.At("y"));
    }
    r->attachmentPoints = List<std::shared_ptr<SerializedAttachmentPoint>>(
        o["attachmentPoints"], o.At("attachmentPoints"), Point);
    return r;
}

std::shared_ptr<SerializedCreature> Creature(const json& j, const Path& p) {
    if (j.is_null())
        return nullptr;
    Obj o(j, p, {"heartAttachmentPoint", "transforms", "bodyParts", "attachmentControllers"});
    auto r = std::make_shared<SerializedCreature>();
    r->heartAttachmentPoint = Point(o["heartAttachmentPoint"], o.At("heartAttachmentPoint"));
    r->transforms = List<std::shared_ptr<Mavret::SerializedTransform>>(
        o["transforms"], o.At("transforms"), Transform);
    r->bodyParts = List<std::shared_ptr<SerializedBodyPart>>(
        o["bodyParts"], o.At("bodyParts"), [](const json& e, const Path& ep) {
            if (e.is_null())
                return std::shared_ptr<SerializedBodyPart>();
            Obj eo(e, ep, {"item"});
            auto b = std::make_shared<SerializedBodyPart>();
            b->item = Item(eo["item"], eo.At("item"));
            return b;
        });
    r->attachmentControllers = List<std::shared_ptr<SerializedAttachmentController>>(
        o["attachmentControllers"], o.At("attachmentControllers"), Controller);
    return r;
}

std::shared_ptr<SerializedInventory> Inventory(const json& j, const Path& p) {
    if (j.is_null())
        return nullptr;
    Obj o(j, p, {"_serializedItems"});
    auto r = std::make_shared<SerializedInventory>();
    r->_serializedItems = List<std::shared_ptr<SerializedItem>>(o["_serializedItems"],
                                                                o.At("_serializedItems"), Item);
    return r;
}

std::shared_ptr<PlayerAttributes> Attributes(const json& j, const Path& p) {
    if (j.is_null())
        return nullptr;
    Obj o(j, p, {"_bossesSlain", "_attackUpgrades", "_blockUpgrades", "_maxHp"});
    auto r = std::make_shared<PlayerAttributes>();
    r->_bossesSlain = List<NullableString>(o["_bossesSlain"], o.At("_bossesSlain"), String);
    r->_attackUpgrades = Int(o["_attackUpgrades"], o.At("_attackUpgrades"));
    r->_blockUpgrades = Int(o["_blockUpgrades"], o.At("_blockUpgrades"));
    r->_maxHp = Int(o["_maxHp"], o.At("_maxHp"));
    return r;
}

// JSON readers turn an integer "-0" into plain 0; the canonical form uses it for negative
// zero, so make it "-0.0" (outside strings) before parsing.
std::string KeepNegativeZero(std::string_view t) {
    std::string out;
    out.reserve(t.size() + 16);
    bool inString = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        out += c;
        if (inString) {
            if (c == '\\' && i + 1 < t.size())
                out += t[++i];
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '-' && i + 1 < t.size() && t[i + 1] == '0' &&
                   (i + 2 == t.size() ||
                    std::string_view(".eE0123456789").find(t[i + 2]) == std::string_view::npos)) {
            out += "0.0";
            ++i;
        }
    }
    return out;
}

} // namespace

std::string Dump(const GameData& d) {
    Out o;
    o.s.reserve(256);
    o.Raw("{\"TotalTimePlayed\":");
    o.Int(d.TotalTimePlayed.count());
    o.Raw(",\"finishedPrologue\":");
    o.Bool(d.finishedPrologue);
    o.Raw(",\"battleTutorialCompleted\":");
    o.Bool(d.battleTutorialCompleted);
    o.Raw(",\"mapTutorialCompleted\":");
    o.Bool(d.mapTutorialCompleted);
    o.Raw(",\"builderTutorialCompleted\":");
    o.Bool(d.builderTutorialCompleted);
    o.Raw(",\"serializedCreature\":");
    DumpCreature(o, d.serializedCreature.get());
    o.Raw(",\"serializedInventory\":");
    if (!d.serializedInventory) {
        o.Raw("null");
    } else {
        o.Raw("{\"_serializedItems\":");
        o.List(d.serializedInventory->_serializedItems,
               [&](const auto& i) { DumpItem(o, i.get()); });
        o.Raw("}");
    }
    o.Raw(",\"playerAttributes\":");
    if (const PlayerAttributes* a = d.playerAttributes.get(); !a) {
        o.Raw("null");
    } else {
        o.Raw("{\"_bossesSlain\":");
        o.List(a->_bossesSlain, [&](const NullableString& s) { o.String(s); });
        o.Raw(",\"_attackUpgrades\":");
        o.Int(a->_attackUpgrades);
        o.Raw(",\"_blockUpgrades\":");
        o.Int(a->_blockUpgrades);
        o.Raw(",\"_maxHp\":");
        o.Int(a->_maxHp);
        o.Raw("}");
    }
    o.Raw("}");
    return std::move(o.s);
}

GameData Parse(std::string_view text) {
    json j;
    try {
        j = json::parse(KeepNegativeZero(text));
    } catch (const json::exception& e) { // a syntax error, or a number beyond a double (1e400)
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos)
            what = what.substr(at + 2);
        throw SaveJsonError("$: malformed JSON: " + what);
    }
    Path root{nullptr, nullptr};
    Obj o(j, root,
          {"TotalTimePlayed", "finishedPrologue", "battleTutorialCompleted", "mapTutorialCompleted",
           "builderTutorialCompleted", "serializedCreature", "serializedInventory",
           "playerAttributes"});
    GameData d;
    d.TotalTimePlayed = TimeSpan(Integer(o["TotalTimePlayed"], o.At("TotalTimePlayed"), 64));
    d.finishedPrologue = Bool(o["finishedPrologue"], o.At("finishedPrologue"));
    d.battleTutorialCompleted = Bool(o["battleTutorialCompleted"], o.At("battleTutorialCompleted"));
    d.mapTutorialCompleted = Bool(o["mapTutorialCompleted"], o.At("mapTutorialCompleted"));
    d.builderTutorialCompleted =
        Bool(o["builderTutorialCompleted"], o.At("builderTutorialCompleted"));
    d.serializedCreature = Creature(o["serializedCreature"], o.At("serializedCreature"));
    d.serializedInventory = Inventory(o["serializedInventory"], o.At("serializedInventory"));
    d.playerAttributes = Attributes(o["playerAttributes"], o.At("playerAttributes"));
    return d;
}

} // namespace SaveJson
