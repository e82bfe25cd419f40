#pragma once

#include "engine/render/Model.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Models from glTF 2.0 (assets/<path>.gltf or .glb; buffers and images embedded or in files that
// resolve against the model's folder and stay inside the assets folder). glTF's right-handed
// space is mirrored on X into the engine's left-handed one, so a model's front (+Z) stays in front.
// Base colour factors and textures become "Lit" materials.
class ModelLoader {
public:
    // The model at a resource path, cached for the run; null (logged) when missing or malformed.
    static const Model* Load(std::string_view path);
    // Parses glTF text (embedded buffers only); `context` names it in log lines.
    static std::unique_ptr<Model> ParseGltf(std::string_view text, std::string_view context);

    // A glTF file read and parsed but not yet made into a model, so that the slow part of a load can
    // run on another thread: Decode touches no engine object and logs nothing; Adopt, on the frame
    // loop, makes the model and caches it under `path` (unless that path is cached already).
    struct Decoded;
    static std::shared_ptr<Decoded> Decode(const std::filesystem::path& file, std::string path);
    static void Adopt(const Decoded& decoded);
};

} // namespace engine
