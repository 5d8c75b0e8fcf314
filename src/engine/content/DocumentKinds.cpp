// Compiling a document by the kind it names: a template, a scene, a scene list or a data asset.
#include "engine/content/Compiler.h"
#include "engine/content/Loader.h"
#include "engine/content/Messages.h"

namespace engine::content {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Whether building this spec gives a single object. A copy does so if its template has one root
// and that root in turn makes one: a template whose only root copies a template with two roots
// makes two, so counting its own roots would not be enough.
bool MakesOne(const ObjectSpec& s) {
    return !s.copyOf || (s.copyOf->roots.size() == 1 && MakesOne(s.copyOf->roots.front()));
}

} // namespace

// Reads the kind first, then checks the keys that kind allows. Each branch returns a finished
// Document or throws a ContentError, so no half-read document gets out. Templates and scenes use a
// second Compiler that allows objects, while scene lists and assets stay with `top`, which does
// not.
Document Loader::Compile(const std::string& key, const json& doc) {
    const std::string file = Display(key);
    if (!doc.is_object())
        throw ContentError(file, "", "expected a document {\"kind\": ...}, not " + Shown(doc));
    Compiler top(*this, file, false);
    const FieldPath whole;
    const FieldPath kindPath(whole, "kind");
    const std::string kind = top.ReadString(top.Required(doc, whole, "kind"), kindPath);

    if (kind == "Template") {
        Compiler c(*this, file, true);
        c.CheckKeys(doc, whole, {"kind", "root", "roots"}, "a Template document");
        // One root, which code can copy too, or several, which a scene copies side by side.
        std::vector<std::pair<const json*, FieldPath>> roots;
        // The roots are pointers into `doc`, which must stay in place until Objects has read them
        // in both passes. Each goes with its path, so errors name the place as it was written.
        const FieldPath rootsPath(whole, "roots");
        if (auto list = doc.find("roots"); list != doc.end()) {
            if (doc.contains("root"))
                c.Fail("roots", "a template has a root or roots, not both");
            if (!list->is_array() || list->empty())
                c.Fail("roots", "expected a list of one or more objects, not " + Shown(*list));
            for (std::size_t i = 0; i < list->size(); ++i)
                roots.emplace_back(&(*list)[i], FieldPath(rootsPath, i));
        } else {
            roots.emplace_back(&c.Required(doc, whole, "root"), FieldPath(whole, "root"));
        }
        auto objects = c.Objects(roots);
        TemplateRef templ;
        // For several objects templ stays empty, and the template can be used through d.objects
        // alone.
        if (objects->roots.size() == 1 && MakesOne(objects->roots.front())) {
            const ObjectSpec& root = objects->roots.front();
            auto one =
                std::make_shared<Template>(root.name.value_or(""), [objects](Engine& engine) {
                    return objects->Build(engine).front();
                });
            // For a root that is itself a copy, ScanCopy has already filled these from the inner
            // template: if that one stands at (0, 2, 0) and the copy gives no position, this is
            // (0, 2, 0) as well.
            one->position = root.position.value_or(Vec3(0));
            one->rotation = root.rotation.value_or(Identity());
            one->path = key;
            templ = std::move(one);
        }
        Document d(Kind::Template);
        d.templ = std::move(templ);
        d.objects = std::move(objects);
        // Taken after Objects, since the uses are gathered while values are read and taking them
        // empties the compiler's lists.
        d.sceneIndexUses = c.TakeSceneIndexUses();
        d.mediaUses = c.TakeMediaUses();
        return d;
    }
    if (kind == "Scene") {
        Compiler c(*this, file, true);
        c.CheckKeys(doc, whole, {"kind", "objects"}, "a Scene document");
        const json& list = c.Required(doc, whole, "objects");
        const FieldPath objectsPath(whole, "objects");
        // Unlike a template's roots, the list may be empty: a scene with no objects is valid.
        if (!list.is_array())
            c.Fail("objects", "expected a list of objects, not " + Shown(list));
        std::vector<std::pair<const json*, FieldPath>> roots;
        for (std::size_t i = 0; i < list.size(); ++i)
            roots.emplace_back(&list[i], FieldPath(objectsPath, i));
        Document d(Kind::Scene);
        d.objects = c.Objects(roots);
        d.sceneIndexUses = c.TakeSceneIndexUses();
        d.mediaUses = c.TakeMediaUses();
        return d;
    }
    if (kind == "SceneList") {
        top.CheckKeys(doc, whole, {"kind", "scenes"}, "a SceneList document");
        const json& list = top.Required(doc, whole, "scenes");
        const FieldPath scenesPath(whole, "scenes");
        if (!list.is_array())
            top.Fail("scenes", "expected a list of {\"index\", \"scene\"}, not " + Shown(list));
        Document d(Kind::SceneList);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const FieldPath path(scenesPath, i);
            const FieldPath indexPath(path, "index");
            const FieldPath scenePathPath(path, "scene");
            if (!list[i].is_object())
                top.Fail(path, "expected {\"index\": N, \"scene\": path}, not " + Shown(list[i]));
            top.CheckKeys(list[i], path, {"index", "name", "scene"}, "a scene entry");
            const int index = top.ReadInt(top.Required(list[i], path, "index"), indexPath);
            if (index < 0)
                top.Fail(indexPath, "a build index cannot be negative");
            // Indices must differ but need not be in order or without gaps: 5 followed by 0 is
            // accepted, a second 5 is not.
            for (const auto& other : d.scenes)
                if (other.index == index)
                    top.Fail(indexPath, "build index " + std::to_string(index) + " is taken");
            // The scenes themselves are read by whoever wants them (Loader::Scene).
            std::string scene = top.ReadString(top.Required(list[i], path, "scene"), scenePathPath);
            // Unnamed scenes go by their document's file name.
            std::string name = list[i].contains("name")
                                   ? top.ReadString(list[i]["name"], FieldPath(path, "name"))
                                   : fs::path(scene).stem().string();
            d.scenes.push_back({index, std::move(name), std::move(scene)});
        }
        return d;
    }

    auto type = registry_.Find(kind);
    if (!type)
        top.Fail("kind", "unknown kind '" + kind + "'");
    if (type->role != TypeRole::Asset)
        top.Fail("kind", "'" + kind + "' is a " +
                             (type->role == TypeRole::Component ? "component" : "record") +
                             " type, not a kind of document");
    if (!type->makeAsset)
        top.Fail("kind", "'" + kind + "' is abstract; use a kind derived from it");
    // Compiled before the asset is made, so a wrong field throws before there is an asset to fill.
    Setter fields = top.Fields(*type, doc, whole, {"kind", "name"});
    std::shared_ptr<Asset> asset = type->makeAsset();
    asset->name = doc.contains("name") ? top.ReadString(doc["name"], FieldPath(whole, "name"))
                                       : fs::path(key).stem().string();
    asset->path = key;
    void* self = type->assetSelf(*asset);
    // The links are empty because an asset document has no objects that its fields could refer to.
    fields(self, {});
    // Runs once the fields are set, so it judges the final values, including defaults the document
    // left alone.
    if (type->check)
        if (std::optional<AssetProblem> problem = type->check(self))
            top.Fail(problem->field, problem->problem);
    Document d(Kind::Asset);
    if (type->soundBeside) {
        // The sound goes by the key of the asset document itself and is written in no field, hence
        // the empty field name here and in the error.
        MediaUse use{MediaUse::Kind::Sound, file, "", key, {}, {}};
        if (std::optional<std::string> problem = CheckMedia(use))
            top.Fail("", "its sound clip: " + *problem);
        d.mediaUses.push_back(std::move(use));
    }
    d.asset = std::move(asset);
    d.sceneIndexUses = top.TakeSceneIndexUses();
    // Appended rather than assigned, which would drop the sound use added above.
    for (MediaUse& use : top.TakeMediaUses())
        d.mediaUses.push_back(std::move(use));
    return d;
}

} // namespace engine::content
