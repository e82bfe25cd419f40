/*
 * Builds materials from JSON or code and answers float, colour and vector reads from the
 * material's own value map first, then from the defaults its shader declares. Value setters pass
 * through Slot, which moves the version. ValuesFor caches pointers into that map and uses the
 * version to tell when they may be stale. The shader is held by name and looked up on first use,
 * so a changed or still unregistered name simply leaves the pointer null for the next call to
 * fill.
 */
#include "engine/render/Material.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/JsonField.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {

Material::Material(std::string_view shaderName)
    : _name(shaderName)
    , _shaderName(shaderName)
{
}

// The version and the ValuesFor cache start fresh, because cached pointers would lead into the
// source's map and dangle once it is gone. The resource path stays empty, so only the loaded asset
// carries it.
Material::Material(const Material& source)
    : Object()
    , _name(source._name + " (Instance)")
    , _shaderName(source._shaderName)
    , _shader(source._shader)
    , _renderQueue(source._renderQueue)
    , _values(source._values)
{
}

Material::~Material() = default;

Material* Material::Load(std::string_view path)
{
    return RunContext::Current().Assets().Get<Material>(path, [](std::string_view resource) -> std::unique_ptr<Material> {
        auto text = Resources::LoadBytes(resource, { ".material.json" });
        if (!text)
            return nullptr;
        auto material = FromJson(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), resource);
        // FromJson names a material after its shader, so an asset gets its path as its name here.
        if (material) {
            material->_name = std::string(resource);
            material->_resourcePath = std::string(resource);
        }
        return material;
    });
}

std::unique_ptr<Material> Material::FromJson(std::string_view text, std::string_view context)
{
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so takes the error return below.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("shader") || !json["shader"].is_string()) {
        Log::Error("[Render] Material '" + std::string(context) + "' has no shader name");
        return nullptr;
    }
    auto material = std::make_unique<Material>(json["shader"].get<std::string>());
    // An unknown shader is logged but does not fail the load: shader() gives the error shader
    // until the name is registered.
    if (!ShaderRegistry::Contains(material->_shaderName))
        Log::Error("[Render] Material '" + std::string(context) + "' names unknown shader '" + material->_shaderName + "'");
    // A missing or non-integer queue leaves -1, which renderQueue() reads as "use the shader's".
    if (json.contains("renderQueue") && json["renderQueue"].is_number_integer()) {
        if (auto queue = JsonNumber<int>(json["renderQueue"]))
            material->_renderQueue = *queue;
        else
            Log::Error("[Render] Material '" + std::string(context) + "': the render queue is out of range");
    }
    if (!json.contains("properties"))
        return material;
    if (!json["properties"].is_object()) {
        Log::Error("[Render] Material '" + std::string(context) + "': \"properties\" is not an object");
        return material;
    }
    const ShaderProperty* declared = nullptr;
    for (const auto& property : json["properties"].items()) {
        // Plain references rather than a structured binding: lambdas below capture them (clang 14).
        const std::string& name = property.key();
        const nlohmann::json& value = property.value();
        // The declaration only decides between colour and vector for arrays. With an unregistered
        // shader or an undeclared name it is null, and the array is stored as a vector.
        Shader* shader = ShaderRegistry::Find(material->_shaderName);
        declared = shader ? shader->FindProperty(name) : nullptr;
        // A bare string and a "texture" member both load a Texture2D, "renderTexture" loads a
        // RenderTexture, and "texture" wins if an object has both.
        auto loadTexture = [&](const nlohmann::json& entry) -> Texture* {
            if (entry.is_string())
                return Texture2D::Load(entry.get<std::string>());
            if (entry.is_object() && entry.contains("texture") && entry["texture"].is_string())
                return Texture2D::Load(entry["texture"].get<std::string>());
            if (entry.is_object() && entry.contains("renderTexture") && entry["renderTexture"].is_string())
                return RenderTexture::Load(entry["renderTexture"].get<std::string>());
            return nullptr;
        };
        if (value.is_number()) {
            if (auto number = JsonNumber<float>(value))
                material->SetFloat(name, *number);
            else
                Log::Error("[Render] Material '" + std::string(context) + "': property '" + name + "' is out of range");
        } else if (value.is_array() && value.size() >= 2 && value.size() <= 4) {
            // With four elements the loop overwrites w; with fewer it stays 1. So [1, 0, 0]
            // becomes the opaque colour (1, 0, 0, 1), and [2, 3] becomes (2, 3, 0, 1).
            glm::vec4 vector(0, 0, 0, value.size() == 4 ? 0.0f : 1.0f);
            bool numeric = true;
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (auto number = JsonNumber<float>(value[i]))
                    vector[static_cast<int>(i)] = *number;
                else
                    numeric = false;
            }
            // One bad element drops the whole property, so a half-filled vector is not stored and
            // reads fall back to the shader's default.
            if (!numeric) {
                Log::Error("[Render] Material '" + std::string(context) + "': property '" + name + "' is not numeric");
                continue;
            }
            if (declared && declared->type == ShaderPropertyType::Color)
                material->SetColor(name, vector);
            else
                material->SetVector(name, vector);
        } else if (value.is_string() || value.is_object()) {
            // A texture that fails to load still gets a slot holding null, so the property counts
            // as set and its offset and scale are kept.
            Texture* texture = loadTexture(value);
            material->SetTexture(name, texture);
            if (value.is_object()) {
                // A list that does not hold exactly two numbers gives the fallback: "scale": [2]
                // reads as (1, 1).
                auto readPair = [&](const char* key, glm::vec2 fallback) {
                    auto pair = JsonField<std::vector<float>>(value, key, {});
                    return pair.size() == 2 ? glm::vec2(pair[0], pair[1]) : fallback;
                };
                material->SetTextureOffset(name, readPair("offset", { 0, 0 }));
                material->SetTextureScale(name, readPair("scale", { 1, 1 }));
            }
        } else {
            Log::Error("[Render] Material '" + std::string(context) + "': property '" + name + "' has an unsupported value");
        }
    }
    return material;
}

