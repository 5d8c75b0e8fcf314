/*
 * Writes a path as text by recursing to the document itself, which has no parent and adds nothing,
 * then appending one key or index per level coming back.
 */
#include "engine/content/FieldPath.h"

namespace engine::content {

std::string FieldPath::str() const {
    std::string out;
    AppendTo(out);
    return out;
}

void FieldPath::AppendTo(std::string& out) const {
    if (!parent_)
        return;
    parent_->AppendTo(out);
    if (isIndex_) {
        out += '[' + std::to_string(index_) + ']';
        return;
    }
    if (quoted_) {
        out += "[\"";
        out += key_;
        out += "\"]";
        return;
    }
    if (!out.empty())
        out += '.';
    out += key_;
}

} // namespace engine::content
