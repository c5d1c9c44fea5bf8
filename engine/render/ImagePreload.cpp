#include "engine/render/ImagePreload.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

// One worker decodes the images in the order they were asked for: at the launch the title's sheet
// comes first and decodes while the rest of the launch runs; the shared sheets after it are for
// later screens. An image a frame needs before the worker has come to it is decoded by that frame
// at once, not after the ones queued before it. One worker takes the processor from under the
// frames for at most one decode at a time.
//
// The worker is never joined: a run that ends while it decodes an image nobody needs any more does
// not wait for it (the preloader lives until the process ends, and the worker with it).
class Preloader {
public:
    bool enabled = false;

    void ask(const std::string& fullPath) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (entries_.count(fullPath)) return;
        entries_[fullPath];
        queue_.push_back(fullPath);
        if (!workerStarted_) {
            std::thread([this] { work(); }).detach();
            workerStarted_ = true;
        }
        changed_.notify_all();
    }

    // Waits while the image is being decoded; an image still queued is decoded by the caller at
    // once rather than after the ones before it.
    bool take(const std::string& fullPath, std::optional<DecodedImage>& image) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto found = entries_.find(fullPath);
        if (found == entries_.end()) return false;
        if (found->second.state == State::Queued) {
            std::erase(queue_, fullPath);
            entries_.erase(found);
            // The frame decodes it; the worker starts nothing new meanwhile, so as not to slow it.
            ++framesDecoding_;
            lock.unlock();
            std::string error;
            image = decodeImageFileQuietly(fullPath, error);
            if (!image) ENGINE_LOG_ERROR("ImageFile", "%s", error.c_str());
            lock.lock();
            --framesDecoding_;
            changed_.notify_all();
            return true;
        }
        changed_.wait(lock, [&] { return entries_.at(fullPath).state == State::Done; });
        handOver(entries_.find(fullPath), image);
        return true;
    }

    bool takeFinished(std::string& fullPath, std::optional<DecodedImage>& image) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            if (entry->second.state != State::Done) continue;
            fullPath = entry->first;
            handOver(entry, image);
            return true;
        }
        return false;
    }

    void hold(bool held) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_ = held;
        }
        changed_.notify_all();
    }

    // What the worker is decoding now is thrown away when it is done.
    void drop() {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
        entries_.clear();
        ++generation_;
    }

private:
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        std::optional<DecodedImage> image;
        std::string error;
    };

    // The log belongs to the main thread: a failure is logged when it is taken.
    void handOver(std::map<std::string, Entry>::iterator entry, std::optional<DecodedImage>& image) {
        if (!entry->second.image) ENGINE_LOG_ERROR("ImageFile", "%s", entry->second.error.c_str());
        image = std::move(entry->second.image);
        entries_.erase(entry);
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return !queue_.empty() && framesDecoding_ == 0 && !held_; });
            const std::string path = queue_.front();
            queue_.pop_front();
            entries_[path].state = State::Decoding;
            const unsigned generation = generation_;
            lock.unlock();
            std::string error;
            std::optional<DecodedImage> image = decodeImageFileQuietly(path, error);
            lock.lock();
            if (generation != generation_) continue;   // dropped meanwhile
            Entry& entry = entries_[path];
            entry.state = State::Done;
            entry.image = std::move(image);
            entry.error = std::move(error);
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::map<std::string, Entry> entries_;
    bool workerStarted_ = false;
    unsigned generation_ = 0;
    int framesDecoding_ = 0;
    bool held_ = false;
};

Preloader& preloader() {
    static Preloader* instance = new Preloader;   // never destroyed: the worker may still run
    return *instance;
}

}  // namespace

// A build without threads (the browser's, where the page has the images decoded before the game
// starts) has nothing to decode ahead: a worker thread cannot be started there.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
void setImagePreloading(bool) { preloader().enabled = false; }
#else
void setImagePreloading(bool enabled) { preloader().enabled = enabled; }
#endif

void holdImagePreloading(bool held) { preloader().hold(held); }

void preloadImageFile(const std::string& fullPath) {
    if (preloader().enabled && !fullPath.empty()) preloader().ask(fullPath);
}

bool takePreloadedImage(const std::string& fullPath, std::optional<DecodedImage>& image) {
    return preloader().take(fullPath, image);
}

bool takeFinishedImage(std::string& fullPath, std::optional<DecodedImage>& image) {
    return preloader().takeFinished(fullPath, image);
}

void dropPreloadedImages() { preloader().drop(); }

}  // namespace engine