void Material::SetShader(std::string_view shaderName)
{
    // The values stay, so properties the new shader names alike carry over.
    _shaderName = std::string(shaderName);
    _shader = nullptr;
    ++_version;
}

Shader& Material::shader() const
{
    // Shaders may be registered after the material was made, so a miss is looked up again next time.
    if (!_shader)
        _shader = ShaderRegistry::Find(_shaderName);
    return _shader ? *_shader : ShaderRegistry::ErrorShader();
}

int Material::renderQueue() const { return _renderQueue >= 0 ? _renderQueue : shader().renderQueue(); }

// A name the shader does not declare also counts once a value has been set for it.
bool Material::HasProperty(std::string_view name) const { return _values.contains(name) || shader().FindProperty(name) != nullptr; }

const Material::Value* Material::FindValue(std::string_view name) const
{
    auto found = _values.find(name);
    return found == _values.end() ? nullptr : &found->second;
}

// Entry i belongs to uniform i of the shader, so null entries must stay in place. Only one list is
// kept, keyed by the uniforms serial and the version: drawing in turn with two different serials
// rebuilds it each time, and a rebuild overwrites the list an earlier caller still refers to.
const std::vector<const Material::Value*>& Material::ValuesFor(const Shader& shader) const
{
    // Values sit in map nodes, which stay put until the map is replaced; every change to the map
    // moves the version.
    if (_valuesForUniforms != shader.uniformsSerial() || _valuesForVersion != _version) {
        _valuesFor.clear();
        for (const auto& uniform : shader.uniforms())
            _valuesFor.push_back(FindValue(uniform.transformOf.empty() ? uniform.name : uniform.transformOf));
        _valuesForUniforms = shader.uniformsSerial();
        _valuesForVersion = _version;
    }
    return _valuesFor;
}

// Finds or creates the entry and sets its type, leaving the other fields alone. SetFloat on a
// texture property therefore keeps the old texture, offset and scale in the entry, which is why
// GetTexture checks the type before it returns one.
Material::Value& Material::Slot(std::string_view name, ShaderPropertyType type)
{
    ++_version;
    auto found = _values.find(name);
    if (found == _values.end())
        found = _values.emplace(std::string(name), Value {}).first;
    found->second.type = type;
    return found->second;
}

glm::vec4 Material::DefaultVector(std::string_view name) const
{
    const ShaderProperty* property = shader().FindProperty(name);
    return property ? property->defaultValue : glm::vec4(0);
}

// A float lives in x of the shared vector, so GetFloat on a colour (0.2, 0.5, 1, 1) returns 0.2.
void Material::SetFloat(std::string_view name, float value) { Slot(name, ShaderPropertyType::Float).vector = glm::vec4(value, 0, 0, 0); }

float Material::GetFloat(std::string_view name) const
{
    const Value* value = FindValue(name);
    return value ? value->vector.x : DefaultVector(name).x;
}

void Material::SetColor(std::string_view name, const glm::vec4& color) { Slot(name, ShaderPropertyType::Color).vector = color; }

glm::vec4 Material::GetColor(std::string_view name) const
{
    const Value* value = FindValue(name);
    return value ? value->vector : DefaultVector(name);
}

void Material::SetVector(std::string_view name, const glm::vec4& vector) { Slot(name, ShaderPropertyType::Vector).vector = vector; }

// Colours and vectors share storage and neither getter checks the type or converts, so each reads
// what the other's setter stored.
glm::vec4 Material::GetVector(std::string_view name) const { return GetColor(name); }

void Material::SetTexture(std::string_view name, Texture* texture)
{
    Value& slot = Slot(name, ShaderPropertyType::Texture);
    slot.texture = Ref<Texture>(texture);
}

// Null can mean unset, set to null, set as another type, or destroyed since; the shader's default
// is not consulted.
Texture* Material::GetTexture(std::string_view name) const
{
    const Value* value = FindValue(name);
    return value && value->type == ShaderPropertyType::Texture ? value->texture.Get() : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset)
{
    // Slot runs only to create or retype the entry, after which the second find cannot miss. The
    // version may then move twice in one call, which is harmless because readers only compare it
    // for a difference.
    auto found = _values.find(name);
    if (found == _values.end() || found->second.type != ShaderPropertyType::Texture)
        Slot(name, ShaderPropertyType::Texture);
    ++_version;
    _values.find(name)->second.offset = offset;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const
{
    const Value* value = FindValue(name);
    return value ? value->offset : glm::vec2(0);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale)
{
    // A scale may be set before its texture: the new entry holds a null texture and zero offset,
    // and a later SetTexture keeps the scale.
    auto found = _values.find(name);
    if (found == _values.end() || found->second.type != ShaderPropertyType::Texture)
        Slot(name, ShaderPropertyType::Texture);
    ++_version;
    _values.find(name)->second.scale = scale;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const
{
    const Value* value = FindValue(name);
    return value ? value->scale : glm::vec2(1);
}

void Material::CopyPropertiesFrom(const Material& other)
{
    _shaderName = other._shaderName;
    _shader = other._shader;
    _renderQueue = other._renderQueue;
    // Replacing the map may free the nodes that ValuesFor points to, so the version must move. It
    // counts on from this material's own number; taking the source's could repeat one that a draw
    // has already seen.
    _values = other._values;
    ++_version;
}

} // namespace engine
