#pragma once
// An object graph: owns every object and class metadata record, and names the root.
// Objects live in deques so their addresses stay put while the graph grows.
#include "nrbf/Object.h"

#include <deque>

namespace nrbf {

class Graph {
  public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    ClassInfo* NewClassInfo(ClassInfo info);
    // A new instance with every member null.
    ClassObject* NewClass(const ClassInfo* info);
    ArrayObject* NewArray(TypeInfo element, std::int32_t length);
    StringObject* NewString(std::string value);

    Object* root = nullptr;

  private:
    std::deque<ClassInfo> infos_;
    std::deque<ClassObject> classes_;
    std::deque<ArrayObject> arrays_;
    std::deque<StringObject> strings_;
};

} // namespace nrbf
