/*
 * Makes a UI graphic wobble by displacing its vertices each time its mesh is built. Update marks
 * the graphic dirty at the chosen rate, and the rebuild that follows brings the mesh to
 * ModifyMesh, which applies the offsets. The global switch is shared by all instances; each
 * listens for its change while enabled, so graphics are redrawn at once when it flips.
 */
#include "foundation/sequencing/UIGraphicBoil.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/VertexHelper.h"

namespace {

float EngineTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

} // namespace

bool UIGraphicBoil::IsEnabledGlobal() { return *_isEnabledGlobal; }

void UIGraphicBoil::SetIsEnabledGlobal(bool enabled)
{
    *_isEnabledGlobal = enabled;
    // Raised even when the value stays the same, and every enabled effect then rebuilds, so
    // callers should compare first.
    if (OnEnabledGlobalChangedEvent.HasListeners())
        OnEnabledGlobalChangedEvent.Raise();
}

bool UIGraphicBoil::IsActive() const { return *_isEnabledGlobal || ignoreGlobalEnabled; }

void UIGraphicBoil::OnEnable()
{
    BaseMeshEffect::OnEnable();
    OnEnabledGlobalChangedEvent.Join(engine::Handler<>(this, &UIGraphicBoil::OnGlobalChanged));
}

void UIGraphicBoil::OnDisable()
{
    BaseMeshEffect::OnDisable();
    // A handler built from the same object and method as in OnEnable identifies the subscription
    // to remove.
    OnEnabledGlobalChangedEvent.Leave(engine::Handler<>(this, &UIGraphicBoil::OnGlobalChanged));
}

// Rebuilds without asking IsActive: after the switch goes off, one more rebuild is needed to bring
// the vertices back to their undisturbed places.
void UIGraphicBoil::OnGlobalChanged() { MarkForRebuild(); }

void UIGraphicBoil::MarkForRebuild()
{
    if (engine::ui::Graphic* target = graphic())
        target->SetAllDirty();
}

void UIGraphicBoil::Update()
{
    // The rate check also keeps the division below away from zero.
    if (!IsActive() || framesPerSecond <= 0)
        return;
    float now = EngineTime();
    if (now - _previousBoilTime >= 1.f / static_cast<float>(framesPerSecond)) {
        MarkForRebuild();
        if (OnJitterEvent.HasListeners())
            OnJitterEvent.Raise();
        _previousBoilTime = now;
    }
}

void UIGraphicBoil::ModifyMesh(engine::ui::VertexHelper& mesh)
{
    if (!IsActive())
        return;
    glm::vec3 object = transform().position();
    float time = EngineTime();
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (auto& vertex : mesh.Vertices()) {
        const glm::vec3& p = vertex.position;
        float sum = (((((p.x + p.y) + p.z) + time) + object.x) + object.y) + object.z;
        // Truncated toward zero; 64 bits so that a long-running game cannot overflow the cast.
        auto seed = static_cast<std::int64_t>(static_cast<double>(sum) * 1000.0);
        // Reseeding per vertex makes the offset depend on the sum alone, so vertices at the same
        // position move together and shared corners stay joined. A sum of 12.3456 gives seed
        // 12345; a negative seed wraps into the unsigned range.
        _generator.seed(static_cast<std::uint32_t>(seed));
        // Maps 0..1 onto -distance..distance: with distance 1, a draw of 0.25 gives -0.5. The x
        // draw must stay before the y draw to keep the same pattern for a seed.
        float dx = -distance + 2.f * distance * unit(_generator);
        float dy = -distance + 2.f * distance * unit(_generator);
        vertex.position += glm::vec3(dx, dy, 0.f);
    }
}

void UIGraphicBoil::Fields(engine::FieldVisitor& visitor)
{
    BaseMeshEffect::Fields(visitor);
    visitor.Field("framesPerSecond", framesPerSecond);
    visitor.Field("distance", distance);
    visitor.Field("ignoreGlobalEnabled", ignoreGlobalEnabled);
}
