// Feeds arbitrary text to the play-script parser, as `chimera script FILE` reads a file: it
// either parses or throws a ScriptError naming the line; anything else escaping is a fault.
// The targets of a script that parses are looked up among a few objects, as a run does.
#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <string_view>

namespace {

engine::Engine& Scene() {
    static engine::Engine* e = [] {
        auto* en = new engine::Engine;
        en->screenSize = {1080, 1920};
        engine::GameObject* deck = en->CreateObject("Deck");
        en->CreateObject("Card", deck);
        en->CreateObject("Card", deck);
        en->CreateObject("Island");
        return en;
    }();
    return *e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Script script = Script::Parse("fuzz.script", text);
        for (const ScriptLine& line : script.lines) {
            if (!line.target)
                continue;
            try {
                line.target->ScreenPoint(Scene());
                line.target->Text(Scene());
            } catch (const TargetNotFound&) {
            }
        }
    } catch (const ScriptError&) {
    }
    return 0;
}
