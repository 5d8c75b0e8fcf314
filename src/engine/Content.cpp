/*
 * Puts one mutex around a Loader that reads and caches documents, and turns its results into
 * assets, templates and scene builders. Public calls take the lock and then use the Loader or the
 * Impl helpers, which expect it to be held already. Scenes are either all compiled before
 * registration, or registered with builders that fetch their compiled objects when run. A
 * background pass can compile the whole list, giving way to other callers between scenes.
 */
#include "engine/Content.h"

#include "engine/Registry.h"
#include "engine/content/Loader.h"
#include "engine/content/Messages.h"
#include "engine/content/ObjectsSpec.h"

#include <mutex>
#include <optional>
#include <thread>

namespace engine {

using namespace content;

// An empty field is left out with its colon: ("a.json", "", "bad") reads "a.json: bad", and field
// "x" makes it "a.json: x: bad".
ContentError::ContentError(const std::string& file, const std::string& field,
                           const std::string& problem)
    : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem) {}

struct Content::Impl {
    Impl(const Registry& registry, std::filesystem::path root)
        : loader(registry, std::move(root)) {}

    // Held by every call that reads documents: the start-up check compiles scenes on a
    // thread of its own, into the same cache, while the game runs.
    std::mutex mutex;
    // Calls waiting for the mutex, which CompileScenes lets go first: a game that needs a
    // scene waits for one scene of the check at most, not for all that is left of it.
    std::atomic<int> waiting{0};
    Loader loader;

    // The count goes up before blocking and down once the mutex is held, so it covers waiting
    // callers and not the holder.
    std::unique_lock<std::mutex> Lock() {
        waiting.fetch_add(1, std::memory_order_relaxed);
        std::unique_lock lock(mutex);
        waiting.fetch_sub(1, std::memory_order_relaxed);
        return lock;
    }
    // Does not count itself in waiting, or it would wait for itself. Without the yield loop, a
    // thread that unlocks and at once locks again could keep winning the mutex. A caller arriving
    // between the loop and the lock waits for one more scene.
    std::unique_lock<std::mutex> LockAfterOthers() {
        while (waiting.load(std::memory_order_relaxed) > 0)
            std::this_thread::yield();
        return std::unique_lock(mutex);
    }

    // The list's entry for a build index, if it has one.
    std::optional<std::size_t> EntryOf(const std::string& sceneList, int index) {
        // Returns the position in the list, not the build index: if the first entry has index 5,
        // asking for 5 gives 0. With duplicate indices the first entry wins. The caller must hold
        // the mutex, which is not recursive.
        const Document& list = loader.Load(sceneList, nullptr, Kind::SceneList);
        for (std::size_t i = 0; i < list.scenes.size(); ++i)
            if (list.scenes[i].index == index)
                return i;
        return std::nullopt;
    }
    void CheckScenes(const std::string& sceneList) {
        // Only the first problem is thrown; the others are dropped.
        if (std::vector<ContentError> problems = loader.CheckScenes(sceneList); !problems.empty())
            throw problems.front();
    }
};

Content::Content(const Registry& registry, std::filesystem::path root)
    : impl_(std::make_unique<Impl>(registry, std::move(root))) {}

Content::~Content() = default;

AssetRef<Asset> Content::AnyAsset(const std::string& path) {
    const auto lock = impl_->Lock();
    return impl_->loader.Load(path, nullptr, Kind::Asset).asset;
}

void Content::WrongAssetType(const std::string& path, const Asset& asset,
                             std::type_index wanted) const {
    const Registry& r = impl_->loader.registry();
    // Asset is polymorphic, so typeid(asset) names the type actually loaded, not the base.
    throw ContentError(impl_->loader.Display(path), "",
                       "is " + WithArticle(r.NameOf(typeid(asset))) + " asset, not " +
                           WithArticle(r.NameOf(wanted)));
}

