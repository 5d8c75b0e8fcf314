/*
 * Gives generic code a compile-time view of the save structs, so one template can walk any of
 * them. A walker names a record type R, ForEachField hands it the fields of RecordTable<R> one by
 * one, and r.*f.member reads or writes the struct itself. The member's C++ type then picks the
 * overload that handles it, and a pointer to another record leads on to that record's table.
 * Everything here is constant, so walkers share no state through it.
 */
#pragma once
// Each saved record described once: its class name in the save file and its members in file
// order, each a name and a pointer to the struct member, whose C++ type is the saved type
// (bool, std::int32_t, float, TimeSpan, NullableString, a std::shared_ptr to a record, or a
// NullableList of strings or records). The graph encoder and decoder, the class metadata
// and the JSON form all walk these tables.
#include "save/GameData.h"

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>

// Type lets a walker ask for the member's type without an object of the record. The pointer is
// bound to no instance: the same Field serves to read a const record and to fill a new one.
template <class R, class T> struct Field {
    using Type = T;
    const char* name;
    T R::*member;
};
template <class R, class T> Field(const char*, T R::*) -> Field<R, T>; // clang 14 needs it

// Specialised below for every saved record: `name`, `fields` (a tuple of Field in file
// order) and `floats`, true for a record of floats alone, which JSON writes as an array.
template <class R> struct RecordTable;

// Counted from the tuple at compile time, so it follows the table by itself: 8 for GameData, 1 for
// SerializedInventory. A type with no table, such as a list, does not compile here.
template <class R>
constexpr std::size_t FieldCount = std::tuple_size_v<decltype(RecordTable<R>::fields)>;

// Calls each(field) for the record's fields in file order.
template <class R, class F> constexpr void ForEachField(F&& each) {
    // The comma fold runs strictly left to right, which lets a caller keep a running index, as
    // SaveGraph's Fill does with m[i++]. Each field has its own type, so the callable must be
    // generic.
    std::apply([&](const auto&... f) { (each(f), ...); }, RecordTable<R>::fields);
}

// Matches the exact type only: a const or reference-qualified shared_ptr gives false.
template <class T> struct IsRecordPtr : std::false_type {};
template <class U> struct IsRecordPtr<std::shared_ptr<U>> : std::true_type {};

// NullableList<E> is an alias of std::optional<std::vector<E>>, so that is what matches. A
// NullableString is an optional too, but of a string, and stays false.
template <class T> struct IsList : std::false_type {};
template <class E> struct IsList<NullableList<E>> : std::true_type {};

template <> struct RecordTable<GameData> {
    // Compared with the root object's class name in FromGraph, which returns nothing when they
    // differ.
    static constexpr const char* name = "GameData";
    static constexpr bool floats = false;
    // The graph is written by position, TotalTimePlayed at members[0] to playerAttributes at
    // members[7], but read by name. A name the file's class lacks is reported as a missing member.
    static constexpr auto fields =
        std::tuple{Field{"TotalTimePlayed", &GameData::TotalTimePlayed},
                   Field{"finishedPrologue", &GameData::finishedPrologue},
                   Field{"battleTutorialCompleted", &GameData::battleTutorialCompleted},
                   Field{"mapTutorialCompleted", &GameData::mapTutorialCompleted},
                   Field{"builderTutorialCompleted", &GameData::builderTutorialCompleted},
                   Field{"serializedCreature", &GameData::serializedCreature},
                   Field{"serializedInventory", &GameData::serializedInventory},
                   Field{"playerAttributes", &GameData::playerAttributes}};
};

template <> struct RecordTable<SerializedCreature> {
    static constexpr const char* name = "SerializedCreature";
    static constexpr bool floats = false;
    static constexpr auto fields =
        std::tuple{Field{"heartAttachmentPoint", &SerializedCreature::heartAttachmentPoint},
                   Field{"transforms", &SerializedCreature::transforms},
                   Field{"bodyParts", &SerializedCreature::bodyParts},
                   Field{"attachmentControllers", &SerializedCreature::attachmentControllers}};
};

