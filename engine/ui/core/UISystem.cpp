/*
 * Runs the UI's work for a frame: BeforeRender updates the canvases and, when there is a graphics
 * context, builds their batches. UpdateCanvases places the root canvases, settles layout, walks
 * each hierarchy into flat draw lists and sorts them. BuildBatches turns each list into the batch
 * of the same index and files it under a layer, and EnsureRenderers provides a renderer object for
 * each layer in use and a camera for overlays. _drawLists, _batches and _batchLayers match by
 * index, so sorting has to be finished before batches are built.
 */
#include "engine/ui/core/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasBatch.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UILayerRenderer.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/EnabledLayoutGroups.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The axis-aligned bounds, in `space`'s local coordinates, of a rectangle of `element`.
Rect BoundsIn(const RectTransform& element, const Rect& rect, const Transform& space)
{
    glm::mat4 toSpace = space.worldToLocalMatrix() * element.transform().localToWorldMatrix();
    glm::vec2 low { 1e30f };
    glm::vec2 high { -1e30f };
    // All four corners are needed, since under rotation any of them may be the extreme one. A 2 by
    // 2 square about the origin turned by 45 degrees gets bounds from about -1.41 to 1.41 on both
    // axes.
    for (glm::vec2 corner : { rect.min(), glm::vec2(rect.xMin(), rect.yMax()), rect.max(), glm::vec2(rect.xMax(), rect.yMin()) }) {
        glm::vec2 point = glm::vec2(toSpace * glm::vec4(corner, 0, 1));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

// Asks each enabled layout group under one of `roots` whether its children changed. (Which group
// asks first does not matter: a change only queues its layout, and queued layouts run outer first.)
void CheckLayoutGroups(const std::vector<Canvas*>& roots)
{
    const std::vector<Ref<LayoutGroup>>& groups = EnabledLayoutGroups();
    // By index: a check only queues a layout, but the list is the enabling code's.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        LayoutGroup* group = groups[i].Get();
        if (!group || !group->isActiveAndEnabled())
            continue;
        // Climbs from the group's own object upwards and stops at the first match, so a group is
        // checked at most once; one with no listed root above it is not polled.
        for (const Transform* at = &group->transform(); at; at = at->parent()) {
            const GameObject* object = &at->gameObject();
            if (std::any_of(roots.begin(), roots.end(), [object](const Canvas* root) { return &root->gameObject() == object; })) {
                group->CheckForChanges();
                break;
            }
        }
    }
}

} // namespace

UISystem& UISystem::Instance() { return Runtime::Current().System<UISystem>(); }

// Tests for a runtime before asking it and may return null, so callers check the result as
// UILayerRenderer does.
UISystem* UISystem::Find() { return Runtime::Exists() ? Runtime::Current().GetSystem<UISystem>() : nullptr; }

UISystem::UISystem() = default;

UISystem::~UISystem() = default;

// Adding a canvas twice has no effect. There is no matching removal here: ActiveCanvases drops
// references whose canvas is gone.
void UISystem::AddCanvas(Canvas& canvas)
{
    Ref<Canvas> reference(canvas);
    if (std::find(_canvases.begin(), _canvases.end(), reference) == _canvases.end())
        _canvases.push_back(reference);
}

// A root already waiting is not queued again, so several changes before the queue is taken cost
// one entry.
void UISystem::QueueLayout(RectTransform& root)
{
    // Ids name one object for its whole life: no need to resolve the queued references.
    const ObjectId id = root.Id();
    if (std::none_of(_layoutQueue.begin(), _layoutQueue.end(), [id](const Ref<RectTransform>& queued) { return queued.Id() == id; }))
        _layoutQueue.emplace_back(root);
}

// Leaves an empty queue behind, so roots queued while the caller works through the result wait for
// the next take instead of altering the list being read.
std::vector<Ref<RectTransform>> UISystem::TakeLayoutQueue() { return std::exchange(_layoutQueue, {}); }

