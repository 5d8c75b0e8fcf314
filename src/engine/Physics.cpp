#include "engine/Physics.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// Bullet's boxes need some thickness: a collider scaled flat keeps this much.
constexpr float kMinHalfExtent = 1e-4f;
// A headless frame is exactly one step; a slow frame takes several, up to a limit.
constexpr btScalar kFixedStep = 1.0f / 60.0f;
constexpr int kMaxSubSteps = 8;

// Tells the two kinds of Bullet object apart in their user index.
enum Kind { kStaticBox = 1, kBody = 2 };

std::string Quoted(const GameObject& o) {
    return "'" + o.name + "'";
}

// Where a point `center` of `from` is, and how the object is turned and scaled, in the frame
// of `ancestor` (its position and rotation; the world when null). Composed from local poses
// alone: cheaper than matrices, and exact frame to frame while the locals stay the same.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale; // the object's lossy scale
};
Placement Place(const GameObject& from, const GameObject* ancestor, Vec3 center) {
    Vec3 p = center;
    Quat r = Identity();
    Vec3 below(1);
    const GameObject* g = &from;
    for (; g && g != ancestor; g = g->transform().parent()) {
        const Transform& t = g->transform();
        p = t.localPosition + t.localRotation * (t.localScale * p);
        r = t.localRotation * r;
        below *= t.localScale;
    }
    Vec3 above(1); // the ancestor's lossy scale, which stretches the offset from it
    for (; g; g = g->transform().parent())
        above *= g->transform().localScale;
    return {above * p, r, below * above};
}

// Bullet's pools start at 4096 contacts and pair algorithms (4.4 MB); a scene has a few dozen
// bodies, and a pool that fills up hands out from the heap instead.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

} // namespace

class Physics::World {
  public:
    World()
        : config_(SmallPools()), dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setForceUpdateAllAabbs(false); // static boxes update their own when they move
    }
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Step(float seconds, const Vec3& gravity);
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      std::uint32_t layerMask, const Vec3& gravity);
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);

  private:
    struct Body;
    // The Bullet side of one collider: a static object, or a child of a body's compound.
    struct Box {
        BoxCollider* collider = nullptr;
        std::unique_ptr<btBoxShape> shape;
        btCollisionObject object; // in the world while the box is static
        bool inWorld = false;
        Body* holder = nullptr; // the body whose compound holds the box
        Vec3 halfExtents{-1, -1, -1};
        Vec3 position{0, 0, 0}; // world pose when static, pose in the holder when held
        Quat rotation{1, 0, 0, 0};
    };
    // The Bullet side of one Rigidbody: a body whose compound holds the boxes at and below it.
    struct Body {
        Rigidbody* rigidbody = nullptr;
        std::unique_ptr<btCompoundShape> shape;
        std::unique_ptr<btRigidBody> body;
        std::vector<Box*> boxes;    // the compound's children, in its order
        std::vector<Box*> gathered; // the boxes found for it in this sync
        bool simulated = false;     // wanted in the world this sync
        bool inWorld = false;
        bool rebuild = true;
        bool moved = false;
        Vec3 position{0, 0, 0}; // the scene's pose as last read or written
        Quat rotation{1, 0, 0, 0};
        Vec3 velocity{0, 0, 0}; // the component's velocity as last read or written
        float mass = 0;         // settings the compound and mass were built with
        bool kinematic = false;
    };

    // Brings Bullet up to date with the scene: what takes part, where it is, what holds what.
    void Sync(const Vec3& gravity);
    void SyncBody(Body& b, const Vec3& gravity);
    bool SyncBox(Box& x);
    void Rebuild(Body& b);
    void ClearShape(Body& b);
    Body* HolderOf(const GameObject& o) const;

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<Box>> boxes_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::unordered_map<const GameObject*, Body*> bodyOf_;
    std::vector<std::unique_ptr<btBoxShape>> retired_; // replaced shapes a compound may still hold
};

Physics::World::~World() {
    // Bullet's world reads its objects as it goes, so they leave it before anything is freed.
    for (auto& b : bodies_)
        if (b->inWorld)
            world_.removeRigidBody(b->body.get());
    for (auto& x : boxes_)
        if (x->inWorld)
            world_.removeCollisionObject(&x->object);
}

// --- registration

void Physics::World::Add(BoxCollider& collider) {
    auto x = std::make_unique<Box>();
    x->collider = &collider;
    x->object.setUserIndex(kStaticBox);
    x->object.setUserPointer(x.get());
    x->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    x->object.setActivationState(ISLAND_SLEEPING); // its bounds change only when it is moved
    boxes_.push_back(std::move(x));
}

