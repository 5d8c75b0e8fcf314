#pragma once
// The widgets of one user-interface object that the layout, the hit test and the renderer
// look at, found once among its components and kept until those change.
namespace engine {

class Button;
class Canvas;
class Image;
class Outline;
class ParticleEmitter;
class RawImage;
class Slider;
class Text;

struct UiParts {
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    RawImage* rawImage = nullptr;
    Text* text = nullptr;
    Outline* outline = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    ParticleEmitter* particles = nullptr;
};

} // namespace engine
