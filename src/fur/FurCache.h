#pragma once
// Hair cards already painted, by everything painting them depends on: the style, the skin's
// shape and the part's place in the animal. The same animal is made again in every room it
// fights in; its fur is painted once and copied after that, to the same cards.
#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

#include <cstddef>
#include <deque>

namespace FurFactory {

struct FurStyle;

class FurCache {
  public:
    // The surface fur grows on: a box's faces, or the ellipsoid within a size, about a centre.
    struct Skin {
        bool box = false;
        engine::Vec3 half{0}, centre{0};
        bool centred = false; // a model's bounds: the ellipsoid moved to their centre

        engine::Mesh Surface() const;
        std::size_t triangleCount() const;
    };
    struct Key {
        engine::AssetRef<FurStyle> style; // held, so a freed style's address is not reused
        Skin skin;
        engine::Mat4 partToAnimal{1};
    };
    // The cards painted for `key` (in the part's space, before their colours), or null when
    // they were not.
    const engine::Mesh* Find(const Key& key) const;
    // Keeps `cards` for `key`, forgetting the oldest past the most kept.
    const engine::Mesh& Add(Key key, engine::Mesh cards);
    std::size_t size() const { return entries_.size(); }

    // The one every animal of the process shares.
    static FurCache& Shared();

    static constexpr std::size_t kMostKept = 64;

  private:
    struct Entry {
        Key key;
        engine::Mesh cards;
    };
    std::deque<Entry> entries_;
};

} // namespace FurFactory
