/*
 * Starts a worker thread in the constructor that creates the folder, writes the PNG and then
 * raises the done flag.
 */
#include "engine/render/PngWriteJob.h"

#include "engine/render/PngCodec.h"

#include <system_error>

namespace engine {

PngWriteJob::PngWriteJob(Image image, std::filesystem::path path)
    : _image(std::move(image))
    , _path(std::move(path))
    , _thread([this] { Run(); })
{
}

PngWriteJob::~PngWriteJob()
{
    if (_thread.joinable())
        _thread.join();
}

void PngWriteJob::Run()
{
    // A folder that can't be created makes the write below fail, and that failure is the one
    // reported.
    std::error_code ignored;
    if (_path.has_parent_path())
        std::filesystem::create_directories(_path.parent_path(), ignored);
    _succeeded = PngCodec::WriteFile(_path, _image, &_error);
    // Frees the pixels early, as the job may live on until its result is read.
    _image = Image();
    // Stored last: the release pairs with the acquire in IsDone, so a caller that sees true also
    // sees the result and the error text.
    _done.store(true, std::memory_order_release);
}

} // namespace engine
