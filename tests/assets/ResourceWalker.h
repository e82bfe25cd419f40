#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Follows resource paths named by catalogues and object trees and collects every one that does not
// resolve to a file of its kind, so one failure lists all that is missing. Controllers and clips are
// followed into the clips and sprite frames they name; each path is checked once.
class ResourceWalker {
public:
    enum class Kind {
        Picture,       // a PNG
        Sprite,        // "Sheet#frame" (the frame must be in the sheet) or a whole picture
        Mesh,          // "Builtin/<shape>" or a model, optionally "#<mesh>"
        Material,
        SkinTexture,   // a device skin's material, read as the PNG at its path
        Texture,       // a picture or a render texture
        RenderTexture,
        AnimationClip,
        Controller,
        Timeline,
        Sound,
        Mixer,
        Template,
        Scene,
        Font,
        Video, // a video player's clip
        Unknown, // a path-like value of a field of no known kind: any file will do
    };

    // Checks a path named at `where` (used in the report).
    void Check(Kind kind, std::string_view path, std::string_view where);
    // Checks every resource path in the component fields, nested templates and placed models of an
    // object tree.
    void WalkObjectTree(const nlohmann::json& object, std::string_view where);
    // Notes a problem found by the caller.
    void AddMissing(std::string_view where, std::string_view why);

    // The kind of resource a serialised field holds, judged by its name and its component's type;
    // none for fields that hold no resource.
    static std::optional<Kind> KindOfField(std::string_view componentType, std::string_view fieldName);
    static std::string_view NameOf(Kind kind);

    const std::vector<std::string>& Missing() const { return _missing; }
    // One line per missing resource.
    std::string Report() const;

private:
    void WalkField(std::string_view componentType, std::string_view fieldName, const nlohmann::json& value, const std::string& where);
    void CheckSprite(const std::string& path, const std::string& where);
    void CheckMesh(const std::string& path, const std::string& where);
    void CheckController(const std::string& path, const std::string& where);
    void CheckClipJson(const nlohmann::json& clip, const std::string& where);
    bool Resolves(const std::string& path, Kind kind, const std::string& where);
    void Miss(const std::string& where, Kind kind, const std::string& path, const std::string& why);
    // The frame names of a sprite sheet, read once; none when the sidecar is missing or unreadable.
    const std::set<std::string>* SheetFrames(const std::string& sheet);

    std::set<std::pair<Kind, std::string>> _checked;
    std::map<std::string, std::optional<std::set<std::string>>> _sheets;
    std::vector<std::string> _missing;
};
