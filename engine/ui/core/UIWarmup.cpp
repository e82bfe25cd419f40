#include "engine/ui/core/UIWarmup.h"

#include "engine/core/GameObject.h"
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
#include <utility>

namespace engine::ui {

namespace {

// The size of a stand-in for a graphic whose own rectangle is empty (laid out only once shown).
constexpr float SMALLEST_SIDE = 32;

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

void UIWarmup::Draw(const std::vector<Graphic*>& graphics, Canvas& canvas, Camera& camera, RenderTexture* target)
{
    if (!Graphics::HasContext())
        return;
    // A plain quad stands in for the graphics of each material and texture, at the first one's place
    // and size: a graphic may draw nothing yet (a text without its line, characters still hidden).
    GameObject& standIns = GameObject::Create("[UI] Warm-up Stand-ins", canvas.transform());
    standIns.SetActive(false);
    CanvasDrawList list;
    list.canvas = Ref<Canvas>(canvas);
    std::vector<std::pair<Material*, Texture*>> drawn;
    for (Graphic* graphic : graphics) {
        const std::pair<Material*, Texture*> key { graphic->material(), graphic->mainTexture() };
        if (std::find(drawn.begin(), drawn.end(), key) != drawn.end())
            continue;
        drawn.push_back(key);
        auto& standIn = GameObject::Create("Stand-in", standIns.transform()).AddComponent<RawImage>();
        standIn.SetMaterial(key.first);
        standIn.SetTexture(key.second);
        const RectTransform& shape = graphic->rectTransform();
        standIn.rectTransform().SetPivot(shape.pivot());
        standIn.rectTransform().SetSizeDelta({ std::max(shape.rect().width, SMALLEST_SIDE), std::max(shape.rect().height, SMALLEST_SIDE) });
        standIn.Rebuild();
        for (float alpha : { 1.0f, 0.5f })
            list.items.push_back({ Ref<Graphic>(standIn), graphic->transform().localToWorldMatrix(), alpha, std::nullopt });
    }
    GameObject& object = GameObject::Create("[UI] Warm-up");
    object.SetLayer(canvas.rootCanvas().gameObject().layer());
    auto& renderer = object.AddComponent<WarmupRenderer>();
    renderer.Build(list);
    RenderTexture* own = camera.targetTexture();
    camera.SetTargetTexture(target);
    camera.Render();
    camera.SetTargetTexture(own);
    // Out of every camera's sight at once: the objects themselves go at the end of the frame.
    object.SetActive(false);
    Destroy(object);
    Destroy(standIns);
}

void UIWarmup::DrawOverlay(const std::vector<Graphic*>& graphics, Canvas& canvas)
{
    if (!Graphics::HasContext())
        return;
    // As the UI's overlay camera draws them: one world unit per screen pixel.
    const int width = std::max(1, Screen::width());
    const int height = std::max(1, Screen::height());
    RenderTexture picture(width, height, 24);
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
    Draw(graphics, canvas, camera, &picture);
    object.SetActive(false);
    Destroy(object);
}

} // namespace engine::ui
