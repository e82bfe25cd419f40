/*
 * Shows one entry of the creature history and carries out the player's changes to it. Setup stores
 * the entry's pointer and number, fills the texts, picks the traded or failed panel and loads the
 * photo. The click handlers that change the save first call Entry, which finds the pointer again
 * by number. Deleting takes two steps: the delete button only switches the panel, and the yes
 * button removes the entry, its photo file and the row itself.
 */
#include "phone/apps/creaturehistory/CreatureHistoryScreenRow.h"

#include "phone/buttons/BasicPhoneButton.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/RawImage.h"
#include "foundation/EnumUtils.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

namespace PhoneUI::CreatureHistory {

namespace {

// This helper and the three after it skip an empty reference, so a layout that lacks a part still
// works with the rest.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value)
{
    if (engine::ui::Text* target = text.Get())
        target->SetText(value);
}

void Show(const engine::Ref<engine::ui::CanvasGroup>& panel, bool shown)
{
    if (engine::ui::CanvasGroup* target = panel.Get())
        target->gameObject().SetActive(shown);
}

void ShowButton(const engine::Ref<BasicPhoneButton>& button, bool shown)
{
    if (BasicPhoneButton* target = button.Get())
        target->gameObject().SetActive(shown);
}

void Wire(const engine::Ref<BasicPhoneButton>& button, engine::Event<>::HandlerType handler)
{
    if (BasicPhoneButton* target = button.Get())
        target->OnClickEvent.Join(std::move(handler));
}

} // namespace

// Constructor and destructor are defined here, where Texture2D is a complete type, because the
// unique_ptr member needs that to delete the picture.
CreatureHistoryScreenRow::CreatureHistoryScreenRow() = default;

CreatureHistoryScreenRow::~CreatureHistoryScreenRow() = default;

void CreatureHistoryScreenRow::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // Both favourite buttons share one handler, which flips the saved flag; UpdateFavouriteButton
    // then shows the one that fits.
    Wire(_favouriteButtonOff, { this, &CreatureHistoryScreenRow::OnFavouriteClicked });
    Wire(_favouriteButtonOn, { this, &CreatureHistoryScreenRow::OnFavouriteClicked });
    Wire(_deleteButton, { this, &CreatureHistoryScreenRow::OnDeleteClicked });
    Wire(_deleteButtonYes, { this, &CreatureHistoryScreenRow::OnDeleteYesClicked });
    Wire(_deleteButtonNo, { this, &CreatureHistoryScreenRow::OnDeleteNoClicked });
    // Hidden until LoadPhoto has a picture. This has to run before Setup, or it would hide a photo
    // already loaded.
    if (engine::ui::RawImage* photo = _photoImage.Get())
        photo->gameObject().SetActive(false);
}

std::string CreatureHistoryScreenRow::CauseOfDeathKey(CreatureCauseOfDeath cause)
{
    std::string name = EnumName(cause);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return CAUSE_OF_DEATH_ROOT + name;
}

std::string CreatureHistoryScreenRow::AgeText(TimeSpan age)
{
    // Seconds are cut off, not rounded: 93780 seconds are 1563 minutes, which gives 1 day, 2 hours
    // and 3 minutes, "1d 2h 3m " with the space at the end. An age below one minute gives an empty
    // text.
    const auto minutes = static_cast<long long>(TotalSeconds(age) / 60.0);
    const long long days = minutes / (24 * 60);
    const long long hours = minutes / 60 % 24;
    const long long rest = minutes % 60;
    std::string text;
    if (days > 0)
        text += std::to_string(days) + "d ";
    if (hours > 0)
        text += std::to_string(hours) + "h ";
    if (rest > 0)
        text += std::to_string(rest) + "m ";
    return text;
}

// Refreshes _data as well as returning it, so callers may use _data after a non-null result. A
// pointer kept from an earlier call must not be used once any entry has been deleted.
PlayerCreatureHistoryData::CreatureHistory* CreatureHistoryScreenRow::Entry()
{
    _data = nullptr;
    PlayerData& data = PlayerData::Data();
    // The test of _entryIndex ends the loop at once for a row whose entry is deleted, since its
    // number is then -1.
    for (int i = 0; i < data.CreatureHistoryCount() && _entryIndex >= 0; ++i)
        if (PlayerCreatureHistoryData::CreatureHistory* entry = data.GetCreatureHistoryAtIndex(i); entry->Index() == _entryIndex)
            _data = entry;
    return _data;
}

void CreatureHistoryScreenRow::Setup(PlayerCreatureHistoryData::CreatureHistory& entry)
{
    _data = &entry;
    _entryIndex = entry.Index();
    char index[16];
    // Pads to three digits: 7 becomes "#007" and 1234 stays "#1234". The longest 32-bit number
    // needs 13 characters with the sign, the # and the closing zero, so 16 are enough.
    std::snprintf(index, sizeof(index), "#%03d", static_cast<int>(entry.Index()));
    SetText(_indexText, index);
    // Both panels are hidden first, so a second Setup with another entry leaves no panel of the
    // former one showing.
    Show(_panelStateTraded, false);
    Show(_panelStateFailed, false);
    // Any state other than TradedIn takes the failed branch.
    if (entry.State() == PlayerCreatureHistoryData::HistoryState::TradedIn) {
        if (engine::ui::CanvasGroup* panel = _panelStateTraded.Get())
            panel->SetAlpha(1);
        Show(_panelStateTraded, true);
        SetText(_ageText, AgeText(entry.Age()));
        SetText(_loveText, std::to_string(entry.Experience()));
        SetText(_generationText, std::to_string(entry.FamilyLineageLength()));
    } else {
        if (engine::ui::CanvasGroup* panel = _panelStateFailed.Get())
            panel->SetAlpha(1);
        Show(_panelStateFailed, true);
        // The cause the entry records, not one cause for every death.
        if (Localizer* cause = _causeOfDeathLocalizer.Get())
            cause->Text().SetKey(CauseOfDeathKey(entry.FailCause()));
    }
    SetState(State::Viewing);
    // Needs _entryIndex set above, as it looks the entry up again; LoadPhoto then works with the
    // _data this leaves behind.
    UpdateFavouriteButton();
    LoadPhoto();
}