TemplateRef Content::LoadTemplate(const std::string& path) {
    const auto lock = impl_->Lock();
    TemplateRef templ = impl_->loader.Load(path, nullptr, Kind::Template).templ;
    // A document can load as a template and still yield no templ, which is refused here instead of
    // handing out null.
    if (!templ)
        throw ContentError(impl_->loader.Display(path), "", content::kSeveralRoots);
    return templ;
}

SceneBuilder Content::LoadScene(const std::string& path) {
    const auto lock = impl_->Lock();
    // The lock covers loading only; the returned builder runs later without it.
    return BuilderFor(impl_->loader.Load(path, nullptr, Kind::Scene).objects);
}

void Content::RegisterScenes(Engine& engine, const std::string& sceneList) {
    const auto lock = impl_->Lock();
    Loader& loader = impl_->loader;
    const Document& list = loader.Load(sceneList, nullptr, Kind::SceneList);
    // All scenes are compiled and checked before the first is registered, so an exception from
    // either step leaves the engine with none of them.
    for (std::size_t i = 0; i < list.scenes.size(); ++i)
        loader.Scene(sceneList, i);
    impl_->CheckScenes(sceneList);
    for (std::size_t i = 0; i < list.scenes.size(); ++i)
        engine.RegisterScene(list.scenes[i].index, BuilderFor(loader.Scene(sceneList, i).objects),
                             list.scenes[i].name);
}

void Content::RegisterScenesOnDemand(Engine& engine, const std::string& sceneList) {
    const auto lock = impl_->Lock();
    Loader& loader = impl_->loader;
    const Document& list = loader.Load(sceneList, nullptr, Kind::SceneList);
    // A list without index 0 is no error here; nothing is compiled ahead then.
    if (std::optional<std::size_t> boot = impl_->EntryOf(sceneList, 0))
        loader.Scene(sceneList, *boot);
    for (std::size_t i = 0; i < list.scenes.size(); ++i) {
        // The Loader keeps each compiled scene: only the first build compiles it.
        engine.RegisterScene(
            list.scenes[i].index,
            [impl = impl_.get(), sceneList, i](Engine& e) {
                // Shared ownership keeps the objects alive after the lock is released.
                std::shared_ptr<const ObjectsSpec> objects;
                {
                    const auto lock = impl->Lock();
                    objects = impl->loader.Scene(sceneList, i).objects;
                }
                // Runs outside the lock, since a build that called back into this Content would
                // otherwise deadlock on the mutex.
                BuilderFor(std::move(objects))(e);
            },
            list.scenes[i].name);
    }
}

void Content::CompileScene(int index, const std::string& sceneList) {
    const auto lock = impl_->Lock();
    // An index that the list lacks is silently ignored.
    if (std::optional<std::size_t> entry = impl_->EntryOf(sceneList, index))
        impl_->loader.Scene(sceneList, *entry);
}

bool Content::CompileScenes(const std::atomic<bool>& stop, const std::string& sceneList) {
    std::size_t count = 0;
    {
        // Held just long enough to read the count, so that others can get in before the first
        // scene.
        const auto lock = impl_->Lock();
        count = impl_->loader.Load(sceneList, nullptr, Kind::SceneList).scenes.size();
    }
    // One scene at a time, so that the game waits for one at most.
    for (std::size_t i = 0; i < count; ++i) {
        // Read before each scene only: a stop set during the last one goes unseen, and the check
        // below still runs and returns true.
        if (stop.load(std::memory_order_relaxed))
            return false;
        const auto lock = impl_->LockAfterOthers();
        impl_->loader.Scene(sceneList, i);
    }
    const auto lock = impl_->Lock();
    // Comes last because the check covers indices found in the documents read so far, which the
    // scenes above add to.
    impl_->CheckScenes(sceneList);
    return true;
}

std::vector<std::string> Content::CheckAll(const std::string& sceneList) {
    const auto lock = impl_->Lock();
    return impl_->loader.CheckAll(sceneList);
}

std::vector<MediaUse> Content::TakeMediaUses() {
    const auto lock = impl_->Lock();
    return impl_->loader.TakeMediaUses();
}

} // namespace engine
