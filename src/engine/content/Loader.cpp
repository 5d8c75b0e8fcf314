/*
 * Turns paths under the content root into compiled documents, checked media files and parsed
 * models, and keeps them for later requests. Load looks a document up by its normalised path, or
 * else reads, parses and compiles it, during which it can be entered again for the documents
 * referred to. The loading_ stack finds cycles in that recursion. Documents and models share the
 * buffer text_, so its contents last only until the next read. Media get a first check as
 * documents name them, and TakeMediaUses hands them over afterwards.
 */
#include "engine/content/Loader.h"

#include "engine/MeshFile.h"
#include "engine/content/MediaFile.h"
#include "engine/content/Messages.h"
#include "engine/content/StrictJson.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace engine::content {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Whether `path` is relative and already in the form lexically_normal gives: names between
// single slashes, none of them "." or "..".
bool Normal(std::string_view path) {
    if (path.empty())
        return false;
    // The loop also runs with at equal to the size, so a trailing slash is noticed: "a/" gives
    // "a", then an empty name at 2, and is not normal. A leading slash gives an empty first name
    // in the same way.
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string_view name = path.substr(at, slash - at);
        if (name.empty() || name == "." || name == "..")
            return false;
        at = slash + 1;
    }
    return true;
}

} // namespace

std::string Loader::Display(const std::string& path) const {
    // Most paths are relative: joined as text, without taking them apart.
    if (path.empty() || path.front() == '/')
        return (root_ / path).string();
    return rootShown_ + path;
}

std::string Loader::Describe(const Asset& asset) const {
    // typeid looks at the object behind the reference, so the message names the derived type, as
    // in "a Palette asset".
    return WithArticle(registry_.NameOf(typeid(asset))) + " asset";
}

std::string Loader::Describe(const Document& d) const {
    switch (d.kind) {
    case Kind::Asset:
        return Describe(*d.asset);
    case Kind::Template:
        return "a template";
    case Kind::Scene:
        return "a scene";
    case Kind::SceneList:
        return "a scene list";
    }
    return "";
}

const Document& Loader::Load(const std::string& path, const Origin* from,
                             std::optional<Kind> expected) {
    // Problems with the reference itself are reported where it was written.
    auto refuse = [&](const std::string& problem) {
        if (from)
            throw ContentError(from->file, from->field.str(), problem);
        throw ContentError(Display(path), "", problem);
    };
    // Most references are written as the cache keeps them: those need no path arithmetic.
    auto cached = cache_.find(path);
    std::string key = path;
    if (cached == cache_.end() && !Normal(path)) {
        fs::path p(path);
        if (p.empty() || p.is_absolute())
            refuse("expected a path relative to the content root, not '" + path + "'");
        p = p.lexically_normal();
        if (*p.begin() == "..")
            refuse("'" + path + "' is outside the content root");
        // Different spellings must share one key: "maps/../a.json" becomes "a.json". Otherwise a
        // document would be compiled twice and a cycle could go unseen.
        key = p.generic_string();
        cached = cache_.find(key);
    }
    if (cached == cache_.end()) {
        // A document enters the cache only when finished, so one still being read has to be looked
        // for here, or a cycle would recurse without end. With a and b loading and b naming a, the
        // message shows "a -> b -> a".
        if (auto at = std::find(loading_.begin(), loading_.end(), key); at != loading_.end()) {
            std::string chain;
            for (; at != loading_.end(); ++at)
                chain += *at + " -> ";
            refuse("reference cycle: " + chain + key);
        }
        if (std::optional<FileFault> fault = folder_.Read(key, kLargestDocument, text_)) {
            std::string problem = "cannot be read";
            if (fault->kind == FileFault::Kind::Missing)
                problem = from ? "no such file '" + key + "'" : "no such file";
            else if (fault->kind == FileFault::Kind::NotAFile)
                problem = from ? "'" + key + "' is not a regular file" : "not a regular file";
            else if (fault->kind == FileFault::Kind::TooLarge)
                problem = fault->Describe();
            refuse(problem);
        }
        // Parsed before anything else is read: the documents it refers to reuse text_.
        const json doc = ParseWithoutDuplicateKeys(text_, Display(key));
        loading_.push_back(key);
        Document d(Kind::Asset);
        try {
            d = Compile(key, doc);
        } catch (...) {
            // The name must come off on failure too, or a later try at the same document would be
            // reported as a cycle.
            loading_.pop_back();
            throw;
        }
        loading_.pop_back();
        // Checked before the document is cached, so one with a missing scene is refused and not
        // kept.
        if (sceneIndices_)
            for (const SceneIndexUse& use : d.sceneIndexUses)
                if (std::optional<ContentError> missing =
                        MissingScene(use, *sceneIndices_, sceneList_))
                    throw *missing;
        // Later insertions into a std::map do not move its elements, so references returned
        // earlier stay valid while nested loads add more.
        cached = cache_.emplace(key, std::move(d)).first;
    }
    const Document& d = cached->second;
    // The kind is compared after caching: a document refused here stays available to a reference
    // that expects its real kind.
    if (expected && d.kind != *expected) {
        const Document wanted(*expected);
        // wanted carries a kind but no asset, which Describe would dereference, so that case is
        // worded by hand.
        const std::string kind = *expected == Kind::Asset ? "a data asset" : Describe(wanted);
        if (from)
            throw ContentError(from->file, from->field.str(),
                               "'" + key + "' is " + Describe(d) + ", not " + kind);
        throw ContentError(Display(key), "", "is " + Describe(d) + ", not " + kind);
    }
    return d;
}

