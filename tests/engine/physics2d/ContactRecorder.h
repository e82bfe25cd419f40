#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

#include <functional>
#include <string>
#include <vector>

// Writes every contact hook its object receives to a shared journal as "<own> enter <other>" and so
// on, and checks that a collision names the two sides the right way round.
class ContactRecorder final : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(const engine::Collision2D&)> onEnter;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override
    {
        Write("enter", collision);
        if (onEnter)
            onEnter(collision);
    }
    void OnCollisionStay2D(const engine::Collision2D& collision) override { Write("stay", collision); }
    void OnCollisionExit2D(const engine::Collision2D& collision) override { Write("exit", collision); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Write("trigger-enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Write("trigger-stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Write("trigger-exit", other); }

private:
    void Write(const char* what, const engine::Collision2D& collision)
    {
        bool sidesRight = &collision.otherCollider->gameObject() == &gameObject() && &collision.gameObject() != &gameObject();
        journal->push_back(Name() + " " + what + " " + collision.gameObject().Name() + (sidesRight ? "" : " (sides swapped)"));
    }
    void Write(const char* what, engine::Collider2D& other) { journal->push_back(Name() + " " + what + " " + other.gameObject().Name()); }
};
