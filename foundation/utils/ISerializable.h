#pragma once

// An object that takes part in its own JSON writing and reading: OnSerialize runs just before it is
// written, OnDeserialize just after it has been read.
class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual void OnSerialize() { }
    virtual void OnDeserialize() { }
};
