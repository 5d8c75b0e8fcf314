/*
 * Tests a registry that describes C++ types by name, so that fields, methods and events can be
 * reached without knowing the type at compile time. A test registers types in a Registry of its
 * own, looks them up again and works through untyped addresses: componentSelf turns a component
 * into the address that a field's address function expects, while a method is called on the
 * component itself with an Argument. Meter, whose Gauge part is not at its start, shows whether
 * these steps adjust the pointer.
 */
#include "engine/Registry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The setters take the same types as the events carry, int and bool, so the two can be bound to
// each other by signature.
struct Gauge : Component {
    int level = 0;
    bool lit = false;
    Event<int> onLevel;
    Event<bool> onToggle;
    void SetLevel(int v) { level = v; }
    void SetLit(bool v) { lit = v; }
};

// Puts the Gauge part of a Meter at a non-zero offset, so casts must be real casts.
struct Padding {
    virtual ~Padding() = default;
    double pad[4] = {};
};

struct Meter : Padding, Gauge {
    float reading = 0;
};

struct Unregistered {};

struct Sample {
    int n = 0;
};

TEST(Registry, RegistrationMistakesAreRefused) {
    Registry r;
    auto gauge = r.Component<Gauge>("Gauge").Field("level", &Gauge::level);
    EXPECT_THROW(gauge.Field("level", &Gauge::level), std::logic_error); // field taken
    EXPECT_THROW(gauge.Field("enabled", &Gauge::lit), std::logic_error); // the loader's key
    EXPECT_THROW(r.Record<Sample>("Gauge"), std::logic_error);           // name taken
    EXPECT_THROW(r.Component<Gauge>("Gauge2"), std::logic_error);        // type taken
    EXPECT_THROW(r.Record<Sample>("Template"), std::logic_error);        // a document kind
    EXPECT_THROW(r.Record<Sample>(""), std::logic_error);                // no name
    enum class Colour { Red };
    // Enums share their names with components and records: Colour is a new type, and the name
    // alone makes this fail.
    EXPECT_THROW(r.Enum<Colour>("Gauge", {{"Red", Colour::Red}}), std::logic_error);
}

TEST(Registry, DerivedTypeFindsBaseFieldsAndMethodsThroughTheRealCast) {
    Registry r;
    r.Component<Gauge>("Gauge")
        .Field("level", &Gauge::level)
        .Field("onLevel", &Gauge::onLevel)
        .Method("SetLevel", &Gauge::SetLevel);
    r.Component<Meter>("Meter").Base<Gauge>().Field("reading", &Meter::reading);

    Meter meter;
    const TypeInfo& type = *r.Find("Meter");
    // Gives the address of the whole Meter although it is handed a component. The two asserts
    // below make sure that the Gauge part really lies elsewhere, since otherwise a missing cast
    // would go unnoticed.
    void* self = type.componentSelf(meter);
    ASSERT_EQ(self, &meter);
    ASSERT_NE(static_cast<void*>(static_cast<Gauge*>(&meter)), self);

    auto level = r.FindField(type, "level");
    ASSERT_TRUE(level);
    // level belongs to Gauge, yet it is found from Meter and given Meter's address, so the lookup
    // has to step over Padding on the way.
    EXPECT_EQ(level->address(self), &meter.level);
    EXPECT_EQ(level->type->kind, FieldKind::Int);
    EXPECT_EQ(r.FindField(type, "reading")->address(self), &meter.reading);
    EXPECT_FALSE(r.FindField(type, "nothing"));

    const MethodInfo* set = r.FindMethod(type, "SetLevel");
    ASSERT_NE(set, nullptr);
    set->call(meter, Argument{7});
    EXPECT_EQ(meter.level, 7);

    EXPECT_TRUE(r.IsA(type, typeid(Gauge)));
    EXPECT_TRUE(r.IsA(type, typeid(Component)));
    // The relation runs from derived to base and not back.
    EXPECT_FALSE(r.IsA(*r.Find("Gauge"), typeid(Meter)));
}

struct Ticker : Component {
    void OnUpdate() override {}
};

TEST(Registry, OnlyComponentsThatOverrideUpdateAreUpdated) {
    Registry r;
    r.Component<Gauge>("Gauge");
    r.Component<Ticker>("Ticker");
    // The registrations say nothing about updates. The flag follows from the class: Ticker
    // overrides OnUpdate, and the empty body still counts.
    EXPECT_FALSE(r.Find("Gauge")->wantsUpdate);
    EXPECT_TRUE(r.Find("Ticker")->wantsUpdate);
}

TEST(Registry, IntAndBoolEventsReachMethodsOfTheirSignature) {
    Registry r;
    r.Component<Gauge>("Gauge")
        .Field("onLevel", &Gauge::onLevel)
        .Field("onToggle", &Gauge::onToggle)
        .Method("SetLevel", &Gauge::SetLevel)
        .Method("SetLit", &Gauge::SetLit);
    const TypeInfo& type = *r.Find("Gauge");
    Gauge g;
    void* self = type.componentSelf(g);
    // Connects an event to a method by name. The signatures are compared first because the
    // listener passes on an untyped Argument. The listener holds g by reference and m as a
    // pointer, so both must outlive its calls. A failed ASSERT leaves this lambda and not the
    // test.
    auto bind = [&](const char* event, const char* method) {
        FieldInfo field = *r.FindField(type, event);
        const MethodInfo* m = r.FindMethod(type, method);
        ASSERT_EQ(m->signature, field.type->signature);
        field.type->listen(field.address(self), [&g, m](const Argument& a) { m->call(g, a); });
    };
    bind("onLevel", "SetLevel");
    bind("onToggle", "SetLit");
    g.onLevel.Invoke(42);
    g.onToggle.Invoke(true);
    EXPECT_EQ(g.level, 42);
    EXPECT_TRUE(g.lit);
}

TEST(Registry, EnumsAndNames) {
    Registry r;
    enum class Side { Right, Left = 4 };
    r.Enum<Side>("Side", {{"Right", Side::Right}, {"Left", Side::Left}});
    const EnumInfo* side = r.FindEnum(typeid(Side));
    ASSERT_NE(side, nullptr);
    // Left is second in the list but has the value 4, so this tells the stored value from the
    // position.
    EXPECT_EQ(side->values[1], (std::pair<std::string, long long>{"Left", 4}));
    EXPECT_EQ(r.NameOf(typeid(Side)), "Side");
    // A type without a registered name still gets one that contains its C++ name; the rest of the
    // spelling is left open.
    EXPECT_NE(r.NameOf(typeid(Unregistered)).find("Unregistered"), std::string::npos);
    EXPECT_EQ(r.Find("Side"), nullptr); // enums are not record, component or asset types
}

} // namespace