void Physics::World::Remove(BoxCollider& collider) {
    auto it = std::find_if(boxes_.begin(), boxes_.end(),
                           [&](const auto& x) { return x->collider == &collider; });
    if (it == boxes_.end())
        return;
    Box& x = **it;
    if (x.inWorld)
        world_.removeCollisionObject(&x.object);
    if (Body* b = x.holder) {
        auto child = std::find(b->boxes.begin(), b->boxes.end(), &x);
        if (child != b->boxes.end()) {
            // Bullet moves the last child into the gap; the list follows it.
            b->shape->removeChildShapeByIndex(static_cast<int>(child - b->boxes.begin()));
            *child = b->boxes.back();
            b->boxes.pop_back();
        }
        b->rebuild = true; // its mass is spread over fewer boxes now
    }
    boxes_.erase(it);
}

void Physics::World::Add(Rigidbody& rigidbody) {
    const GameObject& o = rigidbody.gameObject();
    if (bodyOf_.count(&o))
        throw std::logic_error("object " + Quoted(o) + " already has a Rigidbody");
    auto b = std::make_unique<Body>();
    b->rigidbody = &rigidbody;
    b->shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->shape.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setFlags(BT_DISABLE_WORLD_GRAVITY); // each body's own gravity, set in its sync
    b->body->setUserIndex(kBody);
    b->body->setUserPointer(b.get());
    bodyOf_[&o] = b.get();
    bodies_.push_back(std::move(b));
}

void Physics::World::Remove(Rigidbody& rigidbody) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const auto& b) { return b->rigidbody == &rigidbody; });
    if (it == bodies_.end())
        return;
    Body& b = **it;
    if (b.inWorld)
        world_.removeRigidBody(b.body.get());
    for (auto& x : boxes_)
        if (x->holder == &b)
            x->holder = nullptr; // static again at the next sync
    bodyOf_.erase(&rigidbody.gameObject());
    bodies_.erase(it);
}

// --- keeping Bullet in step with the scene

Physics::World::Body* Physics::World::HolderOf(const GameObject& o) const {
    if (bodyOf_.empty())
        return nullptr;
    for (const GameObject* g = &o; g; g = g->transform().parent())
        if (auto it = bodyOf_.find(g); it != bodyOf_.end() && it->second->simulated)
            return it->second;
    return nullptr;
}

void Physics::World::Sync(const Vec3& gravity) {
    for (auto& b : bodies_)
        SyncBody(*b, gravity);
    bool staticsChanged = false;
    for (auto& x : boxes_)
        staticsChanged |= SyncBox(*x);
    for (auto& b : bodies_) {
        if (!b->simulated)
            continue;
        if (b->rebuild || !b->inWorld || b->gathered != b->boxes)
            Rebuild(*b);
        else if (b->moved)
            world_.updateSingleAabb(b->body.get());
    }
    retired_.clear();
    // Bullet does not wake a resting body when what it rests on moves or goes away.
    if (staticsChanged)
        for (auto& b : bodies_)
            if (b->inWorld && !b->kinematic)
                b->body->activate(true);
}

