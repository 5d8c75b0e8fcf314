#pragma once
// Registers every component, data asset and record type of the game with the data registry.
namespace engine {
class Registry;
}

void RegisterGameTypes(engine::Registry& registry);
