/*
 * Creates graph nodes whose addresses hold while the graph grows or is moved. Classes, arrays and
 * strings share one running index and class infos have their own; member values are cut from
 * pooled chunks.
 */
#include "nrbf/Graph.h"

#include <utility>

namespace nrbf {

Graph& Graph::operator=(Graph&& other) noexcept {
    infos_ = std::move(other.infos_);
    classes_ = std::move(other.classes_);
    arrays_ = std::move(other.arrays_);
    strings_ = std::move(other.strings_);
    chunks_ = std::move(other.chunks_);
    // Resetting these leaves the source with no pointer into chunks it has given up, so its next
    // allocation starts a new chunk.
    root = std::exchange(other.root, nullptr);
    objectCount_ = std::exchange(other.objectCount_, 0);
    current_ = std::exchange(other.current_, nullptr);
    chunkUsed_ = std::exchange(other.chunkUsed_, 0);
    chunkSize_ = std::exchange(other.chunkSize_, 0);
    return *this;
}

ClassInfo* Graph::NewClassInfo(ClassInfo info) {
    ClassInfo& stored = infos_.emplace_back(std::move(info));
    stored.index = static_cast<std::uint32_t>(infos_.size() - 1);
    return &stored;
}

Value* Graph::NewValues(std::size_t n) {
    constexpr std::size_t kChunk = 4096;
    // The limit is 1024 values; a larger run leaves the current chunk in use for later small ones.
    if (n > kChunk / 4) { // large runs get a chunk of their own
        chunks_.push_back(std::make_unique<Value[]>(n));
        return chunks_.back().get();
    }
    // With 4000 used, a run of 100 misses the 96 left, which are then abandoned.
    if (chunkSize_ - chunkUsed_ < n) {
        chunks_.push_back(std::make_unique<Value[]>(kChunk));
        current_ = chunks_.back().get();
        chunkUsed_ = 0;
        chunkSize_ = kChunk;
    }
    Value* v = current_ + chunkUsed_;
    chunkUsed_ += n;
    return v;
}

ClassObject* Graph::NewClass(const ClassInfo* info) {
    ClassObject& o = classes_.emplace_back();
    o.index = static_cast<std::uint32_t>(objectCount_++);
    o.info = info;
    std::size_t n = info->members.size();
    // The count is fixed here, so the info must already list its members.
    o.members = Members(n ? NewValues(n) : nullptr, n);
    return &o;
}

ArrayObject* Graph::NewArray(TypeInfo element, std::int32_t length) {
    ArrayObject& a = arrays_.emplace_back();
    a.index = static_cast<std::uint32_t>(objectCount_++);
    a.element = std::move(element);
    a.length = length;
    return &a;
}

StringObject* Graph::NewString(std::string value) {
    StringObject& s = strings_.emplace_back();
    s.index = static_cast<std::uint32_t>(objectCount_++);
    s.value = std::move(value);
    return &s;
}

} // namespace nrbf
