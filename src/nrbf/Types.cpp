/*
 * Answers questions about the format's numeric codes: which primitives can be read as values, how
 * many bytes they take and what they are called in messages. It also encodes runs of nulls in the
 * shortest record that fits. The functions keep no state, and the names are string literals, so
 * the views returned stay valid for the whole run of the program.
 */
#include "nrbf/Types.h"

namespace nrbf {

// Accepts codes 1 to 16 with a gap at 4. The parser casts raw bytes to PrimitiveType before
// asking, so the argument may be a number with no enumerator, and 0 and 200 must both give false.
bool IsValuePrimitive(PrimitiveType type) {
    auto t = static_cast<int>(type);
    return t >= 1 && t <= 16 && t != 4;
}

// Gives the exact number of bytes a value takes in the stream, and must agree with what
// ReadPrimitive consumes: a TimeSpan is read as 64 bits, hence 8. The array size check multiplies
// by this number.
int PrimitiveWidth(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // Zero means no fixed width. That covers Char and Decimal, whose size depends on the value,
    // and also codes that carry no value, so a caller must not take 0 for an empty encoding.
    default:
        return 0;
    }
}

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::None:
        return "no primitive";
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    }
    // Placed after the switch and not in a default label, so compilers that warn about unhandled
    // enumerators can point out a missing name. Numbers outside the enumeration end up here.
    return "an unknown primitive type";
}

std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
    case BinaryType::Primitive:
        return "Primitive";
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
        return "SystemClass";
    case BinaryType::Class:
        return "Class";
    case BinaryType::ObjectArray:
        return "ObjectArray";
    case BinaryType::StringArray:
        return "StringArray";
    case BinaryType::PrimitiveArray:
        return "PrimitiveArray";
    }
    return "an unknown binary type";
}

// Takes the raw byte and not the enum because it is called for bytes that were just rejected.
// Unknown ones get a general text, to which the parser adds the hex value.
std::string_view RecordTypeName(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
    case RecordType::SerializedStreamHeader:
        return "SerializedStreamHeader";
    case RecordType::ClassWithId:
        return "ClassWithId";
    case RecordType::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
        return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
        return "BinaryObjectString";
    case RecordType::BinaryArray:
        return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
        return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
        return "MemberReference";
    case RecordType::ObjectNull:
        return "ObjectNull";
    case RecordType::MessageEnd:
        return "MessageEnd";
    case RecordType::BinaryLibrary:
        return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
        return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
        return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
        return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
        return "ArraySingleObject";
    case RecordType::ArraySingleString:
        return "ArraySingleString";
    case RecordType::MethodCall:
        return "MethodCall";
    case RecordType::MethodReturn:
        return "MethodReturn";
    }
    return "an unknown record type";
}

// Returns the record's bytes and how many of them are in use: 1, 2 or 5. The run must be at least
// 1, since 0 would produce a count of zero, which the reader refuses, and must fit a signed 32-bit
// number, as the reader takes the long count as one.
NullRun EncodeNullRun(std::size_t run) {
    if (run == 1)
        return {{static_cast<std::uint8_t>(RecordType::ObjectNull)}, 1};
    // One count byte reaches up to 255, so a run of 255 takes 2 bytes and a run of 256 needs the
    // 5-byte form.
    if (run < 256)
        return {{static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256),
                 static_cast<std::uint8_t>(run)},
                2};
    const auto n = static_cast<std::uint32_t>(run); // little-endian, as every count
    // Shifting the count out byte by byte gives the same order on each machine. A run of 300 is
    // 0x12C, so the count bytes are 2C 01 00 00.
    return {{static_cast<std::uint8_t>(RecordType::ObjectNullMultiple),
             static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
             static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)},
            5};
}

} // namespace nrbf
