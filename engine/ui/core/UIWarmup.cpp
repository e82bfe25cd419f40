#include "engine/ui/core/UIWarmup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasBatch.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UISystem.h"
#include "engine/ui/widgets/RawImage.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace engine::ui {

namespace {

// The size of a stand-in for a graphic whose own rectangle is empty (laid out only once shown).
constexpr float SMALLEST_SIDE = 32;

// The frame a warm-up last drew in.
RunLocal<std::optional<std::uint64_t>> lastTurn;
RunLocal<std::uint64_t> drawsMade;

// Hands the camera the parts of one batch, wherever its graphics are.
class WarmupRenderer final : public Renderer {
public:
    void Build(const CanvasDrawList& list)
    {
        _batch.Build(list);
        _bounds = _batch.mesh().bounds().Transformed(_batch.canvasToWorld());
    }

    Bounds bounds() const override { return _bounds; }

    void CollectDraws(const Camera&, std::vector<DrawItem>& draws) override
    {
        for (std::size_t i = 0; i < _batch.parts().size(); ++i) {
            DrawItem item;
            item.mesh = &_batch.mesh();
            item.subMesh = static_cast<int>(i);
            item.material = _batch.parts()[i].material;
            item.mainTexture = _batch.parts()[i].texture;
            item.objectToWorld = _batch.canvasToWorld();
            draws.push_back(item);
        }
    }

private:
    CanvasBatch _batch;
    Bounds _bounds;
};

} // namespace

std::vector<UIWarmup::StandIn> UIWarmup::StandIns(const std::vector<Graphic*>& graphics, Forms forms)
{
    std::vector<StandIn> standIns;
    std::vector<std::tuple<Material*, Texture*, bool>> drawn;
    for (Graphic* graphic : graphics) {
        const std::tuple<Material*, Texture*, bool> key { graphic->material(), graphic->mainTexture(), graphic->color().a < 1 };
        if (std::find(drawn.begin(), drawn.end(), key) != drawn.end())
            continue;
        drawn.push_back(key);
        standIns.push_back({ Ref<Graphic>(*graphic), 1 });
        if (forms == Forms::AsShownAndFading)
            standIns.push_back({ Ref<Graphic>(*graphic), 0.5f });
    }
    return standIns;
}

void UIWarmup::Draw(std::span<const StandIn> standIns, Canvas& canvas, Camera& camera, RenderTexture* target)
{
    if (!Graphics::HasContext())
        return;
    ++*drawsMade;
    // A plain quad stands in for each graphic, at its place and size: the graphic may draw nothing yet.
    GameObject& holder = GameObject::Create("[UI] Warm-up Stand-ins", canvas.transform());
    holder.SetActive(false);
    CanvasDrawList list;
    list.canvas = Ref<Canvas>(canvas);
    for (const StandIn& standIn : standIns) {
        Graphic* graphic = standIn.like.Get();
        if (!graphic)
            continue;
        auto& quad = GameObject::Create("Stand-in", holder.transform()).AddComponent<RawImage>();
        quad.SetMaterial(graphic->material());
        quad.SetTexture(graphic->mainTexture());
        // Its colour, opaque or half transparent as the graphic is (never invisible: a graphic that
        // fades in from nothing blends as any translucent one does).
        const glm::vec4 colour = graphic->color();
        quad.SetColor({ colour.r, colour.g, colour.b, colour.a < 1 ? 0.5f : 1.0f });
        const RectTransform& shape = graphic->rectTransform();
        quad.rectTransform().SetPivot(shape.pivot());
        quad.rectTransform().SetSizeDelta({ std::max(shape.rect().width, SMALLEST_SIDE), std::max(shape.rect().height, SMALLEST_SIDE) });
        quad.Rebuild();
        list.items.push_back({ Ref<Graphic>(quad), graphic->transform().localToWorldMatrix(), standIn.alpha, std::nullopt });
    }
    GameObject* object = nullptr;
    if (!list.items.empty()) {
        object = &GameObject::Create("[UI] Warm-up");
        object->SetLayer(canvas.rootCanvas().gameObject().layer());
        object->AddComponent<WarmupRenderer>().Build(list);
    }
    RenderTexture* own = camera.targetTexture();
    camera.SetTargetTexture(target);
    camera.Render();
    camera.SetTargetTexture(own);
    // Out of every camera's sight at once: the objects themselves go at the end of the frame.
    if (object) {
        object->SetActive(false);
        Destroy(*object);
    }
    Destroy(holder);
}

void UIWarmup::DrawOverlay(std::span<const StandIn> standIns, Canvas& canvas, RenderTexture& target)
{
    if (!Graphics::HasContext())
        return;
    // As the UI's overlay camera draws them, the whole screen at one world unit per pixel, whatever
    // the picture's size.
    const int width = std::max(1, Screen::width());
    const int height = std::max(1, Screen::height());
    GameObject& object = GameObject::Create("[UI] Warm-up Camera");
    auto& camera = object.AddComponent<Camera>();
    camera.SetEnabled(false);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(static_cast<float>(height) * 0.5f);
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(4000);
    camera.SetClearFlags(CameraClearFlags::Nothing);
    camera.SetCullingMask(1u << static_cast<unsigned>(canvas.rootCanvas().gameObject().layer()));
    object.transform().SetPosition({ static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, -2000 });
    Draw(standIns, canvas, camera, &target);
    object.SetActive(false);
    Destroy(object);
}

std::unique_ptr<RenderTexture> UIWarmup::ScreenPicture()
{
    // The variants are made for the picture's kind, not its size: an eighth of the screen's sides.
    return std::make_unique<RenderTexture>(std::max(1, Screen::width() / 8), std::max(1, Screen::height() / 8), 24);
}

bool UIWarmup::TakeTurn(std::uint64_t earliestFrame)
{
    const std::uint64_t frame = Time::FrameCount();
    std::optional<std::uint64_t>& last = *lastTurn;
    if (frame < earliestFrame || last == frame)
        return false;
    last = frame;
    return true;
}

std::uint64_t UIWarmup::DrawsMade() { return *drawsMade; }

} // namespace engine::ui