void Physics::World::SyncBody(Body& b, const Vec3& gravity) {
    Rigidbody& rb = *b.rigidbody;
    b.gathered.clear();
    b.moved = false;
    b.simulated = rb.isActiveAndEnabled();
    if (!b.simulated) {
        if (b.inWorld) {
            world_.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        ClearShape(b);
        return;
    }
    if (!(rb.mass > 0) || !std::isfinite(rb.mass))
        throw std::invalid_argument("Rigidbody on " + Quoted(rb.gameObject()) +
                                    ": mass must be positive, not " + std::to_string(rb.mass));
    if (rb.mass != b.mass || rb.isKinematic != b.kinematic)
        b.rebuild = true;
    const Transform& t = rb.transform();
    const Vec3 p = t.position();
    const Quat r = t.rotation();
    bool wake = false;
    if (!b.inWorld || p != b.position || r != b.rotation) {
        // New, or moved by the scene since the last step: the body goes where the object is.
        b.body->setWorldTransform(Pose(p, r));
        // A kinematic body keeps its previous pose there, so Bullet sees it move and pushes.
        if (!b.inWorld || !rb.isKinematic)
            b.body->setInterpolationWorldTransform(Pose(p, r));
        b.position = p;
        b.rotation = r;
        b.moved = wake = true;
    }
    if (!b.inWorld || rb.velocity != b.velocity) {
        b.body->setLinearVelocity(ToBt(rb.velocity));
        b.velocity = rb.velocity;
        wake = true;
    }
    const btVector3 g = ToBt(rb.useGravity && !rb.isKinematic ? gravity : Vec3(0));
    if (g != b.body->getGravity()) {
        b.body->setGravity(g);
        wake = true;
    }
    b.body->setDamping(rb.drag, rb.angularDrag);
    if (wake && !rb.isKinematic)
        b.body->activate(true);
}

bool Physics::World::SyncBox(Box& x) {
    BoxCollider& c = *x.collider;
    const bool wanted = c.isActiveAndEnabled();
    Body* holder = wanted ? HolderOf(c.gameObject()) : nullptr;
    bool changed = false;
    if (x.inWorld && (!wanted || holder)) {
        world_.removeCollisionObject(&x.object);
        x.inWorld = false;
        changed = true;
    }
    x.holder = holder;
    if (!wanted)
        return changed;

    const GameObject& o = c.gameObject();
    if (o.layer < 0 || o.layer > 31)
        throw std::out_of_range("object " + Quoted(o) + " has layer " + std::to_string(o.layer) +
                                "; layers are 0 to 31");
    const Placement place = Place(o, holder ? &holder->rigidbody->gameObject() : nullptr, c.center);
    const Vec3 half = glm::max(glm::abs(c.size * place.scale) * 0.5f, Vec3(kMinHalfExtent));
    // A static box in the world that is resized or moved stays in it: its contacts are
    // dropped, as they would be on leaving, and its bounds follow. A part that breathes
    // resizes its boxes every frame, and leaving and rejoining costs far more.
    bool reshaped = false;
    if (half != x.halfExtents) {
        if (x.shape)
            retired_.push_back(std::move(x.shape));
        x.shape = std::make_unique<btBoxShape>(ToBt(half));
        x.object.setCollisionShape(x.shape.get());
        x.halfExtents = half;
        reshaped = true;
        if (holder)
            holder->rebuild = true;
    }

    const Vec3& p = place.position;
    const Quat& r = place.rotation;
    bool moved = false;
    if (p != x.position || r != x.rotation) {
        x.position = p;
        x.rotation = r;
        moved = true;
        if (holder)
            holder->rebuild = true;
    }
    if (x.inWorld && (reshaped || moved)) {
        if (reshaped)
            broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(
                x.object.getBroadphaseHandle(), &dispatcher_);
        x.object.setWorldTransform(Pose(p, r));
        world_.updateSingleAabb(&x.object);
        changed = true;
    }
    if (holder) {
        holder->gathered.push_back(&x);
    } else if (!x.inWorld) {
        x.object.setWorldTransform(Pose(x.position, x.rotation));
        world_.addCollisionObject(&x.object, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        x.inWorld = true;
        changed = true;
    }
    return changed;
}

void Physics::World::Rebuild(Body& b) {
    const Rigidbody& rb = *b.rigidbody;
    if (b.inWorld)
        world_.removeRigidBody(b.body.get()); // Bullet files bodies by kind when they are added
    auto shape = std::make_unique<btCompoundShape>();
    for (Box* x : b.gathered)
        shape->addChildShape(Pose(x->position, x->rotation), x->shape.get());
    btVector3 inertia(0, 0, 0);
    if (!rb.isKinematic)
        shape->calculateLocalInertia(rb.mass, inertia);
    b.body->setCollisionShape(shape.get());
    b.body->setMassProps(rb.isKinematic ? 0 : rb.mass, inertia);
    b.body->updateInertiaTensor();
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->forceActivationState(rb.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    b.shape = std::move(shape);
    b.boxes = b.gathered;
    b.mass = rb.mass;
    b.kinematic = rb.isKinematic;
    b.rebuild = false;
    world_.addRigidBody(b.body.get());
    b.inWorld = true;
}

void Physics::World::ClearShape(Body& b) {
    // A body out of the world lets go of its boxes, which may be resized or destroyed meanwhile.
    while (b.shape->getNumChildShapes() > 0)
        b.shape->removeChildShapeByIndex(b.shape->getNumChildShapes() - 1);
    b.boxes.clear();
    b.rebuild = true;
}

// --- stepping

void Physics::World::Step(float seconds, const Vec3& gravity) {
    if (bodies_.empty() || !(seconds > 0))
        return;
    Sync(gravity);
    world_.stepSimulation(seconds, kMaxSubSteps, kFixedStep);
    for (auto& b : bodies_) {
        if (!b->inWorld || b->kinematic)
            continue;
        Transform& t = b->rigidbody->transform();
        const btTransform& pose = b->body->getWorldTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // Read back what the transform holds, so the next sync sees no move of its own making.
        b->position = t.position();
        b->rotation = t.rotation();
        b->velocity = b->rigidbody->velocity = FromBt(b->body->getLinearVelocity());
    }
}

// --- ray casts

namespace {

// Collects the objects whose bounds a segment crosses, set up as Bullet's own ray casts do.
struct Candidates : btBroadphaseRayCallback {
    Candidates(const btVector3& from, const btVector3& to) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

struct Entry {
    float distance;
    Vec3 normal;
};

// Where a ray from outside a box first enters it, the box centred in its own frame; none if
// the ray misses it or starts inside it.
std::optional<Entry> EnterBox(const btTransform& pose, const Vec3& half, const Vec3& origin,
                              const Vec3& direction) {
    const Vec3 o = FromBt(pose.invXform(ToBt(origin)));
    const Vec3 d = FromBt(ToBt(direction) * pose.getBasis()); // the inverse rotation
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (std::abs(o[i]) > half[i])
                return std::nullopt;
            continue;
        }
        float near = (-half[i] - o[i]) / d[i];
        float far = (half[i] - o[i]) / d[i];
        if (near > far)
            std::swap(near, far);
        if (near > enter) {
            enter = near;
            axis = i;
        }
        exit = std::min(exit, far);
    }
    if (axis < 0 || enter > exit || enter < 0)
        return std::nullopt;
    Vec3 normal(0);
    normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return Entry{enter, glm::normalize(FromBt(pose.getBasis() * ToBt(normal)))};
}

} // namespace

std::optional<RaycastHit> Physics::World::Raycast(const Vec3& origin, const Vec3& direction,
                                                  float maxDistance, std::uint32_t layerMask,
                                                  const Vec3& gravity) {
    const float length = glm::length(direction);
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(glm::length(origin)))
        throw std::invalid_argument("Physics::Raycast: the origin must be finite and the "
                                    "direction finite and non-zero");
    if (std::isnan(maxDistance))
        throw std::invalid_argument("Physics::Raycast: the maximum distance is not a number");
    if (!(maxDistance > 0) || layerMask == 0)
        return std::nullopt;
    Sync(gravity);
    if (world_.getNumCollisionObjects() == 0)
        return std::nullopt;
    world_.updateAabbs(); // bodies moved in the last step
    // An endless ray stops past the far side of everything in the world, so that Bullet works
    // with finite numbers.
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    const Vec3 centre = FromBt((lo + hi) * 0.5f);
    const float beyond = glm::length(origin - centre) + glm::length(FromBt(hi - lo)) * 0.5f + 1;
    const float reach = std::min(maxDistance, beyond);
    const Vec3 unit = direction / length;
    // Bullet finds the objects whose bounds the ray crosses; the boxes themselves are tested
    // exactly here, since its convex casts miss turned boxes by up to a few centimetres.
    Candidates candidates(ToBt(origin), ToBt(origin + unit * reach));
    broadphase_.rayTest(ToBt(origin), ToBt(origin + unit * reach), candidates);
    const Box* nearest = nullptr;
    Entry best{reach, Vec3(0)};
    auto consider = [&](const Box& x, const btTransform& pose) {
        if (!(layerMask & (1u << x.collider->gameObject().layer)))
            return;
        if (auto entry = EnterBox(pose, x.halfExtents, origin, unit);
            entry && entry->distance <= best.distance) {
            best = *entry;
            nearest = &x;
        }
    };
    for (const btCollisionObject* object : candidates.objects) {
        if (object->getUserIndex() == kStaticBox) {
            const auto& x = *static_cast<const Box*>(object->getUserPointer());
            consider(x, object->getWorldTransform());
            continue;
        }
        const auto& b = *static_cast<const Body*>(object->getUserPointer());
        for (std::size_t i = 0; i < b.boxes.size(); ++i)
            consider(*b.boxes[i],
                     object->getWorldTransform() * b.shape->getChildTransform(static_cast<int>(i)));
    }
    if (!nearest)
        return std::nullopt;
    RaycastHit hit;
    hit.collider = nearest->collider;
    hit.gameObject = &nearest->collider->gameObject();
    hit.distance = best.distance;
    hit.point = origin + unit * best.distance;
    hit.normal = best.normal;
    return hit;
}

// --- the public face

Physics::Physics(Engine&) : world_(std::make_unique<World>()) {}
Physics::~Physics() = default;

void Physics::Step(float seconds) {
    world_->Step(seconds, gravity);
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction,
                                           float maxDistance, std::uint32_t layerMask) {
    return world_->Raycast(origin, direction, maxDistance, layerMask, gravity);
}

void Physics::Add(BoxCollider& collider) {
    world_->Add(collider);
}
void Physics::Remove(BoxCollider& collider) {
    world_->Remove(collider);
}
void Physics::Add(Rigidbody& body) {
    world_->Add(body);
}
void Physics::Remove(Rigidbody& body) {
    world_->Remove(body);
}

} // namespace engine
