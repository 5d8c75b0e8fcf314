/*
 * Reads a stroke file in one pass, stopping at the first fault with a FurFileError. Reader holds
 * the path and the checks, and each check is given the dotted name of its field so that the
 * message can point to it. Read opens and parses the file, refuses unknown keys, overwrites the
 * defaults of StrokeFile with the optional fields that are present, and then collects the strokes
 * in file order.
 */
#include "fur/StrokeFile.h"

#include "fur/FurFileError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>

namespace FurFactory {

namespace {

using Json = nlohmann::json;

class Reader {
  public:
    explicit Reader(const std::filesystem::path& path) : path_(path.string()) {}

    // Builds messages such as "<path>: strokes[2].radius: is missing"; an empty field leaves out
    // the middle part, for faults of the whole file. Being noreturn, it lets the code after a
    // failed check rely on that check.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw FurFileError(path_ + ": " + (field.empty() ? "" : field + ": ") + problem);
    }
    // Also proves that the value is an object, so it has to run before the lookups by key that
    // follow it in Read.
    void OnlyKeys(const Json& object, const std::string& field,
                  const std::set<std::string>& allowed) const {
        if (!object.is_object())
            Fail(field, "needs an object");
        for (const auto& [key, value] : object.items())
            if (!allowed.count(key))
                Fail(field.empty() ? key : field + "." + key, "unknown field");
    }
    float Number(const Json& value, const std::string& field, float atLeast = -INFINITY) const {
        if (!value.is_number())
            Fail(field, "needs a number");
        const double v = value.get<double>();
        // Tested as a double before narrowing: 1e30 is well inside the range of a float, so the
        // cast below cannot overflow.
        if (!std::isfinite(v) || std::abs(v) > 1e30)
            Fail(field, "needs a finite number");
        if (v < atLeast)
            Fail(field, "needs a number of at least " + Format(atLeast));
        return static_cast<float>(v);
    }
    engine::Vec3 Vector(const Json& value, const std::string& field) const {
        if (!value.is_array() || value.size() != 3)
            Fail(field, "needs three numbers");
        return {Number(value[0], field + "[0]"), Number(value[1], field + "[1]"),
                Number(value[2], field + "[2]")};
    }

  private:
    static std::string Format(float v) {
        std::string s = std::to_string(v);
        // Strips the zeros that to_string pads with: "0.500000" becomes "0.5", while "0.000000"
        // becomes "0." and then loses its point as well.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    }
    std::string path_;
};

} // namespace

StrokeFile StrokeFile::Read(const std::filesystem::path& path) {
    const Reader r(path);
    std::ifstream in(path);
    if (!in)
        r.Fail("", "cannot be read");
    Json doc;
    try {
        doc = Json::parse(in);
    } catch (const Json::exception& e) { // a syntax error, or a number beyond a double
        r.Fail("", std::string("is not JSON (") + e.what() + ")");
    }
    r.OnlyKeys(doc, "", {"hairsPerTriangle", "length", "width", "animal", "strokes"});
    StrokeFile file;
    if (doc.contains("hairsPerTriangle")) {
        const Json& n = doc["hairsPerTriangle"];
        // A value written 4.0 counts as floating point and is refused. The range is checked in 64
        // bits, because 4294967297 narrowed to int first could pass as 1.
        if (!n.is_number_integer() || n.get<long long>() < 1 ||
            n.get<long long>() > kMaxHairsPerTriangle)
            r.Fail("hairsPerTriangle",
                   "needs a whole number from 1 to " + std::to_string(kMaxHairsPerTriangle));
        file.hairsPerTriangle = n.get<int>();
    }
    if (doc.contains("length"))
        file.length = r.Number(doc["length"], "length", 0);
    if (doc.contains("width"))
        file.width = r.Number(doc["width"], "width", 0);
    if (doc.contains("animal")) {
        const Json& animal = doc["animal"];
        r.OnlyKeys(animal, "animal", {"position", "rotation", "scale"});
        if (animal.contains("position"))
            file.animalPosition = r.Vector(animal["position"], "animal.position");
        if (animal.contains("rotation"))
            file.animalRotation = r.Vector(animal["rotation"], "animal.rotation");
        if (animal.contains("scale"))
            file.animalScale = r.Vector(animal["scale"], "animal.scale");
    }
    // The one field that must be present, though the list may be empty.
    if (!doc.contains("strokes") || !doc["strokes"].is_array())
        r.Fail("strokes", "needs a list of strokes");
    const Json& strokes = doc["strokes"];
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const std::string field = "strokes[" + std::to_string(i) + "]";
        const Json& s = strokes[i];
        r.OnlyKeys(s, field, {"paint", "pos", "strength", "radius", "replace"});
        Stroke stroke;
        // A missing or non-string "paint" becomes an empty text, which matches no kind below and
        // so gets the same message as an unknown one.
        const std::string paint =
            s.value("paint", Json()).is_string() ? s["paint"].get<std::string>() : "";
        if (paint == "direction")
            stroke.paint = Stroke::Paint::Direction;
        else if (paint == "length")
            stroke.paint = Stroke::Paint::Length;
        else if (paint == "lift")
            stroke.paint = Stroke::Paint::Lift;
        else
            r.Fail(field + ".paint", "needs \"direction\", \"length\" or \"lift\"");
        // Checked before the lookups below, since indexing a const object with an absent key is
        // not allowed by the JSON library.
        for (const char* key : {"pos", "strength", "radius"})
            if (!s.contains(key))
                r.Fail(field + "." + key, "is missing");
        stroke.pos = r.Vector(s["pos"], field + ".pos");
        // May be negative, unlike the radius.
        stroke.strength = r.Number(s["strength"], field + ".strength");
        stroke.radius = r.Number(s["radius"], field + ".radius", 0);
        if (s.contains("replace")) {
            // The mere presence of the key is refused for direction strokes, even with the value
            // false.
            if (stroke.paint == Stroke::Paint::Direction)
                r.Fail(field + ".replace", "is for length and lift strokes only");
            if (!s["replace"].is_boolean())
                r.Fail(field + ".replace", "needs true or false");
            stroke.replace = s["replace"].get<bool>();
        }
        file.strokes.push_back(stroke);
    }
    return file;
}

} // namespace FurFactory
