/*
 * Reads glTF, as JSON or binary, and converts it to a Model. Load does this in one go through the
 * assets of the current run, while Decode and Adopt split it: Decode parses a file into a Decoded,
 * and Adopt later converts that and stores it under its path. Both routes end in Convert, which
 * builds textures, materials, meshes and nodes in that order and keeps glTF's numbering, so
 * indices between them stay valid. Geometry and nodes are mirrored on X together to change
 * handedness. File access by tinygltf goes through callbacks that share one ExternalFiles.
 */
#include "engine/render/ModelLoader.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/resources/Resources.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

// Reads accessor element i as up to four floats (normalised integers become 0..1).
bool ReadElement(const tinygltf::Model& gltf, const tinygltf::Accessor& accessor, std::size_t i, float* out, int wanted)
{
    // An accessor may have no buffer view (-1). It counts as unreadable here, and the caller
    // decides whether that is fatal.
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(gltf.bufferViews.size()))
        return false;
    const auto& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size()))
        return false;
    const auto& buffer = gltf.buffers[static_cast<std::size_t>(view.buffer)];
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    // tinygltf returns -1 for a type it does not know.
    if (components <= 0 || componentSize <= 0)
        return false;
    // A byteStride of 0 means tightly packed. For three floats the stride is then 12, so with a
    // view offset of 100 and an accessor offset of 8, element 2 starts at byte 132.
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(components * componentSize);
    const std::size_t offset = view.byteOffset + accessor.byteOffset + i * stride;
    if (offset + static_cast<std::size_t>(components * componentSize) > buffer.data.size())
        return false;
    const unsigned char* data = buffer.data.data() + offset;
    for (int c = 0; c < wanted; ++c) {
        // Components the file does not store become 0, except the fourth, which becomes 1: an RGB
        // colour read as four floats is opaque.
        if (c >= components) {
            out[c] = c == 3 ? 1.0f : 0.0f;
            continue;
        }
        const unsigned char* at = data + c * componentSize;
        switch (accessor.componentType) {
        // Copied rather than cast because the bytes in the buffer need not be aligned for a float.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&out[c], at, 4); break;
        // A byte of 255 reads as 1.0 when normalised and as 255.0 when not.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[c] = accessor.normalized ? *at / 255.0f : *at; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            std::memcpy(&value, at, 2);
            out[c] = accessor.normalized ? value / 65535.0f : value;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// Reads index i of an index accessor, widened to 32 bits. `out` is left alone on failure.
bool ReadIndex(const tinygltf::Model& gltf, const tinygltf::Accessor& accessor, std::size_t i, std::uint32_t& out)
{
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(gltf.bufferViews.size()))
        return false;
    const auto& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size()))
        return false;
    const auto& buffer = gltf.buffers[static_cast<std::size_t>(view.buffer)];
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size);
    const std::size_t offset = view.byteOffset + accessor.byteOffset + i * stride;
    // An unknown component type has size -1, which makes the stride and offset above meaningless,
    // so the size is tested first.
    if (size <= 0 || offset + static_cast<std::size_t>(size) > buffer.data.size())
        return false;
    const unsigned char* at = buffer.data.data() + offset;
    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
        out = *at;
    } else if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        std::uint16_t value;
        std::memcpy(&value, at, 2);
        out = value;
    } else if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        std::memcpy(&out, at, 4);
    } else {
        return false;
    }
    return true;
}

// Null both for an attribute the primitive lacks and for one whose accessor index is out of range,
// so callers treat the two alike.
const tinygltf::Accessor* FindAccessor(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, const char* attribute)
{
    auto found = primitive.attributes.find(attribute);
    if (found == primitive.attributes.end() || found->second < 0 || found->second >= static_cast<int>(gltf.accessors.size()))
        return nullptr;
    return &gltf.accessors[static_cast<std::size_t>(found->second)];
}

