#pragma once
// Where a value is in its document, such as objects[2].components[0].speed. Reading a
// document visits every field, but only a message needs the path as text: a FieldPath is a
// parent and a key or an index, written out only when something fails. Each lives on the
// stack while the value below it is read, so a parent always outlives its children.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::content {

class FieldPath {
  public:
    // The document itself.
    FieldPath() = default;
    // The key's lifetime must cover the path's: a literal, or a key of the parsed document.
    FieldPath(const FieldPath& parent, std::string_view key) : parent_(&parent), key_(key) {}
    FieldPath(const FieldPath& parent, std::size_t index)
        : parent_(&parent), index_(index), isIndex_(true) {}
    // A key that is not a name, such as a path of ids: written a["canvas/hand"].
    static FieldPath Quoted(const FieldPath& parent, std::string_view key) {
        FieldPath p(parent, key);
        p.quoted_ = true;
        return p;
    }

    // "a.b[2]", "a[\"b/c\"]"; empty for the document itself.
    std::string str() const;

  private:
    void AppendTo(std::string& out) const;

    const FieldPath* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
    bool quoted_ = false;
};

} // namespace engine::content
