/*
 * Decodes a video on a worker thread and hands timed RGBA frames to the player through a bounded
 * queue. Run opens the file, feeds packets to the decoder, converts what comes out and sleeps
 * while the queue is full; TakeFrame removes due frames and wakes it. The queue, status, error
 * text, size and stop flag are shared under _mutex, and _changed signals changes in both
 * directions. Status goes from Opening to Ready with the first queued frame, then to Ended, or to
 * Failed on an error.
 */
#include "engine/render/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <cstring>
#include <memory>

namespace engine {

namespace {

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// FFmpeg's free functions take the address of a pointer and null it; here that is just the
// parameter's own copy. sws_freeContext takes the plain pointer.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

} // namespace

VideoDecoder::VideoDecoder(std::filesystem::path file)
    : _file(std::move(file))
{
    // FFmpeg's own messages would go to the terminal; failures reach the player as errors instead.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    // Started last, once the members the worker uses are initialised.
    _worker = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder()
{
    {
        // Set under the lock: otherwise the worker could test the flag, miss the notification and
        // then sleep for good. The join waits out any FFmpeg call in progress, since the flag is
        // looked at between packets and when a frame is queued.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

VideoDecoder::Status VideoDecoder::status() const
{
    std::lock_guard lock(_mutex);
    return _status;
}

std::string VideoDecoder::error() const
{
    std::lock_guard lock(_mutex);
    return _error;
}

int VideoDecoder::width() const
{
    std::lock_guard lock(_mutex);
    return _width;
}

int VideoDecoder::height() const
{
    std::lock_guard lock(_mutex);
    return _height;
}

bool VideoDecoder::Drained() const
{
    std::lock_guard lock(_mutex);
    // An empty queue while Ready just means the worker is behind, so that does not count. Frames
    // queued before a failure can still be taken first.
    return _queue.empty() && (_status == Status::Ended || _status == Status::Failed);
}

std::optional<VideoDecoder::Frame> VideoDecoder::TakeFrame(double time, std::chrono::milliseconds wait)
{
    std::unique_lock lock(_mutex);
    // A fixed deadline, so repeated wake-ups cannot stretch the total wait.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::optional<Frame> due;
    for (;;) {
        // With frames at 0, 0.04 and 0.08 and a time of 0.05, the first is dropped, the second
        // becomes `due` and the third stays queued.
        while (!_queue.empty() && _queue.front().time <= time) {
            due = std::move(_queue.front());
            _queue.pop_front();
        }
        // Taking frames may have made room, so a worker waiting on a full queue is woken before
        // this thread sleeps.
        _changed.notify_all();
        // A queued frame still to come means the frame standing at `time` has been taken already.
        const bool standing = !_queue.empty() || (due && due->time + due->duration > time);
        if (standing || _status != Status::Ready || _stopping)
            break;
        if (_changed.wait_until(lock, deadline) == std::cv_status::timeout)
            break;
    }
    return due;
}

void VideoDecoder::WaitUntilOpened(std::chrono::milliseconds wait)
{
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, wait, [&] { return _status != Status::Opening || _stopping; });
}

// Takes _mutex itself, so it must not be called with the lock held.
void VideoDecoder::Fail(std::string message)
{
    std::lock_guard lock(_mutex);
    _status = Status::Failed;
    _error = std::move(message);
    _changed.notify_all();
}

void VideoDecoder::Run()
{
    AVFormatContext* rawFormat = nullptr;
    if (int code = avformat_open_input(&rawFormat, _file.string().c_str(), nullptr, nullptr); code < 0)
        return Fail("Cannot open \"" + _file.string() + "\": " + AvError(code));
    // Owned from here on; a failed open leaves nothing to close.
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (int code = avformat_find_stream_info(format.get(), nullptr); code < 0)
        return Fail("Cannot read the streams of \"" + _file.string() + "\": " + AvError(code));
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return Fail("\"" + _file.string() + "\" holds no video stream that can be decoded");
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    const AVStream* video = format->streams[stream];
    if (int code = avcodec_parameters_to_context(decoder.get(), video->codecpar); code < 0)
        return Fail("Bad codec parameters in \"" + _file.string() + "\": " + AvError(code));
    // One decoding thread: the worker is already off the frame thread, and frames stay in order.
    decoder->thread_count = 1;
    if (int code = avcodec_open2(decoder.get(), codec, nullptr); code < 0)
        return Fail("Cannot open the " + std::string(codec->name) + " decoder: " + AvError(code));

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    const double timeBase = av_q2d(video->time_base);
    double nextTime = 0;
    // At 25 frames a second this is 0.04 s; streams that state no average rate count as 30.
    const double frameStep = video->avg_frame_rate.num > 0 ? 1.0 / av_q2d(video->avg_frame_rate) : 1.0 / 30.0;

    // Converts a decoded frame, queues it and waits while the queue is full; false when stopping.
    auto deliver = [&]() -> bool {
        const int width = frame->width;
        const int height = frame->height;
        if (width <= 0 || height <= 0) {
            Fail("A frame without pixels in \"" + _file.string() + "\"");
            return false;
        }
        // The call reuses the old context or frees it and makes another, so ownership is released
        // to it and the result taken back. Source and target sizes are equal, so just the pixel
        // format changes.
        scaler.reset(sws_getCachedContext(scaler.release(), width, height, static_cast<AVPixelFormat>(frame->format), width, height,
            AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr));
        if (!scaler) {
            Fail("Cannot convert the frames of \"" + _file.string() + "\" to RGBA");
            return false;
        }
        Frame out;
        const std::int64_t stamp = frame->best_effort_timestamp;
        // Times count from the stream's start: with a time base of 1/90000, a start of 9000 and a
        // stamp of 12600, the frame is due at 0.04 s. A frame without a stamp follows the previous
        // one by frameStep.
        out.time = stamp != AV_NOPTS_VALUE ? (stamp - (video->start_time != AV_NOPTS_VALUE ? video->start_time : 0)) * timeBase : nextTime;
        nextTime = out.time + frameStep;
        out.duration = frameStep;
        const int stride = width * 4;
        out.rgba.resize(static_cast<std::size_t>(stride) * height);
        // Written from the last row up: the engine keeps images bottom row first.
        std::uint8_t* planes[4] = { out.rgba.data() + static_cast<std::size_t>(stride) * (height - 1), nullptr, nullptr, nullptr };
        int strides[4] = { -stride, 0, 0, 0 };
        sws_scale(scaler.get(), frame->data, frame->linesize, 0, height, planes, strides);

        // Locked only after the conversion, so the frame thread is not held up by it.
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _stopping || _queue.size() < QUEUE_LENGTH; });
        if (_stopping)
            return false;
        // Set under the same lock as Ready, so whoever sees Ready also gets a real size.
        _width = width;
        _height = height;
        _queue.push_back(std::move(out));
        if (_status == Status::Opening)
            _status = Status::Ready;
        _changed.notify_all();
        return true;
    };
    // Empties the decoder and returns the code that ended the loop: EAGAIN when it wants more
    // packets, EOF when it is flushed, AVERROR_EXIT when deliver refused a frame. In that last
    // case Run must return at once, or a Failed status could be overwritten with Ended.
    auto receive = [&]() -> int {
        for (;;) {
            int code = avcodec_receive_frame(decoder.get(), frame.get());
            if (code < 0)
                return code;
            bool go = deliver();
            av_frame_unref(frame.get());
            if (!go)
                return AVERROR_EXIT;
        }
    };

    for (;;) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping)
                return;
        }
        int code = av_read_frame(format.get(), packet.get());
        if (code == AVERROR_EOF)
            break;
        if (code < 0)
            return Fail("Cannot read \"" + _file.string() + "\": " + AvError(code));
        if (packet->stream_index != stream) {
            av_packet_unref(packet.get());
            continue;
        }
        code = avcodec_send_packet(decoder.get(), packet.get());
        // The decoder keeps its own reference to the data, so the packet can be emptied for the
        // next read.
        av_packet_unref(packet.get());
        if (code < 0 && code != AVERROR(EAGAIN))
            return Fail("Cannot decode \"" + _file.string() + "\": " + AvError(code));
        code = receive();
        if (code == AVERROR_EXIT)
            return;
        if (code < 0 && code != AVERROR(EAGAIN) && code != AVERROR_EOF)
            return Fail("Cannot decode \"" + _file.string() + "\": " + AvError(code));
    }
    // A null packet starts draining: frames the decoder held back for reordering come out now.
    avcodec_send_packet(decoder.get(), nullptr);
    if (receive() == AVERROR_EXIT)
        return;
    std::lock_guard lock(_mutex);
    // Still Opening here means that not one frame was queued, which counts as a failure rather
    // than an empty clip.
    if (_status == Status::Opening) {
        _status = Status::Failed;
        _error = "\"" + _file.string() + "\" holds no frame that could be decoded";
    } else {
        _status = Status::Ended;
    }
    _changed.notify_all();
}

} // namespace engine
