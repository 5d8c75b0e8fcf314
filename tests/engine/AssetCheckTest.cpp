// A rule over a whole asset document, declared with the asset's type.
#include "engine/Content.h"
#include "engine/Registry.h"

#include "support/ScratchPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Range : Asset {
    int low = 0;
    int high = 0;
    // Refuses a range only when low is above high, so equal bounds pass. The first member names
    // the field that the error puts after the file's path, and the second is the problem that
    // follows it.
    static std::optional<AssetProblem> Ordered(const Range& r) {
        if (r.low > r.high)
            return AssetProblem{"high", std::to_string(r.high) + " is below low"};
        return std::nullopt;
    }
};

TEST(AssetCheck, ADocumentBreakingItsKindsRuleIsRefusedWithFileFieldAndProblem) {
    Registry r;
    r.Asset<Range>("Range")
        .Field("low", &Range::low)
        .Field("high", &Range::high)
        .Check(&Range::Ordered);
    const fs::path root = ScratchPath("asset-check");
    fs::create_directories(root);
    std::ofstream(root / "good.json") << R"({"kind": "Range", "low": 1, "high": 2})";
    std::ofstream(root / "bad.json") << R"({"kind": "Range", "low": 3, "high": 2})";
    Content content(r, root);
    EXPECT_EQ(content.LoadAsset<Range>("good.json")->high, 2);
    try {
        content.LoadAsset<Range>("bad.json");
        ADD_FAILURE() << "bad.json was accepted";
    } catch (const ContentError& e) {
        // With low 3 and high 2, Ordered gives "high" and "2 is below low"; the loader puts the
        // document's full path in front, with a colon and a space between the parts.
        EXPECT_EQ(std::string(e.what()), (root / "bad.json").string() + ": high: 2 is below low");
    }
    fs::remove_all(root);
}

} // namespace
