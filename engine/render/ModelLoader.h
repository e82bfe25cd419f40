#pragma once

#include "engine/render/Model.h"

#include <memory>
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
};

} // namespace engine
