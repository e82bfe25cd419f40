/*
 * Builds and shows one egg of the carousel, and holds the shader that greys a locked one. Setup
 * does the main work: it reads the player's unlock, finds the catalogue record, makes the picture
 * inside the holder and, for a locked egg, switches on the lock and repaints the picture's
 * sprites. SetSelected and SetDeselected then only move the holder. The recolour shader is found
 * by name, so RegisterShader has to run before a locked egg is set up.
 */
#include "screens/eggselect/EggSelectScreenEgg.h"

#include "data/catalogues/EggDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/core/CanvasGroup.h"
#include "pet/creature/EggView.h"

namespace {

// The picture's shape in one colour: the colour's own channels, the picture's alpha.
const char* const RECOLOR_FRAGMENT = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = vec4(_Color.rgb, texture(_MainTex, v_uv).a * _Color.a * v_color.a); }
)";

} // namespace

// Constructor and destructor are defined here, where Material.h is included: the unique_ptr member
// needs the complete type to delete it, and the header only has forward declarations.
EggSelectScreenEgg::EggSelectScreenEgg() = default;

EggSelectScreenEgg::~EggSelectScreenEgg() = default;

void EggSelectScreenEgg::RegisterShader()
{
    engine::ShaderSource recolor;
    recolor.vertex = engine::BuiltinShaders::FoggedVertex();
    recolor.fragment = RECOLOR_FRAGMENT;
    // Alpha blending without depth writes keeps the see-through edges of a picture from hiding
    // what is drawn behind them, and with culling off a mirrored picture is still drawn.
    recolor.state.blend = engine::BlendMode::Alpha;
    recolor.state.depthWrite = false;
    recolor.state.cull = engine::CullMode::Off;
    recolor.renderQueue = engine::RENDER_QUEUE_TRANSPARENT;
    recolor.properties = {
        { "_MainTex", engine::ShaderPropertyType::Texture, glm::vec4(0), "white" },
        { "_Color", engine::ShaderPropertyType::Color, glm::vec4(1), "white" },
    };
    engine::ShaderRegistry::Register(RECOLOR_SHADER, recolor);
}

void EggSelectScreenEgg::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
}

EggView* EggSelectScreenEgg::View() const { return _eggView.Get(); }

void EggSelectScreenEgg::Setup(::EggID id)
{
    gameObject().SetName("[Egg] " + EnumName(id));
    _id = id == ::EggID::None ? ::EggID::Unknown : id;
    if (engine::GameObject* lock = _lockedPanel.Get())
        lock->SetActive(false);
    _isUnlocked = PlayerData::Data().IsEggUnlocked(id);
    const EggDatabase* eggs = EggDatabase::Instance();
    _properties = eggs ? eggs->GetEgg(_id) : nullptr;

    engine::GameObject* container = _container.Get();
    // Without a record or a holder no picture is made, and View() stays null for a fresh entry.
    if (_properties && container) {
        if (EggView* view = EggView::InstantiateTemplate(*_properties, container->transform())) {
            view->transform().SetAsFirstSibling();
            view->PlayAnimation(EggView::Animation::Idle);
            _eggView = engine::Ref<EggView>(view);
        }
    }
    // An unlocked egg is finished here: its sprites keep their own materials and no grey one is
    // made.
    if (_isUnlocked)
        return;
    if (engine::GameObject* lock = _lockedPanel.Get())
        lock->SetActive(true);
    EggView* view = _eggView.Get();
    if (!view)
        return;
    _lockedMaterial = std::make_unique<engine::Material>(RECOLOR_SHADER);
    _lockedMaterial->SetColor("_Color", LOCKED_COLOR);
    // The sprites get a bare pointer while the entry keeps ownership, so the material must not be
    // released while they still draw with it.
    for (engine::SpriteRenderer* sprite : view->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetSharedMaterial(_lockedMaterial.get());
}

// The position is set outright and not added to, so repeated calls do no harm. With an offset of 5
// the holder stands at 5 or at -5, ten units apart.
void EggSelectScreenEgg::SetSelected()
{
    if (engine::GameObject* container = _container.Get())
        container->transform().SetLocalPosition({ 0, SELECTED_OFFSET, 0 });
}

void EggSelectScreenEgg::SetDeselected()
{
    if (engine::GameObject* container = _container.Get())
        container->transform().SetLocalPosition({ 0, -SELECTED_OFFSET, 0 });
}

void EggSelectScreenEgg::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_container", _container);
    visitor.Field("_lockedPanel", _lockedPanel);
}
