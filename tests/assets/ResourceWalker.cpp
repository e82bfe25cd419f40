/*
 * Checks that the resource paths named in JSON object trees lead to files, and gathers a line of
 * text for each one that does not instead of stopping at the first. WalkObjectTree goes down the
 * objects and hands component fields to WalkField, which picks a kind and calls Check. Check drops
 * repeated paths, then either looks for a file by its extension or goes on to read contents:
 * sprites look into their sheet, meshes into their model, and controllers and clips lead back to
 * Check. The checked paths and the sheets stay with the walker, so later trees share them.
 */
#include "tests/assets/ResourceWalker.h"

#include "engine/render/MeshBuilder.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

// Resolves passes these to Resources::Locate and also prints them in its message. A kind added to
// the enum without a case here falls through to the wide list at the end.
std::vector<std::string> ExtensionsOf(ResourceWalker::Kind kind)
{
    using Kind = ResourceWalker::Kind;
    switch (kind) {
    case Kind::Picture:
    case Kind::Sprite:
    case Kind::SkinTexture: return { ".png" };
    case Kind::Mesh: return { ".gltf", ".glb" };
    case Kind::Material: return { ".material.json" };
    case Kind::Texture: return { ".png", ".rendertexture.json" };
    case Kind::RenderTexture: return { ".rendertexture.json" };
    case Kind::AnimationClip: return { ".clip.json" };
    case Kind::Controller: return { ".controller.json" };
    case Kind::Timeline: return { ".timeline.json" };
    case Kind::Sound: return { ".wav", ".ogg" };
    case Kind::Mixer: return { ".mixer.json" };
    case Kind::Template: return { ".template.json" };
    case Kind::Scene: return { ".scene.json" };
    case Kind::Font: return { ".ttf", ".otf", ".json" };
    case Kind::Video: return { ".apng", ".mp4", ".webm", ".mkv", ".avi", ".ogv" };
    case Kind::Unknown: break;
    }
    // Unknown ends here: its field gave no hint of a kind, so a file with any one of these endings
    // counts as found.
    return { ".png", ".gltf", ".glb", ".material.json", ".rendertexture.json", ".clip.json", ".controller.json", ".timeline.json", ".wav",
        ".ogg", ".mixer.json", ".template.json", ".scene.json", ".json", ".txt", ".csv", ".bytes", ".ttf", ".otf" };
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so the parameter is unsigned
    // char; a non-ASCII byte held in a signed char would be negative.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Gives nullopt both for a file that cannot be opened and for text that is not JSON. A returned
// value may still be an array or a number, so callers test its shape before reading members.
std::optional<json> ReadJson(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    // The false turns off exceptions; a parse error then comes back as a discarded value.
    json value = json::parse(stream, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

// A value that names a resource by itself: a relative path whose first folder exists in the assets.
bool LooksLikeResourcePath(const std::string& value)
{
    // For "Pets/cat" the folder Pets must exist under the root, so a text such as "and/or" is
    // normally no path. A leading slash is refused because it would leave an empty folder name,
    // and that would test the root itself.
    auto slash = value.find('/');
    if (slash == std::string::npos || slash == 0 || !engine::Resources::IsSafePath(value))
        return false;
    std::error_code error;
    // The overload with an error_code returns false when the folder cannot be examined, where the
    // other one would throw.
    return std::filesystem::is_directory(engine::Resources::Root() / value.substr(0, slash), error);
}

} // namespace

// Miss puts these words into its lines. The views point at string literals, so they stay valid for
// the whole run.
std::string_view ResourceWalker::NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Picture: return "picture";
    case Kind::Sprite: return "sprite";
    case Kind::Mesh: return "mesh";
    case Kind::Material: return "material";
    case Kind::SkinTexture: return "skin texture";
    case Kind::Texture: return "texture";
    case Kind::RenderTexture: return "render texture";
    case Kind::AnimationClip: return "animation clip";
    case Kind::Controller: return "animator controller";
    case Kind::Timeline: return "timeline";
    case Kind::Sound: return "sound";
    case Kind::Mixer: return "audio mixer";
    case Kind::Template: return "template";
    case Kind::Scene: return "scene";
    case Kind::Font: return "font";
    case Kind::Video: return "video clip";
    case Kind::Unknown: break;
    }
    return "resource";
}