// Returns null for an image that is not 8-bit with 1 to 4 components, or that holds fewer bytes
// than its size calls for.
std::unique_ptr<Texture2D> ConvertImage(const tinygltf::Image& image)
{
    if (image.width <= 0 || image.height <= 0 || image.bits != 8 || image.component < 1 || image.component > 4)
        return nullptr;
    // The cast comes first so that the product is worked out in size_t: 32768 * 32768 * 4 is 2^32
    // and does not fit a 32-bit int.
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * image.component;
    if (image.image.size() < expected)
        return nullptr;
    auto texture = std::make_unique<Texture2D>(image.width, image.height, true);
    texture->SetFilterMode(FilterMode::Trilinear);
    std::vector<Color32> pixels(static_cast<std::size_t>(image.width) * image.height);
    // With a height of 4, row 0 of the texture reads source row 3, and row 3 reads source row 0.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // glTF images run top-down; ours bottom-up.
            const unsigned char* source
                = &image.image[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * image.component];
            // One component is grey, two are grey and alpha, three are RGB, four are RGBA. The RGB
            // case replaces the whole pixel, so the alpha of the four-component case has to be set
            // after it.
            Color32 pixel { source[0], source[0], source[0], 255 };
            if (image.component == 2)
                pixel.a = source[1];
            if (image.component >= 3)
                pixel = { source[0], source[1], source[2], 255 };
            if (image.component == 4)
                pixel.a = source[3];
            pixels[static_cast<std::size_t>(y) * image.width + x] = pixel;
        }
    texture->SetPixels32(pixels);
    texture->SetName(image.name);
    return texture;
}

// The glTF primitive's geometry appended to the builder lists, mirrored on X.
bool AppendPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, std::vector<glm::vec3>& positions,
    std::vector<glm::vec3>& normals, std::vector<glm::vec4>& colors, std::vector<glm::vec2>& uvs, std::vector<std::uint32_t>& indices,
    bool& hasNormals, bool& hasColors)
{
    // A mode of -1 is tinygltf's unset value and is taken as triangles. Strips, fans, lines and
    // points are refused.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
        return false;
    const tinygltf::Accessor* position = FindAccessor(gltf, primitive, "POSITION");
    if (!position)
        return false;
    const tinygltf::Accessor* normal = FindAccessor(gltf, primitive, "NORMAL");
    const tinygltf::Accessor* color = FindAccessor(gltf, primitive, "COLOR_0");
    const tinygltf::Accessor* uv = FindAccessor(gltf, primitive, "TEXCOORD_0");
    // The primitives of a mesh share its vertex lists, but their indices count from 0. After a
    // first primitive of 100 vertices, index 3 of the second becomes 103.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // These flags speak for the whole mesh: one primitive that has the attribute sets them for
    // good.
    hasNormals = hasNormals || normal;
    hasColors = hasColors || color;
    for (std::size_t i = 0; i < position->count; ++i) {
        float value[4] = {};
        // Positions are required, so one unreadable element fails the primitive. Vertices already
        // appended stay in the lists; the caller drops the whole model in that case.
        if (!ReadElement(gltf, *position, i, value, 3))
            return false;
        positions.emplace_back(-value[0], value[1], value[2]);
        // Every vertex gets an entry in each list, read or filled in, so the lists stay as long as
        // `positions`. The upward normal, white colour and zero UV below are such fillers.
        if (normal && ReadElement(gltf, *normal, i, value, 3))
            normals.emplace_back(-value[0], value[1], value[2]);
        else
            normals.emplace_back(0, 1, 0);
        if (color && ReadElement(gltf, *color, i, value, 4))
            colors.emplace_back(value[0], value[1], value[2], value[3]);
        else
            colors.emplace_back(1);
        // V is turned over to match the images, whose rows ConvertImage reverses: 0.25 becomes
        // 0.75.
        if (uv && ReadElement(gltf, *uv, i, value, 2))
            uvs.emplace_back(value[0], 1.0f - value[1]);
        else
            uvs.emplace_back(0);
    }
    // Indices are gathered and checked here before any reach `indices`. The triangle loop below
    // takes them in threes and drops an incomplete rest, so 7 indices make 2 triangles. With base
    // 10, the corners 0, 1, 2 come out as 10, 12, 11.
    std::vector<std::uint32_t> local;
    if (primitive.indices >= 0 && primitive.indices < static_cast<int>(gltf.accessors.size())) {
        const auto& accessor = gltf.accessors[static_cast<std::size_t>(primitive.indices)];
        for (std::size_t i = 0; i < accessor.count; ++i) {
            std::uint32_t index = 0;
            // An index beyond this primitive's own vertices would, once `base` is added, pick a
            // vertex of another primitive or none at all, so it fails the primitive.
            if (!ReadIndex(gltf, accessor, i, index) || index >= position->count)
                return false;
            local.push_back(index);
        }
    } else {
        // Without an index accessor the vertices themselves form the triangles, in order.
        for (std::uint32_t i = 0; i < position->count; ++i)
            local.push_back(i);
    }
    // Mirroring reverses the turning sense of every triangle; swap two corners to keep fronts in front.
    for (std::size_t i = 0; i + 2 < local.size(); i += 3)
        indices.insert(indices.end(), { base + local[i], base + local[i + 2], base + local[i + 1] });
    return true;
}

