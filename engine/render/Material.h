#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;

// A shader chosen by name plus named property values (floats, colours, vectors, textures with
// offset and scale). Properties a material does not set take the shader's declared defaults.
// Textures are held weakly: a destroyed texture samples as the property's default.
class Material final : public Object {
public:
    explicit Material(std::string_view shaderName);
    // A copy with the same shader, queue and values, named after the source with " (Instance)".
    Material(const Material& source);
    Material& operator=(const Material&) = delete;
    ~Material() override;

    // A material asset, assets/<path>.material.json, cached for the run; null (logged) when missing or
    // malformed. Format: {"shader": "Lit", "renderQueue": -1, "properties": {"_Color": [1, 0, 0, 1],
    // "_Cutoff": 0.5, "_MainTex": "Textures/wood", "_Mask": {"texture": "Poop/brush", "offset": [0, 0],
    // "scale": [1, 1]}, "_Screen": {"renderTexture": "Devices/screen_rt"}}}.
    static Material* Load(std::string_view path);
    // Parses a material from its JSON text; `context` names it in log lines.
    static std::unique_ptr<Material> FromJson(std::string_view text, std::string_view context);

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& resourcePath() const { return _resourcePath; }

    const std::string& shaderName() const { return _shaderName; }
    void SetShader(std::string_view shaderName);
    // The registered shader, or the error shader when the name is not registered.
    Shader& shader() const;

    // The queue the material draws in: its own when set (0 or more), else its shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    bool HasProperty(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, const glm::vec4& color);
    glm::vec4 GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const glm::vec4& value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 GetTextureScale(std::string_view name) const;

    // Shorthands for "_MainTex" and "_Color".
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& color) { SetColor("_Color", color); }

    // Takes the shader and every value of `other` (the name stays).
    void CopyPropertiesFrom(const Material& other);

    struct Value {
        ShaderPropertyType type = ShaderPropertyType::Float;
        glm::vec4 vector { 0 };
        Ref<Texture> texture;
        glm::vec2 offset { 0 };
        glm::vec2 scale { 1 };
    };
    // For the backend: the material's own value of a property, or null.
    const Value* FindValue(std::string_view name) const;
    // For the backend: for each uniform of `shader`'s current program, the material's own value
    // (null where it has none; for a texture's `_X_ST`, the texture `_X`'s). Looked up by name
    // again only after the material or the program changed.
    const std::vector<const Value*>& ValuesFor(const Shader& shader) const;
    // Changes whenever a value or the shader changes; draws compare it to skip re-binding.
    std::uint64_t version() const { return _version; }

private:
    Value& Slot(std::string_view name, ShaderPropertyType type);
    glm::vec4 DefaultVector(std::string_view name) const;

    std::string _name;
    std::string _resourcePath;
    std::string _shaderName;
    mutable Shader* _shader = nullptr;
    int _renderQueue = -1;
    std::map<std::string, Value, std::less<>> _values;
    std::uint64_t _version = 1;
    mutable std::vector<const Value*> _valuesFor;
    mutable std::uint64_t _valuesForUniforms = 0;
    mutable std::uint64_t _valuesForVersion = 0;
};

} // namespace engine
