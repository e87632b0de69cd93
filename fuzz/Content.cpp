// Fuzz target: one content file among the shipped content, loaded as the content check loads it and, for
// texture patterns and audio clips, drawn and synthesised as the game does.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/object/ContentValidator.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/render/Texture.h"
#include "platform/shell/RunServices.h"

namespace dd::fuzz {

int Content(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = [] {
        const auto folder = Scratch() / "content";
        std::filesystem::copy(DD_FUZZ_CONTENT, folder, std::filesystem::copy_options::recursive);
        return folder;
    }();
    static RunServices run(RunDescription::WorldOnly(&GameTypes()));  // scenes are built, never started
    WriteBytes(root / "Fuzz/Input.json", data, size);
    Resources::Configure(root, &GameTypes());  // every input starts from an empty cache
    const nlohmann::json document = ContentLoader::ReadFile("Fuzz/Input");
    const bool object = document.is_object();
    ContentValidator::LoadFile(GameTypes(), "Fuzz/Input", object && document.contains("objects"));
    if (object && document.contains("type")) {
        if (document["type"] == "TexturePattern") Resources::LoadAsset<Texture>("Fuzz/Input");
        if (document["type"] == "AudioClip") Resources::LoadAsset<AudioClip>("Fuzz/Input");
    }
    Resources::Clear();
    return 0;
}

}  // namespace dd::fuzz

DD_FUZZ_TARGET(Content)