// Converts a node's local transform, given either as a matrix or as separate parts; parts that are
// absent keep their identity values. Mesh and child indices are copied as they are, and Convert
// checks them.
Model::Node ConvertNode(const tinygltf::Node& node)
{
    Model::Node result;
    result.name = node.name;
    result.mesh = node.mesh;
    result.children = node.children;
    glm::vec3 translation(0);
    glm::quat rotation(1, 0, 0, 0);
    glm::vec3 scale(1);
    // glTF and glm both store matrices column by column, so the 16 numbers copy straight across.
    if (node.matrix.size() == 16) {
        glm::mat4 matrix;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(matrix)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        glm::vec3 skew;
        glm::vec4 perspective;
        // A Model node holds position, rotation and scale alone, so skew and perspective are
        // dropped.
        glm::decompose(matrix, scale, rotation, translation, skew, perspective);
    } else {
        if (node.translation.size() == 3)
            translation = { node.translation[0], node.translation[1], node.translation[2] };
        // glTF stores quaternions as x, y, z, w, while this glm constructor takes w first.
        if (node.rotation.size() == 4)
            rotation = glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        if (node.scale.size() == 3)
            scale = { node.scale[0], node.scale[1], node.scale[2] };
    }
    // Mirror on X: x of positions flips; rotations keep their x component and flip y and z.
    result.position = { -translation.x, translation.y, translation.z };
    // A turn about X stays within the YZ plane, which the mirror leaves as it is; turns about Y
    // and Z change direction. So 90 degrees about Y, with y = 0.707, becomes y = -0.707.
    result.rotation = glm::quat(rotation.w, rotation.x, -rotation.y, -rotation.z);
    // Scale works along the axes, and mirroring one of them does not alter it.
    result.scale = scale;
    return result;
}