void CreatureHistoryScreenRow::LoadPhoto()
{
    engine::ui::RawImage* image = _photoImage.Get();
    if (!_data || !image)
        return;
    // Hidden before the checks, so each early return below leaves no picture showing.
    image->gameObject().SetActive(false);
    if (_data->PhotoPath().empty())
        return;
    // Only a history photo inside the data folder is ever opened.
    const std::optional<std::filesystem::path> file = _data->PhotoFile();
    if (!file) {
        engine::Log::Warning("[CreatureHistoryScreenRow] Refusing the photo path outside the data folder: " + _data->PhotoPath());
        return;
    }
    const std::optional<std::string> bytes = engine::Resources::ReadFile(*file);
    if (!bytes)
        return;
    // Decoded into a local first: when LoadImage fails, _photo keeps what it held.
    auto photo = std::make_unique<engine::Texture2D>(1, 1);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    if (!photo->LoadImage(std::span<const std::uint8_t>(data, bytes->size())))
        return;
    _photo = std::move(photo);
    image->SetTexture(_photo.get());
    image->gameObject().SetActive(true);
}

void CreatureHistoryScreenRow::SetState(State state)
{
    _state = state;
    Show(_panelViewing, state == State::Viewing);
    Show(_panelDeleting, state == State::Deleting);
}

void CreatureHistoryScreenRow::UpdateFavouriteButton()
{
    // Entry must stand on the left: it refreshes _data, and a null result stops the test before
    // _data is read. A missing entry counts as no favourite.
    const bool favourite = Entry() && _data->IsFavourite();
    ShowButton(_favouriteButtonOff, !favourite);
    ShowButton(_favouriteButtonOn, favourite);
}

void CreatureHistoryScreenRow::OnFavouriteClicked()
{
    if (!Entry())
        return;
    // The flag is changed in the save's own entry and written out at once, before the buttons
    // follow.
    _data->SetFavourite(!_data->IsFavourite());
    PlayerData::Data().Save();
    UpdateFavouriteButton();
}

void CreatureHistoryScreenRow::OnDeleteClicked() { SetState(State::Deleting); }

void CreatureHistoryScreenRow::OnDeleteNoClicked() { SetState(State::Viewing); }

void CreatureHistoryScreenRow::OnDeleteYesClicked()
{
    if (!Entry())
        return;
    // The photo goes with its entry; a path outside the data folder is never touched.
    const std::optional<std::filesystem::path> file = _data->PhotoFile();
    if (!file && !_data->PhotoPath().empty())
        engine::Log::Warning("[CreatureHistoryScreenRow] Not deleting the photo path outside the data folder: " + _data->PhotoPath());
    // The file path was taken before this call because the entry, and with it _data, is not to be
    // read afterwards.
    PlayerData::Data().DeleteCreatureHistory(_data);
    _data = nullptr;
    // With the number cleared, Entry finds nothing, so a further click on this row changes no
    // other entry.
    _entryIndex = -1;
    if (file) {
        std::error_code error;
        // The error_code form reports a failure instead of throwing. A file that is already
        // missing is not an error, and a failed removal is only logged, as the entry is already
        // deleted.
        std::filesystem::remove(*file, error);
        if (error)
            engine::Log::Warning("[CreatureHistoryScreenRow] Could not delete the photo " + file->string() + ": " + error.message());
    }
    engine::Destroy(gameObject());
}

// Visits the layout references only; the entry, its number, the state and the photo are set at run
// time.
void CreatureHistoryScreenRow::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_panelViewing", _panelViewing);
    visitor.Field("_photoImage", _photoImage);
    visitor.Field("_indexText", _indexText);
    visitor.Field("_favouriteButtonOff", _favouriteButtonOff);
    visitor.Field("_favouriteButtonOn", _favouriteButtonOn);
    visitor.Field("_panelStateTraded", _panelStateTraded);
    visitor.Field("_ageText", _ageText);
    visitor.Field("_loveText", _loveText);
    visitor.Field("_generationText", _generationText);
    visitor.Field("_panelStateFailed", _panelStateFailed);
    visitor.Field("_causeOfDeathLocalizer", _causeOfDeathLocalizer);
    visitor.Field("_panelDeleting", _panelDeleting);
    visitor.Field("_deleteButton", _deleteButton);
    visitor.Field("_deleteButtonYes", _deleteButtonYes);
    visitor.Field("_deleteButtonNo", _deleteButtonNo);
}

} // namespace PhoneUI::CreatureHistory
