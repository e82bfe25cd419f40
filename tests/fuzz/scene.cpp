// Scene and template files as the scene loader reads them, with every engine and game component
// type registered: a scene's "objects" list or a template's single tree. Malformed entries are
// logged and skipped; what is read dumps in the template format and reads back as the same dump.
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "app/RegisterGameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectDump.h"
#include "engine/scene/ObjectReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<engine::GameObject>> Read(const nlohmann::json& json)
{
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    engine::ObjectReader reader("fuzz.scene.json");
    if (auto objects = json.find("objects"); json.is_object() && objects != json.end() && objects->is_array()) {
        for (const auto& entry : *objects)
            if (auto root = reader.Read(entry))
                roots.push_back(std::move(root));
    } else if (auto root = reader.Read(json)) {
        roots.push_back(std::move(root));
    }
    reader.ReadFields();
    return roots;
}

// A rotation as it acts: a quaternion too long for a float to normalise becomes all zeros when
// read, which rotates as the identity does and is read back as the identity.
nlohmann::ordered_json AsRotation(const nlohmann::ordered_json& quaternion)
{
    const bool zero = quaternion.is_array()
        && std::all_of(quaternion.begin(), quaternion.end(), [](const auto& v) { return v.is_number() && v.template get<double>() == 0; });
    return zero ? nlohmann::ordered_json::array({ 0.0, 0.0, 0.0, 1.0 }) : quaternion;
}

// The same dump, numbers within float rounding (rotations are normalised as they are read).
bool SameDump(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b)
{
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        return x == y || std::abs(x - y) <= 1e-5 * std::max({ 1.0, std::abs(x), std::abs(y) });
    }
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key())
                return false;
            const bool rotation = ia.key() == "rotationQuat";
            if (!SameDump(rotation ? AsRotation(*ia) : *ia, rotation ? AsRotation(*ib) : *ib))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameDump(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzRun();
    RegisterGameTypes();
    WireGameRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    for (const auto& root : Read(json)) {
        const auto dump = engine::DumpObject(*root);
        auto again = Read(nlohmann::json::parse(dump.dump()));
        FuzzCheck(again.size() == 1, "a dumped tree reads back");
        const auto redump = engine::DumpObject(*again.front());
        const bool same = SameDump(redump, dump);
        if (!same)
            std::fprintf(stderr, "dump:\n%s\nread back:\n%s\n", dump.dump(1).c_str(), redump.dump(1).c_str());
        FuzzCheck(same, "a dumped tree reads back as the same dump");
    }
    return 0;
}
