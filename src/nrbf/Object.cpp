#include "nrbf/Object.h"

namespace nrbf {

int ClassInfo::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member)
            return static_cast<int>(i);
    return -1;
}

const Value* ClassObject::Find(std::string_view member) const {
    int i = info ? info->IndexOf(member) : -1;
    return i < 0 || static_cast<std::size_t>(i) >= members.size() ? nullptr : &members[i];
}

} // namespace nrbf
