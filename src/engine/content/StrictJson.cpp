#include "engine/content/StrictJson.h"

#include "engine/Content.h"
#include "engine/content/Messages.h"

#include <vector>

namespace engine::content {

using json = nlohmann::json;

namespace {

// Builds the document as the parser reads it, refusing a key written twice in one object: the
// parser alone would keep the last value without a word, and the author would not know which
// one counts. A key is looked up in the object being built, so nothing is copied for the check.
class StrictBuilder {
  public:
    StrictBuilder(json& root, const std::string& file) : root_(root), file_(file) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(json::number_integer_t v) { return Value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value(v); }
    bool number_float(json::number_float_t v, const std::string&) { return Value(v); }
    bool string(json::string_t& v) { return Value(std::move(v)); }
    bool binary(json::binary_t& v) { return Value(json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        levels_.push_back({&Place(json::object()), nullptr});
        return true;
    }
    bool key(json::string_t& k) {
        Level& l = levels_.back();
        auto [at, fresh] = l.container->get_ref<json::object_t&>().try_emplace(std::move(k));
        l.key = &at->first;
        if (!fresh)
            throw ContentError(file_, PathTo(levels_.size()),
                               "the key " + ShortString(at->first) +
                                   " is written twice in one object; keep one");
        l.pending = &at->second;
        return true;
    }
    bool end_object() {
        levels_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        levels_.push_back({&Place(json::array()), nullptr});
        return true;
    }
    bool end_array() {
        levels_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

  private:
    struct Level {
        json* container;
        const std::string* key; // an object's: the key of the value being read
        json* pending = nullptr;
    };

    // Places a value where the parser is: the root, the end of a list or an object's key.
    template <class T> json& Place(T&& v) {
        if (levels_.empty()) {
            root_ = json(std::forward<T>(v));
            return root_;
        }
        Level& l = levels_.back();
        if (l.container->is_array()) {
            l.container->get_ref<json::array_t&>().emplace_back(std::forward<T>(v));
            return l.container->back();
        }
        *l.pending = json(std::forward<T>(v));
        return *l.pending;
    }
    template <class T> bool Value(T&& v) {
        Place(std::forward<T>(v));
        return true;
    }

    // The path is made only for a message.
    std::string PathTo(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i) {
            const Level& l = levels_[i];
            path = l.container->is_object() ? Join(path, *l.key)
                                            : Index(path, l.container->size() - 1);
        }
        return path;
    }

    json& root_;
    const std::string& file_;
    std::vector<Level> levels_;
};

} // namespace

json ParseWithoutDuplicateKeys(const std::string& text, const std::string& file) {
    json root;
    StrictBuilder builder(root, file);
    json::sax_parse(text, &builder);
    return root;
}

} // namespace engine::content
