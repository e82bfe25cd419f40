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
    // Whether the last share put its file where the player finds it; a sheet that hands the file to the
    // system keeps it.
    virtual bool LastFileKept() const { return true; }

    // The current run's sheet: the desktop's unless replaced.
    static ShareSheet& Current();
    static void Use(std::unique_ptr<ShareSheet> sheet);
};

// A desktop's sharing: the file is copied into the user's pictures folder (a new name, never over
// another file) and the text put on the clipboard, for the player to paste wherever they share.
class DesktopShareSheet final : public ShareSheet {
public:
    void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text) override;
    // False when the last share's copy into the pictures folder failed.
    bool LastFileKept() const override { return !_lastCopy.empty(); }

    // $XDG_PICTURES_DIR, else ~/Pictures.
    static std::filesystem::path PicturesFolder();
    // Where the last share copied its file ("" when it could not).
    const std::filesystem::path& LastCopy() const { return _lastCopy; }

private:
    std::filesystem::path _lastCopy;
};

} // namespace engine::input