std::vector<Canvas*> UISystem::ActiveCanvases()
{
    // Dropping dead references first is what lets the loop below use Get() without a null test.
    std::erase_if(_canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    std::vector<Canvas*> active;
    for (const auto& reference : _canvases) {
        Canvas* canvas = reference.Get();
        // Nested canvases are left out because Walk reaches them from their root; listing them too
        // would draw them twice.
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            active.push_back(canvas);
    }
    return active;
}

void UISystem::UpdateCanvases()
{
    std::vector<Canvas*> roots = ActiveCanvases();
    for (Canvas* canvas : roots) {
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            scaler->Handle();
        canvas->UpdateScreenPlacement();
    }
    // Layout changes are noticed by polling, since children come and go without telling their parents.
    CheckLayoutGroups(roots);
    // Has to run before the walk, which rebuilds graphics and records matrices and clip
    // rectangles; a later layout would leave those out of date for this frame.
    LayoutRebuilder::RebuildQueued();

    _drawLists.clear();
    for (Canvas* canvas : roots)
        Walk(*canvas);
    SortDrawLists(_drawLists);
}

void UISystem::SortDrawLists(std::vector<CanvasDrawList>& lists)
{
    // Each list's key is worked out once: whether its canvas's root draws as an overlay takes a walk
    // up the hierarchy, too dear to repeat in every comparison.
    struct Key {
        bool overlay;
        int sortingOrder;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        Canvas* canvas = lists[i].canvas.Get();
        // A list whose canvas is gone sorts with the non-overlay ones.
        const bool overlay = canvas && canvas->rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay;
        keys.push_back({ overlay, lists[i].sortingOrder, i });
    }
    // The index breaks ties, so the order is the stable one.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.overlay != b.overlay)
            return !a.overlay; // world and camera canvases first; overlays end on top
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        return a.index < b.index;
    });
    // If each key still sits at its own index, the sort changed nothing and the lists need not be
    // moved.
    bool inOrder = true;
    for (std::size_t i = 0; i < keys.size() && inOrder; ++i)
        inOrder = keys[i].index == i;
    if (inOrder)
        return;
    std::vector<CanvasDrawList> sorted;
    sorted.reserve(lists.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(lists[key.index]));
    lists = std::move(sorted);
}

