#pragma once
// One content document as read, and where documents refer to each other.
#include "engine/Asset.h"
#include "engine/Content.h"
#include "engine/Template.h"
#include "engine/content/FieldPath.h"
#include "engine/content/ObjectsSpec.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::content {

enum class Kind { Asset, Template, Scene, SceneList };

// A scene's build index written in a document, which the scene list must hold.
struct SceneIndexUse {
    std::string file;
    std::string field;
    int index;
};

struct Document {
    explicit Document(Kind k) : kind(k) {}
    Kind kind;
    std::shared_ptr<const Asset> asset;
    TemplateRef templ;
    std::shared_ptr<const ObjectsSpec> objects; // of a template or a scene
    struct SceneEntry {
        int index;
        std::string name;
        std::string path; // the scene document, as the list writes it
    };
    std::vector<SceneEntry> scenes;
    std::vector<SceneIndexUse> sceneIndexUses;
    std::vector<MediaUse> mediaUses;
};

// Where a reference to another document was written.
struct Origin {
    const std::string& file;
    const FieldPath& field;
};

} // namespace engine::content