std::optional<std::string> Loader::CheckMedia(MediaUse& use) {
    fs::path relative(use.name);
    // A picture's name gets the ending added, so "a.b" means "a.b.png", while a sound's ending is
    // replaced, so "a.b" means "a.wav".
    if (use.kind == MediaUse::Kind::Picture)
        relative += ".png";
    else
        relative.replace_extension(".wav");
    use.path = root_ / relative;
    // The outcome is remembered either way: a file with a problem is not read again, and each
    // further use gets the same message.
    auto [at, fresh] = mediaSeen_.try_emplace(use.path.string());
    if (fresh) {
        // Read whole once: the full check at the end of loading takes these bytes.
        std::vector<std::uint8_t> bytes;
        const std::optional<FileFault> fault =
            folder_.Read(relative.generic_string(), kLargestMedia, bytes);
        at->second.problem = AtFirstSight(use.path, use.kind, fault, bytes);
        if (!at->second.problem && !mediaTaken_)
            at->second.bytes = std::move(bytes);
    }
    return at->second.problem;
}

std::vector<MediaUse> Loader::TakeMediaUses() {
    std::vector<MediaUse> uses;
    std::set<std::string> seen;
    for (const auto& [key, d] : cache_)
        for (const MediaUse& use : d.mediaUses)
            if (seen.insert(use.path.native()).second) {
                uses.push_back(use);
                if (auto at = mediaSeen_.find(use.path.string()); at != mediaSeen_.end())
                    uses.back().bytes = std::move(at->second.bytes);
            }
    mediaTaken_ = true;
    return uses;
}

std::shared_ptr<const Model> Loader::LoadModel(const std::string& path) {
    // The entry starts out null and is filled only once the model is complete. A failure must
    // erase it, or the next request would find it and return null.
    auto [at, fresh] = models_.try_emplace(path);
    if (fresh) {
        try {
            auto model = std::make_shared<Model>();
            model->name = path;
            model->path = Display(path);
            if (std::optional<FileFault> fault = folder_.Read(path, MeshFile::kLargestFile, text_))
                throw MeshFileError(model->path + ": " + fault->Describe());
            // Normals are made when the model is first drawn: a headless run never draws.
            model->mesh = MeshFile::FromBytes(text_, model->path, MeshFile::Frames::Later);
            model->Measure();
            at->second = std::move(model);
        } catch (...) {
            models_.erase(at); // read again, and refused again, where the next field names it
            throw;
        }
    }
    return at->second;
}

} // namespace engine::content
