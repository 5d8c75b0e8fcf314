#include "nrbf/Graph.h"

namespace nrbf {

ClassInfo* Graph::NewClassInfo(ClassInfo info) {
    return &infos_.emplace_back(std::move(info));
}

ClassObject* Graph::NewClass(const ClassInfo* info) {
    ClassObject& o = classes_.emplace_back();
    o.info = info;
    o.members.resize(info->members.size());
    return &o;
}

ArrayObject* Graph::NewArray(TypeInfo element, std::int32_t length) {
    ArrayObject& a = arrays_.emplace_back();
    a.element = std::move(element);
    a.length = length;
    return &a;
}

StringObject* Graph::NewString(std::string value) {
    StringObject& s = strings_.emplace_back();
    s.value = std::move(value);
    return &s;
}

} // namespace nrbf