// Builds the engine's model from parsed glTF. Returns null when a mesh has an unreadable
// primitive; an unusable image or an out-of-range index just loses that one item. `context`
// becomes the model's path and names it in messages.
std::unique_ptr<Model> Convert(const tinygltf::Model& gltf, std::string_view context)
{
    auto model = std::make_unique<Model>();
    model->path = std::string(context);
    for (const auto& image : gltf.images) {
        // A null is kept for a skipped image so that texture i is still image i, which the
        // material lookup below relies on.
        model->textures.push_back(ConvertImage(image));
        if (!model->textures.back())
            Log::Warning("[Render] Model '" + std::string(context) + "': image '" + image.name + "' is not 8-bit; skipped");
    }
    for (const auto& source : gltf.materials) {
        // Blended materials get the transparent shader name; the other alpha modes use "Lit".
        auto material = std::make_unique<Material>(source.alphaMode == "BLEND" ? "Lit/Transparent" : "Lit");
        material->SetName(source.name.empty() ? std::string(context) + " material" : source.name);
        const auto& pbr = source.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4)
            material->SetColor(
                "_Color", { pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3] });
        // glTF goes from material to texture to image, and the model's textures are numbered by
        // image, so the index is looked up twice.
        const int textureIndex = pbr.baseColorTexture.index;
        if (textureIndex >= 0 && textureIndex < static_cast<int>(gltf.textures.size())) {
            const int imageIndex = gltf.textures[static_cast<std::size_t>(textureIndex)].source;
            if (imageIndex >= 0 && imageIndex < static_cast<int>(model->textures.size()))
                material->SetTexture("_MainTex", model->textures[static_cast<std::size_t>(imageIndex)].get());
        }
        model->materials.push_back(std::move(material));
    }
    for (const auto& source : gltf.meshes) {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec4> colors;
        std::vector<glm::vec2> uvs;
        std::vector<std::vector<std::uint32_t>> subMeshes;
        std::vector<int> materials;
        bool hasNormals = false;
        bool hasColors = false;
        for (const auto& primitive : source.primitives) {
            std::vector<std::uint32_t> indices;
            // A false result means the lists may be half filled, so the whole model is given up
            // rather than this one primitive.
            if (!AppendPrimitive(gltf, primitive, positions, normals, colors, uvs, indices, hasNormals, hasColors)) {
                Log::Error("[Render] Model '" + std::string(context) + "': mesh '" + source.name + "' has an unreadable primitive");
                return nullptr;
            }
            // Sub-mesh i and material i belong to the same primitive. A primitive without a
            // material brings -1.
            subMeshes.push_back(std::move(indices));
            materials.push_back(primitive.material);
        }
        auto mesh = std::make_unique<Mesh>(source.name);
        mesh->SetVertices(std::move(positions));
        mesh->SetUVs(0, std::move(uvs));
        if (hasColors)
            mesh->SetColors(std::move(colors));
        // A mesh without primitives still gets one, empty, sub-mesh.
        mesh->SetSubMeshCount(static_cast<int>(std::max<std::size_t>(subMeshes.size(), 1)));
        for (std::size_t i = 0; i < subMeshes.size(); ++i)
            mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
        // When at least one primitive brought normals they are used as they are, fillers included.
        // Otherwise the fillers are discarded and the normals are worked out, which has to come
        // after the triangles are set.
        if (hasNormals)
            mesh->SetNormals(std::move(normals));
        else
            mesh->RecalculateNormals();
        model->meshes.push_back(std::move(mesh));
        model->meshMaterials.push_back(std::move(materials));
    }
    for (const auto& node : gltf.nodes) {
        model->nodes.push_back(ConvertNode(node));
        auto& converted = model->nodes.back();
        // After this a node's mesh index is either -1 or valid, so building objects can test for a
        // negative index alone.
        if (converted.mesh >= static_cast<int>(model->meshes.size()))
            converted.mesh = -1;
        // Compares with the glTF's node count because model->nodes is still growing: a child later
        // in the list would otherwise look out of range.
        std::erase_if(converted.children, [&](int child) { return child < 0 || child >= static_cast<int>(gltf.nodes.size()); });
    }
    // A file that names no default scene uses its first.
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (sceneIndex < static_cast<int>(gltf.scenes.size())) {
        for (int root : gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes)
            if (root >= 0 && root < static_cast<int>(model->nodes.size()))
                model->roots.push_back(root);
    } else {
        for (int i = 0; i < static_cast<int>(model->nodes.size()); ++i)
            model->roots.push_back(i);
    }
    return model;
}

