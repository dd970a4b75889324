#pragma once
// A step a seeker runs on its requests: before a request is queued
// (PreProcess) and on the answer before its callback (Apply). Lower Order
// runs first.
namespace engine {

class Path;

class PathModifier {
public:
    virtual ~PathModifier() = default;
    virtual int Order() const { return 0; }
    virtual void PreProcess(Path&) {}
    virtual void Apply(Path& path) = 0;
};

}  // namespace engine
