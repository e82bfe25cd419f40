#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Decodes the video stream of one file with FFmpeg on a thread of its own, a few frames ahead of the
// player, into RGBA pixels in the engine's row order (bottom row first). The frame thread only takes
// finished frames; opening, demuxing, decoding and scaling all happen on the worker.
class VideoDecoder {
public:
    enum class Status { Opening, Ready, Ended, Failed };

    struct Frame {
        double time = 0;     // seconds from the clip's start
        double duration = 0; // how long it stands
        std::vector<std::uint8_t> rgba;
    };

    // Starts the worker at once.
    explicit VideoDecoder(std::filesystem::path file);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Ready once the first frame is decoded (the size is known from then on); Ended once the last
    // frame is decoded; Failed with error() when the file cannot be opened or decoded.
    Status status() const;
    std::string error() const;
    int width() const;
    int height() const;

    // The latest decoded frame due at `time` (later than the one taken before), dropping older ones;
    // nothing when none is due yet. When the worker has not yet decoded the frame that stands at
    // `time`, it is waited for, at most `wait`.
    std::optional<Frame> TakeFrame(double time, std::chrono::milliseconds wait);
    // Waits at most `wait` while the file is being opened (until Ready, Ended or Failed).
    void WaitUntilOpened(std::chrono::milliseconds wait);
    // True once every frame has been decoded and taken.
    bool Drained() const;

private:
    static constexpr std::size_t QUEUE_LENGTH = 6;

    void Run();
    void Fail(std::string message);

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Frame> _queue;
    Status _status = Status::Opening;
    std::string _error;
    int _width = 0;
    int _height = 0;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace engine
