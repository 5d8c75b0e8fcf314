#pragma once
// The enumerations of the MS-NRBF stream: record kinds, member type kinds, primitive types.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or array element is typed in the metadata.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0, // not a primitive (used by values that are null or objects)
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// True for the primitive types a value of the stream can carry (Null and String only
// occur in method-call records).
bool IsValuePrimitive(PrimitiveType type);
// The fixed width in bytes of a primitive's value, 0 for Char and Decimal (variable).
int PrimitiveWidth(PrimitiveType type);
std::string_view PrimitiveName(PrimitiveType type);
std::string_view BinaryTypeName(BinaryType type);
std::string_view RecordTypeName(std::uint8_t type);

// The shortest record for a run of `run` null array elements (at least one): ObjectNull,
// ObjectNullMultiple256 with a byte count, or ObjectNullMultiple with a 32-bit count.
struct NullRun {
    std::uint8_t bytes[5];
    std::size_t size;
};
NullRun EncodeNullRun(std::size_t run);

} // namespace nrbf
