/*
 * Runs each media file the content uses through the PNG or WAV checker and collects what they
 * object to. A checker answers with an empty optional for a file that passes, or with the text of
 * the problem, which becomes a ContentError in the order of the uses.
 */
#include "app/MediaCheck.h"

#include "engine/WavFile.h"
#include "engine/content/PngChunks.h"
#include "render/Atlas.h"

std::vector<engine::ContentError> MediaProblems(std::vector<engine::MediaUse> uses) {
    std::vector<engine::ContentError> problems;
    for (engine::MediaUse& use : uses) {
        // Both flags are taken before the clip's bytes are moved into the WAV checker, which
        // leaves the vector unfit for a later emptiness test.
        const bool picture = use.kind == engine::MediaUse::Kind::Picture;
        // The bytes read when the content first named the file; else it is read now.
        const bool read = !use.bytes.empty();
        std::optional<std::string> problem;
        if (picture)
            problem = read ? engine::content::PngProblem(use.bytes.data(), use.bytes.size(),
                                                         render::Atlas::kSize)
                           : engine::content::PngFileProblem(use.path, render::Atlas::kSize);
        else
            problem = read ? engine::WavFile::Problem(std::move(use.bytes))
                           : engine::WavFile::Problem(use.path);
        if (problem)
            problems.emplace_back(use.file, use.field,
                                  (picture ? "picture '" + use.name + "': " : "its sound clip: ") +
                                      use.path.string() + ": " + *problem);
    }
    return problems;
}
