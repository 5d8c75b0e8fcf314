#include "app/MediaCheck.h"

#include "engine/WavFile.h"
#include "engine/content/PngChunks.h"
#include "render/Atlas.h"

std::vector<engine::ContentError> MediaProblems(const std::vector<engine::MediaUse>& uses) {
    std::vector<engine::ContentError> problems;
    for (const engine::MediaUse& use : uses) {
        const bool picture = use.kind == engine::MediaUse::Kind::Picture;
        const std::optional<std::string> problem =
            picture ? engine::content::PngFileProblem(use.path, render::Atlas::kSize)
                    : engine::WavFile::Problem(use.path);
        if (problem)
            problems.emplace_back(use.file, use.field,
                                  (picture ? "picture '" + use.name + "': " : "its sound clip: ") +
                                      use.path.string() + ": " + *problem);
    }
    return problems;
}
