#pragma once
// A dependency resolved on first use rather than when its holder is made: breaks start-up order
// constraints and lets a holder be made before what it needs is bound.
#include <memory>
#include <string>
#include <utility>

#include "Platform/Di/DiContainer.h"

namespace Platform {

template <class T> class Lazy {
public:
    explicit Lazy(DiContainer& container, std::string id = {}) : _container(&container), _id(std::move(id)) {}

    // Resolves once; a failed resolve throws and is tried again on the next use.
    const std::shared_ptr<T>& Value() const {
        if (!_resolved) {
            _value = _container->Resolve<T>(_id);
            _resolved = true;
        }
        return _value;
    }
    T* operator->() const { return Value().get(); }
    T& operator*() const { return *Value(); }
    bool IsResolved() const { return _resolved; }

private:
    DiContainer* _container;
    std::string _id;
    mutable std::shared_ptr<T> _value;
    mutable bool _resolved = false;
};

} // namespace Platform