// Flattens one hierarchy depth first, a parent's graphics before its children's. The list index,
// clip and alpha are passed by value, so a change made at one object reaches its descendants but
// not its siblings; depth is a member and keeps counting across the whole root, nested canvases
// included.
void UISystem::Walk(Canvas& root)
{
    static constexpr std::size_t NO_LIST = static_cast<std::size_t>(-1);
    struct Visitor {
        UISystem& system;
        int depth = 0;

        void Visit(GameObject& object, std::size_t listIndex, std::optional<Rect> clip, float alpha)
        {
            if (!object.activeSelf())
                return;
            const ComponentSummary* summary = ComponentKinds::SummaryOf(object);
            ComponentSummary unplaced; // an object without a RectTransform keeps no summary
            if (!summary) {
                unplaced.Refresh(object);
                summary = &unplaced;
            }
            const auto& entries = summary->entries();
            // The blocks below depend on their order: the canvas picks the list, groups set the
            // alpha, masks narrow the clip, and the graphics then use all three. A mask or group
            // thus also affects graphics on its own object.
            const std::uint32_t present = summary->kinds();
            if (present & KIND_CANVAS) {
                for (const ComponentSummary::Entry& entry : entries) {
                    if (!(entry.kinds & KIND_CANVAS))
                        continue;
                    auto* canvas = static_cast<Canvas*>(entry.component);
                    if (!canvas->enabled())
                        return; // a disabled canvas hides its subtree
                    // The root opens the first list because none exists yet; a nested canvas
                    // without its own sorting adds to the list it is in.
                    if (canvas->overrideSorting() || listIndex == NO_LIST) {
                        CanvasDrawList list;
                        list.canvas = Ref<Canvas>(*canvas);
                        list.sortingOrder = canvas->sortingOrder();
                        system._drawLists.push_back(std::move(list));
                        // Kept as an index, since a canvas further down may grow _drawLists and
                        // move its elements.
                        listIndex = system._drawLists.size() - 1;
                        // The clip was measured in the outer canvas's space, so masks above do not
                        // carry over into the new list.
                        clip.reset();
                    }
                }
            }
            if (present & KIND_CANVAS_GROUP) {
                for (const ComponentSummary::Entry& entry : entries) {
                    if (!(entry.kinds & KIND_CANVAS_GROUP) || !entry.component->enabled())
                        continue;
                    auto* group = static_cast<CanvasGroup*>(entry.component);
                    // A group at 0.5 under one at 0.8 gives 0.4; if it ignores its parents, 0.5.
                    alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
                }
            }
            if (present & KIND_RECT_MASK) {
                for (const ComponentSummary::Entry& entry : entries) {
                    if (!(entry.kinds & KIND_RECT_MASK) || !entry.component->enabled())
                        continue;
                    auto* mask = static_cast<RectMask2D*>(entry.component);
                    // The index is valid here: the walk starts at an object with a canvas, which
                    // either opens a list or ends the walk.
                    Canvas* drawing = system._drawLists[listIndex].canvas.Get();
                    auto* element = ComponentKinds::Find<RectTransform>(object, KIND_RECT_TRANSFORM);
                    if (!drawing || !element)
                        continue;
                    // Clips are upright rectangles in the drawing canvas's space, so a rotated
                    // mask clips to the box around it.
                    Rect bounds = BoundsIn(*element, mask->ClipRectLocal(), drawing->transform());
                    clip = clip ? clip->Intersection(bounds) : bounds;
                }
            }
            if (present & KIND_GRAPHIC) {
                for (const ComponentSummary::Entry& entry : entries) {
                    if (!(entry.kinds & KIND_GRAPHIC) || !entry.component->enabled())
                        continue;
                    auto* graphic = static_cast<Graphic*>(entry.component);
                    graphic->RebuildIfNeeded();
                    graphic->_depth = depth++;
                    CanvasDrawItem item;
                    item.graphic = Ref<Graphic>(*graphic);
                    item.localToWorld = object.transform().localToWorldMatrix();
                    item.alpha = alpha;
                    item.clip = clip;
                    system._drawLists[listIndex].items.push_back(std::move(item));
                }
            }
            for (const auto& child : object.transform().Children())
                Visit(*child, listIndex, clip, alpha);
        }
    };
    // Alpha from groups above the canvas still applies to it.
    float alpha = 1;
    if (const Transform* parent = root.transform().parent())
        alpha = CanvasGroup::EffectiveAlpha(parent->gameObject());
    Visitor visitor { *this };
    visitor.Visit(root.gameObject(), NO_LIST, std::nullopt, alpha);
}

void UISystem::BeforeRender()
{
    UpdateCanvases();
    // Layout, graphics and draw lists are brought up to date even without a graphics context; only
    // the batches wait for one.
    if (GraphicsContext::Current())
        BuildBatches();
}

void UISystem::BuildBatches()
{
    while (_batches.size() < _drawLists.size())
        _batches.push_back(std::make_unique<CanvasBatch>());
    // After the loop this can only shrink the vector, so no null batch is added. Batches at
    // surviving indices are reused from the previous build.
    _batches.resize(_drawLists.size());
    _batchLayers.resize(_drawLists.size());
    for (std::size_t i = 0; i < _drawLists.size(); ++i) {
        _batches[i]->Build(_drawLists[i]);
        Canvas* canvas = _drawLists[i].canvas.Get();
        Canvas* root = canvas ? &canvas->rootCanvas() : nullptr;
        // Counting a missing root as overlay also keeps the layer lookup below from dereferencing
        // null.
        bool overlay = !root || root->renderMode() == RenderMode::ScreenSpaceOverlay
            || (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->EventCamera());
        _batchLayers[i] = overlay ? UILayerRenderer::OVERLAY_LAYER : root->gameObject().layer();
    }
    EnsureRenderers();
}

