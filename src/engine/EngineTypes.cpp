// The engine's own component and asset types, as documents name them.
#include "engine/Audio.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Registry.h"
#include "engine/Rigidbody.h"

namespace engine {

void RegisterEngineTypes(Registry& r) {
    r.Asset<AudioClip>("AudioClip").Field("length", &AudioClip::length);
    r.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
    r.Component<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    r.Component<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag);
    r.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

} // namespace engine