template <> struct RecordTable<SerializedInventory> {
    static constexpr const char* name = "SerializedInventory";
    static constexpr bool floats = false;
    // Even a single field is wrapped in a tuple, so the walkers need no special case.
    static constexpr auto fields =
        std::tuple{Field{"_serializedItems", &SerializedInventory::_serializedItems}};
};

template <> struct RecordTable<PlayerAttributes> {
    static constexpr const char* name = "PlayerAttributes";
    static constexpr bool floats = false;
    // The leading underscores are part of the saved names. In the graph a missing _bossesSlain
    // becomes null, while an empty one becomes a list object of size 0.
    static constexpr auto fields =
        std::tuple{Field{"_bossesSlain", &PlayerAttributes::_bossesSlain},
                   Field{"_attackUpgrades", &PlayerAttributes::_attackUpgrades},
                   Field{"_blockUpgrades", &PlayerAttributes::_blockUpgrades},
                   Field{"_maxHp", &PlayerAttributes::_maxHp}};
};

template <> struct RecordTable<SerializedAttachmentPoint> {
    static constexpr const char* name = "SerializedAttachmentPoint";
    static constexpr bool floats = false;
    static constexpr auto fields =
        std::tuple{Field{"isOccupied", &SerializedAttachmentPoint::isOccupied},
                   Field{"occupierIndex", &SerializedAttachmentPoint::occupierIndex}};
};

template <> struct RecordTable<SerializedAttachmentPointIndex> {
    static constexpr const char* name = "SerializedAttachmentPointIndex";
    static constexpr bool floats = false;
    // Since floats is false, the JSON array form of the vectors does not apply to this x and y
    // pair.
    static constexpr auto fields = std::tuple{Field{"x", &SerializedAttachmentPointIndex::x},
                                              Field{"y", &SerializedAttachmentPointIndex::y}};
};

template <> struct RecordTable<SerializedBodyPart> {
    static constexpr const char* name = "SerializedBodyPart";
    static constexpr bool floats = false;
    static constexpr auto fields = std::tuple{Field{"item", &SerializedBodyPart::item}};
};

template <> struct RecordTable<SerializedAttachmentController> {
    static constexpr const char* name = "SerializedAttachmentController";
    static constexpr bool floats = false;
    static constexpr auto fields =
        std::tuple{Field{"attachedToIndex", &SerializedAttachmentController::attachedToIndex},
                   Field{"attachmentPoints", &SerializedAttachmentController::attachmentPoints}};
};

template <> struct RecordTable<SerializedItem> {
    static constexpr const char* name = "SerializedItem";
    static constexpr bool floats = false;
    static constexpr auto fields =
        std::tuple{Field{"_itemBlueprintId", &SerializedItem::_itemBlueprintId},
                   Field{"_upgradeCount", &SerializedItem::_upgradeCount}};
};

template <> struct RecordTable<Mavret::SerializedTransform> {
    // The namespace is joined with a dot, not "::", and the whole string must equal the class name
    // in the graph.
    static constexpr const char* name = "Mavret.SerializedTransform";
    static constexpr bool floats = false;
    static constexpr auto fields =
        std::tuple{Field{"position", &Mavret::SerializedTransform::position},
                   Field{"rotation", &Mavret::SerializedTransform::rotation},
                   Field{"localScale", &Mavret::SerializedTransform::localScale}};
};

template <> struct RecordTable<Mavret::SerializedVector3> {
    static constexpr const char* name = "Mavret.SerializedVector3";
    // Set by hand, not derived from the fields: a member of another type added here would require
    // false.
    static constexpr bool floats = true;
    static constexpr auto fields = std::tuple{Field{"x", &Mavret::SerializedVector3::x},
                                              Field{"y", &Mavret::SerializedVector3::y},
                                              Field{"z", &Mavret::SerializedVector3::z}};
};

template <> struct RecordTable<Mavret::SerializedQuaternion> {
    static constexpr const char* name = "Mavret.SerializedQuaternion";
    static constexpr bool floats = true;
    // The order matters: w goes last, at members[3] in the graph.
    static constexpr auto fields = std::tuple{
        Field{"x", &Mavret::SerializedQuaternion::x}, Field{"y", &Mavret::SerializedQuaternion::y},
        Field{"z", &Mavret::SerializedQuaternion::z}, Field{"w", &Mavret::SerializedQuaternion::w}};
};
