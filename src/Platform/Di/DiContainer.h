#pragma once
// The dependency-injection container: each binding says how the instance of a type (with an optional
// id) is made and how long it is kept.
//
//   container.Bind<ElementService>().FromFactory([](DiContainer& c) {
//       return std::make_shared<ElementService>(c.Resolve<ElementFactory>());
//   }).AsSingle();
//   container.Bind<IElementService>().FromResolve<ElementService>();
//   container.BindInterfacesAndSelfTo<HistoryService, IHistoryService>().FromNew().AsSingle().NonLazy();
//
// Sources: FromFactory (the factory resolves the constructor arguments itself), FromNew, FromInstance,
// FromResolve (another binding's instance), FromSceneObject (an existing object handed out unchanged)
// and FromTemplate (a new template instance under a parent). Lifetimes: AsTransient, the default (a
// new instance per request), and AsSingle (one instance shared by everyone). NonLazy makes the
// instance when the container starts; a transient one is made once then and not kept.
//
// Scene-owned instances (scene objects, template instances) are held without ownership and resolve as
// null once destroyed. Main thread only.
#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Di/DiError.h"
#include "Platform/Di/Factory.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/Scene.h"

namespace Platform {

class DiContainer {
    struct Binding;

public:
    template <class T> class Binder;

    DiContainer() = default;
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // Binding a type and id twice, or binding after Start, throws DiError.
    template <class T> Binder<T> Bind(std::string id = {}) {
        return Binder<T>(Add(typeid(T), std::move(id)));
    }

    // Replaces the binding of the type and id, or binds it when there is none: how a test composition
    // puts a fake in place of what the installers bound. Throws DiError after Start.
    template <class T> Binder<T> Rebind(std::string id = {}) {
        return Binder<T>(Add(typeid(T), std::move(id), true));
    }

    // Binds Impl, and each interface to Impl's instance: with AsSingle every one resolves the same object.
    template <class Impl, class... Interfaces> Binder<Impl> BindInterfacesAndSelfTo(std::string id = {}) {
        static_assert((std::is_convertible_v<Impl*, Interfaces*> && ...),
                      "Impl must implement every interface");
        Binder<Impl> self = Bind<Impl>(id);
        (Bind<Interfaces>(id).template FromResolve<Impl>(id), ...);
        return self;
    }

    // Binds Factory<Signature>, single, made on request.
    template <class Signature>
    Binder<Factory<Signature>> BindFactory(typename Factory<Signature>::Method method, std::string id = {}) {
        return Bind<Factory<Signature>>(std::move(id))
            .FromFactory([method = std::move(method)](DiContainer& c) {
                return std::make_shared<Factory<Signature>>(c, method);
            })
            .AsSingle();
    }

    // Throws DiError naming the type and id when nothing is bound, and on a cyclic dependency. A binding
    // may give null (a factory that returns null, a destroyed scene object).
    template <class T> std::shared_ptr<T> Resolve(std::string_view id = {}) {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), id).Get());
    }
    // Null when nothing is bound; other failures still throw.
    template <class T> std::shared_ptr<T> TryResolve(std::string_view id = {}) {
        if (!HasBinding<T>(id)) return nullptr;
        return Resolve<T>(id);
    }
    template <class T> bool HasBinding(std::string_view id = {}) const {
        return Find(typeid(T), id) != nullptr;
    }

    // Checks every binding, then makes the NonLazy ones in binding order. Throws DiError naming the
    // binding that cannot be satisfied. A second call does nothing.
    void Start();
    bool IsStarted() const { return _started; }

private:
    enum class Lifetime { Transient, Single };

    // An instance as a binding made it; scene-owned ones carry their liveness.
    struct Made {
        std::shared_ptr<void> pointer;
        std::optional<std::weak_ptr<const bool>> liveness;
        std::shared_ptr<void> Get() const { return liveness && liveness->expired() ? nullptr : pointer; }
    };
    using Provider = std::function<Made(DiContainer&)>;
    // A problem found without making anything (a missing template, an alias of an unbound type).
    using Check = std::function<std::optional<std::string>(const DiContainer&)>;

    struct Key {
        std::type_index type;
        std::string id;
        friend auto operator<=>(const Key&, const Key&) = default;
        friend bool operator==(const Key&, const Key&) = default;
    };

    struct Binding {
        explicit Binding(Key k) : key(std::move(k)) {}
        Key key;
        Provider provider;
        Check check;
        Lifetime lifetime = Lifetime::Transient;
        bool nonLazy = false;
        bool resolving = false;
        std::optional<Made> instance;
        std::string Name() const { return DiError::Describe(key.type, key.id); }
    };

    Binding& Add(std::type_index type, std::string id, bool replace = false);
    Binding* Find(std::type_index type, std::string_view id) const;
    Made ResolveErased(std::type_index type, std::string_view id);
    Made Make(Binding& binding);
    std::string ResolvingChain() const;

    std::map<Key, std::unique_ptr<Binding>> _bindings;
    std::vector<Binding*> _order;     // binding order, for Start
    std::vector<Binding*> _singles;   // in the order their instances were made, for teardown
    std::vector<Binding*> _resolving; // the bindings being made, outermost first
    bool _started = false;
};