// Keeps the sorted order, which UILayerRenderer turns into the stacking of overlays. The pointers
// stay owned by _batches, and a later BuildBatches may free them.
std::vector<CanvasBatch*> UISystem::BatchesForLayer(int layer)
{
    std::vector<CanvasBatch*> result;
    for (std::size_t i = 0; i < _batches.size() && i < _batchLayers.size(); ++i)
        if (_batchLayers[i] == layer)
            result.push_back(_batches[i].get());
    return result;
}

bool UISystem::IsOverlayCamera(const Camera& camera) const { return _overlayCamera.Get() == &camera.gameObject(); }

void UISystem::EnsureRenderers()
{
    // The search below dereferences each entry, so dead ones go first. Renderers of layers no
    // longer in use stay and simply find no batches.
    std::erase_if(_layerRenderers, [](const Ref<GameObject>& object) { return !object; });
    for (int layer : _batchLayers) {
        bool present = std::any_of(
            _layerRenderers.begin(), _layerRenderers.end(), [layer](const Ref<GameObject>& object) { return object->layer() == layer; });
        if (present)
            continue;
        GameObject& object = GameObject::Create("[UI] Canvas Renderer " + std::to_string(layer));
        object.SetLayer(layer);
        object.AddComponent<UILayerRenderer>();
        DontDestroyOnLoad(object);
        // Added at once, so a layer that occurs again in _batchLayers finds this renderer and gets
        // no second one.
        _layerRenderers.emplace_back(object);
    }
    bool overlays = std::find(_batchLayers.begin(), _batchLayers.end(), UILayerRenderer::OVERLAY_LAYER) != _batchLayers.end();
    if (!overlays)
        return;
    GameObject* cameraObject = _overlayCamera.Get();
    if (!cameraObject) {
        cameraObject = &GameObject::Create("[UI] Overlay Camera");
        auto& camera = cameraObject->AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetClearFlags(CameraClearFlags::Depth);
        camera.SetCullingMask(1u << UILayerRenderer::OVERLAY_LAYER);
        // Drawn after every other camera.
        camera.SetDepth(1e9f);
        camera.SetNearClipPlane(0.1f);
        camera.SetFarClipPlane(4000);
        DontDestroyOnLoad(*cameraObject);
        _overlayCamera = Ref<GameObject>(*cameraObject);
    }
    // One world unit per screen pixel, origin at the bottom left of the screen.
    auto* camera = cameraObject->GetComponent<Camera>();
    // The scene's depth is cleared away only for overlay materials that look at depth.
    bool needsDepth = false;
    for (std::size_t i = 0; i < _batches.size() && i < _batchLayers.size(); ++i)
        needsDepth = needsDepth || (_batchLayers[i] == UILayerRenderer::OVERLAY_LAYER && _batches[i]->NeedsDepth());
    camera->SetClearFlags(needsDepth ? CameraClearFlags::Depth : CameraClearFlags::Nothing);
    // Size and placement are set on each call, so the camera follows a resized screen. At 1920 by
    // 1080 the half height is 540 and the centre (960, 540), so the view spans y from 0 to 1080.
    auto width = static_cast<float>(Screen::width());
    auto height = static_cast<float>(Screen::height());
    camera->SetOrthographicSize(height * 0.5f);
    cameraObject->transform().SetPosition({ width * 0.5f, height * 0.5f, -2000 });
    cameraObject->transform().SetRotation({ 1, 0, 0, 0 });
}

} // namespace engine::ui