// The first match wins, so the order of the tests is part of the rule: a name holding both
// "sprite" and "material" is a sprite. Both names are lowered first, so every word compared here
// must be in lower case.
std::optional<ResourceWalker::Kind> ResourceWalker::KindOfField(std::string_view componentType, std::string_view fieldName)
{
    const std::string name = Lower(fieldName);
    const std::string type = Lower(componentType);
    if (Has(name, "sprite"))
        return Kind::Sprite;
    if (Has(name, "mesh"))
        return Kind::Mesh;
    if (Has(name, "material"))
        return Kind::Material;
    if (Has(name, "controller"))
        return Kind::Controller;
    // Has to come before the general "clip" test, which would take this field for an animation
    // clip.
    if (type == "videoplayer" && name == "_clip")
        return Kind::Video;
    if (Has(name, "timeline") || Has(name, "playable") || (type == "playabledirector" && name == "_asset"))
        return Kind::Timeline;
    // A name such as "_mixerGroup" is turned away here, matches nothing further down and so has no
    // kind.
    if (Has(name, "mixer") && !Has(name, "group"))
        return Kind::Mixer;
    if (Has(name, "template") || Has(name, "prefab"))
        return Kind::Template;
    // The whole chain of || is the condition of the ?:. A "_clip" on an AudioSource is a sound,
    // while on an Animator it is an animation clip.
    if (Has(name, "clip"))
        return Has(type, "audio") || Has(type, "sound") || Has(type, "music") || Has(name, "audio") ? Kind::Sound : Kind::AnimationClip;
    if (Has(name, "sound") || Has(name, "sfx") || Has(name, "audio"))
        return Kind::Sound;
    // Must stay ahead of the plain "texture" test, which these names also match and which would
    // accept a .png as well.
    if (Has(name, "rendertexture") || Has(name, "targettexture"))
        return Kind::RenderTexture;
    if (Has(name, "texture"))
        return Kind::Texture;
    if (Has(name, "font"))
        return Kind::Font;
    return std::nullopt;
}

// Does not look for duplicates; Check has to filter them out before it comes to this.
void ResourceWalker::Miss(const std::string& where, Kind kind, const std::string& path, const std::string& why)
{
    _missing.push_back(where + ": " + std::string(NameOf(kind)) + " \"" + path + "\" " + why);
}

// Records the miss itself, so a caller that gets false just returns and must not report the path
// again.
bool ResourceWalker::Resolves(const std::string& path, Kind kind, const std::string& where)
{
    std::vector<std::string> extensions = ExtensionsOf(kind);
    if (engine::Resources::Locate(path, extensions))
        return true;
    std::string tried;
    // The separator goes in only once there is text before it, so a mesh reads ".gltf or .glb".
    for (const auto& extension : extensions)
        tried += (tried.empty() ? "" : " or ") + extension;
    Miss(where, kind, path, "has no file (" + tried + ")");
    return false;
}

void ResourceWalker::Check(Kind kind, std::string_view pathView, std::string_view whereView)
{
    std::string path(pathView);
    std::string where(whereView);
    // Tested before the path is remembered, so every place that holds an empty path gets its own
    // line.
    if (path.empty()) {
        Miss(where, kind, path, "is empty");
        return;
    }
    // Kind and path form the key together, so one path asked for as two kinds is checked for both.
    // It is remembered before the outcome is known: a bad path is reported only for the first
    // place that named it.
    if (!_checked.emplace(kind, path).second)
        return;
    if (!engine::Resources::IsSafePath(path)) {
        Miss(where, kind, path, "is not a resource path");
        return;
    }
    switch (kind) {
    case Kind::Sprite: CheckSprite(path, where); return;
    case Kind::Mesh: CheckMesh(path, where); return;
    case Kind::Controller: CheckController(path, where); return;
    case Kind::AnimationClip:
        if (Resolves(path, kind, where)) {
            // Resolves has just found this path with the same single extension, which is why the
            // result is dereferenced untested. If clips gain a second extension, this list must
            // follow.
            auto clip = ReadJson(*engine::Resources::Locate(path, { ".clip.json" }));
            if (!clip || !clip->is_object())
                Miss(where, kind, path, "is not a JSON object");
            else
                CheckClipJson(*clip, "clip " + path);
        }
        return;
    // For the other kinds it is enough that the file exists; its contents are not opened.
    default: Resolves(path, kind, where);
    }
}