template <class T> class DiContainer::Binder {
public:
    // The factory returns something convertible to std::shared_ptr<T> (null allowed).
    template <class F> Binder FromFactory(F factory) {
        static_assert(std::is_invocable_v<F&, DiContainer&>, "a factory takes the container");
        _binding.provider = [factory = std::move(factory)](DiContainer& c) mutable {
            std::shared_ptr<T> made = factory(c);
            return Made{std::move(made), std::nullopt};
        };
        _binding.check = {};
        return *this;
    }

    template <class Impl = T> Binder FromNew() {
        static_assert(std::is_convertible_v<Impl*, T*>);
        return FromFactory([](DiContainer&) { return std::make_shared<Impl>(); });
    }

    Binder FromInstance(std::shared_ptr<T> instance) {
        _binding.provider = [instance = std::move(instance)](DiContainer&) {
            return Made{instance, std::nullopt};
        };
        _binding.check = {};
        return AsSingle();
    }

    // Hands out the instance bound to Source (and id); its lifetime decides whether that is shared.
    template <class Source> Binder FromResolve(std::string id = {}) {
        static_assert(std::is_convertible_v<Source*, T*>, "the source must convert to the bound type");
        _binding.provider = [id](DiContainer& c) {
            Made source = c.ResolveErased(typeid(Source), id);
            std::shared_ptr<T> converted = std::static_pointer_cast<Source>(source.pointer);
            return Made{std::move(converted), source.liveness};
        };
        _binding.check = [id](const DiContainer& c) -> std::optional<std::string> {
            if (c.Find(typeid(Source), id)) return std::nullopt;
            return "it is resolved from " + DiError::Describe(typeid(Source), id) + ", which is not bound";
        };
        return *this;
    }

    // An object that already exists in the scene (a component or a scene object), handed out unchanged.
    template <class U> Binder FromSceneObject(U* object) {
        static_assert(std::is_convertible_v<U*, T*>, "the scene object must convert to the bound type");
        const auto liveness = Detail::LivenessOf<U>(object);
        _binding.provider = [object, liveness](DiContainer&) {
            return Made{Detail::NonOwning<T>(object), liveness};
        };
        _binding.check = [object](const DiContainer&) -> std::optional<std::string> {
            if (object) return std::nullopt;
            return std::string("its scene object is missing");
        };
        return AsSingle();
    }

    // A component made on a new root object of the scene, with what its constructor needs:
    // make(container, object) adds it (object.AddComponent<T>(c.Resolve<...>(), ...)) and returns it.
    template <class Make> Binder FromNewComponentOn(Scene& scene, std::string objectName, Make make) {
        _binding.provider = [&scene, objectName = std::move(objectName),
                             make = std::move(make)](DiContainer& c) {
            SceneObject& object = scene.CreateObject(objectName);
            T* made = &make(c, object);
            return Made{Detail::NonOwning<T>(made), Detail::LivenessOf<T>(made)};
        };
        _binding.check = {};
        return AsSingle();
    }

    // A new instance of the template under the parent (null: a root object); T is found on the new tree.
    Binder FromTemplate(Template tmpl, RectTransform* parent = nullptr) {
        return FromTemplate(std::move(tmpl), [parent](DiContainer&) { return parent; });
    }
    // The parent is looked up each time an instance is made (the root canvas's content, say).
    Binder FromTemplate(Template tmpl, std::function<RectTransform*(DiContainer&)> parent) {
        const bool present = static_cast<bool>(tmpl);
        _binding.provider = [tmpl = std::move(tmpl), parent = std::move(parent)](DiContainer& c) {
            T* made = InstantiateTemplate<T>(tmpl, parent ? parent(c) : nullptr, c);
            return Made{Detail::NonOwning<T>(made), Detail::LivenessOf<T>(made)};
        };
        _binding.check = [present](const DiContainer&) -> std::optional<std::string> {
            if (present) return std::nullopt;
            return std::string("its template is missing");
        };
        return *this;
    }

    Binder AsSingle() {
        _binding.lifetime = Lifetime::Single;
        return *this;
    }
    Binder AsTransient() {
        _binding.lifetime = Lifetime::Transient;
        return *this;
    }
    Binder NonLazy() {
        _binding.nonLazy = true;
        return *this;
    }

private:
    friend class DiContainer;
    explicit Binder(Binding& binding) : _binding(binding) {}

    Binding& _binding;
};

} // namespace Platform