// The files a glTF names beside itself (buffers, images) resolve against the model's own folder in
// the assets tree and, like every resource path, may never leave it: an absolute path or one that
// climbs above the root is refused. Text parsed without a folder may name no file at all.
struct ExternalFiles {
    // Null means that no outside file may be named. A model directly in the assets root has an
    // empty folder instead, and may still name files beside it.
    std::optional<std::string> folder;
    std::string context;
    // Full paths that ExpandExternalPath has handed out. The exists and read callbacks accept no
    // others.
    std::set<std::string> resolved;
    // URIs already reported as refused.
    std::set<std::string> refused;
};

// Joins the folder and the URI into a path relative to the assets root, or returns null if it
// would leave the root. "models/car" with "../shared/wood.png" gives "models/shared/wood.png",
// while "../../../wood.png" is refused.
std::optional<std::string> ResolveUnderRoot(std::string_view folder, std::string_view uri)
{
    // Backslashes are refused because the walk splits at '/' alone: a ".." between backslashes
    // would pass as part of an ordinary name, yet some platforms treat it as a step up.
    if (uri.empty() || uri.front() == '/' || uri.find('\\') != std::string_view::npos || uri.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> parts;
    // Adds a path's parts to the shared list, skipping empty and "." parts and letting ".." remove
    // the last one. It fails as soon as ".." finds nothing to remove, even if later parts would
    // lead back inside. The views point into the arguments, which outlive the list.
    auto walk = [&](std::string_view path) {
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = std::min(path.find('/', start), path.size());
            std::string_view part = path.substr(start, end - start);
            if (part == "..") {
                if (parts.empty())
                    return false;
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        return true;
    };
    // The folder goes first so that ".." in the URI climbs out of it. An empty result would name
    // the root itself, not a file.
    if (!walk(folder) || !walk(uri) || parts.empty())
        return std::nullopt;
    std::string joined;
    for (std::string_view part : parts)
        joined += (joined.empty() ? "" : "/") + std::string(part);
    if (!Resources::IsSafePath(joined))
        return std::nullopt;
    return joined;
}

// Callback that turns a URI from the file into a full path and records it for the two callbacks
// below. A refused URI gives an empty path, which is not recorded and so is neither found nor
// read.
std::string ExpandExternalPath(const std::string& uri, void* data)
{
    auto& files = *static_cast<ExternalFiles*>(data);
    std::optional<std::string> resolved = files.folder ? ResolveUnderRoot(*files.folder, uri) : std::nullopt;
    if (!resolved) {
        // insert tells whether the URI is new, so asking again for the same text does not log
        // again.
        if (files.refused.insert(uri).second)
            Log::Error("[Render] Model '" + files.context + "' names a file outside the assets folder: " + uri);
        return {};
    }
    std::string path = (Resources::Root() / *resolved).string();
    files.resolved.insert(path);
    return path;
}

bool ExternalFileExists(const std::string& path, void* data)
{
    std::error_code error;
    // The error_code overload makes a failing file query return false instead of throwing into
    // tinygltf.
    return static_cast<ExternalFiles*>(data)->resolved.contains(path) && std::filesystem::is_regular_file(path, error);
}

// Reads a file for tinygltf, checking the recorded paths itself instead of relying on the exists
// callback having been called first. Failures are told through `error`.
bool ReadExternalFile(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* data)
{
    if (!static_cast<ExternalFiles*>(data)->resolved.contains(path)) {
        *error = "not a file of the model's folder";
        return false;
    }
    auto text = Resources::ReadFile(path);
    if (!text) {
        *error = "cannot be read";
        return false;
    }
    out->assign(text->begin(), text->end());
    return true;
}

bool RefuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*)
{
    *error = "models are never written";
    return false;
}

// Parses glTF text or bytes and converts the result. Returns null, with the reason logged, when
// parsing or conversion fails.
std::unique_ptr<Model> Parse(std::string_view text, std::string_view context, std::optional<std::string> folder)
{
    // The callbacks receive a pointer to this, so it has to live until loading is done.
    ExternalFiles files { std::move(folder), std::string(context), {}, {} };
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({ &ExternalFileExists, &ExpandExternalPath, &ReadExternalFile, &RefuseWrite, &files });
    tinygltf::Model gltf;
    std::string error;
    std::string warning;
    bool ok = false;
    // Binary glTF begins with the four bytes "glTF"; anything else is read as JSON.
    if (text.size() >= 4 && text.substr(0, 4) == "glTF")
        ok = loader.LoadBinaryFromMemory(
            &gltf, &error, &warning, reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()), "");
    else
        ok = loader.LoadASCIIFromString(&gltf, &error, &warning, text.data(), static_cast<unsigned int>(text.size()), "");
    if (!ok) {
        Log::Error("[Render] Model '" + std::string(context) + "' cannot be read: " + error);
        return nullptr;
    }
    return Convert(gltf, context);
}

} // namespace

