/*
 * Makes a load all or nothing: the constructor notes the lengths of the engine's lists of made
 * objects and of components to create, and entries beyond those marks belong to this guard. The
 * outermost Commit creates the queued components; Abort, reached from Fail, a throwing OnCreate or
 * the destructor of an open guard, destroys what was added. Guards nest, so inner ones must close
 * first.
 */
#include "engine/LoadGuard.h"

#include "engine/Engine.h"

namespace engine {

LoadGuard::LoadGuard(Engine& engine, std::string what)
    : engine_(engine), what_(std::move(what)), firstMade_(engine.made_.size()),
      firstToCreate_(engine.toCreate_.size()) {
    ++engine_.buildDepth_;
    ++engine_.openGuards_;
}

LoadGuard::~LoadGuard() {
    if (open_)
        Abort();
}

void LoadGuard::Commit() {
    if (!open_)
        throw std::logic_error("LoadGuard for " + what_ + ": committed after it closed");
    building_ = false;
    // An inner guard leaves its queue to the outer one: depth 2 falls to 1 here and nothing is
    // created yet.
    if (--engine_.buildDepth_ == 0) {
        auto& queue = engine_.toCreate_;
        const std::vector<Ref<Component>> batch(queue.begin() + firstToCreate_, queue.end());
        // Trimmed before the loop, so that what an OnCreate queues lies apart from this batch.
        queue.resize(firstToCreate_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c || !c->gameObject().activeInHierarchy())
                continue; // created on first activation
            try {
                engine_.CreateForLoad(c);
            } catch (...) {
                // Described before Abort, which may destroy the component named here.
                const std::string cause = Engine::DescribeFault({ref.get(), nullptr, "OnCreate"},
                                                                std::current_exception());
                Abort();
                throw LoadError(what_ + ": " + cause);
            }
        }
    }
    // A guard opened inside an OnCreate takes openGuards_ from 1 to 2 and back, so made_ outlasts
    // its commit and this guard can still find its objects.
    if (--engine_.openGuards_ == 0)
        engine_.made_.clear();
    open_ = false;
}

void LoadGuard::Fail(std::exception_ptr cause) {
    const std::string text = Engine::DescribeFault({}, cause);
    Abort();
    throw LoadError(what_ + ": " + text);
}

void LoadGuard::Abort() {
    if (building_) {
        building_ = false;
        --engine_.buildDepth_;
    }
    // Components queued under this guard are never created; those it added to objects made
    // before it go with it too.
    auto& queue = engine_.toCreate_;
    const std::vector<Ref<Component>> queued(queue.begin() + firstToCreate_, queue.end());
    queue.resize(firstToCreate_);
    auto& made = engine_.made_;
    const std::vector<Ref<GameObject>> objects(made.begin() + firstMade_, made.end());
    made.resize(firstMade_);
    for (const Ref<Component>& c : queued)
        if (c && std::find(objects.begin(), objects.end(), Ref<GameObject>(&c->gameObject())) ==
                     objects.end())
            engine_.DestroyComponentNow(c.get());
    // In the order made: a parent takes its children along.
    for (const Ref<GameObject>& o : objects)
        if (GameObject* object = o.get())
            engine_.DestroyNow(object);
    if (--engine_.openGuards_ == 0)
        made.clear();
    open_ = false;
}

} // namespace engine
