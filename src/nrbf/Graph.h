#pragma once
// An object graph: owns every object and class metadata record, and names the root.
// Objects live in deques so their addresses stay put while the graph grows.
#include "nrbf/Object.h"

#include <deque>
#include <memory>
#include <vector>

namespace nrbf {

class Graph {
  public:
    Graph() = default;
    Graph(Graph&& other) noexcept { *this = std::move(other); }
    Graph& operator=(Graph&& other) noexcept;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    ClassInfo* NewClassInfo(ClassInfo info);
    // A new instance with every member null.
    ClassObject* NewClass(const ClassInfo* info);
    ArrayObject* NewArray(TypeInfo element, std::int32_t length);
    StringObject* NewString(std::string value);

    // Objects and class infos are numbered from 0 in the order made (Object::index,
    // ClassInfo::index), so per-object tables can be plain arrays.
    std::size_t ObjectCount() const { return objectCount_; }
    std::size_t ClassInfoCount() const { return infos_.size(); }

    Object* root = nullptr;

  private:
    Value* NewValues(std::size_t n);

    std::size_t objectCount_ = 0;
    std::vector<std::unique_ptr<Value[]>> chunks_;
    Value* current_ = nullptr;
    std::size_t chunkUsed_ = 0, chunkSize_ = 0;
    std::deque<ClassInfo> infos_;
    std::deque<ClassObject> classes_;
    std::deque<ArrayObject> arrays_;
    std::deque<StringObject> strings_;
};

} // namespace nrbf