// The outcome of Decode: parsed glTF, not yet turned into engine objects. `gltf` is meant for use
// only when `ok` is true.
struct ModelLoader::Decoded {
    std::string path;
    bool ok = false;
    std::string error;
    tinygltf::Model gltf;
};

// Opens `file` directly and parses it; `path` is carried along as the resource path that Adopt
// stores the model under. The result is never null: a failure shows as `ok` being false.
std::shared_ptr<ModelLoader::Decoded> ModelLoader::Decode(const std::filesystem::path& file, std::string path)
{
    auto decoded = std::make_shared<Decoded>();
    decoded->path = std::move(path);
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        decoded->error = "cannot open " + file.string();
        return decoded;
    }
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Only self-contained files are read ahead: a file that names others beside it loads as before.
    ExternalFiles files { std::nullopt, decoded->path, {}, {} };
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({ &ExternalFileExists, &ExpandExternalPath, &ReadExternalFile, &RefuseWrite, &files });
    std::string warning;
    if (text.size() >= 4 && text.substr(0, 4) == "glTF")
        decoded->ok = loader.LoadBinaryFromMemory(&decoded->gltf, &decoded->error, &warning,
            reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()), "");
    else
        decoded->ok = loader.LoadASCIIFromString(
            &decoded->gltf, &decoded->error, &warning, text.data(), static_cast<unsigned int>(text.size()), "");
    return decoded;
}

// Finishes what Decode began by converting the parsed data and putting the model into the current
// run's assets. If conversion fails, nothing is stored.
void ModelLoader::Adopt(const Decoded& decoded)
{
    if (!decoded.ok)
        return; // the load on first use reads the file again and reports what is wrong with it
    auto& assets = RunContext::Current().Assets();
    // A model already loaded under this path is kept, since callers of Load may hold pointers to
    // it, and the conversion is spared.
    if (assets.Find<Model>(decoded.path))
        return;
    if (auto model = Convert(decoded.gltf, decoded.path))
        assets.Put<Model>(decoded.path, std::move(model));
}

// For text that comes without a folder, so URIs naming other files are refused. `context` becomes
// the model's path and appears in log messages.
std::unique_ptr<Model> ModelLoader::ParseGltf(std::string_view text, std::string_view context)
{
    return Parse(text, context, std::nullopt);
}

// The model belongs to the current run's assets and the caller gets a plain pointer to it. The
// function passed to Get does the loading and returns null when the bytes or the glTF cannot be
// read.
const Model* ModelLoader::Load(std::string_view path)
{
    return RunContext::Current().Assets().Get<Model>(path, [](std::string_view resource) -> std::unique_ptr<Model> {
        auto bytes = Resources::LoadBytes(resource, { ".gltf", ".glb" });
        if (!bytes)
            return nullptr;
        // The folder is what stands before the last slash, "models/car" for "models/car/car.gltf".
        // Without a slash it is empty rather than null, which stands for the assets root.
        const std::size_t slash = resource.rfind('/');
        std::string folder(slash == std::string_view::npos ? std::string_view() : resource.substr(0, slash));
        return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), resource, std::move(folder));
    });
}

} // namespace engine