// The pointer leads into _sheets. A std::map does not move its entries when others are added, so
// it stays good as long as the walker does.
const std::set<std::string>* ResourceWalker::SheetFrames(const std::string& sheet)
{
    auto found = _sheets.find(sheet);
    if (found == _sheets.end()) {
        std::optional<std::set<std::string>> frames;
        if (auto file = engine::Resources::Locate(sheet, { ".sheet.json" })) {
            auto side = ReadJson(*file);
            // An empty frames array still gives a set, so its sprites are reported as naming an
            // unknown frame and not as having no readable sheet.
            if (side && side->is_object() && side->contains("frames") && (*side)["frames"].is_array()) {
                frames.emplace();
                for (const auto& frame : (*side)["frames"])
                    if (frame.is_object() && frame.contains("name") && frame["name"].is_string())
                        frames->insert(frame["name"].get<std::string>());
            }
        }
        // A failed read is stored too, as an empty optional, so a bad sheet is not opened again
        // for each of its frames.
        found = _sheets.emplace(sheet, std::move(frames)).first;
    }
    return found->second ? &*found->second : nullptr;
}

void ResourceWalker::CheckSprite(const std::string& path, const std::string& where)
{
    auto hash = path.find('#');
    // "Pets/cat#idle" splits into the sheet "Pets/cat" and the frame "idle". Without a '#', hash
    // is npos and substr takes the whole path.
    std::string sheet = path.substr(0, hash);
    // A whole picture is done once its file is found. A missing picture also ends here, so its
    // sheet does not add a second line.
    if (!Resolves(sheet, Kind::Sprite, where) || hash == std::string::npos)
        return;
    std::string frame = path.substr(hash + 1);
    const std::set<std::string>* frames = SheetFrames(sheet);
    if (!frames)
        Miss(where, Kind::Sprite, path, "has no readable sheet (.sheet.json)");
    else if (!frames->contains(frame))
        Miss(where, Kind::Sprite, path, "names a frame the sheet does not have");
}

void ResourceWalker::CheckMesh(const std::string& path, const std::string& where)
{
    constexpr std::string_view BUILTIN = "Builtin/";
    // "Builtin/Cube" asks MeshBuilder for "Cube" and looks for no file.
    if (path.starts_with(BUILTIN)) {
        if (!engine::MeshBuilder::Builtin(std::string_view(path).substr(BUILTIN.size())))
            Miss(where, Kind::Mesh, path, "is not a built-in mesh");
        return;
    }
    auto hash = path.find('#');
    std::string model = path.substr(0, hash);
    if (!Resolves(model, Kind::Mesh, where) || hash == std::string::npos)
        return;
    // Resolves may have matched a .glb, so this looks again for the text form alone.
    auto file = engine::Resources::Locate(model, { ".gltf" });
    if (!file)
        return; // a binary model: its mesh names are not read here
    auto doc = ReadJson(*file);
    std::string mesh = path.substr(hash + 1);
    bool found = false;
    // A model that cannot be parsed, or has no meshes array, leaves found false and is reported
    // like one that lacks the mesh.
    if (doc && doc->contains("meshes") && (*doc)["meshes"].is_array())
        for (const auto& entry : (*doc)["meshes"])
            found = found || (entry.is_object() && entry.value("name", "") == mesh);
    if (!found)
        Miss(where, Kind::Mesh, path, "names a mesh the model does not have");
}

void ResourceWalker::CheckController(const std::string& path, const std::string& where)
{
    if (!Resolves(path, Kind::Controller, where))
        return;
    auto controller = ReadJson(*engine::Resources::Locate(path, { ".controller.json" }));
    if (!controller || !controller->is_object()) {
        Miss(where, Kind::Controller, path, "is not a JSON object");
        return;
    }
    // The empty default lets a controller without layers pass. The loop runs over a copy, which
    // lives until the loop ends.
    for (const auto& layer : controller->value("layers", json::array())) {
        if (!layer.is_object())
            continue;
        for (const auto& state : layer.value("states", json::array())) {
            if (!state.is_object() || !state.contains("clip"))
                continue;
            std::string at = "controller " + path + " state \"" + state.value("name", "") + "\"";
            const json& clip = state["clip"];
            // A clip named by path goes through Check, so states that share it have it read once.
            // A clip written inside the state has no path to remember and is walked directly.
            if (clip.is_string())
                Check(Kind::AnimationClip, clip.get<std::string>(), at);
            else if (clip.is_object())
                CheckClipJson(clip, at);
        }
    }
}

