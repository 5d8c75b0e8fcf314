/*
 * Finds a member by scanning the class info for its name, then uses that position to pick the
 * object's value.
 */
#include "nrbf/Object.h"

#include <algorithm>
#include <stdexcept>

namespace nrbf {

Members& Members::operator=(std::initializer_list<Value> values) {
    // The values overwrite existing slots and never resize them, so the counts must match.
    if (values.size() != count_)
        throw std::invalid_argument("a class object's members are assigned " +
                                    std::to_string(values.size()) + " values for " +
                                    std::to_string(count_) + " members");
    std::copy(values.begin(), values.end(), values_);
    return *this;
}

int ClassInfo::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member)
            return static_cast<int>(i);
    return -1;
}

const Value* ClassObject::Find(std::string_view member) const {
    int i = info ? info->IndexOf(member) : -1;
    // The size check covers an object holding fewer values than its class lists.
    return i < 0 || static_cast<std::size_t>(i) >= members.size() ? nullptr : &members[i];
}

} // namespace nrbf
