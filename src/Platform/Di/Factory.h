#pragma once
// A typed factory the container hands out: Factory<ArrowView*(RectTransform*)> makes an ArrowView under
// a given parent. The method receives the container first, then the caller's arguments.
#include <functional>
#include <utility>

namespace Platform {

class DiContainer;

template <class Signature> class Factory;

template <class Result, class... Args> class Factory<Result(Args...)> {
public:
    using Method = std::function<Result(DiContainer&, Args...)>;

    Factory(DiContainer& container, Method method) : _container(&container), _method(std::move(method)) {}

    Result Create(Args... args) const { return _method(*_container, std::forward<Args>(args)...); }

private:
    DiContainer* _container;
    Method _method;
};

} // namespace Platform