void ResourceWalker::CheckClipJson(const json& clip, const std::string& where)
{
    for (const auto& track : clip.value("sprites", json::array())) {
        if (!track.is_object())
            continue;
        std::string sheet = track.value("sheet", "");
        for (const auto& key : track.value("keys", json::array())) {
            std::string keySheet = sheet;
            std::string frame;
            // With the track's sheet "Pets/cat", the key [0, "idle"] becomes "Pets/cat#idle",
            // while [0, "Pets/dog", "run"] brings its own sheet and becomes "Pets/dog#run". The
            // first element is not read. A key of an unexpected shape keeps the track's sheet and
            // an empty frame.
            if (key.is_array() && key.size() == 2 && key[1].is_string()) {
                frame = key[1].get<std::string>();
            } else if (key.is_array() && key.size() == 3 && key[1].is_string() && key[2].is_string()) {
                keySheet = key[1].get<std::string>();
                frame = key[2].get<std::string>();
            } else if (key.is_object()) {
                keySheet = key.value("sheet", sheet);
                frame = key.value("frame", "");
            }
            // Reported here, while the frame name is at hand to show in the line.
            if (keySheet.empty()) {
                Miss(where, Kind::Sprite, frame, "has no sheet");
                continue;
            }
            // Without a frame the '#' is left off, so the sheet is checked as a whole picture.
            Check(Kind::Sprite, frame.empty() ? keySheet : keySheet + "#" + frame, where);
        }
    }
}

void ResourceWalker::WalkField(std::string_view componentType, std::string_view fieldName, const json& value, const std::string& where)
{
    if (value.is_array()) {
        // Elements keep the field's own name, so each string in a "_sprites" array is judged as a
        // sprite.
        for (const auto& element : value)
            WalkField(componentType, fieldName, element, where);
        return;
    }
    if (value.is_object()) {
        // An object with a ref is left alone, whatever else it holds.
        if (value.contains("ref"))
            return;
        // Nested members are judged by their own key; the outer field's name lives on only in
        // where.
        for (const auto& [key, nested] : value.items())
            WalkField(componentType, key, nested, where + "." + key);
        return;
    }
    if (!value.is_string())
        return;
    const std::string text = value.get<std::string>();
    if (text.empty() || text.front() == '#')
        return; // no asset, or a live object's id
    std::optional<Kind> kind = KindOfField(componentType, fieldName);
    // Sound keys ("ui_next") share field names with sound files; only paths are files.
    if (kind == Kind::Sound && text.find('/') == std::string::npos)
        return;
    // With a known kind the text is checked even if it has no slash. Without one it must first
    // look like a path, or ordinary wording would be reported as missing.
    if (kind)
        Check(*kind, text, where);
    else if (LooksLikeResourcePath(text))
        Check(Kind::Unknown, text, where);
}

void ResourceWalker::WalkObjectTree(const json& object, std::string_view whereView)
{
    if (!object.is_object())
        return;
    // Names pile up on the way down: a child "Pet" under "Main" is reported as "Main/Pet", and an
    // object without a name as "?".
    std::string where = std::string(whereView) + "/" + object.value("name", std::string("?"));
    // Only the template's file is looked for; the objects inside it are not walked from here.
    if (auto found = object.find("template"); found != object.end() && found->is_string())
        Check(Kind::Template, found->get<std::string>(), where);
    if (auto found = object.find("model"); found != object.end() && found->is_string())
        Check(Kind::Mesh, found->get<std::string>(), where + " model");
    for (const auto& component : object.value("components", json::array())) {
        if (!component.is_object())
            continue;
        std::string type = component.value("type", "");
        if (auto fields = component.find("fields"); fields != component.end() && fields->is_object())
            for (const auto& [name, value] : fields->items())
                WalkField(type, name, value, where + " " + type + "." + name);
    }
    for (const auto& child : object.value("children", json::array()))
        WalkObjectTree(child, where);
}

// Adds to the same list as Miss, so the line shows up in Report and counts in its total.
void ResourceWalker::AddMissing(std::string_view where, std::string_view why)
{
    _missing.push_back(std::string(where) + ": " + std::string(why));
}

std::string ResourceWalker::Report() const
{
    std::ostringstream out;
    out << _missing.size() << " resources are missing:\n";
    for (const auto& line : _missing)
        out << "  " << line << "\n";
    return out.str();
}
