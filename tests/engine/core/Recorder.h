/*
 * Records the hooks a component receives as text, so that tests can compare the order of calls
 * across objects. All instances append to one static journal, which is kept until a test clears
 * it. Three hooks also run an optional callback, which lets a test act from inside them.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

// A component that writes every hook it receives into a shared journal as "<label>.<Hook>".
class Recorder : public engine::Component {
public:
    static std::vector<std::string>& Journal()
    {
        static std::vector<std::string> journal;
        return journal;
    }

    std::string label = "r";
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    engine::Ref<engine::GameObject> target;
    int number = 0;

    // The callbacks are not visited, so whatever works through a visitor does not see them.
    void Fields(engine::FieldVisitor& visitor) override
    {
        visitor.Field("label", label);
        visitor.Field("number", number);
        visitor.Field("target", target);
    }

protected:
    void Awake() override
    {
        // Noted before the callback, so entries the callback causes come after this one, and a
        // callback that throws still leaves its hook in the journal.
        Note("Awake");
        if (onAwake)
            onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override
    {
        Note("Start");
        if (onStart)
            onStart(*this);
    }
    void Update() override
    {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    // The label is read at the time of the call; hooks that run before a test sets it are noted
    // under "r".
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};
