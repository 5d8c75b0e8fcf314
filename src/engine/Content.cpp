#include "engine/Content.h"

#include "engine/Registry.h"
#include "engine/content/Loader.h"
#include "engine/content/Messages.h"
#include "engine/content/ObjectsSpec.h"

namespace engine {

using namespace content;

ContentError::ContentError(const std::string& file, const std::string& field,
                           const std::string& problem)
    : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem) {}

struct Content::Impl {
    Loader loader;
};

Content::Content(const Registry& registry, std::filesystem::path root)
    : impl_(std::make_unique<Impl>(Impl{Loader(registry, std::move(root))})) {}

Content::~Content() = default;

AssetRef<Asset> Content::AnyAsset(const std::string& path) {
    return impl_->loader.Load(path, nullptr, Kind::Asset).asset;
}

void Content::WrongAssetType(const std::string& path, const Asset& asset,
                             std::type_index wanted) const {
    const Registry& r = impl_->loader.registry();
    throw ContentError(impl_->loader.Display(path), "",
                       "is " + WithArticle(r.NameOf(typeid(asset))) + " asset, not " +
                           WithArticle(r.NameOf(wanted)));
}

TemplateRef Content::LoadTemplate(const std::string& path) {
    TemplateRef templ = impl_->loader.Load(path, nullptr, Kind::Template).templ;
    if (!templ)
        throw ContentError(impl_->loader.Display(path), "", content::kSeveralRoots);
    return templ;
}

SceneBuilder Content::LoadScene(const std::string& path) {
    return BuilderFor(impl_->loader.Load(path, nullptr, Kind::Scene).objects);
}

void Content::RegisterScenes(Engine& engine, const std::string& sceneList) {
    Loader& loader = impl_->loader;
    const Document& list = loader.Load(sceneList, nullptr, Kind::SceneList);
    if (std::vector<ContentError> problems = loader.CheckScenes(sceneList); !problems.empty())
        throw problems.front();
    for (const auto& scene : list.scenes)
        engine.RegisterScene(scene.index, BuilderFor(scene.objects), scene.name);
}

std::vector<std::string> Content::CheckAll(const std::string& sceneList) {
    return impl_->loader.CheckAll(sceneList);
}

std::vector<MediaUse> Content::TakeMediaUses() {
    return impl_->loader.TakeMediaUses();
}

} // namespace engine
