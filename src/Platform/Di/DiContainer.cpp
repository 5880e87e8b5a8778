/*
 * Stores bindings by type and id, makes their instances on request and releases them in reverse.
 * _bindings owns each Binding; _order, _singles and _resolving hold plain pointers, which stay
 * valid as the map grows because each Binding is allocated separately. A request runs from
 * ResolveErased through Find to Make, whose provider may call back into the container for its own
 * dependencies, so Make can nest. Start checks the bindings first and then makes the non-lazy ones
 * through the same Make.
 */
#include "Platform/Di/DiContainer.h"

#include <algorithm>

namespace Platform {

DiContainer::~DiContainer() {
    // Later singles may hold earlier ones; let them go first.
    for (auto it = _singles.rbegin(); it != _singles.rend(); ++it)
        (*it)->instance.reset();
    // An instance handed in is also held by its provider: drop those in reverse binding order, not in
    // the map's order of types.
    for (auto it = _order.rbegin(); it != _order.rend(); ++it)
        (*it)->provider = nullptr;
}

DiContainer::Binding& DiContainer::Add(std::type_index type, std::string id, bool replace) {
    Key key{type, std::move(id)};
    if (_started)
        throw DiError(DiError::Describe(key.type, key.id) + " was bound after the container started");
    if (_bindings.contains(key)) {
        if (!replace) throw DiError(DiError::Describe(key.type, key.id) + " is bound twice");
        const Binding* old = _bindings.at(key).get();
        std::erase(_order, old);
        _bindings.erase(key);
    }
    auto binding = std::make_unique<Binding>(key);
    Binding& ref = *binding;
    _bindings.emplace(std::move(key), std::move(binding));
    _order.push_back(&ref);
    return ref;
}

DiContainer::Binding* DiContainer::Find(std::type_index type, std::string_view id) const {
    const auto it = _bindings.find(Key{type, std::string(id)});
    return it == _bindings.end() ? nullptr : it->second.get();
}

DiContainer::Made DiContainer::ResolveErased(std::type_index type, std::string_view id) {
    Binding* binding = Find(type, id);
    if (!binding) {
        std::string message = "DiContainer: no binding for " + DiError::Describe(type, id);
        if (!_resolving.empty()) message += " (needed by " + ResolvingChain() + ")";
        throw DiError(message);
    }
    return Make(*binding);
}

DiContainer::Made DiContainer::Make(Binding& binding) {
    // A single whose provider gave null is also kept: the optional then holds a Made with a null
    // pointer, so the provider does not run again.
    if (binding.lifetime == Lifetime::Single && binding.instance) return *binding.instance;
    if (!binding.provider)
        throw DiError("DiContainer: " + binding.Name() +
                      " is bound to nothing (no factory, instance or source)");
    if (binding.resolving) {
        // Reports the loop alone: while A, B and C are being made, a new request for B gives B ->
        // C -> B, without A.
        const auto first = std::find(_resolving.begin(), _resolving.end(), &binding);
        std::string chain;
        for (auto it = first; it != _resolving.end(); ++it)
            chain += (*it)->Name() + " -> ";
        throw DiError("DiContainer: cyclic dependency: " + chain + binding.Name());
    }

    binding.resolving = true;
    _resolving.push_back(&binding);
    // Runs on a throw as well, so a failed attempt does not look like a cycle on the next request.
    struct Unwind {
        DiContainer& container;
        Binding& binding;
        ~Unwind() {
            binding.resolving = false;
            container._resolving.pop_back();
        }
    } unwind{*this, binding};

    Made made = binding.provider(*this);
    if (binding.lifetime == Lifetime::Single) {
        binding.instance = made;
        // Recorded once the provider has returned, so singles it resolved stand earlier in the
        // list and the destructor releases them later.
        _singles.push_back(&binding);
    }
    return made;
}

std::string DiContainer::ResolvingChain() const {
    std::string chain;
    for (const Binding* b : _resolving)
        chain += (chain.empty() ? "" : " -> ") + b->Name();
    return chain;
}

void DiContainer::Start() {
    if (_started) return;
    // This pass runs no provider, so a problem found here is thrown before any non-lazy instance
    // is made.
    for (const Binding* binding : _order) {
        if (!binding->provider)
            throw DiError("DiContainer start failed: " + binding->Name() +
                          " is bound to nothing (no factory, instance or source)");
        if (!binding->check) continue;
        if (auto problem = binding->check(*this))
            throw DiError("DiContainer start failed: " + binding->Name() +
                          " cannot be satisfied: " + *problem);
    }
    // By index: a factory run here may still add bindings.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        Binding& binding = *_order[i];
        if (!binding.nonLazy) continue;
        try {
            Make(binding);
        } catch (const std::exception& e) {
            throw DiError("DiContainer start failed: " + binding.Name() + " could not be made: " + e.what());
        }
    }
    // Set last, because Add refuses bindings once it is true. If Start throws, it stays false and
    // a later call repeats both passes, reusing singles already made.
    _started = true;
}

} // namespace Platform
