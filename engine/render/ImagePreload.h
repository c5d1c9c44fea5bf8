#pragma once
// Images decoded ahead of their first draw, on a worker thread, in the order asked. A sprite sheet
// added to the frame cache is about to be drawn (the next screen is being built, or the game waits
// a second before its result screen), and decoding its image is the slow part of a first frame:
// the renderer takes the decoded pixels when the texture is first asked for, waiting only for what
// is not done yet.
//
// Runs that never draw would decode for nothing, so preloading is off until a host that draws
// turns it on. Workers do not log (the log and the trace belong to the main thread): a file that
// does not decode is logged when its image is taken.
#include <optional>
#include <string>

#include "engine/render/ImageFile.h"

namespace engine {

void setImagePreloading(bool enabled);

// While held, the worker starts no new image (one under way goes on): a launch holds it until its
// first frame is drawn, which decodes the title's image itself; a second decode beside it would
// only slow it. A renderer lets go once it has drawn a frame.
void holdImagePreloading(bool held);

// Starts decoding the file unless preloading is off or the file is already under way.
void preloadImageFile(const std::string& fullPath);

// When `fullPath` was preloaded: its image (nullopt, and a log line, when it does not decode),
// waiting for the worker if it is decoding it, decoding it here if the worker has not come to it;
// it is taken, the next call finds nothing. When it was not preloaded: false.
bool takePreloadedImage(const std::string& fullPath, std::optional<DecodedImage>& image);

// One image whose worker has finished, taken as takePreloadedImage takes it (a renderer makes its
// texture during a frame with time to spare, ahead of the frame that draws it); false when none has.
bool takeFinishedImage(std::string& fullPath, std::optional<DecodedImage>& image);

// Forgets every preloaded image (the one the worker may be decoding is thrown away when done).
void dropPreloadedImages();

}  // namespace engine
