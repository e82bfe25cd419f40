#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine::input {

// The system's share sheet: one file, a subject and a text; it returns at once without a result.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text) = 0;

    // The current run's sheet: the desktop's unless replaced.
    static ShareSheet& Current();
    static void Use(std::unique_ptr<ShareSheet> sheet);
};

// A desktop's sharing: the file is copied into the user's pictures folder (a new name, never over
// another file) and the text put on the clipboard, for the player to paste wherever they share.
class DesktopShareSheet final : public ShareSheet {
public:
    void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text) override;

    // $XDG_PICTURES_DIR, else ~/Pictures.
    static std::filesystem::path PicturesFolder();
    // Where the last share copied its file ("" when it could not).
    const std::filesystem::path& LastCopy() const { return _lastCopy; }

private:
    std::filesystem::path _lastCopy;
};

} // namespace engine::input
