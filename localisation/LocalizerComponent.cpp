// The scene-component half of Localizer; the static lookups are in Localizer.cpp.

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerAlignmentProcessor.h"
#include "localisation/LocalizerAudioProcessor.h"
#include "localisation/LocalizerEnumNames.h"
#include "localisation/LocalizerFontProcessor.h"
#include "localisation/LocalizerListProcessor.h"
#include "localisation/LocalizerMaterialProcessor.h"
#include "localisation/LocalizerMeshProcessor.h"
#include "localisation/LocalizerSpriteProcessor.h"
#include "localisation/LocalizerTemplateProcessor.h"
#include "localisation/LocalizerTextProcessor.h"
#include "localisation/LocalizerTextureProcessor.h"
#include "localisation/LocalizerVideoProcessor.h"

using namespace Brackle::Localisation;

// Creates every processor up front, so GetProcessor() and Fields() can use these members without a
// null check.
Localizer::Localizer()
    : _text(std::make_unique<LocalizerTextProcessor>())
    , _font(std::make_unique<LocalizerFontProcessor>())
    , _texture(std::make_unique<LocalizerTextureProcessor>())
    , _sprite(std::make_unique<LocalizerSpriteProcessor>())
    , _material(std::make_unique<LocalizerMaterialProcessor>())
    , _mesh(std::make_unique<LocalizerMeshProcessor>())
    , _audio(std::make_unique<LocalizerAudioProcessor>())
    , _video(std::make_unique<LocalizerVideoProcessor>())
    , _list(std::make_unique<LocalizerListProcessor>())
    , _alignment(std::make_unique<LocalizerAlignmentProcessor>())
    , _template(std::make_unique<LocalizerTemplateProcessor>())
{
}

// Defined here, where the processor headers are included, because unique_ptr needs the complete
// type to delete its object.
Localizer::~Localizer() = default;

// Collects the processors on the first call and reuses the list afterwards. The order is that of
// LocalizerEnumNames::ProcessorTypes(), so Text runs first and Template last. The pointers are
// borrowed from the unique_ptr members, which must not be replaced once the list is built.
const std::vector<LocalizerProcessor*>& Localizer::Processors()
{
    if (!_processorsBuilt) {
        _processorsBuilt = true;
        for (ProcessorType type : LocalizerEnumNames::ProcessorTypes()) {
            if (LocalizerProcessor* processor = GetProcessor(type))
                _processors.push_back(processor);
        }
    }
    return _processors;
}

// A type that matches no case drops out of the switch, is logged and gives null, which
// Processors() leaves out of its list.
LocalizerProcessor* Localizer::GetProcessor(ProcessorType type) const
{
    switch (type) {
    case ProcessorType::Text: return _text.get();
    case ProcessorType::Font: return _font.get();
    case ProcessorType::Texture: return _texture.get();
    case ProcessorType::Sprite: return _sprite.get();
    case ProcessorType::Material: return _material.get();
    case ProcessorType::Mesh: return _mesh.get();
    case ProcessorType::Audio: return _audio.get();
    case ProcessorType::Video: return _video.get();
    case ProcessorType::List: return _list.get();
    case ProcessorType::Alignment: return _alignment.get();
    case ProcessorType::Template: return _template.get();
    }
    engine::Log::Error("[Localizer] Processor '" + LocalizerEnumNames::NameOf(type) + "' has not been configured.");
    return nullptr;
}

// Holds plain pointers that do not keep a component alive, so the list is rebuilt before each
// pass. That also picks up components added since and drops those waiting to be destroyed.
void Localizer::GenerateComponentsCache()
{
    _componentsCache.clear();
    for (const auto& component : gameObject().Components()) {
        if (!component->IsDestroyRequested())
            _componentsCache.emplace_back(component.get());
    }
}

void Localizer::InitProcessors()
{
    GenerateComponentsCache();
    for (LocalizerProcessor* processor : Processors())
        processor->Start(*this);
}

// Needs InitProcessors() to have run first: Start() is handed this Localizer, whereas Execute() is
// given nothing.
void Localizer::UpdateLocalisation()
{
    GenerateComponentsCache();
    for (LocalizerProcessor* processor : Processors())
        processor->Execute();
}

void Localizer::DestroyProcessors()
{
    for (LocalizerProcessor* processor : Processors())
        processor->Destroy();
}

void Localizer::OnLanguageChanged() { UpdateLocalisation(); }

void Localizer::Awake()
{
    GenerateComponentsCache();
    InitProcessors();
}

void Localizer::Start()
{
    // Language changes are heard only from here on, so the update below catches up with any made
    // since Awake().
    OnLanguageChangedInternalEvent.Join({ this, &Localizer::OnLanguageChanged });
    _listening = true;
    UpdateLocalisation();
}

void Localizer::OnDestroy()
{
    // An object destroyed before its Start() never joined the event, so there is nothing to leave.
    // Leave() names the same object and method as Join().
    if (_listening) {
        OnLanguageChangedInternalEvent.Leave({ this, &Localizer::OnLanguageChanged });
        _listening = false;
    }
    DestroyProcessors();
}

// Visits the existing processors in place instead of replacing them, which keeps the pointers
// cached by Processors() valid.
void Localizer::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_text", *_text);
    visitor.Field("_font", *_font);
    visitor.Field("_texture", *_texture);
    visitor.Field("_sprite", *_sprite);
    visitor.Field("_material", *_material);
    visitor.Field("_mesh", *_mesh);
    visitor.Field("_audio", *_audio);
    visitor.Field("_video", *_video);
    visitor.Field("_list", *_list);
    visitor.Field("_alignment", *_alignment);
    visitor.Field("_template", *_template);
}
