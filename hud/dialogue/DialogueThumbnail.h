#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include <string>

// A picture that can stand beside a dialogue line; found by its object's name (lower case, as the
// "image:" tokens name it).
class DialogueThumbnail : public AbstractBehaviour {
public:
    const std::string& Name() const override { return gameObject().Name(); }
};
