#pragma once
// The class metadata of the save file, made from the record tables: the game's records are
// classes of the Assembly-CSharp library; a list is the system list class whose _items
// array holds its elements, with _size in use and a _version counter.
#include "nrbf/Object.h"
#include "save/RecordTable.h"

#include <string>
#include <type_traits>

namespace SaveSchema {

inline const std::string kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kStringType =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

template <class T> constexpr bool IsString = std::is_same_v<T, NullableString>;

// The qualified name of a list element's type.
template <class E> std::string ElementTypeName() {
    if constexpr (IsString<E>)
        return kStringType;
    else
        return std::string(RecordTable<typename E::element_type>::name) + ", " + kLibrary;
}

template <class E> std::string ListName() {
    return std::string(kListPrefix) + ElementTypeName<E>() + "]]";
}

// The declared type of an array element of a list of E.
template <class E> nrbf::TypeInfo ElementType() {
    if constexpr (IsString<E>)
        return nrbf::TypeInfo::String();
    else
        return nrbf::TypeInfo::Class(RecordTable<typename E::element_type>::name, kLibrary);
}

// The declared type of a record member of C++ type T.
template <class T> nrbf::TypeInfo MemberType() {
    using nrbf::PrimitiveType;
    using nrbf::TypeInfo;
    if constexpr (std::is_same_v<T, bool>)
        return TypeInfo::Of(PrimitiveType::Boolean);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return TypeInfo::Of(PrimitiveType::Int32);
    else if constexpr (std::is_same_v<T, float>)
        return TypeInfo::Of(PrimitiveType::Single);
    else if constexpr (std::is_same_v<T, TimeSpan>)
        return TypeInfo::Of(PrimitiveType::TimeSpan);
    else if constexpr (IsString<T>)
        return TypeInfo::String();
    else if constexpr (IsRecordPtr<T>::value)
        return TypeInfo::Class(RecordTable<typename T::element_type>::name, kLibrary);
    else
        return TypeInfo::System(ListName<typename T::value_type::value_type>());
}

// The class of record R, or of the list type R (a NullableList).
template <class R> nrbf::ClassInfo MakeClassInfo() {
    using nrbf::TypeInfo;
    if constexpr (IsList<R>::value) {
        using E = typename R::value_type::value_type;
        TypeInfo items = IsString<E> ? TypeInfo{nrbf::BinaryType::StringArray, {}, {}, {}}
                                     : TypeInfo::Class(ElementType<E>().className + "[]", kLibrary);
        return {ListName<E>(),
                "",
                true,
                {{"_items", items},
                 {"_size", TypeInfo::Of(nrbf::PrimitiveType::Int32)},
                 {"_version", TypeInfo::Of(nrbf::PrimitiveType::Int32)}}};
    } else {
        nrbf::ClassInfo info{RecordTable<R>::name, kLibrary, true, {}};
        ForEachField<R>([&](const auto& f) {
            info.members.push_back(
                {f.name, MemberType<typename std::remove_cvref_t<decltype(f)>::Type>()});
        });
        return info;
    }
}

// Made once per program.
template <class R> const nrbf::ClassInfo& ClassInfoOf() {
    static const nrbf::ClassInfo info = MakeClassInfo<R>();
    return info;
}

// A small number for each record and list type, so that per-type tables can be arrays.
int NextTypeSlot();
template <class R> int TypeSlot() {
    static const int slot = NextTypeSlot();
    return slot;
}
inline constexpr int kTypeSlots = 32;

} // namespace SaveSchema
