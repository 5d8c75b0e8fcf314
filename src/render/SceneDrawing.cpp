/*
 * Turns the engine's scene into plain instance data in a DrawList. Collect settles the camera,
 * light and look first, registers the shadow casters, then adds shapes and models while widening
 * the casters' footprints, and turns those footprints into shadows last. The order matters: Look
 * falls back on the light's sky colour, and a footprint is complete only once the drawn shapes and
 * models have been seen. No state is kept here between frames, and the list is appended to, so the
 * caller clears it beforehand.
 */
#include "render/SceneDrawing.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Environment.h"
#include "engine/HairCards.h"
#include "engine/Lighting.h"
#include "engine/MeshModel.h"
#include "engine/MeshShape.h"
#include "engine/ModelList.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleList.h"
#include "engine/ShapeList.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <limits>

namespace render {

namespace {

// Leaves `enabled` to the callers: a disabled shape is not drawn, yet its object can still be a
// caster whose shadow comes from the children drawn below it.
bool Shown(const engine::Component& c) {
    const engine::GameObject& o = c.gameObject();
    return o.activeInHierarchy() && !o.destroying() && !c.destroying();
}

// The bounds of the shapes at and below a caster, on the way to its shadow.
struct Footprint {
    const engine::GameObject* caster;
    // The bounds start inside out, so the first point sets both ends. A footprint that no point
    // reached keeps lo above hi, which is how Collect recognises it.
    engine::Vec3 lo{std::numeric_limits<float>::max()};
    engine::Vec3 hi{-std::numeric_limits<float>::max()};
};

// Every particle of the emitters outside the canvases, as a square facing the camera.
void CollectParticles(engine::Engine& e, const engine::Camera& camera, DrawList& out) {
    const engine::Quat turn = camera.transform().rotation();
    // The camera's right and up axes in the world. Squares built along them face the camera
    // whichever way it turns.
    const engine::Vec3 right = turn * engine::Vec3(1, 0, 0), up = turn * engine::Vec3(0, 1, 0);
    for (const engine::ParticleEmitter* emitter : e.particles().emitters()) {
        const engine::GameObject& o = emitter->gameObject();
        if (!emitter->enabled || !o.activeInHierarchy() || o.destroying() ||
            emitter->particles().empty() || o.GetComponentInParent<engine::Canvas>())
            continue;
        const engine::Mat4 model = o.transform().localToWorldMatrix();
        for (const engine::ParticleEmitter::Particle& p : emitter->particles()) {
            const engine::Vec3 centre(model * engine::Vec4(p.position, 1));
            // The object's matrix moves only the centre. Its scale does not change the size of the
            // square, which comes from SizeOf alone.
            const float half = emitter->SizeOf(p) / 2;
            const engine::Vec4 c = emitter->ColourOf(p);
            auto corner = [&](float x, float y) {
                const engine::Vec3 at = centre + (right * x + up * y) * half;
                out.particles.push_back({{at.x, at.y, at.z}, {x, y}, {c.r, c.g, c.b, c.a}});
            };
            // Two triangles written out as six corners, since the list holds plain vertices
            // without indices.
            corner(-1, -1), corner(1, -1), corner(1, 1);
            corner(-1, -1), corner(1, 1), corner(-1, 1);
        }
    }
}

// Every fur's hair cards in the world, two triangles a card.
void CollectHair(engine::Engine& e, DrawList& out) {
    for (const engine::HairCards* hair : e.particles().hair()) {
        const engine::GameObject& o = hair->gameObject();
        if (!hair->enabled || !o.activeInHierarchy() || o.destroying())
            continue;
        const engine::Mesh& m = hair->cards();
        const engine::Mat4 model = o.transform().localToWorldMatrix();
        for (int i : m.triangles) {
            if (i < 0 || std::size_t(i) >= m.vertices.size())
                continue; // a card that names no vertex
            const engine::Vec3 at(model * engine::Vec4(m.vertices[i], 1));
            // Vertices past the end of the colour list are white.
            const engine::Vec4 c = std::size_t(i) < m.colors.size() ? m.colors[i] : engine::Vec4(1);
            out.hair.push_back({{at.x, at.y, at.z}, {0, 0}, {c.r, c.g, c.b, c.a}});
        }
    }
}

} // namespace

engine::Mat4 SceneDrawing::ViewProjection(engine::Engine& e, engine::Vec2 viewport) {
    engine::Camera* camera = engine::Camera::main(e);
    // The identity stands in when there is no camera or no area, which also keeps the aspect ratio
    // below from dividing by zero.
    if (!camera || !(viewport.x > 0 && viewport.y > 0))
        return engine::Mat4(1);
    const engine::Transform& t = camera->transform();
    // Only position and rotation enter the pose, so a scale on the camera's object does not
    // distort the view. Inverting it brings the world into the camera's frame, and the mirror then
    // turns a point 5 ahead, at z = 5, into z = -5.
    const engine::Mat4 pose =
        glm::translate(engine::Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The world looks along +z; OpenGL's camera looks along -z.
    const engine::Mat4 view =
        glm::scale(engine::Mat4(1), engine::Vec3(1, 1, -1)) * glm::inverse(pose);
    const engine::Mat4 projection =
        glm::perspective(camera->fieldOfView * engine::kDegToRad, viewport.x / viewport.y,
                         camera->nearClipPlane, camera->farClipPlane);
    return projection * view;
}

void SceneDrawing::Collect(engine::Engine& e, engine::Vec2 viewport, DrawList& out) {
    engine::Camera* camera = engine::Camera::main(e);
    // A camera that sees nothing (no field of view, no depth) draws nothing.
    if (!camera || !(viewport.x > 0 && viewport.y > 0) ||
        !(camera->fieldOfView > 0 && camera->fieldOfView < 180) ||
        !(camera->farClipPlane > camera->nearClipPlane && camera->nearClipPlane > 0))
        return;
    // Set only after the checks above. They are written as negated comparisons, so a NaN in the
    // viewport, field of view or clip planes is refused as well.
    out.camera = true;
    out.viewProjection = ViewProjection(e, viewport);
    // Without an enabled Lighting, the light already in the list stays.
    if (const auto* lighting = camera->gameObject().GetComponent<engine::Lighting>();
        lighting && lighting->enabled)
        out.light = lighting->light();
    out.look = Look(*camera, out.light.sky);

    const std::vector<engine::MeshShape*>& shapes = e.shapes().shapes();
    const std::vector<engine::MeshModel*>& models = e.models().models();
    std::vector<Footprint> footprints;
    // One footprint per object, even when it has both a shape and a model, so it does not get two
    // shadows on top of each other. All casters are registered before anything is widened, because
    // a child may come before its parent in the lists.
    auto addCaster = [&](const engine::GameObject& o) {
        if (std::none_of(footprints.begin(), footprints.end(),
                         [&](const Footprint& f) { return f.caster == &o; }))
            footprints.push_back({&o});
    };
    for (const engine::MeshShape* shape : shapes)
        if (shape->castsShadow && Shown(*shape))
            addCaster(shape->gameObject());
    for (const engine::MeshModel* model : models)
        if (model->castsShadow && Shown(*model))
            addCaster(model->gameObject());
    // What is drawn widens the footprint of every caster at or above it.
    auto widen = [&](const engine::GameObject& drawn, const engine::Mat4& matrix, engine::Vec3 lo,
                     engine::Vec3 hi) {
        // Climbs from the drawn object to the root: a sword held by a hand of a casting body
        // widens the body's shadow too.
        for (const engine::GameObject* o = &drawn; o; o = o->transform().parent())
            for (Footprint& f : footprints) {
                if (f.caster != o)
                    continue;
                // Bits 1, 2 and 4 pick the high side in x, y and z, so corner 5 is (hi.x, lo.y,
                // hi.z). All eight are needed, because after a rotation a different one may be the
                // outermost.
                for (int corner = 0; corner < 8; ++corner) {
                    const engine::Vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                             corner & 4 ? hi.z : lo.z);
                    const engine::Vec3 p(matrix * engine::Vec4(local, 1));
                    f.lo = glm::min(f.lo, p);
                    f.hi = glm::max(f.hi, p);
                }
            }
    };

    for (const engine::MeshShape* shape : shapes) {
        if (!shape->enabled || !Shown(*shape))
            continue;
        const engine::Mat4 model = shape->transform().localToWorldMatrix();
        const auto kind = std::size_t(shape->primitive);
        if (kind < out.shapes.size()) { // else no such primitive: nothing to draw it with
            // Alpha below 1 puts the instance with the see-through shapes, which SceneRenderer
            // blends in after the solid ones.
            ShapeInstance in;
            std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
            std::memcpy(in.colour, glm::value_ptr(shape->colour), sizeof in.colour);
            std::memcpy(in.size, glm::value_ptr(shape->size), sizeof in.size);
            (shape->colour.a < 1 ? out.seeThrough : out.shapes)[kind].push_back(in);
        }
        // The size is not part of the matrix, so the local box is half the size to each side: a
        // width of 2 runs from -1 to 1.
        if (!footprints.empty())
            widen(shape->gameObject(), model, -0.5f * shape->size, 0.5f * shape->size);
    }
    for (const engine::MeshModel* shown : models) {
        if (!shown->enabled || !shown->model || !Shown(*shown))
            continue;
        const engine::Mat4 matrix = shown->transform().localToWorldMatrix();
        // One batch per distinct model, so that its instances go out in a single draw call. The
        // batches keep the order in which models are first met.
        auto batch = std::find_if(out.models.begin(), out.models.end(),
                                  [&](const ModelBatch& b) { return b.model == shown->model; });
        if (batch == out.models.end())
            batch = out.models.insert(out.models.end(), {shown->model, {}});
        ModelInstance in;
        std::memcpy(in.model, glm::value_ptr(matrix), sizeof in.model);
        std::memcpy(in.colour, glm::value_ptr(shown->colour), sizeof in.colour);
        batch->instances.push_back(in);
        if (!footprints.empty())
            widen(shown->gameObject(), matrix, shown->model->lo, shown->model->hi);
    }
    CollectParticles(e, *camera, out);
    CollectHair(e, out);
    for (const Footprint& f : footprints) {
        if (f.lo.x > f.hi.x)
            continue; // nothing shown to cast it
        // Lifted 0.01 above the lowest point, so that a floor at that height does not hide it in
        // the depth test. Bounds from 1 to 3 in x give a centre of 2 and a radius of 2 * 0.6 + 0.1
        // = 1.3, a little beyond the half width of 1, as the blob fades out towards its edge.
        out.shadows.push_back({{(f.lo.x + f.hi.x) / 2, f.lo.y + 0.01f, (f.lo.z + f.hi.z) / 2},
                               {(f.hi.x - f.lo.x) * 0.6f + 0.1f, (f.hi.z - f.lo.z) * 0.6f + 0.1f}});
    }
}

SceneLook SceneDrawing::Look(const engine::Camera& camera, engine::Vec3 plainSky) {
    SceneLook look;
    look.eye = camera.transform().position();
    const auto* env = camera.gameObject().GetComponent<engine::Environment>();
    if (!env || !env->enabled) {
        // Equal top and horizon colours make SceneRenderer skip the sky pass, so the clear colour
        // shows.
        look.skyTop = look.skyHorizon = look.fogColour = plainSky;
        // A default Environment supplies the rim light, so these values are kept in one place and
        // a camera without the component looks like one with it untouched.
        const engine::Environment defaults;
        look.rimColour = defaults.rimColour;
        look.rimStrength = defaults.rimStrength;
        return look;
    }
    look.skyTop = env->skyTop;
    look.skyHorizon = env->skyHorizon;
    look.fogColour = env->fogColour;
    look.fogStart = env->fogStart;
    look.fogEnd = env->fogEnd;
    look.rimColour = env->rimColour;
    look.rimStrength = env->rimStrength;
    return look;
}

} // namespace render
