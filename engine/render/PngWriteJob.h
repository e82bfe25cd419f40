#pragma once

#include "engine/render/Image.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace engine {

// Encodes an image as PNG and writes it to a file on a thread of its own, so that the frame loop only
// polls IsDone. The result is read once done; destroying the job waits for its thread.
class PngWriteJob {
public:
    PngWriteJob(Image image, std::filesystem::path path);
    ~PngWriteJob();
    PngWriteJob(const PngWriteJob&) = delete;
    PngWriteJob& operator=(const PngWriteJob&) = delete;

    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // Valid once IsDone.
    bool Succeeded() const { return _succeeded; }
    const std::string& Error() const { return _error; }
    const std::filesystem::path& Path() const { return _path; }

private:
    void Run();

    Image _image;
    std::filesystem::path _path;
    bool _succeeded = false;
    std::string _error;
    std::atomic<bool> _done { false };
    std::thread _thread;
};

} // namespace engine
