#pragma once

#include <string>

namespace engine {

// A call authored on a clip: at `time` (seconds into the clip) the animator hands it to the receivers
// on its object, which pick the handler by `functionName` ("PlaySFX" with the sound key as the string).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

} // namespace engine
