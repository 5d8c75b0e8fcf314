// The engine's own component and asset types, as documents name them.
#include "engine/Audio.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Environment.h"
#include "engine/Lighting.h"
#include "engine/MeshModel.h"
#include "engine/MeshShape.h"
#include "engine/ParticleEmitter.h"
#include "engine/Registry.h"
#include "engine/Rigidbody.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// Fills the registry it is given with a table that ties text names to C++ types, their data
// members and a few methods. Each chain opens with a type and its name, then adds members through
// pointers, so the compiler checks the member but not the text beside it. The two can differ:
// UiRect's anchorMin_ is entered as "anchorMin". Renaming a C++ member therefore leaves its text
// name unchanged, while editing the string changes the name documents must use. ParticleEmitter,
// AnimationClip and Animator add their own entries to the same registry.
void RegisterEngineTypes(Registry& r) {
    r.Asset<AudioClip>("AudioClip").SoundBeside().Field("length", &AudioClip::length);
    // Play and Stop are entered with Method because they are functions to call, while the three
    // settings are data members entered with Field.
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
    // The scene types spell their names with "colour" and the interface types further down with
    // "color"; each string follows its own member's spelling.
    r.Component<Lighting>("Lighting")
        .Field("direction", &Lighting::direction)
        .Field("colour", &Lighting::colour)
        .Field("ambient", &Lighting::ambient)
        .Field("diffuse", &Lighting::diffuse)
        .Field("sky", &Lighting::sky);
    // The value names are paired by hand, so a new MeshPrimitive value has no name here until a
    // pair is added for it.
    r.Enum<MeshPrimitive>("MeshPrimitive", {{"Box", MeshPrimitive::Box},
                                            {"Sphere", MeshPrimitive::Sphere},
                                            {"Capsule", MeshPrimitive::Capsule}});
    r.Component<MeshShape>("MeshShape")
        .Field("primitive", &MeshShape::primitive)
        .Field("size", &MeshShape::size)
        .Field("colour", &MeshShape::colour)
        .Field("castsShadow", &MeshShape::castsShadow);
    r.Component<MeshModel>("MeshModel")
        .ModelField("model", &MeshModel::model)
        .Field("colour", &MeshModel::colour)
        .Field("castsShadow", &MeshModel::castsShadow);
    r.Component<Environment>("Environment")
        .Field("skyTop", &Environment::skyTop)
        .Field("skyHorizon", &Environment::skyHorizon)
        .Field("fogColour", &Environment::fogColour)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd)
        .Field("rimColour", &Environment::rimColour)
        .Field("rimStrength", &Environment::rimStrength);

    // The names this type accepts are kept in its own Register, so a new field is added there and
    // not in this function.
    ParticleEmitter::Register(r);

    // User interface: layout boxes, then the widgets on them.
    r.Component<UiRect>("UiRect")
        .Field("anchorMin", &UiRect::anchorMin_)
        .Field("anchorMax", &UiRect::anchorMax_)
        .Field("pivot", &UiRect::pivot_)
        .Field("sizeDelta", &UiRect::sizeDelta_);
    // Base links Canvas to UiRect, entered just above, so this chain lists only what Canvas adds.
    r.Component<Canvas>("Canvas")
        .Base<UiRect>()
        .PositiveField("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // This chain names no Base, so raycastTarget is entered for this type itself, as it is again
    // for RawImage, Text, Button and Slider.
    r.Component<Image>("Image")
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("color", &Image::color)
        .PictureField("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount);
    r.Component<RawImage>("RawImage")
        .Field("raycastTarget", &RawImage::raycastTarget)
        .PictureField("texture", &RawImage::texture)
        .Field("color", &RawImage::color);
    r.Component<Text>("Text")
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, {1, 1000})
        .Field("color", &Text::color);
    // onClick is entered with Field beside the plain settings, not with Method, as is Slider's
    // onValueChanged.
    r.Component<Button>("Button")
        .Field("raycastTarget", &Button::raycastTarget)
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    r.Component<Slider>("Slider")
        .Field("raycastTarget", &Slider::raycastTarget)
        .Field("interactable", &Slider::interactable)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("onValueChanged", &Slider::onValueChanged);
    r.Component<Outline>("Outline").Field("effectColor", &Outline::effectColor);
    AnimationClip::Register(r);
    Animator::Register(r);
}

} // namespace engine
