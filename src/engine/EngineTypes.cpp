// The engine's own component and asset types, as documents name them.
#include "engine/Audio.h"
#include "engine/Registry.h"

namespace engine {

void RegisterEngineTypes(Registry& r) {
    r.Asset<AudioClip>("AudioClip").Field("length", &AudioClip::length);
    r.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

} // namespace engine
